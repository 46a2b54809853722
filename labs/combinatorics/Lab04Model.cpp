/*
 * Holds the element set, the kind and k, and derives from them the grid of positions, the tree of
 * choices and the formula. For a defined kind ListCombinations enumerates, writes the grid and
 * hands the same list to the tree. In the undefined kind the learner edits either side, and
 * TreeFromGrid or GridFromTree rebuilds the other. Grid and tree hold positions 1 ... n as text,
 * which ElementOfText turns into values. Load fills a separate model and takes it over at the end,
 * so a failed read leaves this one unchanged.
 */
#include "Lab04Model.h"

#include "Enumerators.h"
#include "Errors.h"
#include "Formula.h"
#include "LabFileReader.h"
#include "TextHelpers.h"

#include <algorithm>
#include <climits>
#include <map>

using namespace lab04;

const char* const lab04::kLab04KindNames[kKindCount] = {
    "Не определен",
    "Перестановки",
    "Размещения",
    "Сочетания",
    "Размещения с повторениями",
    "Перестановки с повторениями",
    "Сочетания с повторениями",
};

namespace {
// Messages of this lab, in one place.
namespace msg {
const char* const NeedEqual = "В множестве должны быть одинаковые элементы";
const char* const HasEqual = "В множестве есть одинаковые элементы";
const char* const TaskEmpty = "файл задания пуст или не начинается с номера задания";
const char* const GridTooLarge = "слишком большая таблица комбинаций";
} // namespace msg

bool IsBlank(char c) {
    // The cast matters where char is signed: a Cyrillic cp1251 byte would be negative there and
    // count as blank.
    return static_cast<unsigned char>(c) <= 32;
}

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        std::size_t end = i;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        if (end > i) tokens.push_back(line.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// The decimal texts of the codes 0 .. 255, made once.
const std::string& CodeText(unsigned code) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int c = 0; c < 256; ++c)
            t.push_back(std::to_string(c));
        return t;
    }();
    return texts[code & 0xFF];
}

std::string Fact(int value) {
    return "[fact[" + std::to_string(value) + "][]]";
}
} // namespace

std::string FormulaCodeOf(const std::string& text) {
    // The code runs from the first "[" to the last "]", so "x [0] y" gives "[0]"; without such a
    // pair it is empty.
    const auto first = text.find('[');
    const auto last = text.rfind(']');
    if (first == std::string::npos || last == std::string::npos || last < first) return {};
    return text.substr(first, last - first + 1);
}

TLab04Model::TLab04Model() {
    ResetResults();
}

// Positions count from 1. Values past kMaxElements are dropped and the others forced into a byte's
// range. The grid is not listed again here; that takes ListCombinations.
void TLab04Model::SetElements(const std::vector<int>& values) {
    Elements.fill(0);
    N = int(std::min<std::size_t>(values.size(), kMaxElements));
    for (int i = 0; i < N; ++i)
        Elements[std::size_t(i + 1)] = std::uint8_t(std::clamp(values[std::size_t(i)], 0, 255));
    RecomputeMultiplicities();
}

std::vector<int> TLab04Model::ElementValues() const {
    std::vector<int> values;
    for (int i = 1; i <= N; ++i)
        values.push_back(Elements[std::size_t(i)]);
    return values;
}

int TLab04Model::ElementAt(int position) const {
    if (position < 1 || position > N) return -1;
    return Elements[std::size_t(position)];
}

int TLab04Model::ElementOfText(const std::string& text) const {
    long long position = 0;
    // The range is checked on the long long, before the cast to int could wrap a large number into
    // a valid position.
    if (!TryStrToInt(text, position) || position < 1 || position > N) return -1;
    return ElementAt(int(position));
}

void TLab04Model::ResetResults() {
    Grid.Reset();
    Tree.Clear();
}

