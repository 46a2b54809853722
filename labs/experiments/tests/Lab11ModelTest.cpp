// The roulette lab without a window: colour texts, sector sizes, outcomes,
// spins and seeded trials, events and the lab file.
#include "Lab11Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "FixedCanvas.h"
#include "Lab11Wheel.h"
#include "Random.h"
#include "TextFile.h"
#include "Workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lab11;

namespace {

// The name is joined to a directory the build supplies as a macro, so the tests find the samples
// whatever the working directory is. The lines come back as they stand in the file, which lets the
// round-trip test compare them with what Save gives.
std::vector<std::string> Sample(const char* name) {
    return ReadTextLines(std::string(LABPLAYER_SAMPLES_DIR) + "/" + name);
}

// Sizes stay text here, so fractions such as "1/4" and decimal commas such as "59,995" reach
// ApplySectors unread and its own parsing is what gets tested.
std::vector<TSectorRow> Rows(std::initializer_list<std::pair<const char*, const char*>> rows) {
    std::vector<TSectorRow> v;
    for (const auto& [color, size] : rows)
        v.push_back({color, size});
    return v;
}

// Turns a refusal into a string the tests can search. An empty result means that nothing was
// thrown; an exception of another type is not caught here and fails the calling test.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const ELabError& e) {
        return e.what();
    }
    return {};
}

TEST(Lab11Colors, NamesHexAndDecimal) {
    EXPECT_EQ(ColorText(255), "clRed");
    EXPECT_EQ(ColorText(32768), "clGreen");
    // The low byte is red, as 255 being clRed shows: $000080FF has red FF, green 80 and blue 00. A
    // colour without a name is written as eight hex digits padded with zeros.
    EXPECT_EQ(ColorText(0x0080FF), "$000080FF"); // the palette's orange
    struct Case {
        const char* Text;
        bool Reads;
        TColor Value;
    };
    // Names read in any letter case, as CLMEDGRAY shows, and a number may be hex after "$" or
    // plain decimal. A lone "$", an unknown name and a negative number are refused.
    for (const Case& c : std::vector<Case>{{"clRed", true, 255},
                                           {"CLMEDGRAY", true, 10789024},
                                           {"$000080FF", true, 0x0080FF},
                                           {"32768", true, 32768},
                                           {"clBtnFace", true, 15790320},
                                           {"$", false, 0},
                                           {"clPink", false, 0},
                                           {"-5", false, 0}}) {
        SCOPED_TRACE(c.Text);
        // The start value differs from every expected colour, so a call that returned true without
        // storing a result would fail the comparison below. After a refusal the value is not
        // examined.
        TColor v = 12345;
        EXPECT_EQ(ReadColorText(c.Text, v), c.Reads);
        if (c.Reads) {
            EXPECT_EQ(v, c.Value);
        }
    }
}

