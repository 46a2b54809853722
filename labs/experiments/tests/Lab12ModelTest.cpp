// The notebook-sheet lab without a window: the sampling box and the drop,
// event formulas over (x, a), a seeded Buffon series against 2l/(pi d), the
// figure as the sheet shows it, the options' centring and the lab file.
#include "Lab12Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"
#include "TextFile.h"
#include "Workbook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace lab12;

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<std::string> Sample() {
    return ReadTextLines(std::string(LABPLAYER_SAMPLES_DIR) + "/lab12-buffon.lab");
}

// File lines are in code page 1251 while the literals here are UTF-8. Converting them lets
// hand-written lines go through Load just as lines read from disk do.
std::vector<std::string> Cp1251Lines(const std::vector<std::string>& utf8) {
    std::vector<std::string> out;
    for (const auto& line : utf8)
        out.push_back(Utf8ToCp1251(line));
    return out;
}

// Gives back the text of a refusal, or an empty string if the call went through, which is why a
// test can compare with "" to demand an error.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const ELabError& e) {
        return e.what();
    }
    return {};
}

// A sheet with lines 8 mm apart and one event.
TLab12Model Sheet(int kind, std::vector<TSheetPoint> points, const std::string& formula) {
    // The event ends up at index 0, where SeededFrequency and the formula checks look for it. A
    // formula that does not read throws out of this helper.
    TLab12Model m;
    m.ApplyOptions(8, kind, std::move(points));
    m.AddEvent("E", formula);
    return m;
}

// Seeds first, then clears the run, so the count covers exactly these trials and repeats from run
// to run. The number of trials must be above zero, as it is the divisor.
double SeededFrequency(TLab12Model& m, int trials, unsigned seed) {
    RandSeed(seed);
    m.ResetRun();
    for (int i = 0; i < trials; ++i)
        m.RunTrial();
    return double(m.Event(0).Count) / trials;
}

TEST(Lab12Sheet, SamplingBoxAndCaptionFollowTheViewAndTheDistance) {
    TLab12Model m;
    // Five pixels make a millimetre: 606 pixels are 121.2 mm, or 60.6 to either side of the
    // middle. The distance between lines plays no part in this range.
    m.SetViewSize(606, 181);
    m.ApplyOptions(8, okCoin, {});
    EXPECT_DOUBLE_EQ(m.XMin(), -60.6);
    EXPECT_DOUBLE_EQ(m.XMax(), 60.6);
    EXPECT_EQ(m.LineSpan(), 2); // top 18 mm: two gaps of 8 mm above the middle
    // The distance to the nearest line cannot exceed half a gap, 8 / 2 = 4. The upper bound of the
    // angle is a full turn, cut off after two decimals.
    EXPECT_EQ(Cp1251ToUtf8(m.OutcomeCaption()), "Расстояние x из [0; 4] и угол a из [0; 6,28...]");
    m.SetViewSize(400, 60); // top 6 mm: less than one gap, still one
    // 6 mm divided by 8 truncates to 0 and is raised to 1, because with no gap the sampling box
    // would have no height.
    EXPECT_EQ(m.LineSpan(), 1);
    m.ApplyOptions(2.5, okCoin, {});
    EXPECT_EQ(Cp1251ToUtf8(m.OutcomeCaption()), "Расстояние x из [0; 1,25] и угол a из [0; 6,28...]");
}

TEST(Lab12Sheet, DropsLieInTheBoxAndXIsTheDistanceToTheNearestLine) {
    TLab12Model m;
    m.ApplyOptions(8, okCoin, {{0, 0}, {3, 0}});
    RandSeed(7);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(m.RunTrial());
        const TDrop& d = m.Drop(i);
        ASSERT_GE(d.X, m.XMin());
        // The upper ends are excluded for the box and the angle, as a random number lies in 0 to 1
        // without the 1. The distance may reach 4 itself, for a point midway between two lines.
        ASSERT_LT(d.X, m.XMax());
        ASSERT_GE(d.Y, -16);
        ASSERT_LT(d.Y, 16);
        ASSERT_GE(d.XDist, 0);
        ASSERT_LE(d.XDist, 4);
        // The nearest line is found by rounding to a multiple of 8. For a height of 6.5, 6.5 / 8
        // rounds to 1, the line is at 8 and the distance is 1.5.
        ASSERT_NEAR(d.XDist, std::fabs(d.Y - 8 * std::round(d.Y / 8)), 1e-12);
        ASSERT_GE(d.A, 0);
        ASSERT_LT(d.A, 2 * kPi);
    }
}