// The map sorts by value, so both lists have one entry per distinct value in ascending order. For
// the elements 5, 3, 5 the counts are {1, 2} and the representatives {2, 3}: the 3 stands at
// position 2 and the last 5 at position 3.
void TLab04Model::RecomputeMultiplicities() {
    std::map<int, std::pair<int, int>> byValue; // value -> (count, last position)
    for (int p = 1; p <= N; ++p) {
        auto& entry = byValue[Elements[std::size_t(p)]];
        ++entry.first;
        entry.second = p;
    }
    Multiplicities.clear();
    Representatives.clear();
    for (const auto& [value, entry] : byValue) {
        Multiplicities.push_back(entry.first);
        Representatives.push_back(entry.second);
    }
}

// Sorting a copy brings equal values together for adjacent_find and leaves the set's own order
// alone. Permutations with repetition require equal elements; every other kind, the undefined one
// included, gets a message about them. SetKind does not consult this.
std::string TLab04Model::KindMismatch(int kind) const {
    std::vector<int> values = ElementValues();
    std::sort(values.begin(), values.end());
    const bool hasEqual = std::adjacent_find(values.begin(), values.end()) != values.end();
    if (kind == kKindPermutationsRep && !hasEqual) return msg::NeedEqual;
    if (kind != kKindPermutationsRep && hasEqual) return msg::HasEqual;
    return {};
}

void TLab04Model::SetKind(int kind) {
    Kind = std::clamp(kind, 0, kKindCount - 1);
    ListCombinations();
}

void TLab04Model::SetK(int k) {
    if (k < 0) return;
    K = std::min(k, kMaxK);
    ListCombinations();
}

std::string TLab04Model::CountingFormula(bool empty) const {
    // Answered first, so that a listing without combinations shows 0 and not a factorial of a
    // negative N - K.
    if (empty) return "[0]";
    const std::string n = std::to_string(N), k = std::to_string(K);
    switch (Kind) {
    case kKindPermutations:
        return "[fact[" + n + "][]]";
    case kKindArrangements:
        return "[drob" + Fact(N) + Fact(N - K) + "]";
    case kKindCombinations:
        // For n = 5 and k = 2 this is 5! / (3! * 2!) = 10.
        return "[drob" + Fact(N) + "[" + Fact(N - K) + "[*]" + Fact(K) + "]]";
    case kKindArrangementsRep:
        return "[powr[" + n + "][" + k + "]]";
    case kKindPermutationsRep: {
        // The counts must be current: {1, 2} with N = 3 gives 3! / (1! * 2!) = 3.
        std::string code = "[drob" + Fact(N) + "[";
        for (std::size_t i = 0; i < Multiplicities.size(); ++i) {
            if (i > 0) code += "[*]";
            code += Fact(Multiplicities[i]);
        }
        return code + "]]";
    }
    case kKindCombinationsRep:
        return "[drob" + Fact(N + K - 1) + "[" + Fact(N - 1) + "[*]" + Fact(K) + "]]";
    default:
        return "[]";
    }
}

