#pragma once
// The layout figures of the classical probability lab's window, shared by
// its construction and its outcome chart.

namespace lab01 {
// The outcome chart shows at most this many rows; longer lists (box models)
// keep their rows in the table only.
inline constexpr int kChartRows = 3001;
// Outcome labels of the chart: up to this many lie flat, more stand upright,
// and beyond the second bound only every k-th shows (each bar's tool tip
// names its outcome).
inline constexpr int kFlatLabels = 16;
inline constexpr int kUprightLabels = 48;
// The "Исход" column: its width, and the most it grows to fit long outcomes.
inline constexpr int kOutcomeColumn = 79;
inline constexpr int kOutcomeColumnMax = 420;
inline constexpr int kOutcomeSide = 273; // the table's side of the splitter

// Frequency bars are 90 % of a category wide, centred on it.
inline constexpr double kFreqHalfWidth = 0.45;
} // namespace lab01
