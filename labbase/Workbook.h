#pragma once
// A spreadsheet workbook written as a real .xlsx file (libxlsxwriter); the
// labs' export buttons fill its first worksheet by row and column and then
// hand the file to the desktop's spreadsheet application. Texts are cp1251,
// as everywhere in the model; the file holds them as Unicode.
//
// An export goes into the workbook already there: its sheets and cell
// values are read (numbers, shared and inline strings, the last values of
// formulas), the lab's cells are set on the first sheet over them, and the
// whole book is written anew. Cell formatting and formulas are not kept.
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class TWorkbook final {
public:
    // A text cell holds UTF-8, so that a kept cell loses no character.
    using TCell = std::variant<std::string, double>;
    using TCells = std::map<std::pair<int, int>, TCell>;
    struct TSheet {
        std::string Name; // UTF-8
        TCells Cells;
    };

    // Row and column from 1, as a spreadsheet numbers them.
    void SetCell(int row, int col, const std::string& cp1251Text);
    void SetNumber(int row, int col, double value);
    // The cell's text in cp1251 ("" for an empty cell, a number in plain form).
    std::string CellText(int row, int col) const;
    int RowCount() const; // the last row that holds a cell, 0 when empty
    void Clear() { Cells.clear(); }

    // Reads the workbook at `path`: its first sheet's cells become this
    // book's cells and its other sheets are kept for Save. A missing file
    // leaves an empty book. A file that is not a workbook throws ELabError
    // with a Russian message.
    void Open(const std::string& path);
    // The sheets after the first, as read by Open.
    const std::vector<TSheet>& OtherSheets() const { return Others; }

    // Writes the workbook through WriteFileSafely (a unique temporary file
    // beside `path`, renamed over it). A book not opened from `path` is
    // first laid over the workbook there, so nothing of it is lost. The
    // first sheet keeps the name it had; a new book names it `sheetName`.
    // Throws ELabError with a Russian message on failure, writing nothing.
    void Save(const std::string& path, const std::string& sheetName = "Лист1") const;

    // The workbook name of an export: the file path with its last three
    // characters replaced by "xlsx" ("lab.lab" -> "lab.xlsx").
    static std::string ExportName(const std::string& path);

private:
    void Write(const std::string& path, const std::string& sheetName) const;

    TCells Cells;
    std::string FirstName; // UTF-8; empty for a new book
    std::vector<TSheet> Others;
    std::string OpenedFrom;
    bool Opened = false;
};
