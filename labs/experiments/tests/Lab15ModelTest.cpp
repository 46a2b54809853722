// The Bertrand paradox lab without a window: the three chord methods, the
// event formulas over (a, b), seeded series against the classic answers,
// and the lab file.
#include "Lab15Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"
#include "TextFile.h"
#include "Workbook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace lab15;

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<std::string> Sample() {
    return ReadTextLines(std::string(LABPLAYER_SAMPLES_DIR) + "/lab15-bertrand.lab");
}

std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const ELabError& e) {
        return e.what();
    }
    return {};
}

// The chord's length and its middle's distance from the centre.
double Length(const TChord& c, double r) {
    return 2 * r * std::fabs(std::sin((c.A - c.B) / 2));
}

TEST(Lab15Chords, EveryMethodGivesEndsOnTheCircle) {
    TLab15Model m;
    RandSeed(3);
    for (int method : {cmEnds, cmRadius, cmMiddle}) {
        SCOPED_TRACE(method);
        m.Method = method;
        for (int i = 0; i < 500; ++i) {
            const TChord c = m.DrawChord();
            ASSERT_GE(c.A, 0);
            ASSERT_LT(c.A, 2 * kPi);
            ASSERT_GE(c.B, 0);
            ASSERT_LT(c.B, 2 * kPi);
            ASSERT_LE(Length(c, m.R), 2 * m.R + 1e-9);
        }
    }
}

TEST(Lab15Chords, SeededTrialsGiveFixedAngles) {
    TLab15Model m;
    m.Load(Sample(), "lab15-bertrand.lab");
    std::string shown;
    for (int method : {cmEnds, cmRadius, cmMiddle}) {
        RandSeed(11);
        m.Method = method;
        m.ResetRun();
        m.RunTrial();
        m.RunTrial();
        for (int i = 0; i < 2; ++i)
            shown += TLab15Model::AngleText(m.Chord(i).A) + " " + TLab15Model::AngleText(m.Chord(i).B) + "\n";
    }
    EXPECT_EQ(shown, "1,40287327732143 0,548109900762197\n1,54101858287926 2,78832042952815\n"
                     "6,20260767835306 2,88632418346939\n0,430029053791082 2,65200811196743\n"
                     "4,0111612320909 4,23242536938792\n2,33691958958084 4,38073191469424\n");
}

TEST(Lab15Events, FormulaOnKnownOutcomes) {
    TLab15Model m;
    m.Load(Sample());
    ASSERT_EQ(m.EventCount(), 1);
    EXPECT_TRUE(m.Occurs(0, {0, kPi}));                // a diameter, 16 > 8 sqrt 3
    EXPECT_FALSE(m.Occurs(0, {0, kPi / 3}));           // the side of a hexagon, 8
    EXPECT_FALSE(m.Occurs(0, {kPi / 6, 3 * kPi / 2})); // the side itself: not longer
    EXPECT_TRUE(m.Occurs(0, {0.5, 2.7}));              // 2,2 radians apart, above 2 pi / 3
    EXPECT_FALSE(m.Occurs(0, {0.1, 0.1 + 2 * kPi / 3 - 0.01}));
    // The same event through the chord's length for R = 8: 2R |sin((a - b) / 2)| - R sqrt 3 > 0.
    const int len = m.AddEvent("length", "[16*][modl[sin((a-b)/2)]][-8*][sqrt[][3]]>0");
    for (const TChord& c : std::vector<TChord>{{0, kPi}, {0, kPi / 3}, {0.5, 2.7}, {1, 1}, {6, 0.5}})
        EXPECT_EQ(m.Occurs(len, c), m.Occurs(0, c));

    // Division by zero cannot be calculated: it counts as -1.
    struct Case {
        const char* Relation;
        bool Occurs;
    };
    for (const Case& c : std::vector<Case>{{"<0", true}, {">0", false}, {"=0", false}}) {
        SCOPED_TRACE(c.Relation);
        const int k = m.AddEvent("x", std::string("[drob[a][b-b]]") + c.Relation);
        EXPECT_EQ(m.Occurs(k, {1, 2}), c.Occurs);
    }
    // "=0" holds for an exact zero.
    const int z = m.AddEvent("z", "[a-b]=0");
    EXPECT_TRUE(m.Occurs(z, {1, 1}));
    EXPECT_FALSE(m.Occurs(z, {1, 2}));

    EXPECT_NE(Message([&] { m.AddEvent("bad", "[a+*b]>0"); }).find("«bad»"), std::string::npos);
    EXPECT_EQ(m.EventCount(), 6);
}

