#pragma once
// The plot of the continuous random variables lab, layer by layer: the area
// under the density over [a; b] in pale violet between black ends (when
// shown), the sample's density histogram hatched in green (when shown), the
// axes, the density curve in dark red, and the interval's end markers.
#include "Colors.h"

class TLab06Model;
class TSamplePlot;

namespace lab06 {
inline constexpr TColor kAreaColor = 16633564;   // pale violet
inline constexpr TColor kHistogramColor = 32768; // green
inline constexpr TColor kDensityColor = 189;     // dark red
inline constexpr TColor kEndColor = 16759929;    // light blue
} // namespace lab06

void DrawLab06Picture(TSamplePlot& plot, const TLab06Model& model);
