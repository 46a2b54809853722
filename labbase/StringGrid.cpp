/*
 * Stores the cells as a vector of rows that are kept equally long, so a column index below Cols is
 * valid in each row. Size changes go through SetRowCount and SetColCount, which keep that width
 * and then pull the current cell back inside. The text functions turn rows into tab-separated
 * lines and back.
 */
#include "StringGrid.h"

#include <algorithm>

namespace {
// Cell() returns a reference, so its answer for a place outside the grid must outlive the call.
const std::string kEmpty;
}

// Cols is declared before Rows and so is set first; the row width here relies on that order.
TStringGrid::TStringGrid(int rows, int cols, int fixedRows, int fixedCols)
    : Cols(std::max(1, cols)), FixedRowCount(std::max(0, fixedRows)), FixedColCount(std::max(0, fixedCols)),
      Rows(std::size_t(std::max(1, rows)), std::vector<std::string>(std::size_t(Cols))) {}

// The clamp needs at least one row and column, and it takes no account of fixed cells.
void TStringGrid::KeepSelection() {
    SelRow = std::clamp(SelRow, 0, RowCount() - 1);
    SelCol = std::clamp(SelCol, 0, Cols - 1);
}

void TStringGrid::SetRowCount(int count) {
    Rows.resize(std::size_t(std::max(1, count)), std::vector<std::string>(std::size_t(Cols)));
    KeepSelection();
}

void TStringGrid::SetColCount(int count) {
    Cols = std::max(1, count);
    for (auto& row : Rows)
        row.resize(std::size_t(Cols));
    KeepSelection();
}

void TStringGrid::SetSize(int rows, int cols) {
    SetColCount(cols);
    SetRowCount(rows);
}

void TStringGrid::SetFixed(int rows, int cols) {
    FixedRowCount = std::max(0, rows);
    FixedColCount = std::max(0, cols);
}

void TStringGrid::Grow(int row, int col) {
    // Widening first means that rows added next already have the new width.
    if (col >= Cols) SetColCount(col + 1);
    if (row >= RowCount()) SetRowCount(row + 1);
}

const std::string& TStringGrid::Cell(int row, int col) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= Cols) return kEmpty;
    return Rows[std::size_t(row)][std::size_t(col)];
}

void TStringGrid::ClearRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    for (auto& cell : Rows[std::size_t(row)])
        cell.clear();
}

void TStringGrid::ClearCells() {
    for (int r = 0; r < RowCount(); ++r)
        ClearRow(r);
}

void TStringGrid::RemoveLastRow() {
    if (RowCount() > 1) Rows.pop_back();
    KeepSelection();
}

// The rows a,b and c,d give "a\tb\r\nc\td\r\n"; a firstRow past the end gives empty text.
std::string TStringGrid::TabText(int firstRow) const {
    std::string text;
    for (int r = std::max(0, firstRow); r < RowCount(); ++r) {
        const auto& row = Rows[std::size_t(r)];
        for (int c = 0; c < Cols; ++c) {
            if (c > 0) text += '\t';
            text += row[std::size_t(c)];
        }
        text += "\r\n";
    }
    return text;
}

std::vector<std::vector<std::string>> TStringGrid::SplitTabText(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string> fields;
        std::size_t from = 0;
        // Runs at least once, so an empty line gives one empty field; "a\t\tb" gives a, an empty
        // field and b.
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            fields.emplace_back(line.substr(from, tab == std::string_view::npos ? line.npos : tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        rows.push_back(std::move(fields));
        start = end + 1;
    }
    return rows;
}

// Text without lines leaves the grid untouched. Otherwise the grid may also shrink: with firstRow
// 1, five lines and maxRows 3 it ends with four rows, and what lay below is lost.
void TStringGrid::PasteTabText(std::string_view text, int firstRow, int maxRows, int maxCols, int maxFields) {
    const auto lines = SplitTabText(text);
    if (lines.empty()) return;
    firstRow = std::max(0, firstRow);
    const int rows = std::min(int(lines.size()), std::max(0, maxRows));
    const int cols = std::min(int(lines.front().size()), std::max(0, maxCols));
    SetSize(firstRow + rows, cols);
    for (int i = 0; i < rows && firstRow + i < RowCount(); ++i) {
        const auto& fields = lines[std::size_t(i)];
        // The width comes from the first line, so a longer later line is cut at Cols.
        const int n = std::min({int(fields.size()), std::max(0, maxFields), Cols});
        for (int c = 0; c < n; ++c)
            Rows[std::size_t(firstRow + i)][std::size_t(c)] = fields[std::size_t(c)];
    }
}
