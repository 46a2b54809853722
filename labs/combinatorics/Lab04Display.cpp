#include "Lab04Display.h"

#include "ObjectCodes.h"

#include <cmath>

namespace {
int Round(double x) {
    return int(std::nearbyint(x));
}
} // namespace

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
        return std::string(1, char(value + 33));
    default:
        return {};
    }
}

bool ElementShown(int view, int value) {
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

TStripLayout StripLayout(int width, int count) {
    TStripLayout layout;
    layout.Margin = (width - 40 * count) / 2;
    if (layout.Margin < 0) {
        layout.Margin = 0;
        layout.Step = count > 1 ? double(width - 40) / double(count - 1) : 40.0;
    }
    return layout;
}

int StripCellLeft(const TStripLayout& layout, int i) {
    return Round((i - 1) * layout.Step + layout.Margin);
}

int StripCellRight(const TStripLayout& layout, int i) {
    return Round(i * layout.Step + layout.Margin);
}

int StripHit(const TStripLayout& layout, int x, int count) {
    if (layout.Step <= 0) return 0;
    const int i = Round((x - layout.Margin - 20) / layout.Step) + 1;
    return (i >= 1 && i <= count) ? i : 0;
}

TColor StripGradientColor(TColor color, int height, int y) {
    const int darker = height - 1 - y;
    auto channel = [darker](int c) { return c - darker < 0 ? 0 : c - darker; };
    return RGBColor(channel(ColorRed(color)), channel(ColorGreen(color)), channel(ColorBlue(color)));
}
