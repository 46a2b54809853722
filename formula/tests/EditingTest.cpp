// Editing a formula as the editor's keys and buttons do, without a window.
// Cursor paths read from the root down: S = compound, T = plain text, then
// the kind's keyword; each with its cursor position.
#include "FixedCanvas.h"
#include "Formula.h"
#include "FormulaKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Keys: printable characters go through the key table; '<' '>' are the
// arrows, '#' backspace, '~' delete, '(' the parentheses button.
void Press(TFormula& f, const std::string& keys) {
    // Each character is one key, handled in order on the same formula, so a later key acts where
    // the earlier ones left the cursor. The five characters with a case of their own cannot be
    // typed as text through here.
    for (char k : keys) {
        switch (k) {
        case '<':
            f.KeyDown(vkLeft);
            break;
        case '>':
            f.KeyDown(vkRight);
            break;
        case '#':
            f.KeyDown(vkBack);
            break;
        case '~':
            f.KeyDown(vkDelete);
            break;
        case '(':
            // The button calls InsertTerm directly and so bypasses the key table.
            f.InsertTerm(ikParentheses);
            break;
        default:
            FormulaKeyPress(f, k);
            break;
        }
    }
}

// One row: Start is loaded as the code, Keys are pressed, then Code and Path must both match.
struct TKeysCase {
    const char* Name;
    std::string Start;
    std::string Keys;
    std::string Code;
    // Positions in a compound count gaps and items alternately: S1 is the gap before the first
    // item, S2 is inside it, S3 the gap after it. In plain text T1 is before the first character,
    // so the end of "ab" is T3.
    std::string Path;
};

// As an example, "x2<^" types x2 and steps back between the two characters; the power then takes x
// before the cursor as base and 2 after it as exponent, giving [[powr[x][2]]].
TEST(Editing, KeySequences) {
    const std::vector<TKeysCase> cases = {
        {"/ in an empty formula: the cursor in the numerator", "", "/", "[drob[][]]", "S2 drob1 S1"},
        {"typing in the numerator", "", "/2", "[drob[2][]]", "S2 drob1 S2 T2"},
        {"right arrow into the denominator", "", "/2>", "[drob[2][]]", "S2 drob2 S1"},
        {"2 then /: the cursor before the fraction", "", "2/", "[[drob[2][]]]", "S2 S1"},
        {"x+1 then ^: base 1, the cursor at the start of the row", "", "x+1^", "[[x+][powr[1][]]]",
         "S2 S2 T1"},
        {"an upper-case letter is no base", "", "X^", "[[X][powr[][]]]", "S2 S2 T1"},
        {"digits and small letters form the base", "", "2*ab3^", "[[2*][powr[ab3][]]]", "S2 S2 T1"},
        {"text after the cursor is the exponent", "", "x2<^", "[[powr[x][2]]]", "S2 S1"},
        {"square root takes the run before as its degree", "", "3\\", "[[sqrt[3][]]]", "S2 S1"},
        {"factorial keeps the rest in the next item", "", "n+1<<!", "[[fact[n]][+1]]", "S2 S1"},
        {"[ types {", "", "[x]", "[{x}]", "S2 T4"},
        {"backspace at the start does nothing", "", "#", "", "S1"},
        {"backspace in text", "", "ab#", "[a]", "S2 T2"},
        {"the last character deleted removes the text", "", "a#", "[]", "S1"},
        {"delete before a character", "", "ab<<~", "[b]", "S2 T1"},
        {"left out of the text at the start wraps to the end", "", "12<<<", "[12]", "S3"},
        {"right at the end wraps to the start", "", "1>", "[1]", "S1"},
        {"right through a fraction to the gap after it", "", "/>>", "[drob[][]]", "S3"},
        {"backspace at the gap after a fraction deletes it", "", "/>>#", "[]", "S1"},
        {"typing after a fraction starts a new text", "", "/>>x", "[drob[][]][x]", "S4 T2"},
        {"left from the gap after a fraction enters its denominator", "", "/>><", "[drob[][]]",
         "S2 drob2 S1"},
        {"parentheses button at a gap: before the term in its group", "", "(", "[[skob[]]]", "S2 S1"},
        {"parentheses inside text take the run before", "", "2x+1<<(", "[[skob[2x]][+1]]", "S2 S1"},
        {"a numerator of several items is written as one group", "", "//>>+", "[drob[[drob[][]][+]][]]",
         "S2 drob1 S4 T2"},
        {"editing a read code", "[drob[1][6]]", ">>7", "[drob[17][6]]", "S2 drob1 S2 T3"},
        {"into the denominator of a read code", "[drob[1][6]]", ">>>>7", "[drob[1][67]]", "S2 drob2 S2 T3"},
        {"Enter and Esc type nothing", "", "a\r\x1b", "[a]", "S2 T2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new formula for each row, so no cursor or text carries over from the row before.
        TFormula f;
        f.EditMode = true;
        // After loading [drob[1][6]], two right arrows pass the 1, so 7 makes 17; four pass the 6
        // and make 67.
        f.SetFormulaText(c.Start);
        Press(f, c.Keys);
        EXPECT_EQ(f.Code(), c.Code);
        // The code does not show the cursor, so a key that leaves it in the wrong place is caught
        // only here.
        EXPECT_EQ(f.CursorPath(), c.Path);
        // What the editor writes reads back into the same code.
        if (!f.Code().empty()) {
            // Just the backspace in an empty formula yields an empty code and is skipped; "[]" is
            // not empty and is read back too.
            TFormula g;
            g.SetFormulaText(f.Code());
            EXPECT_EQ(g.Root().GetCode(), f.Code());
        }
    }
}

TEST(Editing, KeyTableResults) {
    TFormula f;
    EXPECT_EQ(FormulaKeyPress(f, '\r'), TKeyResult::Ok);
    EXPECT_EQ(FormulaKeyPress(f, 27), TKeyResult::Cancel);
    EXPECT_EQ(FormulaKeyPress(f, '\t'), TKeyResult::None);
    // One check after all three keys: none of them may have left text behind.
    EXPECT_EQ(f.Code(), "");
}

TEST(Editing, ChangedTellsTheEditorAndCollectsParameters) {
    TFormula f;
    int changes = 0;
    f.OnChanged = [&] { ++changes; };
    Press(f, "a+b");
    // One call for each of the three keys, the operator included.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(f.ParamNames, (std::vector<std::string>{"a", "b"}));
    // Values go by position in ParamNames, so they are set once typing has collected the names: a
    // = 2 and b = 5 give 7.
    f.ParamValues = {2, 5};
    EXPECT_DOUBLE_EQ(f.Calculate(), 7);
}

TEST(Editing, ClickPlacesTheCursorAndPaintCursorDrawsIt) {
    TFormula f;
    f.EditMode = true;
    f.SetFormulaText("[x+1][drob[a][b]]");
    TFixedCanvas canvas;
    // The coordinates below belong to this layout, measured and painted at the origin; another
    // text or origin would need new numbers.
    f.Measure(canvas);
    f.Paint(canvas, 0, 0);
    struct TClick {
        const char* Name;
        int X, Y;
        std::string Path;
    };
    // The first two rows bracket the middle of b: x = 23 falls before the letter and x = 25 after
    // it.
    const std::vector<TClick> clicks = {
        {"left half of b", 23, 25, "S4 drob2 S2 T1"},
        {"right half of b", 25, 25, "S4 drob2 S2 T2"},
        {"end of x+1", 17, 16, "S2 T4"},
        {"middle of x+1", 8, 16, "S2 T2"},
        {"right of everything", 60, 16, "S5"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.Name);
        f.ClickAt(c.X, c.Y, canvas);
        EXPECT_EQ(f.CursorPath(), c.Path);
    }
    // The last row left the cursor at S5, so it is put back before b.
    f.ClickAt(23, 25, canvas);
    // Drops the calls recorded while painting the formula, leaving those of the cursor alone to
    // compare.
    canvas.Calls.clear();
    f.PaintCursor(canvas);
    // The order counts too: a vertical stroke at x = 20, then a line from its foot to x = 26.
    EXPECT_EQ(canvas.Calls,
              (std::vector<std::string>{"MoveTo 20,19", "LineTo 20,31", "MoveTo 20,31", "LineTo 26,31"}));
    EXPECT_EQ(canvas.Pen.Color, clr::Black);
    // Typing goes where the click put the cursor.
    Press(f, "c");
    EXPECT_EQ(f.Code(), "[x+1][drob[a][cb]]");
}
} // namespace

