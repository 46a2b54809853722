#pragma once
// The plot of the correlation and regression lab, layer by layer: the axes
// with power-of-ten ticks, the scatter of the chosen series in dark red,
// the least-squares line in light brown and the learner's line y = a x + b
// in brown.
#include "Colors.h"

class TLab09Model;
class TSamplePlot;

namespace lab09 {
inline constexpr TColor kPointColor = 189;          // dark red
inline constexpr TColor kRegressionColor = 8627145; // light brown
inline constexpr TColor kLearnerColor = 4220307;    // brown
} // namespace lab09

void DrawLab09Picture(TSamplePlot& plot, const TLab09Model& model);
