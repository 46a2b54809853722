#pragma once
// TLab14Model: the state of the collective data panel, without a window.
// The grid's row 0 holds the column titles, column 0 the participants'
// names, the other cells the values; every participant row has its key.
// The model decides who may edit which cell, which row is the user's own,
// and how a refresh from the server merges with the cell being edited and
// with edits the server may not have seen yet. Texts are cp1251.
#include "PanelProtocol.h"
#include "StringGrid.h"

#include <optional>
#include <string>
#include <vector>

namespace lab14 {
// The grid's colours (blue * 65536 + green * 256 + red): value cells, the
// own row, and the titles and names.
constexpr unsigned kGridColor = 15592941;
constexpr unsigned kOwnRowColor = 13041626;
constexpr unsigned kFixedColor = 15592941;
// The refresh period and the delay before a saved workbook is sent.
constexpr int kRefreshMs = 5000;
constexpr int kSendWorkbookMs = 100;
// The width of a column before its texts widen it, and the room beside a text.
constexpr int kColumnWidth = 40;
constexpr int kTextMargin = 10;
} // namespace lab14

class TLab14Model final {
public:
    using TRows = std::vector<std::vector<std::string>>;
    struct TCell {
        int Row = 0;
        int Col = 0;
        bool operator==(const TCell&) const = default;
    };

    // The panel's name on the server (the lab file's first line unless set).
    std::string PanelName;

    // The participants and titles as loaded: the grid gets a title column
    // per title and a row per participant, every value cell empty; the row
    // whose key is `userName` becomes the own row (1 when none is).
    void SetPanel(const std::vector<panel::TParticipant>& participants,
                  const std::vector<std::string>& titles, const std::string& userName);
    void SetFullRights(bool full) { Full = full; }
    bool FullRights() const { return Full; }
    int OwnRow() const { return Own; }
    // Participants' keys, the key of grid row i at index i - 1.
    const std::vector<std::string>& Keys() const { return RowKeys; }
    // The key of a participant row; empty for row 0 or outside the grid.
    const std::string& Key(int row) const;
    bool Loaded() const { return !RowKeys.empty(); }

    // Full rights: every cell but the titles and names; otherwise the value
    // cells of the own row.
    bool CanEdit(int row, int col) const;

    // The cell whose editor is open, if any: a refresh leaves it alone.
    std::optional<TCell> Editing;

    // A refresh is started with the mark StartRefresh gives and its rows
    // (row i + 1 at index i, values from column 1) applied with it. Values
    // go into their cells except into the cell being edited and into rows
    // edited after the refresh started, whose values the server sent before
    // it had the edit. Values beyond the title columns are dropped. True
    // when a cell changed.
    int StartRefresh() const { return Edits; }
    bool ApplyRows(const TRows& rows, int mark);

    // An edit of a cell: the text goes in, the row counts as edited, and the
    // row's values from column 1 on are returned, as the server stores them.
    // Nothing happens (empty result) to a cell that may not be edited.
    std::optional<std::vector<std::string>> Edit(int row, int col, const std::string& text);
    std::vector<std::string> RowValues(int row) const;

    // The holder's check text: lines "name = value"; the value of line j
    // goes into column j of the own row for as many lines as there are
    // title columns. Returns the own row's values to store (empty when no
    // cell was filled).
    std::vector<std::string> FillFromCheck(const std::string& text);

    const TStringGrid& Grid() const { return Cells; }

private:
    TStringGrid Cells{1, 1, 1, 1};
    std::vector<std::string> RowKeys;
    std::vector<int> EditedAt; // per participant row: the edit count after its last edit
    int Own = 1;
    bool Full = false;
    int Edits = 0;
};