TEST(Editing, EveryInsertKindMakesItsTermWithReservedKeyword) {
    // Fraction and system stand directly in the row with the cursor in their first part; the other
    // kinds are wrapped in a group, with the cursor in the gap before the term (S2 S1).
    const struct {
        int Kind;
        const char* Code;
        const char* Path;
    } cases[] = {
        {ikFraction, "[drob[][]]", "S2 drob1 S1"},
        {ikParentheses, "[[skob[]]]", "S2 S1"},
        {ikAbs, "[[modl[]]]", "S2 S1"},
        {ikFactorial, "[[fact[]]]", "S2 S1"},
        {ikRoot, "[[sqrt[][]]]", "S2 S1"},
        {ikPower, "[[powr[][]]]", "S2 S1"},
        {ikIndex, "[[indx[][]]]", "S2 S1"},
        {ikLog, "[[loga[][]]]", "S2 S1"},
        {ikIntegral, "[[intg[][][]]]", "S2 S1"},
        {ikSystem, "[syst[[]][[]]]", "S2 syst1 S1"},
        {ikVector, "[[vect[]]]", "S2 S1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        TFormula f;
        f.InsertTerm(c.Kind, 2);
        EXPECT_EQ(f.FormulaText(), c.Code);
        EXPECT_EQ(f.CursorPath(), c.Path);
        // ASSERT rather than EXPECT, since the next line dereferences the pointer; a failure ends
        // the whole test, not just this kind.
        ASSERT_NE(InsertedKind(c.Kind), nullptr);
        EXPECT_TRUE(IsFormulaKeyword(InsertedKind(c.Kind)->Name));
    }
    // A number that is no insert kind gives null, so callers must check before using the result.
    EXPECT_EQ(InsertedKind(1), nullptr);
}