TEST(Lab12Sheet, SeededTrialsGiveFixedOutcomesInTheDrawOrder) {
    TLab12Model m;
    m.Load(Sample(), "lab12-buffon.lab");
    RandSeed(11);
    // Draws the three numbers by hand, then seeds again so that the first trial gets the same
    // ones. The declarators run left to right, so u1 is surely the first draw.
    const double u1 = Random(), u2 = Random(), u3 = Random();
    RandSeed(11);
    m.RunTrial();
    m.RunTrial();
    const TDrop& d = m.Drop(0);
    // The draws are used in a fixed order: across, up, then angle. The box is 121.2 wide and 32
    // high; swapping two draws would change the results of a seeded run.
    EXPECT_DOUBLE_EQ(d.X, -60.6 + u1 * 121.2);
    EXPECT_DOUBLE_EQ(d.Y, -16 + u2 * 32);
    EXPECT_DOUBLE_EQ(d.A, u3 * 2 * kPi);
    std::string shown;
    for (int i = 0; i < 2; ++i)
        shown += TLab12Model::NumberText(m.Drop(i).XDist) + " " + TLab12Model::NumberText(m.Drop(i).A) + "\n";
    // Outcomes are shown with 15 significant digits and a comma. The second line also depends on
    // how many numbers the first trial has used up.
    EXPECT_EQ(shown, "2,79150080204518 1,54101858287926\n2,72806321504686 1,92687510661736\n");
}

TEST(Lab12Sheet, NoTrialWithoutALineDistance) {
    TLab12Model m;
    // A new model has no distance between lines, so there is nothing to sample. The trial is
    // refused by its return value, not by an exception, and is not counted.
    EXPECT_FALSE(m.RunTrial());
    EXPECT_EQ(m.TrialCount(), 0);
}

