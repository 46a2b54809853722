/*
 * Answers a view's questions straight from the grid and keeps no copy of the cells. An edit passes
 * through flags(), which refuses fixed cells, then reaches the grid and is announced by signals.
 * Changes made to the grid directly are unknown to the views until Reset() or CellsChanged() is
 * called.
 */
#include "StringGridTableModel.h"

#include "QtText.h"
#include "StringGrid.h"

TStringGridTableModel::TStringGridTableModel(TStringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), Grid(grid) {}

int TStringGridTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : Grid.RowCount();
}

int TStringGridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Grid.ColCount();
}

bool TStringGridTableModel::Fixed(const QModelIndex& index) const {
    return index.row() < Grid.FixedRows() || index.column() < Grid.FixedCols();
}

QVariant TStringGridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return ToQ(Grid.Cell(index.row(), index.column()));
    if (role == Qt::BackgroundRole && Fixed(index)) return FixedColor;
    return {};
}

Qt::ItemFlags TStringGridTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (Editable && index.isValid() && !Fixed(index)) f |= Qt::ItemIsEditable;
    return f;
}

bool TStringGridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
    Grid.SetCell(index.row(), index.column(), FromQ(value.toString()));
    // The grid already holds the new text here, so views and cellEdited listeners that read it
    // back see the edit.
    emit dataChanged(index, index);
    emit cellEdited(index.row(), index.column());
    return true;
}

void TStringGridTableModel::Reset() {
    beginResetModel();
    endResetModel();
}

void TStringGridTableModel::CellsChanged(int first, int last) {
    // The default -1, or a row past the end, means the last row; a first row beyond that signals
    // nothing.
    if (last < 0 || last >= Grid.RowCount()) last = Grid.RowCount() - 1;
    if (first <= last) emit dataChanged(index(first, 0), index(last, Grid.ColCount() - 1));
}
