/*
 * Keeps the cells as one text vector per column, all of equal length, so that a whole column can
 * be handed out by reference. Cell, SetCell and Column check their indexes first, so a caller may
 * ask outside the table.
 */
#include "SampleTable.h"

#include <algorithm>

namespace {
// Cell returns a reference, so the outside result must be an object that outlives the call.
const std::string kEmpty;
const std::vector<std::string> kNoColumn;
} // namespace

TSampleTable::TSampleTable(int rows, int cols) {
    Resize(rows, cols);
}

void TSampleTable::Resize(int rows, int cols) {
    Rows = std::max(rows, 1);
    Columns.resize(std::size_t(std::max(cols, 1)));
    // Runs over old and new columns alike, since a column just added has no rows yet.
    for (auto& c : Columns)
        c.resize(std::size_t(Rows));
}

const std::string& TSampleTable::Cell(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= Rows) return kEmpty;
    return Columns[std::size_t(col)][std::size_t(row)];
}

void TSampleTable::SetCell(int col, int row, std::string text) {
    if (col < 0 || col >= ColCount() || row < 0 || row >= Rows) return;
    Columns[std::size_t(col)][std::size_t(row)] = std::move(text);
}

const std::vector<std::string>& TSampleTable::Column(int col) const {
    if (col < 0 || col >= ColCount()) return kNoColumn;
    return Columns[std::size_t(col)];
}

void TSampleTable::ClearCells() {
    for (auto& c : Columns)
        std::fill(c.begin(), c.end(), std::string());
}