TEST(Lab12Events, FormulasOnKnownOutcomes) {
    struct TCase {
        const char* Name;
        const char* Formula;
        TDrop Drop;
        bool Occurs;
    };
    // For the needle the test is 3 |sin a| - x > 0: at a right angle 3 - 2.9 is positive, and at
    // angle 0 it is -0.1. The drop holds radians and the formula works in degrees; 1.57 read as
    // degrees would give about 0.08 - 2.9 and miss the crossing.
    const TCase cases[] = {
        {"coin touches", "[x-3]<0", {0, 0, 2.5, 0}, true},
        {"coin clear", "[x-3]<0", {0, 0, 3.5, 0}, false},
        {"needle crosses (a in degrees)", "[3*][modl[sin(a)]][-x]>0", {0, 0, 2.9, kPi / 2}, true},
        {"needle lies along", "[3*][modl[sin(a)]][-x]>0", {0, 0, 0.1, 0}, false},
        {"exactly zero", "[x-2]=0", {0, 0, 2, 1}, true},
        {"division by zero under <0", "[drob[1][0]]<0", {0, 0, 1, 1}, true},
        {"division by zero under >0", "[drob[1][0]]>0", {0, 0, 1, 1}, false},
        {"division by zero under =0", "[drob[1][0]]=0", {0, 0, 1, 1}, false},
        {"other parameters keep 1", "[x-b]>0", {0, 0, 1.5, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new sheet for each formula, with the drop handed in directly, so no trial is run and
        // the result depends on the formula and the outcome alone.
        TLab12Model m = Sheet(okCoin, {{0, 0}, {3, 0}}, c.Formula);
        TDrop drop = c.Drop;
        EXPECT_EQ(m.Occurs(0, drop), c.Occurs);
    }
}

TEST(Lab12Events, BuffonsNeedleTendsToTwoLOverPiD) {
    // A needle of 6 mm on lines 8 mm apart crosses a line with probability
    // 2 * 6 / (8 pi) = 0.477; 20000 trials have a standard deviation of
    // 0.0035, and the seed is fixed.
    TLab12Model m;
    m.Load(Sample(), "lab12-buffon.lab");
    const double f = SeededFrequency(m, 20000, 5);
    // The tolerance is about four standard deviations, wide enough for chance and narrow enough to
    // notice a wrong length, distance or angle unit.
    EXPECT_NEAR(f, 2 * 6 / (8 * kPi), 0.015);
    // Distances are spread evenly over 0 to 4 mm, so being within 1 mm of a line has probability
    // 1/4.
    EXPECT_NEAR(double(m.Event(1).Count) / 20000, 0.25, 0.015); // middle within 1 mm
}

TEST(Lab12Events, CoinOfRadiusThreeTouchesALineThreeQuartersOfTheTime) {
    TLab12Model m = Sheet(okCoin, {{0, 0}, {3, 0}}, "[x-3]<0");
    // The coin touches when its centre is less than 3 mm from a line, and distances run evenly
    // from 0 to 4, hence 3/4.
    EXPECT_NEAR(SeededFrequency(m, 20000, 9), 0.75, 0.015);
}

TEST(Lab12Events, FormulaThatDoesNotReadIsRefused) {
    TLab12Model m;
    // The formula is read before the event is stored, so after the refusal the list is still empty
    // and the next event gets index 0.
    EXPECT_NE(Message([&] { m.AddEvent("E", "[x+*]<0"); }), "");
    EXPECT_EQ(m.EventCount(), 0);
    m.AddEvent("E", "[x-1]");
    EXPECT_EQ(m.Event(0).Formula.Suffix(), "<0"); // a missing relation reads as "<0"
}

TEST(Lab12Options, PointsAreCentredAndTheRunIsReset) {
    TLab12Model m = Sheet(okSegments, {{0, 0}, {6, 0}}, "[x]>0");
    // A figure of segments is moved so that its middle, here (3, 0), becomes the origin.
    EXPECT_EQ(m.Points, (std::vector<TSheetPoint>{{-3, 0}, {3, 0}}));
    m.RunTrial();
    m.ApplyOptions(5, okCoin, {{2, 1}, {5, 5}});
    // A coin is centred on its first point instead: (5 - 2, 5 - 1) is (3, 4). That is a radius of
    // 5 mm, or 25 pixels at five to the millimetre, as checked below.
    EXPECT_EQ(m.Points, (std::vector<TSheetPoint>{{0, 0}, {3, 4}}));
    EXPECT_EQ(m.TrialCount(), 0);
    EXPECT_EQ(m.EventCount(), 1); // events stay
    EXPECT_EQ(m.CoinRadius(), 25);
}

TEST(Lab12Drawing, LinesAndTheTurnedFigureOnTheView) {
    TLab12Model m;
    m.SetViewSize(200, 100);
    m.ApplyOptions(8, okSegments, {{-3, 0}, {3, 0}});
    // Top 10 mm, bottom -10 mm: lines at -8, 0 and 8.
    EXPECT_EQ(m.LineLevels(), (std::vector<double>{-8, 0, 8}));
    // Before the first trial the figure stands in the middle of the view, unturned. Its ends lie 3
    // mm, that is 15 pixels, to either side of 100.
    EXPECT_EQ(m.ReferencePixel(), (TViewPoint{100, 50}));
    EXPECT_EQ(m.PlacedEnds(), (std::vector<TViewPoint>{{85, 50}, {115, 50}}));
    RandSeed(1);
    m.RunTrial();
    const TDrop& d = m.Drop(0);
    const auto ends = m.PlacedEnds();
    ASSERT_EQ(ends.size(), 2u);
    // Turning (-3, 0) by the angle gives (-3 cos, -3 sin), which is then moved to where the figure
    // fell. The second end is the mirror image.
    EXPECT_EQ(ends[0], m.ToView(d.X - 3 * std::cos(d.A), d.Y - 3 * std::sin(d.A)));
    EXPECT_EQ(ends[1], m.ToView(d.X + 3 * std::cos(d.A), d.Y + 3 * std::sin(d.A)));
    EXPECT_EQ(m.ReferencePixel(), m.ToView(d.X, d.Y));
    // Heights grow upwards and pixels downwards, so a huge height is a huge negative pixel. The
    // clamp keeps it within what a drawing call can take.
    EXPECT_EQ(m.ToView(0, 1e9).Y, -10000); // clamped
    // Lines closer than a pixel cover every pixel row, however many there are.
    m.ApplyOptions(1e-10, okSegments, {});
    // A view 100 pixels high has rows 0 to 100, so 101 levels are enough. The number of gaps, 10 /
    // 1e-10 = 1e11, is far beyond a 32-bit int, and a trial must still work with it.
    EXPECT_EQ(m.LineLevels().size(), 101u);
    EXPECT_DOUBLE_EQ(m.LineSpan(), std::trunc(10 / 1e-10));
    EXPECT_TRUE(m.RunTrial());
    EXPECT_LE(m.Drop(0).XDist, 1e-10);
}

TEST(Lab12File, SampleRoundTripsByteForByte) {
    const auto lines = Sample();
    TLab12Model m;
    m.Load(lines, "lab12-buffon.lab");
    EXPECT_EQ(m.D, 8);
    EXPECT_EQ(m.Kind, okSegments);
    EXPECT_EQ(m.EventCount(), 2);
    EXPECT_EQ(m.Page(), 2);
    // Compared as whole line vectors, so a changed number format, encoding or order fails here
    // even if the values read back right.
    EXPECT_EQ(m.Save(lines.front()), lines);
    const auto coin = ReadTextLines(std::string(LABPLAYER_SAMPLES_DIR) + "/lab12-coin.lab");
    TLab12Model c;
    c.Load(coin);
    EXPECT_EQ(c.Kind, okCoin);
    EXPECT_EQ(c.CoinRadius(), 15);
    EXPECT_EQ(c.Save(coin.front()), coin);
    // Trials and new settings written and read back.
    m.RunTrial();
    m.ApplyOptions(6.5, okCoin, {{1, 1}, {1, 3.25}});
    m.Options = "1201";
    TLab12Model back;
    back.Load(m.Save(lines.front()));
    // Comparing the two saved texts checks whatever the file holds at once; the checks after it
    // name the settings, so a value lost both ways is noticed too.
    EXPECT_EQ(back.Save(lines.front()), m.Save(lines.front()));
    EXPECT_EQ(back.D, 6.5);
    EXPECT_EQ(back.Points, (std::vector<TSheetPoint>{{0, 0}, {0, 2.25}}));
    EXPECT_EQ(back.Page(), 1);
}

TEST(Lab12File, BadFilesAreToldInRussianAtTheirLineAndChangeNothing) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Lines;
        const char* Says;
    };
    const TCase cases[] = {
        {"no distance", {"12 t"}, "строка 2"},
        {"distance not a number", {"12 t", "восемь 1 2"}, "строка 2"},
        {"negative distance", {"12 t", "-8 1 0"}, "строка 2"},
        {"unknown kind", {"12 t", "8 2 0"}, "строка 2"},
        {"points cut short", {"12 t", "8 1 2", "-3 0"}, "строка 4"},
        {"bad point", {"12 t", "8 1 1", "x 0"}, "строка 3"},
        {"event count", {"12 t", "8 1 0", "Events:", "два"}, "строка 4"},
        {"formula does not parse", {"12 t", "8 1 0", "Events:", "1", "E", "[x+*]<0"}, "строка 6"},
        {"events cut short", {"12 t", "8 1 0", "Events:", "2", "E", "[x]<0"}, "строка 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab12Model m;
        // A good lab is loaded first, so that the failed load has something to spoil. The distance
        // and both events must still be there afterwards.
        m.Load(Sample(), "lab12-buffon.lab");
        const std::string msg = Message([&] { m.Load(Cp1251Lines(c.Lines), "плохой.lab"); });
        EXPECT_NE(msg.find("плохой.lab"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.Says), std::string::npos) << msg;
        EXPECT_EQ(m.D, 8);
        EXPECT_EQ(m.EventCount(), 2);
    }
}

TEST(Lab12File, ExportHoldsXAndAOfEveryTrial) {
    TLab12Model m;
    m.Load(Sample());
    RandSeed(4);
    for (int i = 0; i < 3; ++i)
        m.RunTrial();
    TWorkbook book;
    m.ExportTrials(book);
    EXPECT_EQ(book.RowCount(), 3);
    // There is no header row, so trial n is in row n, with the distance in column 1 and the angle
    // in column 2. stod needs a decimal point, so the cells hold plain numbers, not the comma form
    // shown on screen.
    EXPECT_NEAR(std::stod(book.CellText(2, 1)), m.Drop(1).XDist, 1e-12);
    EXPECT_NEAR(std::stod(book.CellText(3, 2)), m.Drop(2).A, 1e-12);
}

} // namespace

