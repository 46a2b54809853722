#pragma once
// The plot of the discrete random variables lab, layer by layer: the
// interval [a; b] as light green columns between black ends (when shown),
// the sample's frequency polygon in green (when shown), the axes, the law's
// points joined in dark red, and the interval's end markers in lime.
#include "Colors.h"

class TLab05Model;
class TSamplePlot;

namespace lab05 {
inline constexpr TColor kIntervalColor = 11461043; // light green
inline constexpr TColor kPolygonColor = 32768;     // green
inline constexpr TColor kLawColor = 189;           // dark red
inline constexpr TColor kEndColor = clr::Lime;
} // namespace lab05

void DrawLab05Picture(TSamplePlot& plot, const TLab05Model& model);
