/*
 * Turns an element value into a letter, a number or a symbol according to the view, with an empty
 * string meaning that there is nothing to show.
 */
#include "Lab04Display.h"

std::string CodeLetter(int value) {
    return ObjectCodeLetter(value);
}

std::string ElementText(int view, int value) {
    switch (view) {
    case kViewCodes:
        return CodeLetter(value);
    case kViewNumbers:
        return std::to_string(value);
    case kViewSymbols:
        // Nothing beyond a byte, and nothing for DEL and the unassigned 0x98.
        if (value < 0 || value + 33 > 255 || value + 33 == 127 || value + 33 == 152) return {};
        // Value 0 gives "!" (33) and value 222 gives byte 255, the last one.
        return std::string(1, char(value + 33));
    default:
        return {};
    }
}

bool ElementShown(int view, int value) {
    // Pictures need a range test of their own, since ElementText is empty for them.
    if (view == kViewPictures) return value >= 0 && value < kPictureCount;
    return !ElementText(view, value).empty();
}

TColor SymbolColor(unsigned char ch) {
    if (ch >= '0' && ch <= '9') return clr::Maroon;
    if (ch >= 'A' && ch <= 'Z') return clr::Purple;
    if (ch >= 'a' && ch <= 'z') return clr::Navy;
    if (ch >= 224) return 22272;
    if (ch >= 192) return 12550656;
    return clr::Black;
}