// The events are counted in bulk when read: whatever the reads between
// trials, each event's count, line and Occurred are those of its formula
// over every drop since it was added, the drops before an edit counted by
// the formula it had then.
TEST(Lab12Events, CountsReadInBulkAreThoseOfEveryTrial) {
    TLab12Model m;
    m.Load(Sample());
    RandSeed(5);
    // Reading the frequency text makes the model count the drops gathered so far, so readEvery
    // sets how large these batches are. The text itself is not needed.
    const auto run = [&](int trials, int readEvery) {
        for (int t = 1; t <= trials; ++t) {
            m.RunTrial();
            if (t % readEvery == 0) (void)m.EventFrequencyText(0);
        }
    };
    // The interval is larger than the number of trials, so all 1000 drops are still uncounted when
    // the edit comes. They must be counted by the old formula before it is replaced.
    run(1000, 1 << 30); // nothing read
    m.EditEvent(1, "near", "[x-2]<0");
    // The last read falls on trial 296 of these 300, so four drops are pending when the next event
    // is added. They belong to the older events and not to the new one.
    run(300, 37);
    m.AddEvent("far", "[x-3]<0");
    run(77, 10);

    // The formulas one at a time: the sample's two, then the edited and the
    // added one.
    TLab12Model probe;
    probe.Load(Sample());
    probe.AddEvent("x-2", "[x-2]<0");
    probe.AddEvent("x-3", "[x-3]<0");
    struct TExpected {
        int Count = 0;
        std::vector<double> Line;
        bool Occurred = false;
    };
    std::vector<TExpected> expected(3);
    for (int t = 0; t < m.TrialCount(); ++t) {
        // Picks the formula in force at trial t: event 1 changes from formula 1 to 2 at 1000, and
        // event 2 exists from 1300 on, with -1 standing for not yet added.
        const int formulas[3] = {0, t < 1000 ? 1 : 2, t < 1300 ? -1 : 3};
        for (int i = 0; i < 3; ++i) {
            if (formulas[i] < 0) continue;
            TExpected& e = expected[std::size_t(i)];
            e.Occurred = probe.Occurs(formulas[i], m.Drop(t));
            e.Count += e.Occurred;
            // The divisor is the number of trials from the start of the run, even for the late
            // event: its first point is its count over 1301, and its line has 77 points.
            e.Line.push_back(double(e.Count) / (t + 1));
        }
    }
    ASSERT_EQ(m.EventCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.Event(i).Count, expected[std::size_t(i)].Count) << i;
        // The doubles are compared exactly, so counting in bulk has to make the same division at
        // each trial and not merely come close.
        EXPECT_EQ(m.Event(i).Line, expected[std::size_t(i)].Line) << i;
        EXPECT_EQ(m.Event(i).Occurred, expected[std::size_t(i)].Occurred) << i;
    }
    // Guards against an empty success: if the edited or added formula held for no drop, the
    // comparisons above would be zeros against zeros.
    EXPECT_GT(expected[1].Count, 0);
    EXPECT_GT(expected[2].Count, 0);
}
