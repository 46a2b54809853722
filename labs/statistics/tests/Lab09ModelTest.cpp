// The correlation and regression lab's model: r, the least-squares line and
// the critical value of known sets (hand-computed, and a set checked with
// Python's statistics module), cells the correlation does not read, zero variance, the zoom's
// axis choice and the lab file.
#include "Lab09Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "PrefixesAndSuffixes.h"
#include "StatLabFile.h"
#include "StatTestHelpers.h"
#include "StudentT.h"
#include "TestFolder.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

static_assert(TLabModel<TLab09Model>);

namespace {
// Columns of cells under the letter row; series A and B chosen.
TLab09Model Pairs(const std::vector<std::vector<const char*>>& cols, double alpha = 0.05) {
    TLab09Model m;
    m.SetEdCol((long long)cols.size());
    m.SetEdRow((long long)cols[0].size());
    for (std::size_t c = 0; c < cols.size(); ++c)
        for (std::size_t r = 0; r < cols[c].size(); ++r)
            m.SetCell(int(c), int(r) + 1, cols[c][r]);
    m.SetAlpha(alpha);
    m.SetSeries(1, 2);
    return m;
}
} // namespace

TEST(Lab09Model, KnownSet) {
    // x = 1 .. 5, y = 2, 4, 5, 4, 5: mx 3, my 4, cov 1,2, sx^2 2, sy^2 1,2.
    TLab09Model m = Pairs({{"1", "2", "3", "4", "5"}, {"2", "4", "5", "4", "5"}});
    EXPECT_TRUE(m.HasResult());
    EXPECT_NEAR(m.Covariance(), 1.2, 1e-12);
    EXPECT_NEAR(m.R(), 1.2 / std::sqrt(2 * 1.2), 1e-12);
    EXPECT_NEAR(m.Slope(), 0.6, 1e-12);
    EXPECT_NEAR(m.Intercept(), 2.2, 1e-12);
    EXPECT_EQ(m.RText(), "0,775");
    EXPECT_EQ(m.RegressionText(), "y = 0,600x + 2,200");
    // t = 3,18 at 3 degrees of freedom: r_cr = 3,18 / sqrt(3,18^2 + 3).
    EXPECT_NEAR(m.RCritical(), 3.18 / std::sqrt(3.18 * 3.18 + 3), 1e-12);
    EXPECT_EQ(m.RCriticalText(), "0,878");
    // Another level interpolates the table.
    ASSERT_TRUE(m.SetAlpha(0.03));
    const double t = StudentCritical(3, 0.03);
    EXPECT_NEAR(t, 4.54 + (3.18 - 4.54) * (0.03 - 0.02) / (0.05 - 0.02), 1e-12);
    EXPECT_NEAR(m.RCritical(), t / std::sqrt(t * t + 3), 1e-12);
    // Levels outside (0; 1) are ignored.
    for (double bad : {0.0, 1.0, -0.5, 2.0, std::nan("")})
        EXPECT_FALSE(m.SetAlpha(bad));
    EXPECT_EQ(m.Alpha(), 0.03);
    // Swapping the series: the regression of x on y.
    m.SetSeries(2, 1);
    EXPECT_NEAR(m.R(), 1.2 / std::sqrt(2 * 1.2), 1e-12);
    EXPECT_NEAR(m.Slope(), 1, 1e-12);
}

TEST(Lab09Model, ClassSetAgainstPythonStatistics) {
    // Heights and weights of ten pupils; figures from Python:
    // statistics.correlation(x, y), statistics.linear_regression(x, y).
    TLab09Model m = Pairs({{"152", "158", "160", "163", "165", "168", "170", "172", "175", "180"},
                           {"41", "47", "46", "52", "50", "55", "58", "57", "63", "66"}});
    EXPECT_NEAR(m.R(), 0.9828175336, 1e-9);
    EXPECT_NEAR(m.Slope(), 0.9128663218931201, 1e-9);
    EXPECT_NEAR(m.Intercept(), -98.3096693308259, 1e-8);
}

