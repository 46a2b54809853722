#pragma once
// A spreadsheet workbook written as a real .xlsx file (libxlsxwriter); the
// labs' export buttons fill its first worksheet by row and column and then
// hand the file to the desktop's spreadsheet application. Texts are cp1251,
// as everywhere in the model; the file holds them as Unicode.
#include <map>
#include <string>
#include <utility>
#include <variant>

class TWorkbook final {
public:
    using TCell = std::variant<std::string, double>;

    // Row and column from 1, as a spreadsheet numbers them.
    void SetCell(int row, int col, const std::string& cp1251Text);
    void SetNumber(int row, int col, double value);
    // The cell's text ("" for an empty cell, a number in plain form).
    std::string CellText(int row, int col) const;
    int RowCount() const; // the last row that holds a cell, 0 when empty
    void Clear() { Cells.clear(); }

    // Writes the workbook through WriteFileSafely (a unique temporary file
    // beside `path`, renamed over it). Throws ELabError with a Russian message on failure.
    void Save(const std::string& path, const std::string& sheetName = "Лист1") const;

    // The workbook name of an export: the file path with its last three
    // characters replaced by "xlsx" ("lab.lab" -> "lab.xlsx").
    static std::string ExportName(const std::string& path);

private:
    std::map<std::pair<int, int>, TCell> Cells;
};
