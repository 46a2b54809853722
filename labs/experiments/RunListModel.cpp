/*
 * Feeds a table view from the lab's callbacks and a cached row count. The view is told Rows, not
 * the live Count, so a new trial stays unseen until Sync or Reset has announced it and moved Rows
 * along. Cell texts are not stored: data asks Text each time the view paints.
 */
#include "RunListModel.h"

#include <QColor>

TRunListModel::TRunListModel(int columns, QObject* parent) : QAbstractTableModel(parent), Columns(columns) {}

int TRunListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows;
}

int TRunListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant TRunListModel::data(const QModelIndex& index, int role) const {
    // Comes before the role filter below, which would otherwise drop the background role.
    if (role == Qt::BackgroundRole && index.column() == 0) return QColor(0xF0, 0xF0, 0xF0);
    if (role != Qt::DisplayRole) return {};
    if (index.column() == 0) return index.row() + 1;
    return Text ? Text(index.row(), index.column()) : QString();
}

QVariant TRunListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Headers.size())
        return Headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TRunListModel::Sync() {
    const int n = CountNow();
    if (n == Rows) return;
    if (n > Rows) {
        // Both ends are inclusive: going from 3 rows to 5 announces 3 to 4. Rows has to change
        // between the begin and end calls, since the view may ask rowCount as soon as the
        // insertion ends.
        beginInsertRows({}, Rows, n - 1);
        Rows = n;
        endInsertRows();
    } else {
        Reset();
    }
}

void TRunListModel::Reset() {
    beginResetModel();
    Rows = CountNow();
    endResetModel();
}
