/*
 * Sets the grid's size and current cell, and reads its rows back from column 1 on, leaving out the
 * row number.
 */
#include "Lab04Grid.h"

#include "TextHelpers.h"

#include <algorithm>

void TLab04Grid::Reset() {
    static_cast<TStringGrid&>(*this) = TStringGrid(1, 2, 0, 1);
    SelRow = 0;
    SelCol = 1;
}

void TLab04Grid::Resize(int rows, int cols) {
    SetFixed(0, 1);
    SetRowCount(rows);
    SetColCount(cols);
    SelRow = 0;
    // A grid of one column has column 0 alone, so the current column falls to 0.
    SelCol = std::min(1, ColCount() - 1);
}

std::vector<std::string> TLab04Grid::RowNumbers(int row) const {
    std::vector<std::string> numbers;
    for (int c = 1; c < ColCount(); ++c) {
        const std::string& cell = Cell(row, c);
        long long v = 0;
        // Blank and dot cells are skipped: 3, blank, 5 gives two entries.
        if (TryStrToInt(cell, v)) numbers.push_back(cell);
    }
    return numbers;
}

std::string TLab04Grid::RowText(int row) const {
    std::string text;
    for (int c = 1; c < ColCount(); ++c)
        text += ' ' + Cell(row, c);
    return text;
}
