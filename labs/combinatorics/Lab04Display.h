#pragma once
// How an element of the combinatorics lab is shown, and where the cells of
// an element strip lie. Plain arithmetic, shared by the lab, its dialogs and
// their tests.
#include "Colors.h"

#include <string>

// Element views: 0 pictures, 1 their letter codes, 2 numbers, 3 symbols.
constexpr int kViewPictures = 0;
constexpr int kViewCodes = 1;
constexpr int kViewNumbers = 2;
constexpr int kViewSymbols = 3;

// Number of object pictures (and of code letters).
constexpr int kPictureCount = 40;

// The letter code of picture `value` as one cp1251 byte, empty when the
// value has no letter.
std::string CodeLetter(int value);
// The text of an element value in a text view (cp1251); empty for the
// picture view and for values that have no text (a symbol beyond 255 or
// without a glyph).
std::string ElementText(int view, int value);
// Whether an element value shows anything in a view (a picture, a letter,
// a number or a symbol with a glyph).
bool ElementShown(int view, int value);
// Colour of a symbol by its class: digits maroon, Latin capitals purple,
// Latin small letters navy, 192..223 and 224..255 their own colours.
TColor SymbolColor(unsigned char ch);

// Cells of an element strip: 40 wide from a centring margin; when the
// elements do not fit they overlap with a smaller step.
struct TStripLayout {
    double Step = 40;
    int Margin = 0;
};
TStripLayout StripLayout(int width, int count);
// Left edge of element i (1-based) and the right edge of its mark.
int StripCellLeft(const TStripLayout& layout, int i);
int StripCellRight(const TStripLayout& layout, int i);
// Element under x, 1 .. count, or 0 when none.
int StripHit(const TStripLayout& layout, int x, int count);
// The background line y of a strip of `height` lines over `color`: the
// bottom line has the colour, each line above is 1 darker in every channel.
TColor StripGradientColor(TColor color, int height, int y);
