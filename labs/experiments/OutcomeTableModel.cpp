/*
 * Adapts a lab's outcomes to Qt's table model without storing any of them: the row count and cell
 * texts are asked of the lab's callbacks whenever a view needs them. The lab therefore changes its
 * own data first and then calls CountsChanged or Reset to make the views read again. An unset
 * callback gives no rows or an empty text.
 */
#include "OutcomeTableModel.h"

TOutcomeTableModel::TOutcomeTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), Headers(std::move(headers)) {}

int TOutcomeTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children in a flat table, so a valid parent has no rows.
    return parent.isValid() ? 0 : Rows();
}

int TOutcomeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Headers.size());
}

QVariant TOutcomeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Headers.size())
        return Headers[section];
    return {};
}

QVariant TOutcomeTableModel::data(const QModelIndex& index, int role) const {
    // The edit role gets the same text as the display role, so an editor opens with what the cell
    // shows.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return Text ? Text(index.row(), index.column()) : QString();
}

Qt::ItemFlags TOutcomeTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == EditableColumn) f |= Qt::ItemIsEditable;
    return f;
}

bool TOutcomeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != EditableColumn) return false;
    if (Edit) Edit(index.row(), value.toString());
    // Edit has already run, so a view that rereads the cell here gets the lab's resulting text;
    // Edited follows last.
    emit dataChanged(index, index);
    if (Edited) Edited(index.row());
    return true;
}

void TOutcomeTableModel::CountsChanged() {
    const int rows = Rows();
    // With no rows the last index would be row -1, so nothing is announced.
    if (rows > 0 && CountColumn < columnCount())
        emit dataChanged(index(0, CountColumn), index(rows - 1, columnCount() - 1));
}

void TOutcomeTableModel::Reset() {
    beginResetModel();
    endResetModel();
}
