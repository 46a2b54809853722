#pragma once
// TSampleTable: the cells of a sample table, column by column, as cp1251
// text. It has at least one row and one column; cells outside it read as
// empty and ignore writes. Limits and header rows are the owner's business
// (TSampleModel).
#include <string>
#include <vector>

class TSampleTable final {
public:
    TSampleTable(int rows = 1, int cols = 1);

    int RowCount() const { return Rows; }
    int ColCount() const { return int(Columns.size()); }
    // Sizes below 1 give 1. Cells inside both sizes keep their text; the
    // others are dropped.
    void Resize(int rows, int cols);

    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);
    // The cells of a column from row 0; empty for a column outside.
    const std::vector<std::string>& Column(int col) const;
    // Empties every cell; the size stays.
    void ClearCells();

private:
    int Rows = 1;
    std::vector<std::vector<std::string>> Columns;
};
