#pragma once
// How an element of the combinatorics lab is shown. Plain arithmetic,
// shared by the lab, its dialogs and their tests; the strip's cells are
// StripLayout.h.
#include "Colors.h"
#include "ObjectCodes.h"
#include "StripLayout.h"

#include <string>

// Element views: 0 pictures, 1 their letter codes, 2 numbers, 3 symbols.
constexpr int kViewPictures = 0;
constexpr int kViewCodes = 1;
constexpr int kViewNumbers = 2;
constexpr int kViewSymbols = 3;

// Number of object pictures (and of code letters).
constexpr int kPictureCount = kObjectCodeCount;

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
