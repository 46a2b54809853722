#include "Lab04ElementChoice.h"

#include "Lab04Display.h"
#include "Lab04Model.h"
#include "PickRule.h"

#include <algorithm>

using namespace lab04;

TLab04Palette PaletteOf(int view) {
    switch (view) {
    case kViewNumbers:
        return {7, 16, 40};
    case kViewSymbols:
        return {12, 20, 30};
    default:
        return {4, 10, 40};
    }
}

void TLab04ElementChoice::Append(int value) {
    // A blank palette cell (a symbol beyond the code page or without a
    // glyph) would give an element that the strip and the grid cannot show.
    if (!ElementShown(View, value)) return;
    if (int(Values.size()) < kMaxElements) Values.push_back(value);
}

void TLab04ElementChoice::Press(int value, bool range) {
    if (!range) {
        Append(value);
        return;
    }
    const int below = PickRunStart(Values, value);
    if (below < 0) return;
    for (int v = below + 1; v <= value; ++v)
        Append(v);
}

void TLab04ElementChoice::Release(int value) {
    auto it = std::find(Values.begin(), Values.end(), value);
    if (it != Values.end()) Values.erase(it);
}

void TLab04ElementChoice::SetView(int view) {
    if (view == View) return;
    auto own = [](int v) { return v == kViewNumbers || v == kViewSymbols; };
    if (own(view) || own(View)) Values.clear();
    View = view;
}

bool TLab04ElementChoice::Holds(int value) const {
    return std::find(Values.begin(), Values.end(), value) != Values.end();
}
