#pragma once
// TStringGrid: a grid of text cells (cp1251 bytes), at least one row and
// one column, whose first FixedRows rows and FixedCols columns are fixed
// (headers that neither scroll nor take the current cell). Every row has
// ColCount() cells. The current cell (SelRow, SelCol) is what the views
// show selected. The tab-separated text of the clipboard and of the data
// files is read and written here.
#include <string>
#include <string_view>
#include <vector>

class TStringGrid {
public:
    TStringGrid(int rows = 1, int cols = 1, int fixedRows = 0, int fixedCols = 0);

    int RowCount() const { return int(Rows.size()); }
    int ColCount() const { return Cols; }
    // At least one row and one column; cells that stay keep their text,
    // new ones are empty, and the current cell is kept inside the grid.
    void SetRowCount(int count);
    void SetColCount(int count);
    void SetSize(int rows, int cols);
    int FixedRows() const { return FixedRowCount; }
    int FixedCols() const { return FixedColCount; }
    void SetFixed(int rows, int cols);

    // Grows the grid when (row, col) lies outside it; negative indices do
    // nothing.
    void SetCell(int row, int col, const std::string& text) {
        if (row < 0 || col < 0) return;
        if (col >= Cols || row >= RowCount()) Grow(row, col);
        Rows[std::size_t(row)][std::size_t(col)] = text;
    }
    // Empty text outside the grid.
    const std::string& Cell(int row, int col) const;
    const std::vector<std::string>& Row(int row) const { return Rows[std::size_t(row)]; }
    void ClearRow(int row);
    // Every cell empty, the size kept.
    void ClearCells();
    // Removes the last row unless it is the only one.
    void RemoveLastRow();

    // The rows from firstRow on, each row's cells from column 0 joined by
    // tabs, each row ended by CR LF (the clipboard's table text).
    std::string TabText(int firstRow = 0) const;
    // Tab-separated text as rows of fields: lines end at LF (a CR before it
    // is dropped), a last line without an end counts, fields are split at
    // every tab with empty fields kept and nothing trimmed.
    static std::vector<std::vector<std::string>> SplitTabText(std::string_view text);
    // Pastes tab-separated text from firstRow on: the grid takes the rows
    // and the first line's fields (at most maxRows data rows and maxCols
    // columns, firstRow added to the rows), then line i fills row
    // firstRow + i with at most maxFields of its fields; lines past the
    // rows are ignored, other cells keep their text.
    void PasteTabText(std::string_view text, int firstRow, int maxRows, int maxCols, int maxFields);

    // The current cell.
    int SelRow = 0;
    int SelCol = 0;

private:
    void KeepSelection();
    void Grow(int row, int col);

    int Cols = 1;
    int FixedRowCount = 0;
    int FixedColCount = 0;
    std::vector<std::vector<std::string>> Rows;
};
