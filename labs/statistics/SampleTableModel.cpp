/*
 * Answers a Qt view's questions straight from the sample and its variant, holding no copy of the
 * cells. An edit goes out through OnEdit, and the view is then told to read the cell again.
 * Because nothing is cached, the view learns of other changes only through Reset or
 * CurrentChanged.
 */
#include "SampleTableModel.h"

#include "QtText.h"
#include "SampleModel.h"

#include <QColor>

namespace {
const QColor kHeaderColor(0xF0, 0xF0, 0xF0);
const QColor kCurrentColor(0xFF, 0xFB, 0xE0);
} // namespace

TSampleTableModel::TSampleTableModel(const TSampleModel& sample, QObject* parent)
    : QAbstractTableModel(parent), Sample(sample) {}

int TSampleTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : Sample.Table().RowCount();
}

int TSampleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Sample.Table().ColCount();
}

QVariant TSampleTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool header = index.row() < Sample.Variant().HeaderRows;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ToQ(Sample.Table().Cell(index.column(), index.row()));
    case Qt::BackgroundRole:
        // Tested before the current column, so a header cell stays grey in the tinted column too.
        if (header) return kHeaderColor;
        if (index.column() == Sample.CurrentColumn()) return kCurrentColor;
        return {};
    case Qt::TextAlignmentRole:
        return header ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TSampleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return QString(QChar('A' + section));
    // Data rows count from 1 below the header rows: with one header row, section 0 shows 0 and
    // section 1 shows 1.
    return section + 1 - Sample.Variant().HeaderRows;
}

Qt::ItemFlags TSampleTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.row() < Sample.Variant().HeaderRows) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TSampleTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Asks flags, so header rows and invalid indexes are refused by the same rule the view sees.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    if (OnEdit) OnEdit(index.column(), index.row(), FromQ(value.toString()));
    // Comes after OnEdit, because the view reads the cell back from the sample, which may hold a
    // different text than was typed.
    emit dataChanged(index, index);
    return true;
}

void TSampleTableModel::Reset() {
    beginResetModel();
    endResetModel();
}

void TSampleTableModel::CurrentChanged() {
    // The previously tinted column is not known here, so the whole table is announced, limited to
    // the background role. An empty table has no corner cells to name.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}