TEST(Lab09Model, PerfectLinesAndZeroVariance) {
    TLab09Model up = Pairs({{"0", "1", "2", "3"}, {"1", "3", "5", "7"}});
    EXPECT_NEAR(up.R(), 1, 1e-12);
    EXPECT_NEAR(up.Slope(), 2, 1e-12);
    EXPECT_NEAR(up.Intercept(), 1, 1e-12);
    TLab09Model down = Pairs({{"0", "1", "2", "3"}, {"6", "4", "2", "0"}});
    EXPECT_NEAR(down.R(), -1, 1e-12);
    EXPECT_EQ(down.RegressionText(), "y = -2,000x + 6,000");
    // A constant series: r and the slope are 0, the line is y = my.
    TLab09Model flat = Pairs({{"5", "5", "5"}, {"1", "2", "6"}});
    EXPECT_EQ(flat.R(), 0);
    EXPECT_EQ(flat.Slope(), 0);
    EXPECT_NEAR(flat.Intercept(), 3, 1e-12);
    EXPECT_EQ(flat.RText(), "0,000");
    TLab09Model flatY = Pairs({{"1", "2", "6"}, {"4", "4", "4"}});
    EXPECT_EQ(flatY.R(), 0);
    EXPECT_NEAR(flatY.Intercept(), 4, 1e-12);
}

// The figures from values already read are the table's own, bit for bit,
// when every cell reads.
TEST(Lab09Model, CorrelationOfValuesIsTheTables) {
    std::vector<double> x, y;
    std::vector<std::string> xs, ys;
    for (int i = 0; i < 200; ++i) {
        x.push_back(double((i * 7919 + 13) % 1009) / 100 - 3);
        y.push_back(double((i * 31 + 7) % 101) / 10 + 0.37 * x.back());
        xs.push_back(RealsText({x.back()}));
        ys.push_back(RealsText({y.back()}));
    }
    for (const auto& [cx, cy] : std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
             {xs, ys}, {xs, std::vector<std::string>(xs.size(), "2.5")}}) {
        TLab09Model m;
        m.SetEdCol(2);
        m.SetEdRow((long long)cx.size());
        std::vector<double> vx, vy;
        for (std::size_t r = 0; r < cx.size(); ++r) {
            m.SetCell(0, int(r) + 1, cx[r]);
            m.SetCell(1, int(r) + 1, cy[r]);
            double v;
            ASSERT_TRUE(TLab09Model::ReadPairCell(cx[r], v));
            vx.push_back(v);
            ASSERT_TRUE(TLab09Model::ReadPairCell(cy[r], v));
            vy.push_back(v);
        }
        m.SetSeries(1, 2);
        const TCorrelation c = Correlation(vx, vy);
        EXPECT_EQ(c.R, m.R());
        EXPECT_EQ(c.Covariance, m.Covariance());
        EXPECT_EQ(c.Slope, m.Slope());
        EXPECT_EQ(c.Intercept, m.Intercept());
    }
    const TCorrelation none = Correlation({}, {});
    EXPECT_EQ(none.R, 0);
    EXPECT_EQ(none.Intercept, 0);
}

TEST(Lab09Model, CellsTheCorrelationDoesNotRead) {
    // 2,5 with a comma does not read: the row leaves the covariance, but the
    // means still divide by n = 3. x: 1, -, 3 (mean 4/3); y: 2, 4, 6 (mean 4).
    TLab09Model comma = Pairs({{"1", "2,5", "3"}, {"2", "4", "6"}});
    const double mx = 4.0 / 3, my = 4;
    const double cov = ((1 - mx) * (2 - my) + (3 - mx) * (6 - my)) / 3;
    EXPECT_NEAR(comma.Covariance(), cov, 1e-12);
    const double sx = std::sqrt((1 + 9) / 3.0 - mx * mx), sy = std::sqrt((4 + 16 + 36) / 3.0 - my * my);
    EXPECT_NEAR(comma.R(), cov / sx / sy, 1e-12);
    EXPECT_EQ(comma.Points().size(), 2u);
    // Written with a point it takes part.
    TLab09Model point = Pairs({{"1", "2.5", "3"}, {"2", "4", "6"}});
    EXPECT_EQ(point.Points().size(), 3u);
    // Words, empty cells, an exponent, a blank before the number.
    for (const char* cell : {"", "x", "1/2", "2,5", "--1", "1e999"}) {
        double v;
        EXPECT_FALSE(TLab09Model::ReadPairCell(cell, v)) << cell;
    }
    for (const char* cell : {"2.5", "-3", "+4", "1e2", " 7"}) {
        double v;
        EXPECT_TRUE(TLab09Model::ReadPairCell(cell, v)) << cell;
    }
}

TEST(Lab09Model, NoResultWithoutSeriesOrRows) {
    TLab09Model m;
    EXPECT_FALSE(m.HasResult());
    EXPECT_EQ(m.RText(), Win1251("—"));
    EXPECT_EQ(m.RCriticalText(), Win1251("—"));
    // Two rows: r exists, the critical value needs 3.
    TLab09Model two = Pairs({{"1", "2"}, {"3", "1"}});
    EXPECT_TRUE(two.HasResult());
    EXPECT_FALSE(two.HasCritical());
    EXPECT_EQ(two.RCriticalText(), Win1251("—"));
    // A series beyond the table's columns is none.
    TLab09Model wide = Pairs({{"1", "2", "3"}, {"3", "1", "2"}});
    wide.SetSeries(1, 5);
    EXPECT_FALSE(wide.HasResult());
    EXPECT_TRUE(wide.Points().empty());
    // Shrinking the table below a chosen series.
    wide.SetSeries(1, 2);
    wide.SetEdCol(1);
    EXPECT_FALSE(wide.HasResult());
}