TEST(Lab11Sectors, SizesMustAddUpTo360) {
    TLab11Model m;
    // A quarter of 360 is 90 degrees, so the bounds run 0, 90, 180, 270, 360. With the flag false,
    // sectors of one colour share an outcome.
    m.ApplySectors(Rows({{"clRed", "1/4"}, {"clGreen", "1/4"}, {"clRed", "1/4"}, {"clGreen", "1/4"}}), false,
                   rtDrum);
    ASSERT_EQ(m.Sectors().size(), 4u);
    EXPECT_EQ(m.Sectors()[1].Start, 90);
    EXPECT_EQ(m.Sectors()[3].End, 360);
    // Two colours, in the order of their first sector.
    ASSERT_EQ(m.OutcomeCount(), 2);
    EXPECT_EQ(m.Outcomes()[0].Text, "clRed");
    EXPECT_EQ(m.Outcomes()[1].Text, "clGreen");

    // With the flag true each sector is an outcome of its own, even where colours repeat. The
    // sizes add up to 359,995, and this small shortfall is accepted, while the 359 tried further
    // down is refused.
    m.ApplySectors(Rows({{"clRed", "100"}, {"clRed", "100"}, {"clRed", "100"}, {"clBlue", "59,995"}}), true,
                   rtBall);
    EXPECT_EQ(m.OutcomeCount(), 4);
    EXPECT_EQ(m.Outcomes()[3].Text, "4");
    EXPECT_EQ(m.Sectors()[3].Start, 300);

    // A copy taken before two refused calls, one with a bad sum and one with an unreadable size.
    // Both must leave the model's sectors equal to it, so the checks have to come before the
    // change.
    const auto before = m.Sectors();
    EXPECT_EQ(Message([&] {
                  m.ApplySectors(
                      Rows({{"clRed", "100"}, {"clRed", "100"}, {"clRed", "100"}, {"clRed", "59"}}), false,
                      rtDrum);
              }),
              "Сумма секторов должна быть равна 360 градусов");
    EXPECT_NE(Message([&] {
                  // The rows are written out directly because Win1251 gives a string, not the
                  // literal that Rows takes. The size goes in as the lab file's encoding and the
                  // message quotes it back in the encoding of this source.
                  m.ApplySectors({{"clRed", Win1251("три")}, {"clRed", "1/2"}}, false, rtDrum);
              }).find("«три»"),
              std::string::npos);
    EXPECT_EQ(m.Sectors(), before);
    // An unreadable colour becomes red.
    m.ApplySectors(Rows({{"синий", "360"}}), false, rtDrum);
    // A colour that does not read is replaced, unlike a size that does not read, which makes the
    // whole call throw.
    EXPECT_EQ(m.Sectors()[0].Color, clr::Red);
}

TEST(Lab11Spin, BallStopsOnTheMiddleLineAndTheDrumUnderThePointer) {
    TLab11Model m;
    m.ApplySectors(Rows({{"clRed", "90"}, {"clGreen", "60"}, {"clBlue", "210"}}), false, rtBall);
    EXPECT_EQ(m.TargetAngle(100), 121); // sector 90 .. 150: middle 120, plus one
    TSpin s{350, 121, 0, 0};
    // The way from 350 to 121 plus the full turns. With D set to minus half of E, the sum E + 2D
    // is zero, the same relation the loop below demands of the spins that StartSpin makes.
    s.E = 121 + kSpinTurns - 350;
    s.D = -s.E / 2;
    EXPECT_EQ(s.AngleAt(0), 350);
    EXPECT_EQ(s.AngleAt(2), 121 + kSpinTurns);
    EXPECT_FALSE(s.Stopped(1.99));
    EXPECT_TRUE(s.Stopped(2));
    // The spin ends at 121 plus the turns, yet the rest angle is 120: the turns are dropped and
    // the extra degree from TargetAngle is taken off again.
    EXPECT_EQ(s.RestAngle(), 120); // the middle line

    // A fixed seed makes the sixty spins below the same on each run, so a failure can be repeated.
    RandSeed(4);
    for (int type : {rtBall, rtArrow, rtDrum}) {
        m.ApplySectors(Rows({{"clRed", "90"}, {"clGreen", "60"}, {"clBlue", "210"}}), true, type);
        for (int i = 0; i < 20; ++i) {
            const TSpin spin = m.StartSpin();
            // Starting a spin leaves the model's angle where it was; the wheel moves on only in
            // FinishSpin. Each spin therefore begins where the one before it came to rest.
            EXPECT_EQ(spin.A, m.Angle());
            EXPECT_NEAR(spin.E + 2 * spin.D, 0, 1e-9);
            m.FinishSpin(spin);
            const int sector = m.SectorAt(m.Angle());
            // A fatal check, because the sector is used as an index a few lines down and a
            // negative one would read outside the vector.
            ASSERT_GE(sector, 0);
            EXPECT_EQ(m.LastOutcome(), std::to_string(sector + 1));
            // The ball has to rest exactly on the middle of its sector, at 45, 120 or 255 degrees
            // here. The arrow and the drum are checked just for lying in a sector that matches the
            // recorded outcome.
            if (type == rtBall) {
                const auto& sec = m.Sectors()[std::size_t(sector)];
                EXPECT_EQ(m.Angle(), (sec.Start + sec.End) / 2);
            }
        }
    }
}

