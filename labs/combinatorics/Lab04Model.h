#pragma once
// The state of the combinatorics lab without its window: the element set,
// the kind of combinations, n and k, the grid of combinations, the tree of
// choices, the counting formula, the lab file and the task check.
//
// Texts are cp1251 bytes; messages of thrown ELabError are UTF-8.
#include "Lab04Grid.h"
#include "Lab04Tree.h"
#include "LabModel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TLabReport;

namespace lab04 {

// Kinds of combinations, in the order of the kind box.
enum TLab04Kind : int {
    kKindNone = 0,
    kKindPermutations = 1,
    kKindArrangements = 2,
    kKindCombinations = 3,
    kKindArrangementsRep = 4,
    kKindPermutationsRep = 5,
    kKindCombinationsRep = 6,
};
constexpr int kKindCount = 7;
constexpr int kMaxElements = 255;
constexpr int kMaxK = 100;
// Most cells a grid read from a lab file may have.
constexpr double kMaxGridCells = 4e6;

// Captions of the kind box (UTF-8).
extern const char* const kLab04KindNames[kKindCount];

} // namespace lab04

class TLab04Model final {
public:
    TLab04Model();

    // --- element set, kind and size -------------------------------------
    int N = 0;
    // Positions 1 .. N hold the element values.
    std::array<std::uint8_t, 256> Elements{};
    int K = 0;
    int Kind = lab04::kKindNone;
    int View = 0;
    // Per distinct element value, in increasing value order: how often it
    // occurs, and the position of its last occurrence.
    std::vector<int> Multiplicities;
    std::vector<int> Representatives;

    // Flags stored in the lab file.
    bool TreeShown = false;
    bool OptionsEnabled = true;
    bool KindPanelVisible = true;
    bool ToolBarVisible = true;
    bool FormulaPanelVisible = true;

    // Text of the formula control (prefix, code, suffix).
    std::string FormulaText;
    // The last listing stopped at the enumeration limit.
    bool Stopped = false;

    TLab04Grid Grid;
    TLab04Tree Tree;

    // Sets the element values (at most kMaxElements are kept).
    void SetElements(const std::vector<int>& values);
    std::vector<int> ElementValues() const;
    // Value at position p, -1 outside 1 .. N.
    int ElementAt(int position) const;
    // Element value shown for a grid or tree text, -1 when the text is no
    // position 1 .. N.
    int ElementOfText(const std::string& text) const;

    // Empty grid (one row, two columns) and the root alone.
    void ResetResults();
    void RecomputeMultiplicities();
    // The information text (UTF-8) for a change to `kind`, empty when the
    // element set suits it.
    std::string KindMismatch(int kind) const;
    // Stores the kind and lists the combinations.
    void SetKind(int kind);
    void SetK(int k);
    // Enumerates the combinations of the current kind into the grid, sets
    // the counting formula and rebuilds the tree.
    void ListCombinations();
    // The counting formula code of the current kind; "[0]" when `empty`.
    std::string CountingFormula(bool empty) const;
    // Value of the formula text; false when it has parameters or does not
    // calculate.
    bool FormulaValue(double& value) const;

    // The tree from the grid rows, expanded.
    void TreeFromGrid();
    // The grid from the leaves of the tree.
    void GridFromTree();

    // --- hand editing ------------------------------------------------------
    // Adds a child `text` under `node` and opens it, unless noRepeat is set
    // and the text already stands on the node's path. Returns whether a
    // child was added. The grid is not rebuilt.
    bool AddBranch(TLab04Node& node, const std::string& text, bool noRepeat);
    // The same for every node of one level.
    int AddBranchToLevel(int level, const std::string& text, bool noRepeat);
    // Level that "Добавить уровень" grows.
    int NextLevel() const { return Tree.FirstChildDepth(); }
    // "Удалить уровень": every leaf goes when the root has children; then the
    // grid is rebuilt.
    void DeleteLevel();
    // "Добавить комбинацию": an empty row at the end, selected.
    void AddCombination();
    // "Удалить комбинацию".
    void DeleteCombination();
    // The combination dialog writes element `position` at (row, col) and the
    // tree follows; col is at least 1.
    void PutElement(int row, int col, int position);
    void ClearElement(int row, int col);

    // --- files -------------------------------------------------------------
    // Reads a lab file (its lines, the first line being the header). Throws
    // ELabError naming `fileName` and the line, and leaves the model
    // unchanged, when the file does not read.
    void Load(const std::vector<std::string>& lines, const std::string& fileName = {});
    // The lab file; `header` is the first line (lab code, blank, title).
    std::vector<std::string> Save(const std::string& header) const;
    // The first line of the file last loaded.
    const std::string& Title() const { return FileTitle; }
    // The grid rows as the task files hold them.
    std::vector<std::string> GridLines() const;
    // Verdict of a task file's lines: "1" right, "2" wrong, "" for a task
    // kind that is not known. Throws ELabError when the first line is no
    // number.
    std::string CheckTask(const TLabTask& task) const;

private:
    std::string FileTitle;
};

// The report's table of the grid's combinations, under the caption the
// window's header shows: a marker row as ".", a picture by its letter code.
void AddCombinationsTable(const TLab04Model& model, TLabReport& report);

// The code part of a formula text: from the first "[" to the last "]".
std::string FormulaCodeOf(const std::string& text);
