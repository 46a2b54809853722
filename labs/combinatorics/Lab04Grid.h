#pragma once
// The combinations grid of the combinatorics lab: a string grid whose fixed
// column 0 holds the row number and whose columns 1 ... hold element
// positions (1 ... n) as decimal text. A row whose cells all hold "." ends
// a list that stopped at the enumeration limit.
#include "StringGrid.h"

#include <string>
#include <vector>

class TLab04Grid final : public TStringGrid {
public:
    TLab04Grid() { Reset(); }

    // One row, two columns, every cell empty; the current cell (0, 1).
    void Reset();
    // The size, fixed column and current cell that Reset and then a size of
    // rows x cols give, keeping the rows already there and their texts: the
    // caller writes every cell.
    void Resize(int rows, int cols);
    bool IsMarkerRow(int row) const { return Cell(row, 0) == "."; }
    // The cells of a row from column 1 that hold a number, in order.
    std::vector<std::string> RowNumbers(int row) const;
    // For every column from 1, a blank and the cell text.
    std::string RowText(int row) const;
};