TEST(Lab11Trials, SeededSeriesGivesFixedSectorsAndListsOnlyTheFirstThousand) {
    TLab11Model m;
    m.Load(Sample("lab11-drum.lab"), "lab11-drum.lab");
    // Seeded after the load and right before the first trial, so the ten sectors below depend on
    // the trials' draws alone. One more draw per trial, or a different order, would change the
    // string.
    RandSeed(7);
    for (int i = 0; i < 10; ++i)
        m.SeriesTrial();
    std::string sectors;
    for (int i = 0; i < m.ListedTrials(); ++i)
        sectors += std::to_string(m.ListedSector(i) + 1);
    EXPECT_EQ(sectors, "2133331111");
    // A trial adds to exactly one outcome, so the absolute counts sum to the number of trials: 5
    // for sector 1, 1 for sector 2 and 4 for sector 3.
    EXPECT_EQ(m.Outcomes()[0].Abs + m.Outcomes()[1].Abs + m.Outcomes()[2].Abs, 10);

    // Starts at 10 because ten trials have been run above, which brings the total to 1200, past
    // the limit of the list.
    for (int i = 10; i < 1200; ++i)
        m.SeriesTrial();
    EXPECT_EQ(m.TrialCount(), 1200);
    EXPECT_EQ(m.ListedTrials(), kListedTrials);
    // Half of the wheel is red; the event "Красный" follows it.
    EXPECT_NEAR(m.Event(0).Line.back(), 0.5, 0.05);
    // The cap holds for the listed trials alone: the event's line keeps a point for each of the
    // 1200.
    EXPECT_EQ(m.Event(0).Line.size(), 1200u);
    // 583 red trials of 1200 give 0.485833, shown with five decimals and a comma.
    EXPECT_EQ(m.RelativeText(0), "0,48583");

    // Resetting drops the trials and empties the event lines but keeps the events themselves. With
    // no trials the relative frequency reads a plain "0", not "0,00000", and nothing is divided by
    // zero.
    m.ResetRun();
    EXPECT_EQ(m.TrialCount(), 0);
    EXPECT_EQ(m.RelativeText(0), "0");
    EXPECT_EQ(m.EventCount(), 2);
    EXPECT_TRUE(m.Event(0).Line.empty());
}

TEST(Lab11Events, StripNamesTheEventsOfTheLastTrial) {
    TLab11Model m;
    m.Load(Sample("lab11-arrow.lab"), "lab11-arrow.lab");
    m.SetAngle(250); // sector 5
    // SetAngle followed by RecordSpin records a trial at a chosen place with no random draw. The
    // six sectors are 60 degrees wide, so 250 falls into 240 to 300.
    m.RecordSpin();
    EXPECT_EQ(m.LastOutcome(), "5");
    EXPECT_EQ(m.LastEvents(), Win1251("Больше четырёх"));
    m.SetAngle(359); // sector 6
    m.RecordSpin();
    EXPECT_EQ(m.LastEvents(), Win1251("Чётное число; Больше четырёх"));
    EXPECT_EQ(m.FavourableText(0), "= {2; 4; 6}");
    // Both trials, 5 and 6, are above four, hence 1,000 with three decimals. Outcome 6 came up
    // once in two trials, hence 0,50000 in the next check.
    EXPECT_EQ(m.EventFrequencyText(1), "1,000");
    EXPECT_EQ(m.RelativeText(5), "0,50000");
    // The rows are the model's own and nothing about the wheel changes, yet the events go: their
    // favourable outcomes are tied to the options they were made under.
    m.ApplySectors(m.SectorRows(), true, rtArrow);
    EXPECT_EQ(m.EventCount(), 0); // new options delete the events
}

