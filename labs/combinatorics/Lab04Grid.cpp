#include "Lab04Grid.h"

#include "TextHelpers.h"

namespace {
const std::string kEmpty;
}

void TLab04Grid::Reset() {
    Cols = 2;
    Rows.assign(1, std::vector<std::string>(2));
    SelRow = 0;
    SelCol = 1;
}

void TLab04Grid::SetRowCount(int count) {
    if (count < 1) count = 1;
    Rows.resize(std::size_t(count), std::vector<std::string>(std::size_t(Cols)));
    if (SelRow >= count) SelRow = count - 1;
}

void TLab04Grid::SetColCount(int count) {
    if (count < 1) count = 1;
    Cols = count;
    for (auto& row : Rows)
        row.resize(std::size_t(count));
    if (SelCol >= count) SelCol = count - 1;
}

void TLab04Grid::SetCell(int row, int col, const std::string& text) {
    if (row < 0 || col < 0) return;
    if (col >= Cols) SetColCount(col + 1);
    if (row >= RowCount()) SetRowCount(row + 1);
    Rows[std::size_t(row)][std::size_t(col)] = text;
}

const std::string& TLab04Grid::Cell(int row, int col) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= Cols) return kEmpty;
    return Rows[std::size_t(row)][std::size_t(col)];
}

void TLab04Grid::ClearRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    for (auto& cell : Rows[std::size_t(row)])
        cell.clear();
}

void TLab04Grid::RemoveLastRow() {
    if (RowCount() > 1) Rows.pop_back();
    if (SelRow >= RowCount()) SelRow = RowCount() - 1;
}

std::vector<std::string> TLab04Grid::RowNumbers(int row) const {
    std::vector<std::string> numbers;
    for (int c = 1; c < Cols; ++c) {
        const std::string& cell = Cell(row, c);
        long long v = 0;
        if (TryStrToInt(cell, v)) numbers.push_back(cell);
    }
    return numbers;
}

std::string TLab04Grid::RowText(int row) const {
    std::string text;
    for (int c = 1; c < Cols; ++c)
        text += ' ' + Cell(row, c);
    return text;
}
