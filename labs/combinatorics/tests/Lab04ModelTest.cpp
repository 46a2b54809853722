/*
 * Exercises the combination model without a window: the rows it lists for a kind, a set of
 * elements and a size K, the tree built from those rows, and the reading, writing and judging of
 * lab and task files. Tests either set elements and K and then call SetKind, or pass lines of text
 * to Load, and afterwards read the public Grid, Tree and formula. The grid and the tree are two
 * forms of the same rows, so after direct cell writes or added branches a test calls TreeFromGrid
 * or GridFromTree to bring the other one up to date.
 */
#include "Lab04Model.h"
#include "Cp1251.h"
#include "Errors.h"
#include "PrefixesAndSuffixes.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lab04;

namespace {
// The macro is wrapped in std::string first so that + joins strings; two C strings could not be
// added.
std::string Sample(const std::string& name) {
    return std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
}

// Rows as "c0|c1 c2 ..." for compact comparison.
std::string RowOf(const TLab04Model& m, int r) {
    // Column 0 holds the row's number, or a dot in the row that closes a cut list, so a bar sets
    // it apart from the elements.
    std::string s = m.Grid.Cell(r, 0) + "|";
    // Empty cells still add their blank, so a short row in a wide grid shows trailing spaces. With
    // the number column alone the loop does not run and the result is just "1|".
    for (int c = 1; c < m.Grid.ColCount(); ++c)
        s += (c > 1 ? " " : "") + m.Grid.Cell(r, c);
    return s;
}

// Elements and K go in before SetKind, because the listing is made from them and is read right
// after that call.
TLab04Model Model(int kind, std::vector<int> elements, int k) {
    TLab04Model m;
    m.SetElements(elements);
    m.K = k;
    m.SetKind(kind);
    return m;
}

// Texts of a node's children.
std::vector<std::string> Children(const TLab04Node& node) {
    // Keeps the order in which the node holds its children, so the tests check the order of
    // branches as well as their texts.
    std::vector<std::string> texts;
    for (const auto& c : node.Children)
        texts.push_back(c->Text);
    return texts;
}
} // namespace

