#pragma once
// Where the cells of an element strip of the combinatorics lab lie, and its
// background shading. Plain arithmetic, shared by the strip widget, the
// lab's pictures and their tests.
#include "Colors.h"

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