// The three classic answers for "longer than the side of the inscribed
// triangle". 40 000 seeded trials give a standard error below 0,0025; the
// tolerance is more than six times that, and the seed is fixed.
TEST(Lab15Series, ThreeMethodsGiveTheThreeClassicAnswers) {
    struct Case {
        int Method;
        double Expected;
    };
    for (const Case& c : std::vector<Case>{{cmEnds, 1.0 / 3}, {cmRadius, 1.0 / 2}, {cmMiddle, 1.0 / 4}}) {
        SCOPED_TRACE(c.Method);
        TLab15Model m;
        m.Load(Sample());
        m.Method = c.Method;
        RandSeed(2024);
        for (int i = 0; i < 40000; ++i)
            m.RunTrial();
        EXPECT_NEAR(m.EventList().Frequency(0, m.TrialCount()), c.Expected, 0.015);
        EXPECT_EQ(m.Event(0).Line.size(), 40000u);
    }
}

TEST(Lab15File, RoundTripByteForByte) {
    const auto lines = Sample();
    TLab15Model m;
    m.Load(lines, "lab15-bertrand.lab");
    EXPECT_EQ(m.Save(lines.front()), lines);
    EXPECT_EQ(m.Page(), 2);

    m.Points = {{1.5, -2}, {0, 3}};
    m.Method = cmMiddle;
    m.R = 6.25;
    const auto saved = m.Save("15 x");
    EXPECT_EQ(saved[1], " 6.25000000000000E+0000 2 2");
    TLab15Model again;
    again.Load(saved);
    EXPECT_EQ(again.Save("15 x"), saved);
    EXPECT_EQ(again.Points, m.Points);
}

TEST(Lab15File, BadFilesNameTheLineAndChangeNothing) {
    const auto good = Sample();
    struct Case {
        const char* Name;
        std::size_t Line;
        const char* Text; // nullptr cuts the file there
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {"radius is no number", 1, "восемь 0 0", "строка 2"},
        {"method out of range", 1, " 8.0 3 0", "строка 2"},
        {"radius zero", 1, " 0.0 0 0", "строка 2: радиус окружности должен быть больше нуля"},
        {"cut short in the points", 1, " 8.0 0 2", "строка 3"},
        {"formula does not read", 5, "[a+*b]>0", "строка 6: Формула события"},
        {"events cut short", 4, nullptr, "строка 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto lines = good;
        if (c.Text)
            lines.at(c.Line) = Win1251(c.Text);
        else
            lines.resize(c.Line);
        TLab15Model m;
        m.R = 3;
        const auto before = m.Save("15 x");
        const std::string msg = Message([&] { m.Load(lines, "bad.lab"); });
        EXPECT_NE(msg.find(c.Expected), std::string::npos) << msg;
        EXPECT_NE(msg.find("bad.lab"), std::string::npos) << msg;
        EXPECT_EQ(m.Save("15 x"), before);
    }
}

TEST(Lab15File, ExportWritesBothAnglesInRadians) {
    TLab15Model m;
    RandSeed(1);
    m.RunTrial();
    TWorkbook book;
    m.ExportTrials(book);
    EXPECT_EQ(book.RowCount(), 1);
    EXPECT_NEAR(std::stod(book.CellText(1, 1)), m.Chord(0).A, 1e-9);
    EXPECT_NEAR(std::stod(book.CellText(1, 2)), m.Chord(0).B, 1e-9);
}

// Every prefix of the sample, cut at a line or inside one, reads or is
// refused with a message; nothing else happens.
TEST(Lab15File, EveryPrefixReadsOrIsRefused) {
    const auto lines = Sample();
    for (std::size_t n = 0; n <= lines.size(); ++n)
        for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(5)}) {
            auto part = std::vector<std::string>(lines.begin(), lines.begin() + std::ptrdiff_t(n));
            if (!part.empty() && cut > 0 && part.back().size() > cut)
                part.back().resize(part.back().size() - cut);
            TLab15Model m;
            try {
                m.Load(part, "lab15-bertrand.lab");
            } catch (const ELabError&) {
            }
        }
}

} // namespace
