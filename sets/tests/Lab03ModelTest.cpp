/*
 * Exercises TLab03Model without a window: lab files, diagram geometry, hatched parts, mouse
 * editing and task verdicts. Models come from TwoSets, from Load or from single AddSet and
 * AddElement calls, and many expectations rest on a 400 x 300 client area, where one unit is 150
 * pixels. Region codes hold one character per set in drawing order, "10" being inside the first
 * set only. Tables of cases name the failing row through SCOPED_TRACE.
 */
#include "Lab03Model.h"
#include "Cp1251.h"
#include "Errors.h"
#include "PrefixesAndSuffixes.h"
#include "SetFormula.h"
#include "TestFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <type_traits>

using lab03::AddFractions;
using TLines = std::vector<std::string>;

namespace {
const std::string kSamples = LABPLAYER_SAMPLES_DIR;

// Two sets side by side on a 400 x 300 diagram (scale 150, origin 200,150).
TLab03Model TwoSets(double ax, double bx, double r = 0.5) {
    TLab03Model m;
    m.SetClientSize(400, 300);
    m.AddSet("A", ax, 0, r);
    m.AddSet("B", bx, 0, r);
    // A model filled by AddSet alone has no parts, and the tests index Parts directly.
    m.Parts.resize(7);
    return m;
}

// Completes a lab file with seven empty parts, so that a test spells out only the title, sets and
// elements.
TLines WithParts(TLines lines) {
    lines.push_back("7");
    for (int i = 0; i < 7; ++i)
        lines.push_back("///0");
    return lines;
}
} // namespace

TEST(Lab03File, SamplesRoundTripByteForByte) {
    for (const char* name : {"lab03-two-sets.lab", "lab03-three-sets.lab"}) {
        SCOPED_TRACE(name);
        const std::string path = kSamples + "/" + name;
        TLab03Model m;
        m.Load(ReadTextLines(path));
        EXPECT_EQ(m.Parts.size(), 7u);
        const TTestFolder folder;
        const std::string saved = folder.File("roundtrip.lab");
        WriteTextLines(saved, m.Save(m.Title()));
        // Compares raw bytes, so column widths, line ends and encoding count as well as values.
        EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(path));
    }
}

// A set line holds name, x, y, radius, number and text. The comma in "0,25" is read as a decimal
// point, and the text runs to the end of the line with its double blank kept. A leading "_" marks
// a count box and is not part of the label.
TEST(Lab03File, ReadsFieldsAndCountBoxes) {
    TLab03Model m;
    m.Load(
        WithParts({"03 Тест", "1", "A -0.5 0,25 0.5 7 Событие  с пробелами", "2", "_1/6 0.1 0.2", "x 0 0"}));
    ASSERT_EQ(m.Sets.size(), 1u);
    EXPECT_EQ(m.Title(), "03 Тест");
    EXPECT_EQ(m.Sets[0].Name, "A");
    EXPECT_DOUBLE_EQ(m.Sets[0].X, -0.5);
    EXPECT_DOUBLE_EQ(m.Sets[0].Y, 0.25);
    EXPECT_EQ(m.Sets[0].Number, 7);
    EXPECT_EQ(m.Sets[0].Text, "Событие  с пробелами");
    ASSERT_EQ(m.Elements.size(), 2u);
    EXPECT_TRUE(m.Elements[0].IsCount);
    EXPECT_EQ(m.Elements[0].Label, "1/6");
    EXPECT_FALSE(m.Elements[1].IsCount);
    // The sum is everything after the third slash, so "1/2" keeps its own slash. Empty pieces
    // between plus signs give no code, and a blank line is a part without codes.
    m.Load({"03", "0", "0", "7", "10+11/Имя/A/1/2", "///", "+01++///", "", "", "", ""});
    ASSERT_EQ(m.Parts.size(), 7u);
    EXPECT_EQ(m.Parts[0].Codes, (TLines{"10", "11"}));
    EXPECT_EQ(m.Parts[0].Name, "Имя");
    EXPECT_EQ(m.Parts[0].Formula, "A");
    EXPECT_EQ(m.Parts[0].Sum, "1/2");
    EXPECT_TRUE(m.Parts[1].Codes.empty());
    EXPECT_EQ(m.Parts[2].Codes, (TLines{"01"}));
}