TEST(Lab09Model, ZoomAxisChoice) {
    struct TCase {
        TSampleModel::TZoomAxes axes;
        double sx, sy;
    };
    using enum TSampleModel::TZoomAxes;
    for (const TCase c : {TCase{XY, 110, 1100}, {X, 110, 1000}, {Y, 100, 1100}}) {
        TLab09Model m;
        EXPECT_EQ(m.Sample.ZoomAxes, XY);
        m.Sample.ZoomAxes = c.axes;
        EXPECT_TRUE(m.Sample.ZoomTick(1));
        EXPECT_DOUBLE_EQ(m.Sample.Sx(), c.sx);
        EXPECT_DOUBLE_EQ(m.Sample.Sy(), c.sy);
        EXPECT_TRUE(m.Sample.ZoomTick(-1));
        EXPECT_DOUBLE_EQ(m.Sample.Sx(), 100);
        EXPECT_DOUBLE_EQ(m.Sample.Sy(), 1000);
    }
}

TEST(Lab09Model, LabFileRoundTrip) {
    const auto lines =
        Win1251Lines({"09 Корреляция и регрессия: проба", "p.txt", "4 3 2 3", " 1.00000000000000E-0002",
                      " 5.00000000000000E-0001 -2.00000000000000E+0000",
                      " 1.00000000000000E+0001  2.00000000000000E+0001  3.00000000000000E+0000 "
                      " 4.00000000000000E+0000"});
    TLab09Model m;
    m.Load(lines, "p.lab");
    EXPECT_EQ(m.Sample.DataRowCount(), 4);
    EXPECT_EQ(m.Sample.Table().RowCount(), 5);
    EXPECT_EQ(m.Sample.Table().Cell(2, 0), "C");
    EXPECT_EQ(m.SeriesX(), 2);
    EXPECT_EQ(m.SeriesY(), 3);
    EXPECT_EQ(m.Alpha(), 0.01);
    EXPECT_EQ(m.LineA, 0.5);
    EXPECT_EQ(m.LineB, -2);
    EXPECT_EQ(m.Sample.Sy(), 4);
    EXPECT_EQ(m.Save(lines[0]), lines);
    for (const auto& [line, text] : std::vector<std::pair<int, const char*>>{
             {3, "4 3 2"}, {3, "4 3 11 1"}, {4, "x"}, {5, "1"}, {6, "0 0 0 1"}, {6, "0 0 1"}}) {
        auto broken = lines;
        broken[std::size_t(line - 1)] = text;
        try {
            m.Load(broken, "p.lab");
            ADD_FAILURE() << text;
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find("строка " + std::to_string(line)), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(m.SeriesX(), 2);
    }
}

TEST(Lab09Model, SamplesSaveBackByteForByte) {
    TTestFolder dir;
    for (const char* name : {"lab09-class.lab", "lab09-temperature.lab", "lab09-homework.lab"}) {
        SCOPED_TRACE(name);
        const std::string from = std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
        TLab09Model m;
        m.LoadLabFile(from);
        EXPECT_TRUE(m.HasResult());
        m.SaveLabFile(dir.File(name));
        EXPECT_EQ(ReadFileBytes(dir.File(name)), ReadFileBytes(from));
        EXPECT_EQ(ReadFileBytes(dir.File(m.DataFileName)),
                  ReadFileBytes(std::string(LABPLAYER_SAMPLES_DIR) + "/" + m.DataFileName));
    }
}

TEST(Lab09Model, EveryPrefixAndSuffixReadsOrFailsCleanly) {
    // Lab files and data (as pasted text) cut anywhere read or throw ELabError.
    for (const char* name : {"lab09-class.lab", "lab09-temperature.txt"}) {
        SCOPED_TRACE(name);
        const std::string lab = ReadFileBytes(std::string(LABPLAYER_SAMPLES_DIR) + "/" + name);
        ForEachPrefixAndSuffix(lab, [](const std::string& part) {
            TLab09Model m;
            try {
                m.Load(SplitLines(part));
            } catch (const ELabError&) {
            }
            m.PasteTable(part);
            EXPECT_TRUE(std::isfinite(m.R()));
        });
    }
}
