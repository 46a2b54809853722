#pragma once
// The chart of the random sample analysis lab: for the value table the
// frequency polygon (relative frequency against the value), for the
// interval table the histogram (one bar per interval between its bounds),
// in green under the chart's title, over a left axis from 0 with labelled
// ticks spaced so that their labels never overlap. An empty sample draws
// the title and the axes only (the histogram its one zero bar's bound).
#include "Canvas.h"

#include <string>

class TLab08Model;

namespace lab08 {
inline constexpr TColor kChartBack = 14735047; // pale blue-grey
inline constexpr TColor kSeriesColor = 32768;  // green
inline constexpr TColor kBarEdge = 0x003000;   // dark green
} // namespace lab08

// `minText` labels the histogram's left edge (the text of edMin).
void DrawLab08Chart(TCanvas& c, int width, int height, const TLab08Model& model, const std::string& minText);
