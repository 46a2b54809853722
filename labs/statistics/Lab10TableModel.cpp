/*
 * Feeds a table view from one list of the shared model, formatting a cell's text only on request.
 * The row count and total are stored by Refresh, while entries are read from the model each time,
 * so Refresh must follow every change of the lists before the view reads again.
 */
#include "Lab10TableModel.h"

#include "Lab10Captions.h"
#include "QtText.h"

TLab10TableModel::TLab10TableModel(const TLab10Model& model, TLab10Table table, QObject* parent)
    : QAbstractTableModel(parent), Model(model), Which(table) {
    Refresh();
}

void TLab10TableModel::Refresh() {
    // The reset pair makes attached views drop their old indexes and ask for everything again;
    // both stored values must change between the two calls.
    beginResetModel();
    Rows = int(Model.Entries(Which).size());
    Total = Model.Total(Which);
    endResetModel();
}

int TLab10TableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : Rows;
}

int TLab10TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

// Does no range check of its own: the row must exist in the list, and a column other than 0 and 1
// yields the frequency.
QString TLab10TableModel::Text(int row, int column) const {
    const TTextEntry& e = Model.Entries(Which)[std::size_t(row)];
    switch (column) {
    case 0:
        return ToQ(TLab10Model::EntryText(e));
    case 1:
        return QString::number(e.Count);
    default:
        return ToQ(TLab10Model::FrequencyText(e.Count, Total, ','));
    }
}

QVariant TLab10TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Rows) return {};
    if (role == Qt::DisplayRole) return Text(index.row(), index.column());
    // Counts and frequencies line up on the right.
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant TLab10TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2) return {};
    const char* headings[] = {lab10::kPages[std::size_t(Which)].Heading, lab10::kCountHeading,
                              lab10::kFrequencyHeading};
    return QString::fromUtf8(headings[section]);
}