// Runs one table of settings through a new model each and compares grid size, leading and last
// rows, the stop flag, the formula text and its value. The table covers the limits too: no
// elements, k = 0, k greater than n, and lists too long to be shown whole.
TEST(Lab04Listing, EveryKind) {
    struct Case {
        const char* name;
        int kind;
        std::vector<int> elements;
        int k;
        // Counts the closing row of dots as well, so a stopped list has 3000 combinations and 3001
        // rows.
        int rows;
        // Includes the number column: combinations by 2 need 3 columns, and combinations by 0 keep
        // the number column alone.
        int cols;
        // Left empty where the list has a single row, which the check of the last row covers.
        std::vector<std::string> first; // leading rows
        std::string last;               // last row
        // A row of dots alone does not mean a stopped list: with k > n it stands for "no
        // combinations" and the flag stays false.
        bool stopped;
        std::string formula;
        // Minus one cannot be a count, so it is free to mean that FormulaValue must return false;
        // zero is a real value, as for k > n.
        double value; // of the formula; -1 for none
    };
    // Rows hold places in the set, not element values: {5, 6, 7} by 2 starts with 1 2. Seven
    // elements have 7! = 5040 permutations and 20 elements by 3 give 20 * 20 * 20 = 8000 rows, so
    // both lists stop. In a multiset a value is written as its last place: in {9, 4, 9, 4, 4} the
    // last 4 is at 5 and the last 9 at 3, and the smaller value comes first, hence 5 5 5 3 3; the
    // count is 5! / (3! * 2!) = 10.
    const std::vector<Case> cases = {
        {"arrangements 3 by 2",
         kKindArrangements,
         {5, 6, 7},
         2,
         6,
         3,
         {"1|1 2", "2|1 3", "3|2 1", "4|2 3", "5|3 1"},
         "6|3 2",
         false,
         "[drob[fact[3][]][fact[1][]]]",
         6},
        {"permutations of 7 stop",
         kKindPermutations,
         {0, 1, 2, 3, 4, 5, 6},
         0,
         3001,
         8,
         {"1|1 2 3 4 5 6 7", "2|1 2 3 4 5 7 6"},
         ".|. . . . . . .",
         true,
         "[fact[7][]]",
         5040},
        {"permutations of 3",
         kKindPermutations,
         {0, 1, 2},
         5,
         6,
         4,
         {"1|1 2 3", "2|1 3 2"},
         "6|3 2 1",
         false,
         "[fact[3][]]",
         6},
        {"combinations k > n", kKindCombinations, {0, 1}, 3, 1, 4, {}, ".|. . .", false, "[0]", 0},
        {"combinations 4 by 2",
         kKindCombinations,
         {0, 1, 2, 3},
         2,
         6,
         3,
         {"1|1 2", "2|1 3", "3|1 4", "4|2 3"},
         "6|3 4",
         false,
         "[drob[fact[4][]][[fact[2][]][*][fact[2][]]]]",
         6},
        {"combinations by 0",
         kKindCombinations,
         {0, 1, 2},
         0,
         1,
         1,
         {},
         "1|",
         false,
         "[drob[fact[3][]][[fact[3][]][*][fact[0][]]]]",
         1},
        {"arrangements with repetition",
         kKindArrangementsRep,
         {0, 1},
         2,
         4,
         3,
         {"1|1 1", "2|1 2", "3|2 1"},
         "4|2 2",
         false,
         "[powr[2][2]]",
         4},
        {"arrangements with repetition stop",
         kKindArrangementsRep,
         std::vector<int>(20, 0),
         3,
         3001,
         4,
         {"1|1 1 1", "2|1 1 2"},
         ".|. . .",
         true,
         "[powr[20][3]]",
         8000},
        {"multiset 1 1 2 by last positions",
         kKindPermutationsRep,
         {1, 1, 2},
         7,
         3,
         4,
         {"1|2 2 3", "2|2 3 2"},
         "3|3 2 2",
         false,
         "[drob[fact[3][]][[fact[2][]][*][fact[1][]]]]",
         3},
        {"multiset unsorted values",
         kKindPermutationsRep,
         {9, 4, 9, 4, 4},
         0,
         10,
         6,
         {"1|5 5 5 3 3"},
         "10|3 3 5 5 5",
         false,
         "[drob[fact[5][]][[fact[3][]][*][fact[2][]]]]",
         10},
        {"combinations with repetition",
         kKindCombinationsRep,
         {0, 1, 2},
         2,
         6,
         3,
         {"1|1 1", "2|1 2", "3|1 3", "4|2 2", "5|2 3"},
         "6|3 3",
         false,
         "[drob[fact[4][]][[fact[2][]][*][fact[2][]]]]",
         6},
        {"permutations of nothing", kKindPermutations, {}, 0, 1, 1, {}, ".|", false, "[0]", 0},
        {"kind not defined", kKindNone, {0, 1, 2}, 2, 1, 2, {}, "1|", false, "[]", -1},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since the checks below share their lines between
        // all cases.
        SCOPED_TRACE(c.name);
        TLab04Model m = Model(c.kind, c.elements, c.k);
        // An ASSERT, because the row comparisons below index the grid and make sense only when its
        // size is right.
        ASSERT_EQ(m.Grid.RowCount(), c.rows);
        EXPECT_EQ(m.Grid.ColCount(), c.cols);
        for (std::size_t r = 0; r < c.first.size(); ++r)
            EXPECT_EQ(RowOf(m, int(r)), c.first[r]);
        EXPECT_EQ(RowOf(m, c.rows - 1), c.last);
        EXPECT_EQ(m.Stopped, c.stopped);
        EXPECT_EQ(m.FormulaText, c.formula);
        double value = -1;
        // The returned flag tells whether there is a value at all: "[0]" gives true and 0, "[]"
        // gives false.
        EXPECT_EQ(m.FormulaValue(value), c.value >= 0);
        if (c.value >= 0) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

// Checks how equal elements are grouped and which kinds suit the set. In {7, 3, 7, 0, 3, 7} the
// value 0 occurs once, at place 4, 3 occurs twice, last at place 5, and 7 three times, last at
// place 6; this gives the counts 1, 2, 3 and the places 4, 5, 6.
TEST(Lab04Listing, MultiplicitiesAndMismatch) {
    TLab04Model m;
    m.SetElements({7, 3, 7, 0, 3, 7});
    EXPECT_EQ(m.Multiplicities, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m.Representatives, (std::vector<int>{4, 5, 6}));
    // An empty text means that the kind suits the elements; otherwise the text is the message for
    // the user.
    EXPECT_EQ(m.KindMismatch(kKindPermutationsRep), "");
    EXPECT_EQ(m.KindMismatch(kKindCombinations), "В множестве есть одинаковые элементы");
    m.SetElements({1, 2, 3});
    EXPECT_EQ(m.KindMismatch(kKindPermutationsRep), "В множестве должны быть одинаковые элементы");
    // Without a kind nothing is listed, so neither equal nor distinct elements are objected to.
    EXPECT_EQ(m.KindMismatch(kKindNone), "");
}

// Rows that share a beginning share the nodes of that beginning, so each leaf path of the tree is
// one combination. The test goes from a listing to its tree and back to the grid.
TEST(Lab04Tree, FromListedGrid) {
    TLab04Model m = Model(kKindArrangements, {0, 1, 2}, 2);
    const TLab04Node& root = m.Tree.Root();
    EXPECT_EQ(root.Text, "*");
    EXPECT_EQ(Children(root), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Children(*root.Children[0]), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(Children(*root.Children[2]), (std::vector<std::string>{"1", "2"}));
    // One root, 3 first elements and 2 second elements under each of them: 1 + 3 + 6 = 10.
    EXPECT_EQ(m.Tree.NodeCount(), 10);
    EXPECT_EQ(m.Tree.VisibleNodes().size(), 10u); // everything expanded

    // A stopped list: the dot row is not part of the tree.
    TLab04Model stopped = Model(kKindPermutations, {0, 1, 2, 3, 4, 5, 6}, 0);
    EXPECT_EQ(stopped.Tree.LeafPaths().size(), 3000u);

    // Back from the tree, the grid holds the same rows.
    TLab04Model back = Model(kKindCombinations, {0, 1, 2, 3, 4}, 3);
    // Taken before GridFromTree rebuilds the grid, to have something to compare with.
    const auto rows = back.GridLines();
    back.GridFromTree();
    EXPECT_EQ(back.GridLines(), rows);
    // GridLines leaves the number column out, so the numbering is checked on its own: 5 elements
    // by 3 make 10 rows, the last at index 9.
    EXPECT_EQ(back.Grid.Cell(9, 0), "10");
}

// A listing's tree, whose nodes are made when it is first looked at, is the
// tree the grid's rows give; and a listing made in a model that listed
// before (its grid rows reused) is the listing of a new model: every cell,
// the size, the fixed column and the current cell.
TEST(Lab04Listing, AgainInOneModelAndItsTree) {
    struct Case {
        const char* name;
        int kind;
        std::vector<int> elements;
        int k;
    };
    const std::vector<Case> cases = {
        {"permutations, stopped", kKindPermutations, {0, 1, 2, 3, 4, 5, 6}, 0},
        {"arrangements", kKindArrangements, {0, 1, 2, 3}, 2},
        {"combinations, k = 0", kKindCombinations, {0, 1, 2}, 0},
        {"combinations, k > n", kKindCombinations, {0, 1}, 3},
        {"arrangements with repetition", kKindArrangementsRep, {0, 1, 2}, 3},
        {"permutations with repetition", kKindPermutationsRep, {4, 4, 7, 9, 7}, 0},
        {"combinations with repetition", kKindCombinationsRep, {0, 1, 2}, 2},
        {"no kind", kKindNone, {0, 1, 2}, 2},
    };
    // Compares sizes first, so that the loop asks both grids only for rows they have.
    const auto sameGrid = [](const TLab04Model& a, const TLab04Model& b) {
        if (a.Grid.RowCount() != b.Grid.RowCount() || a.Grid.ColCount() != b.Grid.ColCount() ||
            a.Grid.FixedRows() != b.Grid.FixedRows() || a.Grid.FixedCols() != b.Grid.FixedCols() ||
            a.Grid.SelRow != b.Grid.SelRow || a.Grid.SelCol != b.Grid.SelCol)
            return false;
        for (int r = 0; r < a.Grid.RowCount(); ++r)
            if (a.Grid.Row(r) != b.Grid.Row(r)) return false;
        return true;
    };
    TLab04Model reused; // lists every case after the one before
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Being const, this model must be able to give its tree through const calls, although the
        // nodes are made at the first look.
        const TLab04Model fresh = Model(c.kind, c.elements, c.k);
        reused.SetElements(c.elements);
        reused.K = c.k;
        reused.SetKind(c.kind);
        EXPECT_TRUE(sameGrid(reused, fresh));
        // The first case stops and the later ones do not, so a flag left over from the listing
        // before would show here.
        EXPECT_EQ(reused.Stopped, fresh.Stopped);

        // A second model with the same listing, whose tree is then rebuilt from the grid rows; the
        // trees are compared by paths, by node count and by what is shown.
        TLab04Model fromGrid = Model(c.kind, c.elements, c.k);
        fromGrid.TreeFromGrid();
        EXPECT_EQ(fresh.Tree.LeafPaths(), fromGrid.Tree.LeafPaths());
        EXPECT_EQ(fresh.Tree.NodeCount(), fromGrid.Tree.NodeCount());
        EXPECT_EQ(fresh.Tree.VisibleNodes().size(), fromGrid.Tree.VisibleNodes().size());
    }
    // Back from a short listing to a long one, and the other way.
    TLab04Model wide = Model(kKindPermutations, {0, 1, 2, 3, 4, 5}, 0);
    wide.SetElements({0, 1, 2});
    wide.K = 2;
    wide.SetKind(kKindCombinations);
    EXPECT_TRUE(sameGrid(wide, Model(kKindCombinations, {0, 1, 2}, 2)));
    wide.SetElements({0, 1, 2, 3, 4, 5});
    // K is still 2 here while the model compared with has 0: permutations take their length from
    // the elements and leave K aside.
    wide.SetKind(kKindPermutations);
    EXPECT_TRUE(sameGrid(wide, Model(kKindPermutations, {0, 1, 2, 3, 4, 5}, 0)));
}

TEST(Lab04Tree, FromHandRows) {
    // Rows of different lengths, a row that repeats the start of the one
    // before, and rows that are no continuation of their neighbours.
    TLab04Model m;
    // Row by row: 1 and 2 1 start new branches, 2 2 1 shares the node 2, the bare 2 2 adds
    // nothing, 2 2 2 shares 2 2, and the last row holds a text that is no element number.
    const std::vector<std::vector<std::string>> rows = {{"1"},      {"2", "1"},      {"2", "2", "1"},
                                                        {"2", "2"}, {"2", "2", "2"}, {"x", "3"}};
    // Cells are filled from column 1, because column 0 belongs to the row numbers.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            m.Grid.SetCell(int(r), int(c) + 1, rows[r][c]);
    m.TreeFromGrid();
    const TLab04Node& root = m.Tree.Root();
    // The cell "x" gives no node, so the last row counts as the single element 3.
    EXPECT_EQ(Children(root), (std::vector<std::string>{"1", "2", "3"}));
    const TLab04Node& two = *root.Children[1];
    EXPECT_EQ(Children(two), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Children(*two.Children[1]), (std::vector<std::string>{"1", "2"}));

    m.GridFromTree();
    // Six rows come back as five, since 2 2 is only the beginning of its neighbours and no leaf of
    // its own. Shorter rows are filled with empty cells up to the longest one, and each cell is
    // written with a blank before it.
    EXPECT_EQ(m.GridLines(), (std::vector<std::string>{" 1  ", " 2 1 ", " 2 2 1", " 2 2 2", " 3  "}));
    EXPECT_EQ(m.Grid.Cell(4, 0), "5");

    // The root alone is one empty combination.
    m.Tree.Clear();
    m.GridFromTree();
    EXPECT_EQ(m.Grid.RowCount(), 1);
    // The number column and one empty element column remain, so there is a cell to put the first
    // element in.
    EXPECT_EQ(m.Grid.ColCount(), 2);
    EXPECT_EQ(RowOf(m, 0), "1|");
}

// Grows a tree by whole levels and by single nodes, then takes it down again. The last argument of
// the adding calls forbids an element that already stands on the path from the root;
// AddBranchToLevel returns how many nodes got the branch, and AddBranch whether its node got it.
TEST(Lab04Tree, BranchRules) {
    TLab04Model m;
    m.SetElements({0, 1, 2});
    // Grow two levels for the whole tree, the second without repeats.
    // The level is fixed when the dialog opens.
    const int top = m.NextLevel();
    EXPECT_EQ(top, 0);
    // At level 0 the root is the one parent, so each call adds one branch.
    for (const char* t : {"1", "2"})
        EXPECT_EQ(m.AddBranchToLevel(top, t, false), 1);
    EXPECT_EQ(m.NextLevel(), 1);
    const int level = m.NextLevel();
    EXPECT_EQ(m.AddBranchToLevel(level, "2", true), 1); // only under 1
    // 3 is on neither path, so it goes under both 1 and 2.
    EXPECT_EQ(m.AddBranchToLevel(level, "3", true), 2);
    m.GridFromTree();
    EXPECT_EQ(m.GridLines(), (std::vector<std::string>{" 1 2", " 1 3", " 2 3"}));

    // One node: a path holding 2 gets no second 2 unless repeats are allowed.
    TLab04Node& node = *m.Tree.Root().Children[0]->Children[0]; // 1 -> 2
    // Closed on purpose, to see below that a successful AddBranch opens the node and brings the
    // new child into sight.
    node.Expanded = false;
    EXPECT_FALSE(m.AddBranch(node, "2", true));
    // 1 is the parent and not the node itself: the whole path counts, not just its end.
    EXPECT_FALSE(m.AddBranch(node, "1", true));
    EXPECT_TRUE(m.AddBranch(node, "3", true));
    EXPECT_TRUE(node.Expanded);
    EXPECT_TRUE(m.AddBranch(node, "2", false));
    // The longest paths are now 1 2 3 and 1 2 2, so the next level would hang under nodes of depth
    // 3, although other branches end at depth 2.
    EXPECT_EQ(m.NextLevel(), 3);

    // "Удалить уровень" removes every leaf, whatever its level.
    m.DeleteLevel();
    // The leaves were 1 2 3, 1 2 2, 1 3 and 2 3; without their last nodes 1 2 and 2 are left. The
    // grid follows without a call of GridFromTree.
    EXPECT_EQ(m.GridLines(), (std::vector<std::string>{" 1 2", " 2 "}));
    m.DeleteLevel();
    m.DeleteLevel();
    // The second call leaves the node 1 alone, and the third removes it.
    EXPECT_TRUE(m.Tree.Root().Children.empty());
    EXPECT_EQ(RowOf(m, 0), "1|");
}

// Building, writing back and releasing a tree of one very long branch must not recurse once per
// level, since 200000 nested calls could use up the stack.
TEST(Lab04Tree, DeepRowDoesNotExhaustTheStack) {
    TLab04Model m;
    for (int c = 1; c <= 200000; ++c)
        m.Grid.SetCell(0, c, "1");
    m.TreeFromGrid();
    EXPECT_EQ(m.Tree.FirstChildDepth(), 200000);
    m.GridFromTree();
    EXPECT_EQ(m.Grid.ColCount(), 200001);
    // Drops the deep tree inside the test, so releasing the long chain of nodes is exercised as
    // well; the root stays and is the one node counted below.
    m.ResetResults();
    EXPECT_EQ(m.Tree.NodeCount(), 1);
}

// A combination row of a megabyte loads into a tree 512K deep whose every
// node knows its level without walking to the root (the tree view asks
// every shown node).
TEST(Lab04Tree, MegabyteRowLoads) {
    std::string row;
    // Each pass adds two bytes, one element and its blank, so 2^20 bytes hold 2^19 = 524288
    // elements, the depth expected below.
    while (row.size() < (1u << 20))
        row += "1 ";
    TLab04Model m;
    // The rows of a lab without a listed kind follow the formula line; that line is empty here but
    // keeps its place before the row.
    m.Load({"04 x", "1 0 0 0", "1", "1 0 1 1 1", "", row});
    EXPECT_EQ(m.Tree.FirstChildDepth(), 1 << 19);
    int deepest = 0;
    // With one branch, walking up from each shown node would take about 2^19 * 2^19 / 2 = 2^37
    // steps.
    for (const TLab04Node* node : m.Tree.VisibleNodes())
        deepest = std::max(deepest, node->Level());
    EXPECT_EQ(deepest, 1 << 19);
}

// Edits rows the way the window does in the mode without a kind. PutElement takes a row from 0, a
// column from 1 and the element's place in the set, and each edit brings the tree up to date by
// itself, so no TreeFromGrid is called here.
TEST(Lab04HandEditing, CombinationRowsAndCells) {
    TLab04Model m;
    m.SetElements({0, 1, 2});
    m.PutElement(0, 1, 2);
    m.PutElement(0, 2, 3);
    m.PutElement(0, 3, 1); // the grid widens
    EXPECT_EQ(m.Grid.ColCount(), 4);
    // The current cell moves to the element just placed, the new column included.
    EXPECT_EQ(m.Grid.SelCol, 3);
    m.AddCombination();
    EXPECT_EQ(m.Grid.RowCount(), 2);
    EXPECT_EQ(m.Grid.SelRow, 1);
    m.PutElement(1, 0, 2); // column at least 1
    m.PutElement(1, 2, 1);
    // Column 0 was raised to 1, so the second row reads 2 1; its third cell exists, because the
    // grid is as wide as its longest row, and stays empty.
    EXPECT_EQ(m.GridLines(), (std::vector<std::string>{" 2 3 1", " 2 1 "}));
    // Both rows begin with 2 and share that node, which has the branches 3 and 1.
    EXPECT_EQ(Children(*m.Tree.Root().Children[0]), (std::vector<std::string>{"3", "1"}));
    m.ClearElement(1, 2);
    // The second row is now just 2, the beginning of the first row, so the branch 1 is gone and
    // only 3 is left.
    EXPECT_EQ(m.Tree.Root().Children[0]->Children.size(), 1u);

    m.DeleteCombination(); // removes row 2
    EXPECT_EQ(m.Grid.RowCount(), 1);
    EXPECT_EQ(m.Grid.ColCount(), 4);
    m.DeleteCombination(); // one row left: cleared, two columns
    EXPECT_EQ(m.Grid.RowCount(), 1);
    EXPECT_EQ(m.Grid.ColCount(), 2);
    // One empty cell is written as its leading blank alone.
    EXPECT_EQ(m.GridLines(), (std::vector<std::string>{" "}));
    EXPECT_EQ(m.Tree.NodeCount(), 1);
}

// Loads a lab with hand-made rows and saves it unchanged. Comparing bytes instead of lines covers
// line ends and the coding of letters too.
TEST(Lab04File, HandBuiltLabRoundTripsByteForByte) {
    const std::string path = Sample("lab04-tree.lab");
    const std::string original = ReadFileBytes(path);
    TLab04Model m;
    const auto lines = ReadTextLines(path);
    m.Load(lines);
    EXPECT_EQ(m.Kind, kKindNone);
    EXPECT_EQ(m.N, 2);
    EXPECT_TRUE(m.TreeShown);
    EXPECT_EQ(m.Grid.RowCount(), 4);
    EXPECT_EQ(Children(m.Tree.Root()), (std::vector<std::string>{"1", "2"}));

    const std::string out = std::string(LABPLAYER_TEST_BUILD_DIR "/") + "lab04-roundtrip.lab";
    // The first line comes from the caller, here the one just read, so the title survives the
    // round trip.
    WriteTextLines(out, m.Save(lines.front()));
    EXPECT_EQ(ReadFileBytes(out), original);

    // Rows edited by hand survive the file as well.
    m.AddCombination();
    // The new row has index 4 after the four loaded ones and holds one element, so its empty cells
    // must survive the file too.
    m.PutElement(4, 1, 1);
    WriteTextLines(out, m.Save(lines.front()));
    TLab04Model again;
    again.Load(ReadTextLines(out));
    EXPECT_EQ(again.GridLines(), m.GridLines());
}

// For these kinds the file holds settings and no rows, so Load has to make the list again; row
// count, stop flag and formula show that it did so from the right settings.
TEST(Lab04File, ListedKindsReadTheirSettingsAndList) {
    struct Case {
        const char* file;
        int kind, n, rows;
        bool stopped, tree;
        std::string formula;
    } cases[] = {
        {"lab04-arrangements.lab", kKindArrangements, 3, 6, false, true, "[drob[fact[3][]][fact[1][]]]"},
        {"lab04-permutations7.lab", kKindPermutations, 7, 3001, true, false, "[fact[7][]]"},
        {"lab04-repetition.lab", kKindPermutationsRep, 3, 3, false, true,
         "[drob[fact[3][]][[fact[2][]][*][fact[1][]]]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TLab04Model m;
        const auto lines = ReadTextLines(Sample(c.file));
        m.Load(lines);
        EXPECT_EQ(m.Kind, c.kind);
        EXPECT_EQ(m.N, c.n);
        EXPECT_EQ(m.Grid.RowCount(), c.rows);
        EXPECT_EQ(m.Stopped, c.stopped);
        EXPECT_EQ(m.TreeShown, c.tree);
        EXPECT_EQ(m.FormulaText, c.formula);
        // Listed kinds write no rows; the rest reads back unchanged.
        EXPECT_EQ(m.Save(lines.front()), lines);
    }
}

// Load must be all or nothing: whatever is wrong with a file, the lab loaded before stays as it
// was. Since one model goes through the whole table, a trace left by one bad file would also show
// in the cases after it.
TEST(Lab04File, BadFilesKeepTheLab) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        // Comparing a part is enough to tell which value was refused, while the wording around it
        // stays free.
        std::string message; // a part of it
    };
    const std::vector<Case> cases = {
        {"empty file", {}, "закончился раньше времени"},
        {"header only", {"04 x"}, "число элементов n"},
        {"k missing", {"04 x", "3"}, "размер комбинаций k"},
        {"element not a number", {"04 x", "3 2 2 0", "1 a 3", "1 1 1 1 1", "[]"}, "элемент 2"},
        {"too few elements", {"04 x", "3 2 2 0", "1 2"}, "закончился раньше времени"},
        {"flag missing", {"04 x", "2 2 2 0", "1 2", "1 1 1 1"}, "флаг 5"},
        {"kind out of range", {"04 x", "3 2 9 0", "1 2 3", "1 1 1 1 1", "[]"}, "тип комбинаций"},
        {"too many elements", {"04 x", "300 2 2 0"}, "от 0 до 255"},
        {"k too large", {"04 x", "3 101 2 0"}, "размер комбинаций k"},
        {"element beyond a byte", {"04 x", "2 2 2 0", "1 256"}, "элемент 2"},
        {"grid too large",
         [] {
             // 501 columns times 10001 rows.
             std::vector<std::string> lines = {"04 x", "2 0 0 0", "1 2", "1 1 1 1 1", "[]", ""};
             for (int i = 0; i < 500; ++i)
                 lines.back() += " 1";
             // The rows added are short, so the text stays small, but a grid is as wide as its
             // longest row: 501 * 10001 is over 5 million cells.
             lines.resize(lines.size() + 10000, " 1 2");
             return lines;
         }(),
         "слишком большая таблица"},
    };
    TLab04Model m;
    m.Load(ReadTextLines(Sample("lab04-arrangements.lab")));
    const auto before = m.Save("04 x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            m.Load(c.lines);
            // Reached only when Load accepts the bad lines; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(m.Save("04 x"), before);
        // Save writes no rows for a listed kind, so the equal text above says nothing about the
        // grid, and its 6 rows are checked separately.
        EXPECT_EQ(m.Grid.RowCount(), 6);
    }
}

TEST(Lab04File, NumbersMayContinueOnLaterLines) {
    // A missing rest of line is read from the next lines, as a text-file
    // reader does; the formula line is optional.
    TLab04Model m;
    // "3 2" gives n and k; the kind 3 and the 0 come from the next line, whose rest is dropped;
    // the elements 4, 5 and 6 are spread over two lines; the five flags follow.
    m.Load({"04 x", "3 2", "3 0 junk", "4 5", "6", "1 0 1 1 1"});
    EXPECT_EQ(m.N, 3);
    EXPECT_EQ(m.K, 2);
    EXPECT_EQ(m.Kind, kKindCombinations);
    EXPECT_EQ(m.ElementValues(), (std::vector<int>{4, 5, 6}));
    // The second flag is the one zero among the five.
    EXPECT_FALSE(m.OptionsEnabled);
    EXPECT_EQ(m.Grid.RowCount(), 3);
}

// A task is its kind on the first line and the expected rows after it. CheckTask answers "1" when
// the rows are the same set in any order, "2" when they differ and an empty text for a task kind
// it does not know; a missing or unreadable kind throws.
TEST(Lab04Check, TaskKindOne) {
    TLab04Model m;
    m.Load(ReadTextLines(Sample("lab04-arrangements.lab")));
    struct Case {
        const char* name;
        std::vector<std::string> task;
        std::string verdict;
    };
    const auto right = ReadTextLines(Sample("tasks/lab04-arrangements.txt"));
    auto missing = right;
    missing.pop_back();
    auto changed = right;
    // Arrangements never repeat an element, so this row cannot match any row of the lab.
    changed[1] = " 3 3";
    auto doubled = right;
    // Overwrites the last row with the first, so the number of rows stays right and every row is
    // found in the lab; the repeated row alone must make the answer wrong.
    doubled.back() = doubled[1];
    const std::vector<Case> cases = {
        {"right in another order", right, "1"},
        {"a row missing", missing, "2"},
        {"a row changed", changed, "2"},
        {"a row twice", doubled, "2"},
        {"unknown task kind", {"2", " 1 2"}, ""},
        {"kind with blanks", {" 1 ", " 1 2", " 1 3", " 2 1", " 2 3", " 3 1", " 3 2"}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.CheckTask(TLabTask{c.task}), c.verdict);
    }
    EXPECT_THROW(m.CheckTask(TLabTask{}), ELabError);
    EXPECT_THROW(m.CheckTask(TLabTask{{"один"}}), ELabError);

    TLab04Model tree;
    tree.Load(ReadTextLines(Sample("lab04-tree.lab")));
    EXPECT_EQ(tree.CheckTask(TLabTask{ReadTextLines(Sample("tasks/lab04-tree.txt"))}), "1");
}

// The code runs from an opening bracket to a closing one, and the text around it is dropped.
TEST(Lab04Model, FormulaCodeOfText) {
    EXPECT_EQ(FormulaCodeOf("N = [fact[3][]] !"), "[fact[3][]]");
    EXPECT_EQ(FormulaCodeOf("no code"), "");
    // Both brackets are there but in the wrong order, so there is nothing between them to take.
    EXPECT_EQ(FormulaCodeOf("]["), "");
}

// A cell text is a place counted from 1 and the answer is the element's value. Zero is a possible
// value, as the second element shows, so -1 stands for "no such element", also for the dot of a
// closing row.
TEST(Lab04Model, ElementsOfTexts) {
    TLab04Model m;
    m.SetElements({39, 0, 250});
    EXPECT_EQ(m.ElementOfText("1"), 39);
    EXPECT_EQ(m.ElementOfText("3"), 250);
    for (const char* bad : {"0", "4", "-1", ".", "", "x"})
        EXPECT_EQ(m.ElementOfText(bad), -1) << bad;
    std::vector<int> many(400, 1);
    m.SetElements(many);
    // SetElements cuts a set that is too long, whereas Load refuses a file with too large an n.
    EXPECT_EQ(m.N, kMaxElements);
}

// Every prefix and suffix of the sample lab files loads or fails with
// ELabError, and what loads saves into a file that reads back the same;
// every prefix and suffix of the sample task files gives a verdict or
// ELabError.
TEST(Lab04File, PrefixesAndSuffixesOfLabAndTaskFilesNeverCrash) {
    for (const char* name :
         {"lab04-arrangements.lab", "lab04-permutations7.lab", "lab04-repetition.lab", "lab04-tree.lab"}) {
        SCOPED_TRACE(name);
        ForEachPrefixAndSuffix(ReadFileBytes(Sample(name)), [](const std::string& part) {
            TLab04Model m;
            try {
                m.Load(SplitLines(part));
            } catch (const ELabError&) {
                return;
            }
            // The saved text is compared with its own second saving and not with the part read,
            // because a cut file may load and still be written in a fuller form.
            const auto saved = m.Save("04 x");
            TLab04Model again;
            // Outside the try block on purpose: a saved file that fails to load ends the test with
            // an error.
            again.Load(saved);
            EXPECT_EQ(again.Save("04 x"), saved) << part;
        });
    }
    const struct {
        const char* lab;
        const char* task;
    } tasks[] = {
        {"lab04-arrangements.lab", "tasks/lab04-arrangements.txt"},
        {"lab04-tree.lab", "tasks/lab04-tree.txt"},
    };
    for (const auto& t : tasks) {
        SCOPED_TRACE(t.task);
        TLab04Model m;
        m.Load(ReadTextLines(Sample(t.lab)));
        ForEachPrefixAndSuffix(ReadFileBytes(Sample(t.task)), [&m](const std::string& part) {
            // Any verdict will do for a cut task; what counts is that nothing but ELabError comes
            // out.
            try {
                (void)m.CheckTask(TLabTask{SplitLines(part)});
            } catch (const ELabError&) {
            }
        });
    }
}
