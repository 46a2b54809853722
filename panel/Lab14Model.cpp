/*
 * Builds the grid from a loaded panel and merges edits, check texts and server refreshes into it.
 * Edits serves as a clock: an edit or fill stamps its row with the next count, and ApplyRows skips
 * rows stamped after the refresh began. SetPanel sizes the grid, RowKeys and EditedAt together, so
 * the row indexes of all three agree.
 */
#include "Lab14Model.h"

#include "TextFile.h"
#include "TextHelpers.h"

#include <algorithm>

void TLab14Model::SetPanel(const std::vector<panel::TParticipant>& participants,
                           const std::vector<std::string>& titles, const std::string& userName) {
    Cells = TStringGrid(int(participants.size()) + 1, int(titles.size()) + 1, 1, 1);
    RowKeys.clear();
    Own = 1;
    bool found = false;
    for (std::size_t j = 0; j < titles.size(); ++j)
        Cells.SetCell(0, int(j) + 1, titles[j]);
    for (std::size_t i = 0; i < participants.size(); ++i) {
        const int row = int(i) + 1;
        RowKeys.push_back(participants[i].Key);
        Cells.SetCell(row, 0, participants[i].Name);
        // If several participants share the user's key, the first one gives the own row.
        if (!found && participants[i].Key == userName) {
            Own = row;
            found = true;
        }
    }
    // Edits is not reset, so a mark is never below these zeros and a new panel's rows accept their
    // first refresh.
    EditedAt.assign(RowKeys.size(), 0);
    Editing.reset();
    Cells.SelRow = Own;
    Cells.SelCol = 1;
}

const std::string& TLab14Model::Key(int row) const {
    static const std::string none;
    if (row < 1 || row > int(RowKeys.size())) return none;
    return RowKeys[std::size_t(row) - 1];
}

bool TLab14Model::CanEdit(int row, int col) const {
    if (row < 1 || col < 1 || row >= Cells.RowCount() || col >= Cells.ColCount()) return false;
    return Full || row == Own;
}

bool TLab14Model::ApplyRows(const TRows& rows, int mark) {
    bool changed = false;
    const int last = std::min(int(rows.size()), Cells.RowCount() - 1);
    for (int row = 1; row <= last; ++row) {
        // With mark 4, a row edited meanwhile has stamp 5 and is kept; a refresh started later has
        // mark 5 and may fill it.
        if (EditedAt[std::size_t(row) - 1] > mark) continue;
        const auto& values = rows[std::size_t(row) - 1];
        const int cols = std::min(int(values.size()), Cells.ColCount() - 1);
        for (int col = 1; col <= cols; ++col) {
            if (Editing && *Editing == TCell{row, col}) continue;
            const std::string& value = values[std::size_t(col) - 1];
            if (Cells.Cell(row, col) == value) continue;
            Cells.SetCell(row, col, value);
            changed = true;
        }
    }
    return changed;
}

std::optional<std::vector<std::string>> TLab14Model::Edit(int row, int col, const std::string& text) {
    if (!CanEdit(row, col)) return std::nullopt;
    Cells.SetCell(row, col, text);
    EditedAt[std::size_t(row) - 1] = ++Edits;
    return RowValues(row);
}

std::vector<std::string> TLab14Model::RowValues(int row) const {
    std::vector<std::string> values;
    for (int col = 1; col < Cells.ColCount(); ++col)
        values.push_back(Cells.Cell(row, col));
    return values;
}

std::vector<std::string> TLab14Model::FillFromCheck(const std::string& text) {
    // Without participants Own is 1 while the grid has just row 0.
    if (Own >= Cells.RowCount()) return {};
    int col = 1;
    for (const std::string& line : SplitLines(text)) {
        if (col >= Cells.ColCount()) break;
        const std::size_t eq = line.find('=');
        // The first "=" splits the line: "a = b=c" gives "b=c". A line without one empties its
        // cell.
        Cells.SetCell(Own, col, eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1)));
        ++col;
    }
    if (col == 1) return {};
    EditedAt[std::size_t(Own) - 1] = ++Edits;
    return RowValues(Own);
}
