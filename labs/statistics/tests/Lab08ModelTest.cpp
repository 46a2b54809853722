// The random sample analysis lab's model: the characteristics of known
// series (ties among the modes, odd and even medians; one series checked
// against Python's statistics module), the value and interval tables with
// their edges, ranking, the bounds' texts and the lab file.
#include "Lab08Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "PrefixesAndSuffixes.h"
#include "StatTestHelpers.h"
#include "TestFolder.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Stops the build, before a single test runs, if the model no longer meets the requirements of the
// TLabModel concept.
static_assert(TLabModel<TLab08Model>);

namespace {
using namespace lab08;

// One column of cells as the current series.
TLab08Model Series(const std::vector<const char*>& cells, int cols = 1) {
    // The table is sized before the cells are written, so each row index in the loop already
    // exists. With cols above 1 the further columns stay empty until a test fills them.
    TLab08Model m;
    m.SetEdCol(cols);
    m.SetEdRow((long long)cells.size());
    for (std::size_t r = 0; r < cells.size(); ++r)
        m.SetCell(0, int(r), cells[r]);
    return m;
}

// Gathers the shown texts of the statistics rows in row order, so a whole series is compared in
// one go and a failure prints the complete list.
std::vector<std::string> Stats(const TLab08Model& m) {
    std::vector<std::string> v;
    for (int r = 0; r < kStatRows; ++r)
        v.push_back(m.StatisticsValueText(r));
    return v;
}

// The row number is taken from FrequencyRows while the texts come from FrequencyTexts, so both
// must describe the same table.
std::vector<std::vector<std::string>> Table(const TLab08Model& m) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < int(m.FrequencyRows().size()); ++r)
        rows.push_back(m.FrequencyTexts(r));
    return rows;
}
} // namespace

