#pragma once
// The combinations grid of the combinatorics lab: rows of text cells. Column
// 0 holds the row number, columns 1 ... element positions (1 ... n) as
// decimal text. A row whose cells all hold "." ends a list that stopped at
// the enumeration limit. Every row has ColCount() cells.
#include <string>
#include <vector>

class TLab04Grid final {
public:
    TLab04Grid() { Reset(); }

    // One row, two columns, every cell empty.
    void Reset();
    int RowCount() const { return int(Rows.size()); }
    int ColCount() const { return Cols; }
    void SetRowCount(int count);
    void SetColCount(int count);
    // Grows the grid when (row, col) lies outside it.
    void SetCell(int row, int col, const std::string& text);
    // Empty text outside the grid.
    const std::string& Cell(int row, int col) const;
    const std::vector<std::string>& Row(int row) const { return Rows[std::size_t(row)]; }
    void ClearRow(int row);
    void RemoveLastRow();
    bool IsMarkerRow(int row) const { return Cell(row, 0) == "."; }
    // The cells of a row from column 1 that hold a number, in order.
    std::vector<std::string> RowNumbers(int row) const;
    // For every column from 1, a blank and the cell text.
    std::string RowText(int row) const;

    // Selection (row, column) shown by the view.
    int SelRow = 0;
    int SelCol = 1;

private:
    int Cols = 2;
    std::vector<std::vector<std::string>> Rows;
};
