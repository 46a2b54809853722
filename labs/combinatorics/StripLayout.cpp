/*
 * Computes the cell edges of an element strip, finds the element under an x and shades the
 * background; edges and hits agree because both use the same Margin and Step.
 */
#include "StripLayout.h"

#include <cmath>

namespace {
int Round(double x) {
    return int(std::nearbyint(x));
}
} // namespace

TStripLayout StripLayout(int width, int count) {
    TStripLayout layout;
    layout.Margin = (width - 40 * count) / 2;
    if (layout.Margin < 0) {
        layout.Margin = 0;
        // The last cell has to end at the width: 20 elements in 700 get 660 / 19, and the
        // twentieth starts at 660. One element has no gap to divide by.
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
    // The nearest cell centre wins, which also settles overlaps.
    const int i = Round((x - layout.Margin - 20) / layout.Step) + 1;
    return (i >= 1 && i <= count) ? i : 0;
}

TColor StripGradientColor(TColor color, int height, int y) {
    const int darker = height - 1 - y;
    auto channel = [darker](int c) { return c - darker < 0 ? 0 : c - darker; };
    return RGBColor(channel(ColorRed(color)), channel(ColorGreen(color)), channel(ColorBlue(color)));
}
