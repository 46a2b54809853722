// The string grid: its size rules and the tab-separated table text.
#include "StringGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TRows = std::vector<std::vector<std::string>>;

// Copies the grid into plain rows, so one comparison checks both size and contents.
TRows Cells(const TStringGrid& g) {
    TRows rows;
    for (int r = 0; r < g.RowCount(); ++r)
        rows.push_back(g.Row(r));
    return rows;
}

TEST(StringGrid, SizeKeepsCellsAndTheCurrentCellInside) {
    TStringGrid g(2, 3);
    g.SetCell(1, 2, "x");
    g.SelRow = 1;
    g.SelCol = 2;
    // Indexes count from 0, so row 3 and column 4 need a grid of 4 by 5.
    g.SetCell(3, 4, "far"); // grows
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.Cell(1, 2), "x");
    EXPECT_EQ(g.Cell(9, 9), "") << "outside the grid";
    // Shrinking to one cell must also pull the current cell back from (1, 2), or it would point
    // outside the grid.
    g.SetSize(0, 0);
    EXPECT_EQ(g.RowCount(), 1) << "a size of 0 leaves one row";
    EXPECT_EQ(g.ColCount(), 1);
    EXPECT_EQ(g.SelRow, 0);
    EXPECT_EQ(g.SelCol, 0);
    g.SetSize(2, 2);
    EXPECT_EQ(Cells(g), (TRows{{"", ""}, {"", ""}})) << "a shrunk grid grows back empty";
    g.RemoveLastRow();
    // The first call takes the second row; this one finds a single row and must leave it.
    g.RemoveLastRow();
    EXPECT_EQ(g.RowCount(), 1) << "the only row stays";
}

TEST(StringGrid, TabTextCopiesAndPastesBack) {
    TStringGrid g(3, 2);
    // Empty fields at the start and at the end of a line are the ones most easily lost on the way
    // back.
    const TRows table{{"1", "2,5"}, {"", "x"}, {"-3", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            g.SetCell(r, c, table[std::size_t(r)][std::size_t(c)]);
    const std::string text = g.TabText();
    // Each line ends with CRLF, the last one too, and an empty last field still leaves its tab.
    EXPECT_EQ(text, "1\t2,5\r\n\tx\r\n-3\t\r\n");
    TStringGrid back;
    back.PasteTabText(text, 0, 10000, 10, 9);
    EXPECT_EQ(Cells(back), table);
}

TEST(StringGrid, PasteRules) {
    struct Case {
        const char* Name;
        const char* Text;
        int FirstRow, MaxRows, MaxCols, MaxFields;
        TRows Expected;
    };
    const Case cases[] = {
        {"empty middle field kept", "a\t\tc", 0, 100, 10, 9, {{"a", "", "c"}}},
        {"LF alone ends a line, no trimming", "a \n b", 0, 100, 10, 9, {{"a "}, {" b"}}},
        {"the first line sets the columns", "a\tb\nc\td\te", 0, 100, 10, 9, {{"a", "b"}, {"c", "d"}}},
        {"rows past the limit are ignored", "1\n2\n3", 0, 2, 10, 9, {{"1"}, {"2"}}},
        {"columns past the limit", "1\t2\t3", 0, 100, 2, 9, {{"1", "2"}}},
        {"at most maxFields a line", "1\t2\t3", 0, 100, 10, 2, {{"1", "2", ""}}},
        {"below a fixed header row", "5\t6", 1, 100, 10, 9, {{"A", "B"}, {"5", "6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The grid starts two columns wide with a header row; a paste at row 0 overwrites that row
        // and may narrow the grid, while one at row 1 leaves A and B above.
        TStringGrid g(1, 2, c.FirstRow, 0);
        g.SetCell(0, 0, "A");
        g.SetCell(0, 1, "B");
        g.PasteTabText(c.Text, c.FirstRow, c.MaxRows, c.MaxCols, c.MaxFields);
        EXPECT_EQ(Cells(g), c.Expected);
    }
    // A blank line counts as a row with one empty field, but the final line end does not start
    // another row.
    EXPECT_EQ(TStringGrid::SplitTabText("a\r\n\r\nb\r\n"), (TRows{{"a"}, {""}, {"b"}}));
    EXPECT_TRUE(TStringGrid::SplitTabText("").empty());
}

} // namespace
