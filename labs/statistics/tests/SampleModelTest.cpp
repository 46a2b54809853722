// The sample pattern: size edits, paste and copy, generation, the data
// file's lines, the view and the interval.
#include "SampleModel.h"

#include "Cp1251.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
const TSampleVariant& Lab05() {
    return SampleVariant("05");
}

} // namespace

// The setters return the size shown in the edit field, which can differ from the table's size.
// Rows are capped at 10000 and columns at 10, and anything below zero is shown as 0. The table
// keeps one row and one column even then, so SetEdRow(-3) returns 0 while RowCount() is 1.
TEST(SampleModel, SizeEditsClampAndKeepOneRowAndColumn) {
    struct Case {
        const char* Name;
        long long Rows, Cols;
        int ShownRows, ShownCols, TableRows, TableCols;
    };
    const std::vector<Case> cases = {
        {"at creation size", 5, 5, 5, 5, 5, 5},
        {"above the limits", 20000, 15, 10000, 10, 10000, 10},
        {"zero keeps one", 0, 0, 0, 0, 1, 1},
        {"negative as zero", -3, -1, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSampleModel m(Lab05());
        EXPECT_EQ(m.SetEdRow(c.Rows), c.ShownRows);
        EXPECT_EQ(m.SetEdCol(c.Cols), c.ShownCols);
        EXPECT_EQ(m.Table().RowCount(), c.TableRows);
        EXPECT_EQ(m.Table().ColCount(), c.TableCols);
    }
}

TEST(SampleModel, HeaderRowOfTheCorrelationLab) {
    TSampleModel m(SampleVariant("09"));
    // The row field counts data rows only, so 2 gives a table of three rows with the header at row
    // 0. Cell and SetCell take the column first, then the row.
    m.SetEdRow(2);
    m.SetEdCol(3);
    EXPECT_EQ(m.Table().RowCount(), 3);
    EXPECT_EQ(m.Table().Cell(2, 0), "C");
    m.SetCell(0, 0, "x"); // the header is not editable
    EXPECT_EQ(m.Table().Cell(0, 0), "A");
    ASSERT_TRUE(m.PasteTable("1\t2\r\n3\t4\r\n"));
    EXPECT_EQ(m.Table().Cell(0, 1), "1");
    EXPECT_EQ(m.Table().Cell(1, 2), "4");
    EXPECT_EQ(m.CopyTable(), "1\t2\r\n3\t4\r\n");
    m.RecomputeStatistics();
    // Column 0 now holds "A", "1" and "3". The header is not part of the sample, so two values are
    // counted.
    EXPECT_EQ(m.Statistics().Count(), 2);
}

TEST(SampleModel, ShrinkingMovesTheCurrentColumnInside) {
    TSampleModel m(Lab05());
    // SelectCell returns whether the current column changed, which tells the caller if the
    // statistics must be computed again. Moving to another row of the same column returns false.
    ASSERT_TRUE(m.SelectCell(4, 0));
    EXPECT_FALSE(m.SelectCell(4, 1)); // same column: nothing to recompute
    // Columns 0 and 1 remain, so the current column 4 falls back to the last one, 1. Without this
    // the statistics would read a column that is gone.
    m.SetEdCol(2);
    EXPECT_EQ(m.CurrentColumn(), 1);
}

TEST(SampleModel, Paste) {
    struct Case {
        const char* Name;
        std::string Text;
        int EdRow, EdCol;
        std::vector<std::vector<std::string>> Rows; // expected cells, row by row
    };
    // A paste sets both sizes from the text. The first line fixes the column count: in the ragged
    // case "1\t2" gives two columns, the lone "3" gets an empty neighbour and the "6" is dropped.
    // A closing line end adds no row, and twelve fields are cut to the limit of ten columns.
    const std::vector<Case> cases = {
        {"a column from a spreadsheet", "1,5\r\n2\r\n3\r\n", 3, 1, {{"1,5"}, {"2"}, {"3"}}},
        {"empty middle field", "1\t\t3", 1, 3, {{"1", "", "3"}}},
        {"fields are not trimmed", " 1 \t x", 1, 2, {{" 1 ", " x"}}},
        {"ragged lines", "1\t2\r\n3\r\n4\t5\t6", 3, 2, {{"1", "2"}, {"3", ""}, {"4", "5"}}},
        {"line ends without CR", "1\n2", 2, 1, {{"1"}, {"2"}}},
        {"more fields than columns",
         "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12",
         1,
         10,
         {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSampleModel m(Lab05());
        // The table starts at one cell, so the larger sizes expected below can only come from the
        // paste.
        m.SetEdRow(1);
        m.SetEdCol(1);
        ASSERT_TRUE(m.PasteTable(c.Text));
        EXPECT_EQ(m.EdRow(), c.EdRow);
        EXPECT_EQ(m.EdCol(), c.EdCol);
        // This stops the case on a wrong row count, before the loop reads rows that may not exist.
        // The expected cells are indexed row first, the table column first.
        ASSERT_EQ(m.Table().RowCount(), int(c.Rows.size()));
        for (std::size_t r = 0; r < c.Rows.size(); ++r)
            for (std::size_t col = 0; col < c.Rows[r].size(); ++col)
                EXPECT_EQ(m.Table().Cell(int(col), int(r)), c.Rows[r][col]) << r << "," << col;
    }
}

TEST(SampleModel, PasteOfBlanksChangesNothing) {
    for (const char* text : {"", " ", "\r\n", "\t\t\r\n \r\n"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        TSampleModel m(Lab05());
        m.SetCell(0, 0, "7");
        // A text with nothing but blanks, tabs and line ends is refused as a whole. The false
        // return goes with an untouched table: still five rows, and the "7" is still there.
        EXPECT_FALSE(m.PasteTable(text));
        EXPECT_EQ(m.EdRow(), 5);
        EXPECT_EQ(m.Table().Cell(0, 0), "7");
    }
}

TEST(SampleModel, PasteBeyondTheRowLimitIsCut) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += std::to_string(i) + "\r\n";
    TSampleModel m(Lab05());
    ASSERT_TRUE(m.PasteTable(text));
    // The first 10000 lines stay, holding 0 to 9999, so row 9999 reads "9999". Their mean is 9999
    // / 2 = 4999,5, shown with four decimals.
    EXPECT_EQ(m.EdRow(), 10000);
    EXPECT_EQ(m.Table().RowCount(), 10000);
    EXPECT_EQ(m.Table().Cell(0, 9999), "9999");
    m.RecomputeStatistics();
    EXPECT_EQ(m.Statistics().ValueText(0), "10000");
    EXPECT_EQ(m.Statistics().ValueText(1), "4999,5000");
}

TEST(SampleModel, CopyThenPasteReproducesTheTable) {
    TSampleModel m(Lab05());
    m.SetEdRow(3);
    m.SetEdCol(2);
    const char* cells[3][2] = {{"1", "x"}, {"", "2,5"}, {"-3", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            m.SetCell(c, r, cells[r][c]);
    const std::string text = m.CopyTable();
    // Every row ends with CR LF, and empty cells keep their tab. The second row therefore starts
    // with a tab and the third ends with one; without those tabs "2,5" would move into the first
    // column when pasted back.
    EXPECT_EQ(text, "1\tx\r\n\t2,5\r\n-3\t\r\n");
    TSampleModel other(Lab05());
    ASSERT_TRUE(other.PasteTable(text));
    EXPECT_EQ(other.CopyTable(), text);
    EXPECT_EQ(other.EdRow(), 3);
    EXPECT_EQ(other.EdCol(), 2);
}

TEST(SampleModel, GenerationFillsTheCurrentColumnOnly) {
    TSampleModel m(Lab05());
    for (int r = 0; r < 5; ++r) {
        m.SetCell(0, r, "a");
        m.SetCell(1, r, "b");
    }
    m.SelectCell(1, 0);
    double next = 0;
    // The counter is captured by reference, so it runs on across calls: the first generation takes
    // 0,5 to 1,5 and the next one starts at 2.
    const auto draw = [&] { return next += 0.5; };
    ASSERT_TRUE(m.GenerateSample("3", draw));
    // Rows past the three generated ones are emptied, so no old "b" stays in the sample. Lab 07
    // differs, as the next test shows.
    EXPECT_EQ(m.Table().Column(1), (std::vector<std::string>{"0,5", "1", "1,5", "", ""}));
    EXPECT_EQ(m.Table().Column(0), std::vector<std::string>(5, "a"));
    // More rows than the table has: it grows.
    ASSERT_TRUE(m.GenerateSample("7", draw));
    EXPECT_EQ(m.Table().RowCount(), 7);
    EXPECT_EQ(m.EdRow(), 7);
    // The seven draws run 2, 2,5, 3, 3,5, 4, 4,5, 5, and the last lands in row 6.
    EXPECT_EQ(m.Table().Cell(1, 6), "5");
    // Zero rows empty the column's one row.
    m.SetEdRow(0);
    ASSERT_TRUE(m.GenerateSample("0", draw));
    EXPECT_EQ(m.Table().Cell(1, 0), "");
    EXPECT_EQ(m.Table().Cell(0, 0), "a");
    // A row text that is no whole number does nothing.
    EXPECT_FALSE(m.GenerateSample("2,5", draw));
    EXPECT_FALSE(m.GenerateSample("", draw));
}

TEST(SampleModel, GenerationOfTheBernoulliLabLeavesTheRest) {
    TSampleModel m(SampleVariant("07"));
    for (int r = 0; r < 5; ++r)
        m.SetCell(0, r, "9");
    ASSERT_TRUE(m.GenerateSample("2", [] { return 1.0; }));
    // Only the first two rows are written here. The old "9" in the other rows stays, whereas lab
    // 05 empties them.
    EXPECT_EQ(m.Table().Column(0), (std::vector<std::string>{"1", "1", "9", "9", "9"}));
}

TEST(SampleModel, FailedDrawLeavesTheTable) {
    TSampleModel m(Lab05());
    m.SetCell(0, 0, "4");
    int calls = 0;
    EXPECT_THROW(m.GenerateSample("5",
                                  [&]() -> double {
                                      // The third draw throws after two have succeeded. Since the
                                      // cells must still be "4" and empty afterwards, the values
                                      // have to be drawn in full before the first one is written
                                      // to the table.
                                      if (++calls == 3) throw std::runtime_error("x");
                                      return 1;
                                  }),
                 std::runtime_error);
    EXPECT_EQ(m.Table().Cell(0, 0), "4");
    EXPECT_EQ(m.Table().Cell(0, 1), "");
}

TEST(SampleModel, DataFileLines) {
    TSampleModel m(Lab05());
    // ReadData fills the size set beforehand and does not change it, unlike a paste. With three
    // rows and two columns the "9" and the whole fourth line have no place.
    m.SetEdRow(3);
    m.SetEdCol(2);
    // Fields are trimmed, missing ones empty, surplus fields and lines dropped.
    m.ReadData({" 1 \t2\t9", "3", "4\t5", "6\t7"});
    EXPECT_EQ(m.DataLines(), (std::vector<std::string>{"1\t2", "3\t", "4\t5"}));
    // A first column shorter than the second keeps every value in its column.
    m.ReadData({"1\t2", "\t3", "\t4"});
    // Trimming must not take the leading tab for a blank, or "3" and "4" would slide into the
    // first column.
    EXPECT_EQ(m.DataLines(), (std::vector<std::string>{"1\t2", "\t3", "\t4"}));
}

TEST(SampleModel, StatisticsFollowEveryChangeOfTheCells) {
    // Cells are read when their text is set; after each change the
    // statistics must be those of a fresh read of the current column.
    struct Step {
        const char* Name;
        std::function<void(TSampleModel&)> Change;
    };
    double next = 0;
    const auto draw = [&] { return next += 0.25; };
    // The steps run in order on one model, so each starts from what the former left, and moving
    // one changes the later ones. Row 6 lies outside lab 05's six rows, but with lab 09's header
    // row it is the last data row. In the separator step "1.5" is no number under a comma and may
    // become one under a point, although no cell text changes after that.
    const std::vector<Step> steps = {
        {"paste", [](TSampleModel& m) { m.PasteTable("1\t5\r\n-0\tx\r\n2,5\t6\r\n0\t7\r\n"); }},
        {"edit in the current column", [](TSampleModel& m) { m.SetCell(0, 1, "3"); }},
        {"edit in another column", [](TSampleModel& m) { m.SetCell(1, 2, "-1"); }},
        {"other column selected", [](TSampleModel& m) { m.SelectCell(1, 0); }},
        {"fewer rows", [](TSampleModel& m) { m.SetEdRow(2); }},
        {"more rows", [](TSampleModel& m) { m.SetEdRow(6); }},
        {"edit in a new row", [](TSampleModel& m) { m.SetCell(1, 5, "4"); }},
        {"edit outside the table", [](TSampleModel& m) { m.SetCell(1, 6, "100"); }},
        {"current column cut off", [](TSampleModel& m) { m.SetEdCol(1); }},
        {"a new column", [](TSampleModel& m) { m.SetEdCol(3), m.SelectCell(2, 0); }},
        {"generation", [&](TSampleModel& m) { m.GenerateSample("8", draw); }},
        {"data file",
         [](TSampleModel& m) {
             m.ReadData({"1\t2\t3", "\t\t-0", "4\t5\t0"});
         }},
        {"separator changed", [](TSampleModel& m) { m.SetCell(2, 3, "1.5"), m.DecimalSep = '.'; }},
        {"reset", [](TSampleModel& m) { m.ResetResults(); }},
    };
    for (const char* lab : {"05", "09"}) {
        SCOPED_TRACE(lab);
        TSampleModel m(SampleVariant(lab));
        for (const auto& step : steps) {
            SCOPED_TRACE(step.Name);
            step.Change(m);
            m.RecomputeStatistics();
            // A new object has no earlier cells to build on, so it gives the full read that the
            // model's result is held against.
            TSampleStatistics fresh;
            fresh.Recompute(m.Table().Column(m.CurrentColumn()), std::size_t(m.Variant().HeaderRows),
                            m.Variant().Cells, m.DecimalSep);
            for (int r = 0; r < TSampleStatistics::kRowCount; ++r)
                EXPECT_EQ(m.Statistics().ValueText(r), fresh.ValueText(r));
            const auto& x = m.Statistics().SortedSample();
            const auto& y = fresh.SortedSample();
            ASSERT_EQ(x.size(), y.size());
            // Since -0 == +0 holds, the sign is compared as well; otherwise two zeros in the wrong
            // order would go unnoticed.
            for (std::size_t i = 0; i < x.size(); ++i)
                EXPECT_TRUE(x[i] == y[i] && std::signbit(x[i]) == std::signbit(y[i])) << i;
        }
    }
}

TEST(SampleModel, ResetLeavesOneEmptyCell) {
    TSampleModel m(Lab05());
    m.SetCell(0, 0, "1");
    m.SelectCell(3, 0);
    // Four columns or more shrink to one, so the current column has to return from 3 to 0 along
    // with the table.
    m.ResetResults();
    EXPECT_EQ(m.Table().RowCount(), 1);
    EXPECT_EQ(m.Table().ColCount(), 1);
    EXPECT_EQ(m.Table().Cell(0, 0), "");
    EXPECT_EQ(m.CurrentColumn(), 0);
}

TEST(SampleModel, ScalesFollowTheVariant) {
    TSampleModel lab05(SampleVariant("05")), lab06(SampleVariant("06")), lab07(SampleVariant("07"));
    EXPECT_EQ(lab05.Sx(), 100);
    EXPECT_EQ(lab05.Sy(), 1000);
    EXPECT_EQ(lab06.Sy(), 100);
    EXPECT_EQ(lab07.Sy(), 1000);
    // One tick multiplies by 1.1, or divides by it when negative. Ticks of 1 change both scales of
    // lab 05, 100 to 110 and 1000 to 1100, while ticks of 2 change the vertical one alone.
    EXPECT_TRUE(lab05.ZoomTick(1));
    EXPECT_DOUBLE_EQ(lab05.Sx(), 110);
    EXPECT_DOUBLE_EQ(lab05.Sy(), 1100);
    EXPECT_FALSE(lab05.ZoomTick(2)); // no own vertical scale
    EXPECT_TRUE(lab07.ZoomTick(-2));
    EXPECT_DOUBLE_EQ(lab07.Sy(), 1000 / 1.1);
    EXPECT_EQ(lab07.Sx(), 100);
    // The scale is already 100 and the centre already (0; 0), so these setters return false:
    // nothing changed and no redraw is needed.
    EXPECT_FALSE(lab06.SetPlotScale(100));
    EXPECT_FALSE(lab06.SetPlotCentre(0, 0));
    EXPECT_TRUE(lab06.SetPlotCentre(0, 1));
    // A held zoom button stops at the limits.
    for (int i = 0; i < 1000; ++i)
        lab06.ZoomTick(-1);
    // The scale must equal the limit exactly, so the last step is clamped to it and not skipped. A
    // further tick changes nothing and returns false.
    EXPECT_EQ(lab06.Sx(), TSampleModel::kMinScale);
    EXPECT_FALSE(lab06.ZoomTick(-1));
}

TEST(SampleModel, DraggedEndsStopAtEachOther) {
    TSampleModel m(Lab05());
    m.SetA(1);
    m.SetB(2);
    // The second argument is a shift, not a position: 1 + 0,5 = 1,5. The next shift would give 4,5
    // but stops at B = 2, and B moved by -5 stops at A = 2, so A <= B holds throughout.
    m.DragEnd(1, 0.5);
    EXPECT_EQ(m.A(), 1.5);
    m.DragEnd(1, 3);
    EXPECT_EQ(m.A(), 2);
    m.DragEnd(2, -5);
    EXPECT_EQ(m.B(), 2);
    m.DragEnd(2, 1e9);
    EXPECT_EQ(m.B(), TSampleModel::kMaxEnd);
    // The arguments are the pointer's x and y, the x of both ends and the y of the axis. A pointer
    // 2 pixels aside and 3 above grabs the first end, one 4 aside and 3 above the second. Five
    // pixels above the axis, or far from both ends, grabs nothing.
    EXPECT_EQ(TSampleModel::GrabMode(100, 200, 102, 300, 203), 1);
    EXPECT_EQ(TSampleModel::GrabMode(296, 198, 102, 300, 201), 2);
    EXPECT_EQ(TSampleModel::GrabMode(100, 196, 102, 300, 201), 0);
    EXPECT_EQ(TSampleModel::GrabMode(200, 201, 102, 300, 201), 0);
}
