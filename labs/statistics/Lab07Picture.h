#pragma once
// The plot of the Bernoulli trials lab, layer by layer: the interval's
// pixel columns in light green between black ends (when shown), the
// sample's polygon in green, the axes, the Poisson points in orange, the
// Gauss curve in blue, the Bernoulli points in dark red (each when its check
// box is on), and the interval's end markers.
#include "Colors.h"

class TLab07Model;
class TSamplePlot;

namespace lab07 {
inline constexpr TColor kAreaColor = 11461043;  // light green
inline constexpr TColor kSampleColor = 32768;   // green
inline constexpr TColor kPoissonColor = 35788;  // orange
inline constexpr TColor kGaussColor = 16711680; // blue
inline constexpr TColor kBernoulliColor = 189;  // dark red
inline constexpr TColor kEndColor = 65280;      // lime
} // namespace lab07

void DrawLab07Picture(TSamplePlot& plot, const TLab07Model& model);