// Rows 0 to 8 are n, mean, modes, median, least value, greatest value, range, variance and
// standard deviation. A change of their order in the model has to be followed in the expected
// lists.
TEST(Lab08Model, CharacteristicsOfKnownSeries) {
    struct TCase {
        const char* name;
        std::vector<const char*> cells;
        std::vector<std::string> shown; // rows 0 ... 8
    };
    // First case: the sum is 25, so the mean is 25 / 6 = 4,1667; 3 and 5 both occur twice; the
    // median is (3 + 5) / 2 = 4. The squares sum to 121, so the variance is 121 / 6 - 4,1667^2 =
    // 2,8056: it divides by n, not by n - 1. Without a single number, n reads 0 and the other rows
    // are empty texts.
    const TCase cases[] = {
        {"two modes, even n",
         {"2", "3", "3", "5", "5", "7"},
         {"6", "4,1667", "3,0000; 5,0000", "4,0000", "2,0000", "7,0000", "5,0000", "2,8056", "1,6750"}},
        {"all distinct: every value a mode, odd n",
         {"3", "1", "2"},
         {"3", "2,0000", "1,0000; 2,0000; 3,0000", "2,0000", "1,0000", "3,0000", "2,0000", "0,6667",
          "0,8165"}},
        {"one mode after a shorter run",
         {"1", "2", "2", "2", "3", "3"},
         {"6", "2,1667", "2,0000", "2,0000", "1,0000", "3,0000", "2,0000", "0,4722", "0,6872"}},
        {"words and empty cells skipped, commas read",
         {"1,5", "x", "", "-2,5", "1,5"},
         {"3", "0,1667", "1,5000", "1,5000", "-2,5000", "1,5000", "4,0000", "3,5556", "1,8856"}},
        {"one value",
         {"4"},
         {"1", "4,0000", "4,0000", "4,0000", "4,0000", "4,0000", "0,0000", "0,0000", "0,0000"}},
        {"empty", {"", "a"}, {"0", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TLab08Model m = Series(c.cells);
        EXPECT_EQ(Stats(m), c.shown);
    }
    // Row names do not depend on the data: a series without cells still names its rows.
    EXPECT_EQ(Series({}).StatisticsRowName(2), Win1251("Мода"));
}

TEST(Lab08Model, CharacteristicsAgainstPythonStatistics) {
    // statistics.fmean, multimode, median, pvariance, pstdev of the series.
    const std::vector<double> x = {12.5, 7.25, 9, 7.25, 15, 3.5, 9, 11, 7.25, 9, 20.75, 1};
    // Characteristics gets its values in rising order, as in the other direct call below; the
    // order makes equal values neighbours and puts the median in the middle. Here the sixth and
    // seventh of the 12 values are both 9.
    std::vector<double> sorted = x;
    std::sort(sorted.begin(), sorted.end());
    const TSampleCharacteristics c = Characteristics(sorted);
    EXPECT_NEAR(c.Mean, 9.375, 1e-12);
    EXPECT_EQ(c.Modes, (std::vector<double>{7.25, 9}));
    EXPECT_NEAR(c.Median, 9, 1e-12);
    EXPECT_NEAR(c.Variance, 24.338541666666668, 1e-12);
    EXPECT_NEAR(c.StdDev, 4.93341075389701, 1e-12);
    // 20.75 - 1 has an exact binary form, so this figure is compared without a tolerance.
    EXPECT_EQ(c.Range, 19.75);
}

// Rows come in rising order of value, whatever the order of the cells. The columns are value,
// count, share and running share: 2 occurs once in three (0,333), 3 twice (0,667), and the running
// share ends at 1,000.
TEST(Lab08Model, ValueTable) {
    const TLab08Model m = Series({"3", "2", "3"});
    EXPECT_EQ(m.FrequencyHeader()[0], Win1251("Значения"));
    EXPECT_EQ(Table(m), (std::vector<std::vector<std::string>>{{"2,00", "1", "0,333", "0,333"},
                                                               {"3,00", "2", "0,667", "1,000"}}));
    // Values alike with two decimals stay apart.
    EXPECT_EQ(Series({"1,001", "1,002"}).FrequencyRows().size(), 2u);
    EXPECT_EQ(m.ChartTitle(), Win1251("Полигон частот"));
}

TEST(Lab08Model, IntervalTableEdges) {
    TLab08Model m = Series({"1", "2", "9"});
    m.SetKind(Intervals);
    // Bounds 0 and 10 with 5 intervals give a width of 2. An interval includes its right bound but
    // not its left one, so 1 and 2 both fall into 0 - 2 and the row 2 - 4 stays empty; 9 falls
    // into 8 - 10.
    m.SetMin(0);
    m.SetMax(10);
    EXPECT_EQ(m.SetCount(5), 5);
    EXPECT_EQ(m.FrequencyHeader()[0], Win1251("Интервал"));
    EXPECT_EQ(m.ChartTitle(), Win1251("Гистограмма частот"));
    const auto rows = Table(m);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"0,00 - 2,00", "2", "0,667", "0,667"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2,00 - 4,00", "0", "0,000", "0,667"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"8,00 - 10,00", "1", "0,333", "1,000"}));
    // Values at or below min go into the first interval, above max into none.
    const auto table = IntervalTable({-5, 0, 0.5, 10, 10.5}, 0, 10, 2);
    ASSERT_EQ(table.size(), 2u);
    // The upper bound of the first interval is 5, so -5, 0 and 0.5 land there, and 10 lands in the
    // second.
    EXPECT_EQ(table[0].Count, 3);
    EXPECT_EQ(table[1].Count, 1);
    // Shares divide by all five values, including 10.5, which no interval takes: (3 + 1) / 5 =
    // 0.8. The running share therefore reaches 1 only if no value lies above max.
    EXPECT_DOUBLE_EQ(table[1].Cumulative, 0.8);
    // Counts are clamped; bounds in the wrong order or equal give no NaN.
    EXPECT_EQ(m.SetCount(0), 1);
    EXPECT_EQ(m.SetCount(1000), kMaxIntervals);
    // The pair 5, 5 gives intervals of zero width and 10, 0 gives a negative width; both must
    // still yield finite numbers.
    for (const auto& [lo, hi] : std::vector<std::pair<double, double>>{{5, 5}, {10, 0}}) {
        for (const auto& r : IntervalTable({1, 2, 3}, lo, hi, 3)) {
            EXPECT_TRUE(std::isfinite(r.From) && std::isfinite(r.To) && std::isfinite(r.Relative));
        }
    }
    // No values means no rows, even though five intervals were asked for.
    EXPECT_TRUE(IntervalTable({}, 0, 10, 5).empty());
    // Each column keeps its own settings.
    m.SetEdCol(2);
    // The column just added starts with the value table, and going back to column 0 finds the
    // intervals chosen there earlier.
    m.SelectCell(1, 0);
    EXPECT_EQ(m.CurrentSettings().Kind, Values);
    m.SelectCell(0, 0);
    EXPECT_EQ(m.CurrentSettings().Kind, Intervals);
}

// The tables and the modes as counting value by value gives them: runs of
// every length around the steps the search for a run's end takes, bounds
// on sample values, rising, equal, falling and NaN bounds.
TEST(Lab08Model, TablesAgreeWithCountingValueByValue) {
    // Two runs may get the same value: length 5 gives 3 + 1.25 and length 9 gives 2 + 2.25, both
    // 4.25, so after sorting they are one run of 14. The expected counts are taken from the sorted
    // sample and allow for this.
    std::vector<double> x;
    for (int len : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 33, 1, 64, 65, 2, 129})
        x.insert(x.end(), std::size_t(len), double(x.size() % 7) + 0.25 * double(len));
    std::sort(x.begin(), x.end());
    const double nan = std::nan("");
    const std::vector<std::pair<double, double>> bounds = {
        {x.front(), x.back()}, {1.25, 20.5}, {-3, 100}, {5, 5}, {10, 0}, {20, -20}, {nan, 5}, {0, nan}};
    // In the second sample -0.0 and 0.0 compare equal and must form one run of two; the third is a
    // single run that reaches the end of the sample.
    for (const auto& sample : {x, std::vector<double>{-0.0, 0.0, 4}, std::vector<double>{2, 2, 2}}) {
        // Runs and modes.
        std::vector<std::pair<double, int>> runs;
        for (double v : sample)
            if (!runs.empty() && runs.back().first == v)
                ++runs.back().second;
            else
                runs.push_back({v, 1});
        const auto table = ValueTable(sample);
        // The sizes must agree before the loop indexes both lists, hence an assertion that ends
        // the test.
        ASSERT_EQ(table.size(), runs.size());
        int most = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(table[i].From, runs[i].first);
            EXPECT_EQ(table[i].Count, runs[i].second);
            most = std::max(most, runs[i].second);
        }
        // Each run as long as the longest is a mode, listed in rising order; when all runs have
        // equal length, all values are modes.
        std::vector<double> modes;
        for (const auto& [v, count] : runs)
            if (count == most) modes.push_back(v);
        EXPECT_EQ(Characteristics(sample).Modes, modes);
        // A table refilled in place is the same as a new one.
        std::vector<TFrequencyRow> kept(3);
        // The vector starts with three rows, so the refill has to grow it for the long sample and
        // shrink it for the two short ones.
        FillValueTable(sample, kept);
        ASSERT_EQ(kept.size(), table.size());
        EXPECT_EQ(kept.back().Cumulative, table.back().Cumulative);
        for (const auto& [lo, hi] : bounds) {
            for (int k : {1, 3, 7, 100}) {
                const auto rows = IntervalTable(sample, lo, hi, k);
                std::vector<int> counts(rows.size());
                std::size_t j = 0;
                for (double v : sample) {
                    // The plain count puts a value into the first row whose To is not below it.
                    // The row index only moves forward, which suffices because the sample is
                    // sorted. A comparison with a NaN To is false, so the walk stops at such a row
                    // and counts the value there.
                    while (j < rows.size() && v > rows[j].To)
                        ++j;
                    if (j < rows.size()) ++counts[j];
                }
                for (std::size_t i = 0; i < rows.size(); ++i)
                    EXPECT_EQ(rows[i].Count, counts[i]) << lo << " " << hi << " " << k << " " << i;
            }
        }
    }
}