TEST(Lab11File, SamplesRoundTripByteForByte) {
    for (const char* name : {"lab11-ball.lab", "lab11-arrow.lab", "lab11-drum.lab"}) {
        SCOPED_TRACE(name);
        const auto lines = Sample(name);
        TLab11Model m;
        m.Load(lines, name);
        // Save is given the first line, so the comparison covers the file from its heading to its
        // last line and catches a changed number format, encoding or line count.
        EXPECT_EQ(m.Save(lines.front()), lines);
    }
    // A new model can be saved without a load. Its eight default sectors must read back and be
    // written the same way again.
    TLab11Model m;
    const auto saved = m.Save("11 x");
    TLab11Model again;
    again.Load(saved);
    EXPECT_EQ(again.Save("11 x"), saved);
    EXPECT_EQ(again.Sectors().size(), 8u);
}

TEST(Lab11File, BadFilesNameTheLineAndChangeNothing) {
    const auto good = Sample("lab11-drum.lab");
    struct Case {
        const char* Name;
        std::size_t Line; // 0-based line to replace
        const char* Text; // new text (UTF-8); nullptr cuts the file there
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {"cut short in the sectors", 5, nullptr, "строка 6"},
        {"size does not read", 5, "2 180 300 16711680 треть", "«треть»"},
        {"sizes do not add up", 6, "3 300 360 65535 1/7", "Сумма секторов должна быть равна 360 градусов"},
        {"bounds disagree", 5, "2 180 290 16711680 1/3", "строка 6: границы сектора 180 и 290"},
        {"type out of range", 8, "3", "строка 9"},
        {"outcome is not the sector's", 14, "clLime", "«clLime»"},
        {"event names an unknown outcome", 21, " clRed clPink", "строка 22: «clPink»"},
        {"sector count not a number", 3, "три", "строка 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh copy for each case, so that one defect is tested at a time.
        auto lines = good;
        if (c.Text)
            lines.at(c.Line) = Win1251(c.Text);
        else
            lines.resize(c.Line);
        TLab11Model m;
        // The saved text stands for the model's state. Equal text before and after the failed load
        // shows that reading part of a bad file has left no trace.
        const auto before = m.Save("11 x");
        const std::string msg = Message([&] { m.Load(lines, "bad.lab"); });
        EXPECT_NE(msg.find(c.Expected), std::string::npos) << msg;
        EXPECT_NE(msg.find("bad.lab"), std::string::npos) << msg;
        EXPECT_EQ(m.Save("11 x"), before);
    }
}

TEST(Lab11File, ExportWritesTheTrialColumnWithItsHeader) {
    TLab11Model m;
    m.Load(Sample("lab11-drum.lab"));
    m.SetAngle(10);
    m.RecordSpin();
    m.SetAngle(200);
    m.RecordSpin();
    TWorkbook book;
    m.ExportTrials(book);
    // Cells count from 1 and row 1 is the header, so trial n is in row n + 1. This wheel is not
    // numbered, so the column is headed by colour; angles 10 and 200 fall into the red and the
    // blue sector.
    EXPECT_EQ(book.CellText(1, 1), Win1251("Цвет"));
    EXPECT_EQ(book.CellText(2, 1), "clRed");
    EXPECT_EQ(book.CellText(3, 1), "clBlue");
    EXPECT_EQ(book.RowCount(), 3);
}

// A 300 x 210 view: the wheel is the 200-pixel square from (50, 5), R = 100,
// inner circle 50, track 75, ball 8, numbers 16 pixels high (12 points).
TEST(Lab11Wheel, SectorsNumbersArrowBallAndPointerInPixels) {
    TLab11Model m;
    m.Load(Sample("lab11-arrow.lab"));
    // The height of 210 leaves a 200-pixel square with 5 pixels above and below; across, (300 -
    // 200) / 2 gives the left edge at 50.
    const TWheelGeometry g = WheelGeometry(300, 210);
    EXPECT_EQ(g.R, 100);
    EXPECT_EQ(g.Left, 50);
    EXPECT_EQ(g.Top, 5);
    EXPECT_EQ(g.FontHeight, 16);

    TFixedCanvas c;
    DrawRoulette(c, m, 300, 210, 90);
    const auto pies = c.CallsOf("Pie");
    ASSERT_EQ(pies.size(), 6u);
    // The two rays are aimed at points 200 pixels from the centre (150, 105). At 0 degrees that is
    // (350, 105); at 60 degrees it is 150 + 100 and 105 - 173.2, rounded to (250, -68), as y grows
    // downwards.
    EXPECT_EQ(pies[0], "Pie 50,5,250,205 350,105 250,-68"); // 0 to 60 degrees, counter-clockwise
    const auto texts = c.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 6u);
    // "1" centred on the track at 30 degrees: (215, 68), 8 x 19 pixels.
    EXPECT_EQ(texts[0], "TextOut 211,59 '1' Tahoma 12 B #16777215");
    // The arrow: from the centre to the track at 90 degrees.
    const auto lines = c.CallsOf("LineTo");
    EXPECT_EQ(lines.back(), "LineTo 150,30");

    m.ApplySectors(m.SectorRows(), false, rtBall);
    TFixedCanvas ball;
    DrawRoulette(ball, m, 300, 210, 180);
    EXPECT_TRUE(ball.CallsOf("TextOut").empty()) << "no numbers on an unnumbered wheel";
    // At 180 degrees the ball's centre is 75 pixels left of the wheel's, at (75, 105), and 8
    // pixels each way give this box. It is the last ellipse, so the ball lies over the wheel.
    EXPECT_EQ(ball.CallsOf("Ellipse").back(), "Ellipse 67,97,83,113");

    m.ApplySectors(m.SectorRows(), false, rtDrum);
    // A new canvas for each picture keeps the recorded calls apart, so the first and last call
    // belong to this drawing.
    TFixedCanvas drum;
    DrawRoulette(drum, m, 300, 210, 90);
    // The wheel turned back by 90 degrees, the pointer fixed at 0.
    EXPECT_EQ(drum.CallsOf("Pie")[0], "Pie 50,5,250,205 150,305 323,205");
    // The pointer ends on the track at 150 + 75 = 225. Sector 1 was drawn from -90 to -30 degrees,
    // so for a drum the angle turns the wheel and leaves the pointer alone.
    EXPECT_EQ(drum.CallsOf("LineTo").back(), "LineTo 225,105");
}

// Every prefix of the samples, cut at a line or inside one, reads or is
// refused with a message; nothing else happens.
TEST(Lab11File, EveryPrefixReadsOrIsRefused) {
    for (const char* name : {"lab11-ball.lab", "lab11-arrow.lab", "lab11-drum.lab"}) {
        const auto lines = Sample(name);
        // The bound is inclusive, so both the empty file and the whole sample are tried. Each
        // prefix is also tried with 1 and 3 bytes taken off its last line.
        for (std::size_t n = 0; n <= lines.size(); ++n)
            for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(3)}) {
                auto part = std::vector<std::string>(lines.begin(), lines.begin() + std::ptrdiff_t(n));
                // A line no longer than the cut is left whole, which keeps the size from wrapping
                // below zero and leaves at least one byte.
                if (!part.empty() && cut > 0 && part.back().size() > cut)
                    part.back().resize(part.back().size() - cut);
                TLab11Model m;
                // Only the lab's own error is accepted as a refusal. Another exception, such as
                // one from a number conversion or a bad index, escapes and fails the test.
                try {
                    m.Load(part, name);
                } catch (const ELabError&) {
                }
            }
    }
}

} // namespace