// Coordinates are written with six decimals, so 12.3456789 becomes 12.345679 and a tiny negative
// value keeps its sign as -0.000000. AddSet supplies the text itself in cp1251, hence the
// conversion in the expected line.
TEST(Lab03File, SavesFixedColumnsAndReloadsWithoutParts) {
    TLab03Model m;
    m.AddSet("A", -0.25, 1.5, 0.5);
    m.Sets[0].Number = -3;
    m.AddElement("x", 12.3456789, -0.0000001, false);
    m.AddElement("1/2", 0, 0, true);
    const TLines saved = m.Save("03");
    EXPECT_EQ(saved,
              (TLines{"03", "1", "A -0.250000  1.500000 0.500000         -3 " + Win1251("Событие fmLab03"),
                      "2", "x 12.345679 -0.000000", "_1/2  0.000000  0.000000", "0"}));
    TLab03Model back;
    back.Load(saved);
    // The saved texts are compared, not the numbers, because rounding has already changed the
    // coordinates.
    EXPECT_EQ(back.Save(back.Title()), saved);
    EXPECT_FALSE(back.HasParts());
}

// Load is all or nothing: whichever line fails, the model must still show the earlier title, sets
// and parts. The failures range from a missing count to a value like 1e999, which is beyond the
// range of a double.
TEST(Lab03File, BadFilesThrowAndKeepTheModel) {
    struct Case {
        const char* name;
        TLines lines;
    } cases[] = {
        {"empty", {}},
        {"no set count", {"03"}},
        {"set count not a number", {"03", "два"}},
        {"negative count", {"03", "-1"}},
        {"missing set line", {"03", "2", "A 0 0 0.5 0 t"}},
        {"bad coordinate", {"03", "1", "A 0 x 0.5 0 t"}},
        {"infinite radius", {"03", "1", "A 0 0 1e999 0 t"}},
        {"bad integer", {"03", "1", "A 0 0 0.5 0.5 t"}},
        {"no element count", {"03", "0"}},
        {"bad element", {"03", "0", "1", "x 0"}},
        {"no part count", {"03", "0", "0"}},
        {"too few parts", {"03", "0", "0", "7", "///", "///"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLab03Model m = TwoSets(-0.3, 0.3);
        // Gives the model a title and parts of its own first, so a half-done load would be
        // noticed.
        m.Load(
            {"03 before", "2", "A -0.3 0 0.5 0 t", "B 0.3 0 0.5 0 t", "0", "7", "", "", "", "", "", "", ""});
        EXPECT_THROW(m.Load(c.lines), ELabError);
        EXPECT_EQ(m.Sets.size(), 2u);
        EXPECT_EQ(m.Parts.size(), 7u);
        EXPECT_EQ(m.Title(), "03 before");
    }
}

// World y points up and screen y down: with the origin at 200,150 the world height 1 is at 150 -
// 150 = 0, and the screen row 300 is at (150 - 300) / 150 = -1. Where circles overlap, SetAt gives
// the last one drawn. The rim counts as outside: -0.75 is exactly 0.5 from A's centre.
TEST(Lab03Geometry, CoordinatesAndHits) {
    TLab03Model m = TwoSets(-0.25, 0.25);
    EXPECT_DOUBLE_EQ(m.View().ScaleX(), 150);
    EXPECT_DOUBLE_EQ(m.View().ScreenX(1), 350);
    EXPECT_DOUBLE_EQ(m.View().ScreenY(1), 0);
    EXPECT_DOUBLE_EQ(m.View().ToWorldY(300), -1);
    EXPECT_EQ(m.CircleRadius(m.Sets[0]), 75);
    struct Case {
        const char* name;
        double x, y;
        std::string code;
        int set;
    } cases[] = {
        {"both", 0, 0, "11", 1},
        {"A only", -0.6, 0, "10", 0},
        {"B only", 0.6, 0, "01", 1},
        {"neither", 0, 0.6, "00", -1},
        {"on A's rim is outside", -0.75, 0, "00", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.RegionCodeAt(c.x, c.y), c.code);
        EXPECT_EQ(m.SetAt(c.x, c.y), c.set);
    }
    m.AddElement("p", 0, 0, false);       // screen 200,150
    m.AddElement("q", 0.02, 0, false);    // screen 203,150
    // The reach of a click lies between 5 and 6 pixels, as the next two checks show.
    EXPECT_EQ(m.ElementAt(204, 150), 1);  // nearest wins
    EXPECT_EQ(m.ElementAt(197, 154), 0);  // 3-4-5: squared distance 25
    EXPECT_EQ(m.ElementAt(194, 150), -1); // 6 pixels away
}

TEST(Lab03Parts, FormulaFillAndShortCodes) {
    TLab03Model m = TwoSets(-0.3, 0.3);
    // Only the region outside A and inside B satisfies the formula. CurrentPart has not been set
    // yet, and the result lands in part 0.
    m.ApplyFormula("(-A)*B");
    EXPECT_EQ(m.Parts[0].Codes, (TLines{"01"}));
    EXPECT_EQ(m.Parts[0].Formula, "(-A)*B");
    m.ApplyFormula("A*C+B"); // C is not drawn: codes over two sets
    // An undrawn C is empty, so A*C drops out and the codes are those of B.
    EXPECT_EQ(m.Parts[0].Codes, (TLines{"01", "11"}));
    m.CurrentPart = 3;
    // Toggling "10" twice cancels out and leaves only "11".
    m.ToggleRegion("10");
    m.ToggleRegion("11");
    m.ToggleRegion("10");
    EXPECT_EQ(m.Parts[3].Codes, (TLines{"11"}));
    // A code shorter than the sets leaves the later ones free; a longer one
    // is read up to the number of sets.
    EXPECT_TRUE(m.CodesCover({"1"}, "10"));
    EXPECT_TRUE(m.CodesCover({"1"}, "11"));
    EXPECT_FALSE(m.CodesCover({"1"}, "01"));
    EXPECT_TRUE(m.CodesCover({"011"}, "01"));
    EXPECT_FALSE(m.CodesCover({}, "01"));
    // Without parts there is nothing to change: both calls must pass quietly, and the sum is empty
    // text rather than "0".
    TLab03Model none;
    none.ToggleRegion("1");
    none.ApplyFormula("A");
    EXPECT_EQ(none.PartSum(0), "");
}

// A short code stands for several regions, so taking one out must split the code. With three sets
// "1" covers 100, 101, 110 and 111; without 101 what remains is "11" for the last two and "100". A
// code longer than the sets counts by its beginning, so "101" over two sets is removed as "10".
// Duplicates of a covering code all go.
TEST(Lab03Parts, FillTakesAHatchedRegionOutWhateverCodesCoverIt) {
    struct Case {
        const char* name;
        int sets;
        TLines codes;
        std::string region;
        TLines after;
    } cases[] = {
        {"an empty region is added", 2, {"10"}, "01", {"10", "01"}},
        {"its own code is removed", 2, {"10", "01"}, "10", {"01"}},
        {"twice listed", 2, {"10", "10", "11"}, "10", {"11"}},
        {"a circle drawn after the formula", 3, {"00", "11"}, "001", {"000", "11"}},
        {"two circles free", 3, {"1"}, "101", {"11", "100"}},
        {"a code left by an erased circle", 2, {"101", "01"}, "10", {"01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLab03Model m;
        m.SetClientSize(400, 300);
        for (int i = 0; i < c.sets; ++i)
            m.AddSet(std::string(1, char('A' + i)), 0.2 * i, 0);
        m.Parts.resize(7);
        m.Parts[0].Codes = c.codes;
        // Taken before the toggle, since the check below is that the state of the region flips.
        const bool wasCovered = m.CodesCover(c.codes, c.region);
        m.ToggleRegion(c.region);
        EXPECT_EQ(m.Parts[0].Codes, c.after);
        EXPECT_NE(m.CodesCover(m.Parts[0].Codes, c.region), wasCovered);
        // Every other region keeps its state.
        std::string other(std::size_t(c.sets), '0');
        // Walks through all 2 to the power of n regions; NextMembership returns false after the
        // one of all ones.
        do {
            if (other != c.region) {
                EXPECT_EQ(m.CodesCover(m.Parts[0].Codes, other), m.CodesCover(c.codes, other)) << other;
            }
        } while (NextMembership(other));
    }
}

// Formulas know seven sets, so codes are seven characters long however many circles are drawn.
// A*(-B) fixes two of them and leaves five free, giving 2^5 = 32 codes. Spelling out all 24
// circles would take 2^22 = 4194304 codes.
TEST(Lab03Parts, FormulaOverManyCirclesUsesTheNamedSets) {
    TLab03Model m;
    m.SetClientSize(80, 60);
    for (int i = 0; i < 24; ++i)
        m.AddSet("S" + std::to_string(i), 0.01 * i, 0, 0.5);
    m.Parts.resize(7);
    m.ApplyFormula("A*(-B)");
    ASSERT_EQ(m.Parts[0].Codes.size(), 32u);
    EXPECT_EQ(m.Parts[0].Codes.front(), "1000000");
    // The code covers the region by its first seven characters; the other 17 circles are free.
    EXPECT_TRUE(m.CodesCover(m.Parts[0].Codes, "10" + std::string(22, '1')));
    EXPECT_FALSE(m.CodesCover(m.Parts[0].Codes, "11" + std::string(22, '0')));
    // The circles nearly coincide: A without B is a thin crescent.
    EXPECT_EQ(m.CheckTask(TLabTask{{"3", "2", "A*B#", "G*(-G)="}}), "1");
}

// The file colour holds blue in its high byte and red in its low one: orange, 0xFF8000 as RGB, is
// 0x0080FF there. The rows must stand in the order of kPartColors, since they are matched by
// index.
TEST(Lab03Parts, FillColoursCrossToFileColoursExplicitly) {
    static_assert(!std::is_convertible_v<TRgb, TColor>, "a 0xRRGGBB colour never passes for a TColor");
    const struct {
        const char* name;
        TColor file;
    } cases[] = {{"red", clr::Red},       {"blue", clr::Blue},  {"green", clr::Green},
                 {"yellow", clr::Yellow}, {"orange", 0x0080FF}, {"light blue", 0xF4D000},
                 {"violet", 0xFF00AC}};
    ASSERT_EQ(std::size(cases), std::size(lab03::kPartColors));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(ColorOfRgb(lab03::kPartColors[i].Rgb), cases[i].file);
    }
}

// Results are reduced, the sign moves to the numerator and a whole result loses its denominator:
// 3/-6 gives -1/2. Empty text stands for a failure, be it a malformed label, a zero denominator or
// a sum beyond 64 bits. An empty first operand stays empty, so a failed sum cannot recover.
TEST(Lab03Parts, FractionArithmetic) {
    struct Case {
        const char* sum;
        const char* label;
        const char* result;
    } cases[] = {
        {"0", "1/6", "1/6"}, {"1/6", "1/3", "1/2"}, {"2", "2", "4"},       {"0", "0", "0"},
        {"1", "-1", "0"},    {"0", "2/4", "1/2"},   {"0", "3/-6", "-1/2"}, {"1/2", "1/2", "1"},
        {"0", " 7 ", "7"},   {"0", "x", ""},        {"0", "1/0", ""},      {"0", "1.5", ""},
        {"0", "", ""},       {"", "1", ""},         {"0", "1/2/3", ""},    {"9223372036854775807", "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sum) + " + " + c.label);
        EXPECT_EQ(AddFractions(c.sum, c.label), c.result);
    }
}

// A holds 1/6 and 1/3 alone and shares a 2 with B, so "10" gives 1/2 and both codes together 5/2.
// The two boxes outside add up to 4. One unreadable label in B spoils the whole sum although a
// valid 1 lies beside it, while a part without codes gives "0".
TEST(Lab03Parts, SumOfCountBoxesInThePart) {
    struct Case {
        const char* name;
        TLines codes;
        std::string sum;
    } cases[] = {
        {"A only", {"10"}, "1/2"}, {"all of A", {"10", "11"}, "5/2"}, {"outside every set", {"00"}, "4"},
        {"nothing", {}, "0"},      {"with a bad label", {"01"}, ""},
    };
    TLab03Model m = TwoSets(-0.3, 0.3);
    m.AddElement("1/6", -0.6, 0, true);
    m.AddElement("1/3", -0.65, 0.1, true);
    m.AddElement("2", 0, 0, true);
    m.AddElement("2", 0, 0.9, true);
    m.AddElement("2", 0.1, -0.9, true);
    m.AddElement("99", -0.6, 0.05, false); // an element, not a count
    m.AddElement("много", 0.6, 0, true);
    m.AddElement("1", 0.65, 0, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.Parts[2].Codes = c.codes;
        EXPECT_EQ(m.PartSum(2), c.sum);
    }
}

// 15 pixels are 0.1 units, and moving up the screen raises y. Later steps work on the model the
// earlier ones left, so their order matters.
TEST(Lab03Editing, DragResizeErase) {
    TLab03Model m = TwoSets(-0.3, 0.3);
    m.AddElement("p", 0.6, 0, false); // screen 290,150
    // An element under the press moves alone.
    m.BeginDrag(290, 150, false);
    // The press also lies inside B, but the element has precedence and B stays.
    m.DragTo(305, 135);
    m.EndDrag();
    EXPECT_DOUBLE_EQ(m.Elements[0].X, 0.7);
    EXPECT_DOUBLE_EQ(m.Elements[0].Y, 0.1);
    EXPECT_DOUBLE_EQ(m.Sets[1].X, 0.3);
    // A press in A only (and not on an element) moves A.
    m.BeginDrag(125, 150, false);
    // The two moves add up to 30 pixels left and 15 down, that is -0.2 and -0.1 from where A
    // began.
    m.DragTo(110, 150);
    m.DragTo(95, 165);
    EXPECT_DOUBLE_EQ(m.Sets[0].X, -0.5);
    EXPECT_DOUBLE_EQ(m.Sets[0].Y, -0.1);
    EXPECT_DOUBLE_EQ(m.Sets[1].X, 0.3);
    // Outside everything: all sets and elements move together.
    m.BeginDrag(200, 10, false);
    m.DragTo(230, 10);
    EXPECT_DOUBLE_EQ(m.Sets[0].X, -0.3);
    EXPECT_DOUBLE_EQ(m.Sets[1].X, 0.5);
    EXPECT_DOUBLE_EQ(m.Elements[0].X, 0.9);
    // Right button: the set under the press grows by the change of distance
    // from its centre; a circle never shrinks to nothing.
    m.BeginDrag(275, 150, true); // B's centre after the move
    m.DragTo(275 + 30, 150);
    // The distance from the centre grows from 0 to 30 pixels, which adds 0.2 to 0.5.
    EXPECT_DOUBLE_EQ(m.Sets[1].Radius, 0.7);
    m.BeginDrag(275 + 103, 150, true); // just inside B's rim
    m.DragTo(275, 150);
    // The press is 103 pixels from the centre, about 0.687 units; 0.7 less that would be 0.013, so
    // the lower bound 0.02 applies.
    EXPECT_DOUBLE_EQ(m.Sets[1].Radius, 0.02);
    m.EndDrag();
    m.DragTo(0, 0); // no drag after the release
    EXPECT_DOUBLE_EQ(m.Sets[1].Radius, 0.02);
    // Eraser: the element first, then the last set under the point.
    TLab03Model e = TwoSets(-0.3, 0.3);
    e.AddElement("p", 0, 0, false);
    e.EraseAt(200, 150);
    EXPECT_TRUE(e.Elements.empty());
    EXPECT_EQ(e.Sets.size(), 2u);
    // The point lies in both circles; B was added last and goes first.
    e.EraseAt(200, 150);
    ASSERT_EQ(e.Sets.size(), 1u);
    EXPECT_EQ(e.Sets[0].Name, "A");
    e.EraseAt(200, 5);
    EXPECT_EQ(e.Sets.size(), 1u);
}

// The first task line is the kind, the second the number of items. Kind 1 compares the codes of
// the parts in any order, kind 2 lists set names with the labels inside, kind 3 claims that a
// region is empty ("=") or not ("#" or "+" here), and kind 4 claims that two formulas are equal.
// "1" is right and "2" wrong; an unknown kind gives no verdict. Items beyond the parts or sets of
// the lab make the answer wrong rather than raise an error.
TEST(Lab03Check, TaskKinds) {
    struct Case {
        const char* name;
        double bx; // B's centre; A sits at -0.3
        TLines task;
        std::string verdict;
    } cases[] = {
        {"1 right", 0.3, {"1", "2", "11+10", "01"}, "1"},
        {"1 wrong codes", 0.3, {"1", "2", "11+10", "00"}, "2"},
        {"1 more parts than the lab", 0.3, {"1", "8", "11+10", "01", "", "", "", "", "", ""}, "2"},
        {"2 right", 0.3, {"2", "2", "A", "p q", "B", "q"}, "1"},
        {"2 wrong", 0.3, {"2", "2", "A", "p", "B", "q"}, "2"},
        {"2 more sets than drawn", 0.3, {"2", "3", "A", "p q", "B", "q", "C", ""}, "2"},
        {"3 overlap is not empty", 0.3, {"3", "1", "A*B="}, "2"},
        {"3 apart: no overlap", 0.9, {"3", "1", "A*B="}, "1"},
        {"3 apart, other marker", 0.9, {"3", "2", "A*B#", "A#"}, "2"},
        {"3 overlap, other marker", 0.3, {"3", "2", "A*B#", "(-(A+B))+"}, "1"},
        {"4 right", 0.3, {"4", "2", "(-(A+B))=(-A)*(-B)", "A\\B = A*(-B)"}, "1"},
        {"4 wrong", 0.3, {"4", "2", "A+B=B+A", "A\\B=B\\A"}, "2"},
        {"unknown kind", 0.3, {"7", "1", "x"}, ""},
        {"zero items", 0.3, {"4", "0"}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With B at 0.3 the centres are 0.6 apart and the circles overlap; at 0.9 they are 1.2
        // apart, more than both radii together.
        TLab03Model m = TwoSets(-0.3, c.bx);
        m.Parts[0].Codes = {"10", "11"};
        m.Parts[1].Codes = {"01"};
        m.AddElement("p", -0.6, 0, false);
        // Halfway between the centres, so q lies in both circles when they overlap.
        m.AddElement("q", (-0.3 + c.bx) / 2, 0, true);
        EXPECT_EQ(m.CheckTask(TLabTask{c.task}), c.verdict);
    }
}

// Emptiness is judged by what the diagram shows: it ends at 200 / 150 = 1.33 units, while B begins
// at 4.5. One wrong claim, here that A is empty, makes the whole task wrong.
TEST(Lab03Check, RegionOffTheDiagramIsEmpty) {
    TLab03Model m = TwoSets(-0.3, 5.0); // B lies beyond the right edge
    EXPECT_EQ(m.CheckTask(TLabTask{{"3", "2", "B=", "A="}}), "2");
    EXPECT_EQ(m.CheckTask(TLabTask{{"3", "1", "B="}}), "1");
}

// Sets placed far out put their screen centres near the integer limit: the
// squared distances must not wrap around and flip the verdict or a click.
TEST(Lab03Check, FarSetsKeepTheirVerdictAndClicks) {
    struct Case {
        const char* name;
        // 1e7 units are 1.5e9 pixels, just below the 32-bit limit of about 2.147e9, and 2e7 units
        // are 3e9, already past it.
        double ax, ay, bx, by;
        TLines task;
        std::string verdict;
    } cases[] = {
        {"far apart, empty overlap", 1e7, 1e7, -1e7, -1e7, {"3", "1", "A*B="}, "1"},
        {"far apart, overlap said not empty", 1e7, 1e7, -1e7, -1e7, {"3", "1", "A*B#"}, "2"},
        {"both far right", 1e7, 0, 2e7, 0, {"3", "1", "A+B#"}, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLab03Model m;
        m.SetClientSize(400, 300);
        m.AddSet("A", c.ax, c.ay, 0.5);
        m.AddSet("B", c.bx, c.by, 0.5);
        EXPECT_EQ(m.CheckTask(TLabTask{c.task}), c.verdict);
    }
    TLab03Model m;
    m.SetClientSize(400, 300);
    m.AddElement("far", 1e7, -1e7, false);
    m.AddElement("far too", -1e7, 1e7, false);
    // Neither element is near these corners; a wrapped distance could look small and report a hit.
    EXPECT_EQ(m.ElementAt(0, 0), -1);
    EXPECT_EQ(m.ElementAt(399, 299), -1);
}

// Lines of a megabyte read in one pass: a set's text, a part's codes and
// name, and the task lines of kinds 1 and 2.
TEST(Lab03File, MegabyteLinesRead) {
    std::string codes = "10";
    // Codes take two characters and a plus sign between them, so n codes make 3n - 1 characters,
    // which is where the expected count (size + 1) / 3 comes from.
    while (codes.size() < (1u << 20))
        codes += "+10+11";
    const std::string labels = "p" + std::string(1 << 20, ' ') + "q";
    const std::string text(1 << 20, 'x');
    TLab03Model m;
    m.Load({"03 x", "2", "A -0.3 0 0.5 0 " + text, "B 0.3 0 0.5 0 b", "2", "p -0.6 0", "q 0 0", "7",
            codes + "/" + text + "/A/1", "///0", "///0", "///0", "///0", "///0", "///0"});
    ASSERT_EQ(m.Sets.size(), 2u);
    EXPECT_EQ(m.Sets[0].Text, text);
    EXPECT_EQ(m.Parts[0].Codes.size(), (codes.size() + 1) / 3);
    EXPECT_EQ(m.Parts[0].Name, text);
    EXPECT_EQ(m.CheckTask(TLabTask{{"1", "1", codes}}), "1");
    EXPECT_EQ(m.CheckTask(TLabTask{{"2", "1", "A", labels}}), "1");
    // Formulas: a long one that reads, and ones nested or chained beyond
    // what a formula may hold, which read as the empty set.
    const std::string blanks(1 << 20, ' ');
    std::string chain = "A";
    // Each step adds one tree level, and 262144 of them go far beyond the limit of 400.
    while (chain.size() < (1u << 20))
        chain += "+B*A";
    const std::string nested = std::string(1 << 19, '(') + "A" + std::string(1 << 19, ')');
    EXPECT_EQ(m.CheckTask(TLabTask{{"3", "1", "A" + blanks + "+B#"}}), "1");
    EXPECT_EQ(m.CheckTask(TLabTask{{"4", "1", "A" + blanks + "*(B+A)=A"}}), "1");
    // A claim of emptiness is right here only because the formula does not read; the chain itself
    // would denote A.
    EXPECT_EQ(m.CheckTask(TLabTask{{"3", "1", chain + "="}}), "1");
    EXPECT_EQ(m.CheckTask(TLabTask{{"3", "1", nested + "="}}), "1");
}

// A missing or non-numeric kind or count, or fewer lines than the count calls for, is an error and
// not a wrong answer. {"1", "2", ""} has one of two code lines, and {"2", "1", "A"} names a set
// without its label line.
TEST(Lab03Check, BadTasksThrow) {
    const TLines cases[] = {{}, {"x"}, {"1"}, {"1", "n"}, {"1", "2", ""}, {"2", "1", "A"}, {"4", "1"}};
    for (const auto& task : cases) {
        TLab03Model m = TwoSets(-0.3, 0.3);
        EXPECT_THROW(m.CheckTask(TLabTask{task}), ELabError);
    }
}

// Every prefix and suffix of the sample lab files loads or fails with
// ELabError, and what loads saves into a file that reads back the same;
// every prefix and suffix of the sample task files gives a verdict or
// ELabError.
TEST(Lab03File, PrefixesAndSuffixesOfLabAndTaskFilesNeverCrash) {
    for (const char* name : {"lab03-two-sets.lab", "lab03-three-sets.lab"}) {
        SCOPED_TRACE(name);
        ForEachPrefixAndSuffix(ReadFileBytes(kSamples + "/" + name), [](const std::string& part) {
            TLab03Model m;
            m.SetClientSize(400, 300);
            try {
                m.Load(SplitLines(part));
            } catch (const ELabError&) {
                // Leaves only the lambda, so the next cut is still tried. An exception of another
                // type is not caught and fails the test.
                return;
            }
            const TLines saved = m.Save(m.Title());
            TLab03Model again;
            again.SetClientSize(400, 300);
            // Outside the try block on purpose of the check: a file the model has written itself
            // must load without an error.
            again.Load(saved);
            EXPECT_EQ(again.Save(again.Title()), saved) << part;
        });
    }
    const struct {
        const char* lab;
        const char* task;
    } tasks[] = {
        {"lab03-two-sets.lab", "lab03-two-sets-overlap.txt"},
        {"lab03-two-sets.lab", "lab03-two-sets-union.txt"},
        {"lab03-three-sets.lab", "lab03-three-sets-elements.txt"},
        {"lab03-three-sets.lab", "lab03-three-sets-formulas.txt"},
    };
    for (const auto& t : tasks) {
        SCOPED_TRACE(t.task);
        TLab03Model m;
        m.SetClientSize(400, 300);
        m.Load(ReadTextLines(kSamples + "/" + t.lab));
        // One loaded model serves all cuts of the task file. The verdict is ignored, since a cut
        // task may be right, wrong or of no known kind.
        ForEachPrefixAndSuffix(ReadFileBytes(kSamples + "/tasks/" + t.task), [&m](const std::string& part) {
            try {
                (void)m.CheckTask(TLabTask{SplitLines(part)});
            } catch (const ELabError&) {
            }
        });
    }
}