bool TLab04Model::FormulaValue(double& value) const {
    TFormula formula;
    formula.SetFormulaText(FormulaText);
    if (!formula.ParamNames.empty()) return false;
    try {
        value = formula.Calculate();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Each item of the list is a string whose bytes are codes, one for each column from 1. The codes
// are positions, except in permutations with repetition, where they number the distinct values
// until the loop below replaces them. The multiplicities come first because both that enumeration
// and the formula use them.
void TLab04Model::ListCombinations() {
    RecomputeMultiplicities();
    TCodeList list;
    bool complete = true;
    switch (Kind) {
    case kKindPermutations:
        complete = EnumPermutations(list, N);
        break;
    case kKindArrangements:
        complete = EnumArrangements(list, N, K);
        break;
    case kKindCombinations:
        complete = EnumCombinations(list, N, K);
        break;
    case kKindArrangementsRep:
        complete = EnumArrangementsWithRepetition(list, N, K);
        break;
    case kKindPermutationsRep:
        complete = EnumMultisetPermutations(list, Multiplicities);
        break;
    case kKindCombinationsRep:
        complete = EnumCombinationsWithRepetition(list, N, K);
        break;
    default:
        list.assign(1, std::string());
        break;
    }
    const bool empty = list.empty();
    // The marker item stands for the dot row.
    std::size_t marker = list.size();
    Stopped = false;
    if (empty) {
        // There are no combinations: one item is put in to carry the dot row, which becomes row 0.
        list.assign(1, std::string());
        marker = 0;
    } else if (!complete) {
        // The last item gives up its row to the dots and is not shown as a combination.
        marker = list.size() - 1;
        Stopped = true;
    }

    int cols = K + 1;
    if (Kind == kKindNone)
        cols = 2;
    else if (Kind == kKindPermutations || Kind == kKindPermutationsRep)
        cols = N + 1;

    // The grid keeps its rows from the last listing, so that listing again
    // reuses their cells.
    Grid.Resize(int(list.size()), cols);
    // True when the list holds the empty combination, as the undefined kind makes it. The marker
    // test keeps this apart from a list without combinations, whose added item is empty too.
    const bool firstEmpty = marker != 0 && list.front().empty();
    // For a permutation with repetition an item's codes stand for the
    // distinct values, shown as the position that represents each.
    if (Kind == kKindPermutationsRep)
        for (std::string& item : list)
            for (char& c : item) {
                // With the elements 5, 3, 5 the codes 1 2 2 become the positions 2 3 3, so equal
                // elements share one position.
                const int code = static_cast<unsigned char>(c);
                c = char(code >= 1 && code <= int(Representatives.size())
                             ? Representatives[std::size_t(code - 1)]
                             : 0);
            }
    // Every cell of every row is written, the cells past an item's codes
    // with the empty text.
    static const std::string kEmpty, kOne = "1", kDot = ".";
    for (std::size_t r = 0; r < list.size(); ++r) {
        const int row = int(r);
        std::string& item = list[r];
        int c = 0;
        if (firstEmpty) {
            Grid.SetCell(row, c++, kOne);
        } else if (r == marker) {
            for (; c < cols; ++c)
                Grid.SetCell(row, c, kDot);
        } else {
            Grid.SetCell(row, c++, std::to_string(r + 1));
            // Codes beyond the last column are cut from the item itself, so the tree gets the same
            // shortened path.
            if (int(item.size()) + 1 > cols) item.resize(std::size_t(std::max(cols - 1, 0)));
            for (const char code : item)
                Grid.SetCell(row, c++, CodeText(static_cast<unsigned char>(code)));
        }
        for (; c < cols; ++c)
            Grid.SetCell(row, c, kEmpty);
    }
    FormulaText = CountingFormula(empty);
    // The tree of the rows above the dot row, made when it is first shown.
    Tree.SetPaths(std::move(list), firstEmpty ? 0 : marker);
}

// Each row is compared only with the one before it: the common start is kept, the walk climbs to
// where it ends and the rest is added. After 1 2 3 the row 1 2 4 climbs one level and adds the 4.
// A row equal to the previous one, or to its beginning, adds nothing. A start met earlier but not
// in the previous row gets a new branch.
void TLab04Model::TreeFromGrid() {
    Tree.Clear();
    // The number cells of a row, as RowNumbers gives them, read in place
    // into kept arrays (a listing makes up to 3001 rows).
    std::vector<const std::string*> previous, codes;
    // The pointers lead into the grid's own cells, so the grid must not change until the walk
    // ends.
    const auto numbers = [this](int row, std::vector<const std::string*>& out) {
        out.clear();
        for (int c = 1; c < Grid.ColCount(); ++c) {
            const std::string& cell = Grid.Cell(row, c);
            long long v = 0;
            if (!cell.empty() && TryStrToInt(cell, v)) out.push_back(&cell);
        }
    };
    TLab04Node* current = &Tree.Root();
    numbers(0, previous);
    for (const std::string* text : previous)
        current = current->AddChild(*text);
    std::size_t depth = previous.size();
    for (int r = 1; r < Grid.RowCount(); ++r) {
        if (Grid.IsMarkerRow(r)) break;
        numbers(r, codes);
        std::size_t common = 0;
        while (common < codes.size() && common < previous.size() && *codes[common] == *previous[common])
            ++common;
        while (depth > common) {
            current = current->Parent;
            --depth;
        }
        for (std::size_t i = common; i < codes.size(); ++i)
            current = current->AddChild(*codes[i]);
        depth = codes.size();
        previous.swap(codes);
    }
    Tree.ExpandAll();
}

void TLab04Model::GridFromTree() {
    Grid.Reset();
    const auto paths = Tree.LeafPaths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const int row = int(i);
        Grid.SetCell(row, 0, std::to_string(i + 1));
        for (std::size_t j = 0; j < paths[i].size(); ++j)
            Grid.SetCell(row, int(j) + 1, paths[i][j]);
    }
}

// Only the tree changes here; the grid follows when GridFromTree is called. With noRepeat a text
// already on the node's path is refused, so that no combination holds an element twice.
bool TLab04Model::AddBranch(TLab04Node& node, const std::string& text, bool noRepeat) {
    if (noRepeat && node.PathHolds(text)) return false;
    node.AddChild(text);
    node.Expanded = true;
    return true;
}

int TLab04Model::AddBranchToLevel(int level, const std::string& text, bool noRepeat) {
    int added = 0;
    for (TLab04Node* node : Tree.LevelNodes(level))
        if (AddBranch(*node, text, noRepeat)) ++added;
    return added;
}

void TLab04Model::DeleteLevel() {
    // Without branches there is nothing to delete, and returning here keeps GridFromTree from
    // resetting the grid.
    if (Tree.Root().Children.empty()) return;
    Tree.DeleteLeaves();
    GridFromTree();
}

// The new row holds no numbers, so it has no branch to add and the tree stays as it is.
void TLab04Model::AddCombination() {
    Grid.SetRowCount(Grid.RowCount() + 1);
    Grid.SelRow = Grid.RowCount() - 1;
}

void TLab04Model::DeleteCombination() {
    const int last = Grid.RowCount() - 1;
    Grid.ClearRow(last);
    // The last remaining row is emptied and narrowed but never removed, because TreeFromGrid reads
    // row 0 without a check.
    if (Grid.RowCount() < 2)
        Grid.SetColCount(2);
    else
        Grid.RemoveLastRow();
    Grid.SelRow = Grid.RowCount() - 1;
    TreeFromGrid();
}

void TLab04Model::PutElement(int row, int col, int position) {
    if (row < 0) return;
    col = std::max(col, 1);
    Grid.SetCell(row, col, std::to_string(position));
    Grid.SelRow = row;
    Grid.SelCol = col;
    TreeFromGrid();
}

// The cells to the right do not move. The tree skips the gap, so 1, blank, 3 becomes the branch 1
// 3.
void TLab04Model::ClearElement(int row, int col) {
    col = std::max(col, 1);
    if (row < Grid.RowCount() && col < Grid.ColCount()) Grid.SetCell(row, col, "");
    TreeFromGrid();
}

void TLab04Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    TLab04Model loaded;
    TLabFileReader reader(lines, fileName, TFileKind::Lab, 1); // the title line is the caller's
    if (!lines.empty()) loaded.FileTitle = lines.front();
    loaded.N = int(reader.Int("число элементов n", 0, kMaxElements));
    loaded.K = int(reader.Int("размер комбинаций k", 0, kMaxK));
    loaded.Kind = int(reader.Int("тип комбинаций", 0, kKindCount - 1));
    loaded.View = int(reader.Int("вид элементов", 0, 3));
    reader.EndLine();
    for (int p = 1; p <= loaded.N; ++p)
        loaded.Elements[std::size_t(p)] = std::uint8_t(reader.Int("элемент " + std::to_string(p), 0, 255));
    reader.EndLine();
    // The order must match the one in which Save writes the flags.
    bool* flags[] = {&loaded.TreeShown, &loaded.OptionsEnabled, &loaded.KindPanelVisible,
                     &loaded.ToolBarVisible, &loaded.FormulaPanelVisible};
    int index = 0;
    for (bool* flag : flags)
        *flag = reader.Int("флаг " + std::to_string(++index), 0, 1) != 0;
    reader.EndLine();
    // This text lasts only in the undefined kind; for the others ListCombinations makes the
    // formula anew.
    loaded.FormulaText = reader.AtEnd() ? std::string() : std::string(reader.Line("формула"));

    loaded.ResetResults();
    if (loaded.Kind == kKindNone) {
        std::vector<std::vector<std::string>> rows;
        std::size_t width = 1;
        while (!reader.AtEnd()) {
            rows.push_back(Tokens(std::string(reader.Line("комбинация"))));
            width = std::max(width, rows.back().size() + 1);
        }
        // Every row gets every column, so a file with a few very long rows
        // must not make the grid exhaust the memory.
        if (double(width) * double(std::max<std::size_t>(rows.size(), 1)) > kMaxGridCells)
            reader.Fail(msg::GridTooLarge);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (int(row) >= loaded.Grid.RowCount()) loaded.Grid.SetRowCount(int(row) + 1);
            for (std::size_t c = 0; c < rows[row].size(); ++c)
                loaded.Grid.SetCell(int(row), int(c) + 1, rows[row][c]);
        }
        // The other kinds get this from ListCombinations, which does not run here.
        loaded.RecomputeMultiplicities();
        loaded.TreeFromGrid();
    } else {
        loaded.ListCombinations();
    }
    *this = std::move(loaded);
}

