#pragma once
// What the element-set dialog keeps: its own list of chosen element values
// and its view, with the click rules of its palette.
#include <vector>

// Palette of one view: rows x columns of cells; cell (r, c) is the value
// r * columns + c.
struct TLab04Palette {
    int Rows = 0;
    int Cols = 0;
    int Cell = 40;
};
TLab04Palette PaletteOf(int view);

class TLab04ElementChoice final {
public:
    TLab04ElementChoice(std::vector<int> values, int view) : Values(std::move(values)), View(view) {}

    // Left press: appends the value. With `range` (Shift or Ctrl held) the
    // values after the largest chosen one not above it up to the value are
    // appended instead; nothing when no chosen value lies at or below it.
    // Values that show nothing in the view are never appended.
    void Press(int value, bool range);
    // Right press: the first occurrence of the value goes.
    void Release(int value);
    void Clear() { Values.clear(); }
    // Numbers and symbols have their own values, so switching to or from
    // them empties the list; pictures and codes share theirs.
    void SetView(int view);
    bool Holds(int value) const;

    const std::vector<int>& Chosen() const { return Values; }
    int ViewOf() const { return View; }

private:
    void Append(int value);

    std::vector<int> Values;
    int View = 0;
};
