/*
 * Exercises set formulas end to end: text is normalised and read into a tree, the tree is
 * evaluated, and the text is drawn or edited by keys. Evaluation takes membership strings, where
 * character i is '1' for a point inside set i, or whole arrays with one byte per point. Region
 * lists collect the membership strings for which a formula holds, and two formulas are compared
 * through such lists. Text that does not read leaves no tree and counts as the empty set, yet it
 * can still be drawn and measured. Most tests are tables of cases, with SCOPED_TRACE naming the
 * failing row.
 */
#include "SetFormula.h"
#include "Cp1251.h"
#include "FixedCanvas.h"
#include "PrefixesAndSuffixes.h"
#include "SetFormulaKeys.h"

#include <gtest/gtest.h>

namespace {
// Starts from a fresh list, so the result holds just the codes FormulaRegions puts there for n
// sets.
std::vector<std::string> Regions(const std::string& text, int n) {
    std::vector<std::string> list;
    FormulaRegions(text, list, n);
    return list;
}

using TList = std::vector<std::string>;
} // namespace

// At most one brace is stripped from each end, independently of the other, so "{{A}}" keeps an
// inner pair. Outer blanks go first, otherwise the braces in "   {A*B}  " would not be at the
// ends. Blanks between symbols stay in the stored text.
TEST(SetFormulaText, NormalisesBeforeReading) {
    struct Case {
        const char* name;
        std::string text, stored;
    } cases[] = {
        {"braces, lower case, blanks", "{a + b}", "A + B"},
        {"outer blanks before braces", "   {A*B}  ", "A*B"},
        {"only a leading brace", "{a", "A"},
        {"only a trailing brace", "a}", "A"},
        {"one pair only", "{{A}}", "{A}"},
        {"empty", "", ""},
        {"blanks only", "   ", ""},
        {"cyrillic upper-cased too", "фa", "ФA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSetFormula f;
        // Both the input and the expected text go through Win1251, so the Cyrillic row is compared
        // in the formula's own single-byte encoding.
        f.SetText(Win1251(c.text));
        EXPECT_EQ(f.Text(), Win1251(c.stored));
    }
}

// The initial "0" is a readable formula and not a missing one: it has a tree, but even a point
// inside all seven sets is no member.
TEST(SetFormulaText, NewFormulaHoldsZero) {
    TSetFormula f;
    EXPECT_EQ(f.Text(), "0");
    EXPECT_TRUE(f.HasTree());
    EXPECT_EQ(f.IsMember("1111111"), 0);
}

TEST(SetFormulaText, CopiesHoldTheirOwnTree) {
    TSetFormula a;
    a.SetText("(-A)*B");
    TSetFormula b = a;
    a.SetText("A");
    EXPECT_EQ(b.Text(), "(-A)*B");
    // A point in B only satisfies (-A)*B but not A, so a result of 1 shows that changing a did not
    // reach b's tree.
    EXPECT_EQ(b.IsMember("01"), 1);
    std::vector<TSetFormula> list(2);
    list[1] = b;
    // Growing the vector may relocate its elements, so list[1] is evaluated afterwards as well as
    // the moved-in list[2].
    list.push_back(std::move(b));
    EXPECT_EQ(list[2].IsMember("01"), 1);
    EXPECT_EQ(list[1].IsMember("11"), 0);
}

// A minus is accepted only as a prefix at the start of the text or right after an opening bracket,
// which is why "A+-B", "--A" and "A-B" fail while "A+(-B)" reads. Numbers need digits before and
// after the point and after the exponent mark. Brackets must pair in order, so "A)+(B" fails
// although its counts match.
TEST(SetFormulaReader, AcceptsAndRejects) {
    struct Case {
        const char* text;
        bool reads;
    } cases[] = {
        {"A", true},        {"{a + b}", true}, {"-A*B", true},    {"(-A)*B", true}, {"A+(-B)", true},
        {"(-(A+B))", true}, {"(-(-A))", true}, {"A\\B\\C", true}, {"O", true},      {"0", true},
        {"1.5E+3", true},   {"2e7", true},     {"AB", true},      {"A+H", true},    {"W*_X1", true},
        {"((A))", true},    {"", false},       {"A+-B", false},   {"A*-B", false},  {"--A", false},
        {"(A", false},      {"A)", false},     {"(A))", false},   {"A)+(B", false}, {"()", false},
        {"A+", false},      {"+A", false},     {"A B", false},    {"A(B)", false},  {"A#B", false},
        {"A,B", false},     {"1.", false},     {"2E", false},     {"3E+", false},   {".5", false},
        {"A=B", false},     {"A<B", false},    {"-", false},      {"A-B", false},   {"(-)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TSetFormula f;
        f.SetText(c.text);
        EXPECT_EQ(f.HasTree(), c.reads);
    }
}

TEST(SetFormulaReader, DeepTextsFailInsteadOfOverflowing) {
    TSetFormula f;
    f.SetText(std::string(100000, '(') + "A" + std::string(100000, ')'));
    EXPECT_FALSE(f.HasTree());
    // A flat chain has no brackets, but 50000 left-associative operators would still build a very
    // deep tree, so length has to be limited as well as nesting.
    std::string chain = "A";
    for (int i = 0; i < 50000; ++i)
        chain += "+A";
    f.SetText(chain);
    EXPECT_FALSE(f.HasTree());
    // The same object reads a modest text again, so an earlier refusal must leave nothing behind
    // that blocks later reading.
    f.SetText("((((A+B))))*C");
    EXPECT_TRUE(f.HasTree());
}

TEST(SetFormulaReader, PrecedenceAndComplementRule) {
    struct Case {
        const char* text;
        int n;
        TList regions;
    } cases[] = {
        // -A*B complements the whole term A*B; (-A)*B only A.
        {"-A*B", 2, {"00", "01", "10"}},
        {"(-A)*B", 2, {"01"}},
        {"-A+B", 2, {"00", "01", "11"}},
        {"A", 2, {"10", "11"}},
        {"(-A)", 2, {"00", "01"}},
        // A\B\C is (A\B)\C; A\B+C is (A\B)+C; A+B*C is A+(B*C).
        {"A\\B\\C", 3, {"100"}},
        {"A\\B+C", 3, {"001", "011", "100", "101", "111"}},
        {"A+B*C", 3, {"011", "100", "101", "110", "111"}},
        // AB is one name without a set; O is empty; numbers are no set.
        {"AB", 2, {}},
        {"O", 2, {}},
        {"(-O)", 1, {"0", "1"}},
        {"0", 2, {}},
        {"A+H", 1, {"1"}},
        // A formula over three sets read over two gives codes of length 2.
        {"A*C+B", 2, {"01", "11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The comparison is order-sensitive: codes must come in counting order, as in 00, 01, 10,
        // 11. In the last row C lies beyond the two sets, so A*C is empty and only B's codes 01
        // and 11 remain.
        EXPECT_EQ(Regions(c.text, c.n), c.regions);
    }
    // G is the seventh set: half of the 128 regions over seven sets.
    const TList g = Regions("G", 7);
    // ASSERT stops the test on a wrong count, since an empty list would pass the loop below
    // without checking anything.
    ASSERT_EQ(g.size(), 64u);
    for (const auto& code : g)
        EXPECT_EQ(code[6], '1');
}

// A set whose position lies past the end of the string counts as not containing the point, so "1"
// and "100" mean the same for A+C. Without a tree the answer is 0 for whatever string is given.
TEST(SetFormulaEval, IsMemberOfShortStringsAndNoTree) {
    TSetFormula f;
    f.SetText("A+C");
    EXPECT_EQ(f.IsMember("1"), 1);
    EXPECT_EQ(f.IsMember("01"), 0); // C beyond the string: not in it
    EXPECT_EQ(f.IsMember("001"), 1);
    f.SetText("A+");
    EXPECT_EQ(f.IsMember("1"), 0);
}

TEST(SetFormulaEval, ArraysElementWise) {
    std::vector<TMembershipArray> sets(2);
    sets[0].fill(0);
    sets[1].fill(0);
    // Bytes 0 to 3 cover the four cases for two sets: A only, B only, both, neither. A\B therefore
    // gives 1, 0, 0, 0.
    sets[0][0] = 1;
    sets[1][1] = 1;
    sets[0][2] = sets[1][2] = 1;
    struct Case {
        const char* text;
        std::vector<std::uint8_t> head; // bytes 0 .. 3
        std::uint8_t last;              // byte 3000
    } cases[] = {
        {"A+B", {1, 1, 1, 0}, 0},  {"A*B", {0, 0, 1, 0}, 0},  {"A\\B", {1, 0, 0, 0}, 0},
        {"(-A)", {0, 1, 0, 1}, 1}, {"-A*B", {1, 1, 0, 1}, 1}, {"C", {0, 0, 0, 0}, 0},
        {"(-C)", {1, 1, 1, 1}, 1}, {"A+O", {1, 0, 1, 0}, 0},  {"A+", {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TSetFormula f;
        f.SetText(c.text);
        // C has no array here and is taken as empty, so "(-C)" yields 1 everywhere. Byte 3000 lies
        // in neither set and shows that the work goes far past the first few bytes.
        const TMembershipArray r = f.EvaluateArrays(sets);
        EXPECT_EQ(std::vector<std::uint8_t>(r.begin(), r.begin() + 4), c.head);
        EXPECT_EQ(r[3000], c.last);
    }
}

TEST(SetFormulaRegions, NextMembershipCountsUpAndWraps) {
    std::string m = "00";
    TList seen;
    // The body must run before the step, or "00" would be skipped. NextMembership returns false on
    // the step that wraps "11" back to "00", which ends the loop with the string ready for reuse.
    do
        seen.push_back(m);
    while (NextMembership(m));
    EXPECT_EQ(seen, (TList{"00", "01", "10", "11"}));
    EXPECT_EQ(m, "00");
    std::string empty;
    EXPECT_FALSE(NextMembership(empty));
}

// Lists are compared as multisets: order is ignored, but the number of times each code occurs must
// agree.
TEST(SetFormulaRegions, SameRegionListsCountsDuplicates) {
    struct Case {
        const char* name;
        TList a, b;
        bool same;
    } cases[] = {
        {"same order", {"10", "11"}, {"10", "11"}, true},
        {"other order", {"11", "10"}, {"10", "11"}, true},
        {"both empty", {}, {}, true},
        {"one missing", {"10"}, {"10", "11"}, false},
        {"one extra", {"10", "11"}, {"10"}, false},
        {"duplicate against single", {"10", "10"}, {"10"}, false},
        {"duplicates both", {"10", "10"}, {"10", "10"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SameRegionLists(c.a, c.b), c.same);
    }
}

// Equivalence means equal regions, not equal text. A\B\C and A\(B\C) differ at 111, for example:
// the first removes the point, while in the second B\C is empty there and A keeps it.
TEST(SetFormulaRegions, Equivalences) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"A+B", "B+A", true},
        {"(-(A+B))", "(-A)*(-B)", true},
        {"(-(A*B))", "(-A)+(-B)", true},
        {"A", "A+O", true},
        {"A\\B", "A*(-B)", true},
        {"{a*b}", "B*A", true},
        {"A\\B\\C", "A\\(B+C)", true},
        {"A\\B\\C", "A\\(B\\C)", false},
        {"-A*B", "(-A)*B", false},
        {"A+B", "A*B", false},
        {"G", "O", false},
        {"A+", "O", true}, // a text that does not read denotes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(EquivalentFormulas(c.a, c.b), c.same);
    }
}

namespace {
// Fixed canvas at size 10: every glyph 6 pixels wide, lines 16 high.
TFixedCanvas Canvas10() {
    TFixedCanvas c;
    c.Font.Size = 10;
    // Drawing selects Times New Roman and Symbol, so a third font name makes it visible whether
    // the caller's font is put back.
    c.Font.Name = "Tahoma";
    return c;
}
} // namespace

// Each expected call gives position, glyph, font, size, italic mark and colour. Symbol glyphs sit
// 2 pixels above the letters' line, and only set letters are italic. Brackets that belong to a
// complement are replaced by the overline, while plain ones are drawn.
TEST(SetFormulaDraw, GlyphsFontsAndOverlines) {
    struct Case {
        const char* text;
        std::vector<std::string> calls;
    } cases[] = {
        {"A+B",
         {"TextOut 10,20 'A' Times New Roman 10 I #0", "TextOut 16,18 '\u222A' Symbol 10 - #0",
          "TextOut 22,20 'B' Times New Roman 10 I #0"}},
        // A complement of a group: no brackets, one line over the group.
        {"(-(A+B))",
         {"TextOut 10,20 'A' Times New Roman 10 I #0", "TextOut 16,18 '\u222A' Symbol 10 - #0",
          "TextOut 22,20 'B' Times New Roman 10 I #0", "MoveTo 10,20", "LineTo 28,20"}},
        // Two complements: the outer line 2 pixels above the inner one.
        {"(-(-A))",
         {"TextOut 10,20 'A' Times New Roman 10 I #0", "MoveTo 10,20", "LineTo 16,20", "MoveTo 10,18",
          "LineTo 16,18"}},
        {"(-A)+B",
         {"TextOut 10,20 'A' Times New Roman 10 I #0", "MoveTo 10,20", "LineTo 16,20",
          "TextOut 16,18 '\u222A' Symbol 10 - #0", "TextOut 22,20 'B' Times New Roman 10 I #0"}},
        {"A+(-B)",
         {"TextOut 10,20 'A' Times New Roman 10 I #0", "TextOut 16,18 '\u222A' Symbol 10 - #0",
          "TextOut 22,20 'B' Times New Roman 10 I #0", "MoveTo 22,20", "LineTo 28,20"}},
        // Inner complement under an outer one, with a Symbol glyph last.
        {"(-(A*(-O)))",
         {"TextOut 10,20 'A' Times New Roman 10 I #0", "TextOut 16,18 '\u2229' Symbol 10 - #0",
          "TextOut 22,18 '\u2205' Symbol 10 - #0", "MoveTo 22,18", "LineTo 28,18", "MoveTo 10,16",
          "LineTo 28,16"}},
        // The written form of the reader's "-": only the next character.
        {"-A*B",
         {"TextOut 10,20 'A' Times New Roman 10 I #0", "MoveTo 10,20", "LineTo 16,20",
          "TextOut 16,18 '\u2229' Symbol 10 - #0", "TextOut 22,20 'B' Times New Roman 10 I #0"}},
        {"W\\1<=H",
         {"TextOut 10,18 '\u03A9' Symbol 10 - #0", "TextOut 16,20 '\\' Times New Roman 10 - #0",
          "TextOut 22,20 '1' Times New Roman 10 - #0", "TextOut 28,18 '\u2286' Symbol 10 - #0",
          "TextOut 34,20 'H' Times New Roman 10 I #0"}},
        {"(A>B)",
         {"TextOut 10,20 '(' Times New Roman 10 - #0", "TextOut 16,20 'A' Times New Roman 10 I #0",
          "TextOut 22,18 '\u2283' Symbol 10 - #0", "TextOut 28,20 'B' Times New Roman 10 I #0",
          "TextOut 34,20 ')' Times New Roman 10 - #0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TSetFormula f;
        f.SetText(c.text);
        // The canvas records calls cumulatively, so each row needs its own.
        TFixedCanvas canvas = Canvas10();
        f.Draw(canvas, 10, 20);
        EXPECT_EQ(canvas.Calls, c.calls);
        EXPECT_EQ(canvas.Font.Name, "Tahoma");
        EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);
    }
}

// Width is 6 pixels per glyph drawn, not per character: "<=" is one glyph, so "A<=B" is 18 wide,
// and "(-(A+B))" is also 18 because its complement brackets vanish, whereas "((A))" keeps all
// five. Depth counts nested overlines and does not change the height of 16.
TEST(SetFormulaDraw, MeasureDepthAndCaret) {
    struct Case {
        const char* text;
        int width, depth;
    } cases[] = {
        {"A+B", 18, 0},  {"(-(A+B))", 18, 1}, {"(-(-A))", 6, 2}, {"(-(A+(-B)))", 18, 2}, {"-A", 6, 1},
        {"A<=B", 18, 0}, {"", 0, 0},          {"((A))", 30, 0},  {"(-(-(A+B)))", 18, 2}, {"#,", 12, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TSetFormula f;
        f.SetText(c.text);
        TFixedCanvas canvas = Canvas10();
        EXPECT_EQ(f.Measure(canvas), (TSize{c.width, 16}));
        EXPECT_EQ(f.ComplementDepth(), c.depth);
        EXPECT_TRUE(canvas.Calls.empty());
    }
    TSetFormula f;
    f.SetText("A+B");
    TFixedCanvas canvas = Canvas10();
    canvas.Pen.Color = clr::Red;
    // The text starts at 10 and is 18 wide, so the upright stroke stands at 28; the underline
    // reaches 2 pixels past both ends, from 8 to 30. The caret may use its own pen colour but has
    // to restore red.
    f.DrawCaret(canvas, 10, 20);
    EXPECT_EQ(canvas.Calls,
              (std::vector<std::string>{"MoveTo 28,22", "LineTo 28,34", "MoveTo 8,34", "LineTo 30,34"}));
    EXPECT_EQ(canvas.Pen.Color, clr::Red);
}

// The minus key wraps the last operand, a letter or a whole bracketed group, in "(-...)" and does
// nothing when there is none, when it is O, or when the brackets do not match. Backspace clears
// the entire text, not one character.
TEST(SetFormulaKeys, KeySequences) {
    struct Case {
        const char* name;
        std::string keys, text;
    } cases[] = {
        {"complement a letter", "A+B-", "A+(-B)"},
        {"complement a group", "(A+B)-", "(-(A+B))"},
        {"complement twice", "A--", "(-(-A))"},
        {"complement on empty", "-", ""},
        {"complement after an operator", "A+-", "A+"},
        {"complement of the empty set", "O-", "O"},
        {"unmatched brackets", "A+B))-", "A+B))"},
        {"backspace empties", "A+B\b", ""},
        {"backspace then more", "A*\bC", "C"},
        {"lower case ignored", "a+b", "+"},
        {"other characters ignored", "A1#I,=B", "AB"},
        {"every operator", "(A\\B)*C+O", "(A\\B)*C+O"},
        {"letter H accepted", "H", "H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSetFormula f;
        // A new formula holds "0", which has to be cleared so that the expected text comes from
        // the keys alone.
        f.SetText("");
        for (char k : c.keys)
            SetFormulaKey(f, k);
        EXPECT_EQ(f.Text(), c.text);
    }
    TSetFormula f;
    f.SetText("A");
    // Enter, Escape and an ignored key only report an action; the text is still "A" when the minus
    // arrives, hence "(-A)" below.
    EXPECT_EQ(SetFormulaKey(f, kKeyEnter), TSetKeyAction::Accept);
    EXPECT_EQ(SetFormulaKey(f, kKeyEscape), TSetKeyAction::Cancel);
    EXPECT_EQ(SetFormulaKey(f, 'x'), TSetKeyAction::None);
    EXPECT_EQ(SetFormulaKey(f, '-'), TSetKeyAction::Changed);
    EXPECT_EQ(f.Text(), "(-A)");
    EXPECT_TRUE(f.HasTree());
}

// There are no expectations here: the test passes if each call returns on the cut-off pieces, most
// of which have unbalanced brackets or dangling operators.
TEST(SetFormulaText, PrefixesAndSuffixesNeverCrash) {
    const std::vector<std::string> texts = {
        "(A+B)*(-C)\\D",
        "-(-(A*B)+(C\\(D+E)))*O",
        "(-(((A+B)*C)+(-(D\\E))))+F*G\\H",
        "A + 1.5E+3 * (B",
    };
    for (const auto& text : texts)
        ForEachPrefixAndSuffix(text, [](const std::string& part) {
            TSetFormula formula;
            formula.SetText(part);
            std::vector<std::string> regions;
            FormulaRegions(part, regions, 3);
            (void)EquivalentFormulas(part, "A+B");
            // Only A and B get arrays although the texts go up to H, so evaluation also meets sets
            // without data.
            std::vector<TMembershipArray> arrays(2);
            arrays[0].fill(1);
            arrays[1].fill(0);
            (void)formula.EvaluateArrays(arrays);
            TFixedCanvas canvas;
            formula.Draw(canvas, 5, 7);
            (void)formula.Measure(canvas);
        });
}