std::vector<std::string> TLab04Model::Save(const std::string& header) const {
    std::vector<std::string> lines;
    lines.push_back(header);
    lines.push_back(std::to_string(N) + ' ' + std::to_string(K) + ' ' + std::to_string(Kind) + ' ' +
                    std::to_string(View));
    std::string values;
    for (int p = 1; p <= N; ++p)
        values += std::to_string(Elements[std::size_t(p)]) + ' ';
    lines.push_back(values);
    lines.push_back(BoolToDigit(TreeShown) + ' ' + BoolToDigit(OptionsEnabled) + ' ' +
                    BoolToDigit(KindPanelVisible) + ' ' + BoolToDigit(ToolBarVisible) + ' ' +
                    BoolToDigit(FormulaPanelVisible));
    lines.push_back(FormulaCodeOf(FormulaText));
    // The other kinds are listed again from the elements and k on loading, so their rows need no
    // storing.
    if (Kind == kKindNone)
        for (const std::string& row : GridLines())
            lines.push_back(row);
    return lines;
}

std::vector<std::string> TLab04Model::GridLines() const {
    std::vector<std::string> rows;
    for (int r = 0; r < Grid.RowCount(); ++r)
        rows.push_back(Grid.RowText(r));
    return rows;
}

// Compares the lines after the first with the grid rows as plain text, in any order of rows.
// Blanks count: the row 1, 2 must read " 1 2" with its leading blank, and an empty cell adds one
// more blank. The order within a row counts too, so " 2 1" does not match it.
std::string TLab04Model::CheckTask(const TLabTask& task) const {
    const std::vector<std::string>& taskLines = task.Lines;
    TLabFileReader in(taskLines, task.FileName, TFileKind::Task);
    const std::string_view first = in.Token();
    if (first.empty()) in.Fail(msg::TaskEmpty);
    const long long taskKind = in.ToInt(first, "номер задания", LLONG_MIN, LLONG_MAX);
    if (taskKind != 1) return {};
    std::vector<std::string> expected(taskLines.begin() + 1, taskLines.end());
    std::vector<std::string> actual = GridLines();
    if (expected.size() != actual.size()) return "2";
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    return expected == actual ? "1" : "2";
}