TEST(Lab08Model, Bounds) {
    struct TCase {
        const char* text;
        bool reads;
        double value;
    };
    // A time reads as a fraction of a day: 8:30 is 8.5 / 24, and 23:59:30 is 86370 / 86400. Hour
    // 25 and minute 61 are refused instead of being carried over.
    for (const TCase c : {TCase{"2,5", true, 2.5},
                          {"2.5", true, 2.5},
                          {" -3 ", true, -3},
                          {"8:30", true, 8.5 / 24},
                          {"23:59:30", true, (23 * 3600 + 59 * 60 + 30) / 86400.0},
                          {"", false, 0},
                          {"abc", false, 0},
                          {"25:00", false, 0},
                          {"8:61", false, 0},
                          {"1/2", false, 0}}) {
        double v = -1;
        EXPECT_EQ(TLab08Model::ReadBound(c.text, v), c.reads) << c.text;
        // After a refusal the output variable is not examined, so callers should go by the
        // returned flag.
        if (c.reads) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(Lab08Model, Ranking) {
    // 3, x, 1, 2 -> 1, 2, 3, x; with all rows the other column follows.
    auto table = [](bool together) {
        TLab08Model m = Series({"3", "x", "1", "2"}, 2);
        for (int r = 0; r < 4; ++r)
            m.SetCell(1, r, std::string(1, char('a' + r)));
        // Ranking works on the current column, still column 0 although column 1 was written last.
        // The rows start as 3a, xb, 1c, 2d; moved together, 1 brings its c along, while alone it
        // ends up beside a.
        m.Rank(together);
        std::vector<std::string> cells;
        for (int r = 0; r < 4; ++r)
            cells.push_back(m.Sample.Table().Cell(0, r) + m.Sample.Table().Cell(1, r));
        return cells;
    };
    EXPECT_EQ(table(true), (std::vector<std::string>{"1c", "2d", "3a", "xb"}));
    EXPECT_EQ(table(false), (std::vector<std::string>{"1a", "2b", "3c", "xd"}));
    // Equal numbers and the non-numeric cells keep their order.
    TLab08Model m = Series({"b", "2", "", "1", "2,0", "a"});
    // The texts 2 and 2,0 are equal as numbers, so the sort must be stable to keep them in this
    // order.
    m.Rank(false);
    std::vector<std::string> cells;
    for (int r = 0; r < 6; ++r)
        cells.push_back(m.Sample.Table().Cell(0, r));
    EXPECT_EQ(cells, (std::vector<std::string>{"1", "2", "2,0", "b", "", "a"}));
}

TEST(Lab08Model, ExportWritesEveryCellAsText) {
    TLab08Model m = Series({"1,5", "", "x"}, 2);
    // SetCell takes column, then row, from 0; the workbook's CellText takes row, then column, from
    // 1. This cell is therefore found at 2, 2, and no heading row comes before the data.
    m.SetCell(1, 1, "7");
    TWorkbook book;
    m.Export(book);
    EXPECT_EQ(book.CellText(1, 1), "1,5");
    EXPECT_EQ(book.CellText(2, 2), "7");
    EXPECT_EQ(book.CellText(3, 1), "x");
    EXPECT_EQ(book.CellText(2, 1), "");
    EXPECT_EQ(book.RowCount(), 3);
}

TEST(Lab08Model, LabFileRoundTrip) {
    // After the title and the data file's name comes the number of columns, then a line for each
    // column with kind, interval count, min and max, and last the current column, counted from 0.
    const auto lines = Win1251Lines({"08 Анализ случайной выборки: проба", "s.txt", "3",
                                     "0 5  0.00000000000000E+0000  0.00000000000000E+0000",
                                     "1 4  1.00000000000000E+0000  9.00000000000000E+0000",
                                     "0 0 -1.00000000000000E+0000  1.00000000000000E+0000", "1"});
    TLab08Model m;
    m.Load(lines, "s.lab");
    EXPECT_EQ(m.Sample.Table().ColCount(), 3);
    EXPECT_EQ(m.Sample.CurrentColumn(), 1);
    EXPECT_EQ(m.CurrentSettings().Kind, Intervals);
    EXPECT_EQ(m.CurrentSettings().Count, 4);
    EXPECT_EQ(m.CurrentSettings().Max, 9);
    EXPECT_EQ(m.Save(lines[0]), lines);
    // The line numbers count from 1, as in the messages. Refused are column counts 11 and 0, a
    // kind of 2, a settings line without its max, and a current column that is 3 of 3 or no
    // number.
    for (const auto& [line, text] : std::vector<std::pair<int, const char*>>{
             {3, "11"}, {3, "0"}, {4, "2 5 0 0"}, {5, "1 4 1"}, {7, "3"}, {7, "x"}}) {
        auto broken = lines;
        broken[std::size_t(line - 1)] = text;
        try {
            m.Load(broken, "s.lab");
            ADD_FAILURE() << text;
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find("строка " + std::to_string(line)), std::string::npos)
                << e.what();
        }
        // A refused load leaves the column chosen by the earlier good load.
        EXPECT_EQ(m.Sample.CurrentColumn(), 1);
    }
}

TEST(Lab08Model, SamplesSaveBackByteForByte) {
    TTestFolder dir;
    for (const char* name : {"lab08-marks.lab", "lab08-weather.lab", "lab08-heights.lab"}) {
        SCOPED_TRACE(name);
        const std::string from = std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
        TLab08Model m;
        m.LoadLabFile(from);
        EXPECT_GT(m.Characteristic().Size, 0);
        // Each line of the data file must become one data row, so nothing is dropped on reading.
        EXPECT_EQ(m.Sample.DataRowCount(),
                  int(ReadTextLines(std::string(LABPLAYER_SAMPLES_DIR) + "/" + m.DataFileName).size()));
        // Saving the lab also writes its data file under its own name into the same folder, which
        // is why both are compared below.
        m.SaveLabFile(dir.File(name));
        EXPECT_EQ(ReadFileBytes(dir.File(name)), ReadFileBytes(from));
        EXPECT_EQ(ReadFileBytes(dir.File(m.DataFileName)),
                  ReadFileBytes(std::string(LABPLAYER_SAMPLES_DIR) + "/" + m.DataFileName));
    }
}

TEST(Lab08Model, EveryPrefixAndSuffixReadsOrFailsCleanly) {
    // Lab files and data (as pasted text) cut anywhere read or throw ELabError.
    for (const char* name : {"lab08-weather.lab", "lab08-weather.txt"}) {
        SCOPED_TRACE(name);
        const std::string lab = ReadFileBytes(std::string(LABPLAYER_SAMPLES_DIR) + "/" + name);
        ForEachPrefixAndSuffix(lab, [](const std::string& part) {
            TLab08Model m;
            try {
                // Only ELabError may come out of a load; another exception type would escape the
                // lambda and fail the test.
                m.Load(SplitLines(part));
            } catch (const ELabError&) {
            }
            // Pasting and ranking stand outside the try block: they must cope with arbitrary text
            // without throwing, also after a load that was refused.
            m.PasteTable(part);
            m.Rank(true);
        });
    }
}
