#pragma once
// The mouse gestures of a palette of element codes, as the element pickers
// of the experiment and combinatorics labs share them: a left press appends
// the code; with Shift or Ctrl held it appends the run from the largest
// listed code not above it; a right (or middle) press removes one
// occurrence of the code.
#include <vector>

enum class TPickButton { Left, Right, Middle };
enum class TPickAction { Append, AppendRun, Remove };

TPickAction PickActionOf(TPickButton button, bool shiftOrCtrl);

// Where the run of an AppendRun press on `code` starts: the largest listed
// code not above it (the run is start + 1 ... code), -1 when no listed code
// lies at or below it (the press does nothing).
template <class TCode> int PickRunStart(const std::vector<TCode>& listed, int code) {
    int start = -1;
    for (const TCode c : listed)
        if (int(c) <= code && int(c) > start) start = int(c);
    return start;
}
