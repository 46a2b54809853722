#include "StudentT.h"

#include <array>
#include <climits>
#include <iterator>

namespace {
constexpr int kLevelCount = 6;
constexpr std::array<double, kLevelCount> kLevels = {0.1, 0.05, 0.02, 0.01, 0.002, 0.001};

struct TStudentRow {
    int Df;
    std::array<double, kLevelCount> T;
};

// Two-sided critical values; the last row stands for infinitely many degrees
// of freedom.
constexpr TStudentRow kRows[] = {
    {1, {6.31, 12.7, 31.82, 63.7, 318.3, 637}},  {2, {2.92, 4.3, 6.97, 9.92, 22.33, 31.6}},
    {3, {2.35, 3.18, 4.54, 5.84, 10.22, 12.9}},  {4, {2.13, 2.78, 3.75, 4.6, 7.17, 8.61}},
    {5, {2.01, 2.57, 3.37, 4.03, 5.89, 6.86}},   {6, {1.94, 2.45, 3.14, 3.71, 5.21, 5.96}},
    {7, {1.89, 2.36, 3, 3.5, 4.79, 5.4}},        {8, {1.86, 2.31, 2.9, 3.36, 4.5, 5.04}},
    {9, {1.83, 2.26, 2.82, 3.25, 4.3, 4.78}},    {10, {1.81, 2.23, 2.76, 3.17, 4.14, 4.59}},
    {11, {1.8, 2.2, 2.72, 3.11, 4.03, 4.44}},    {12, {1.78, 2.18, 2.68, 3.05, 3.93, 4.32}},
    {13, {1.77, 2.16, 2.65, 3.01, 3.85, 4.22}},  {14, {1.76, 2.14, 2.62, 2.98, 3.79, 4.14}},
    {15, {1.75, 2.13, 2.6, 2.95, 3.73, 4.07}},   {16, {1.75, 2.12, 2.58, 2.92, 3.69, 4.01}},
    {17, {1.74, 2.11, 2.57, 2.9, 3.65, 3.96}},   {18, {1.73, 2.1, 2.55, 2.88, 3.61, 3.92}},
    {19, {1.73, 2.09, 2.54, 2.86, 3.58, 3.88}},  {20, {1.73, 2.09, 2.53, 2.85, 3.55, 3.85}},
    {21, {1.72, 2.08, 2.52, 2.83, 3.53, 3.82}},  {22, {1.72, 2.07, 2.51, 2.82, 3.51, 3.79}},
    {23, {1.71, 2.07, 2.5, 2.81, 3.49, 3.77}},   {24, {1.71, 2.06, 2.49, 2.8, 3.47, 3.74}},
    {25, {1.71, 2.06, 2.49, 2.79, 3.45, 3.72}},  {26, {1.71, 2.06, 2.48, 2.78, 3.44, 3.71}},
    {27, {1.71, 2.05, 2.47, 2.77, 3.42, 3.69}},  {28, {1.7, 2.05, 2.46, 2.76, 3.4, 3.66}},
    {29, {1.7, 2.05, 2.46, 2.76, 3.4, 3.66}},    {30, {1.7, 2.04, 2.46, 2.75, 3.39, 3.65}},
    {40, {1.68, 2.02, 2.42, 2.7, 3.31, 3.55}},   {60, {1.67, 2, 2.39, 2.66, 3.23, 3.46}},
    {120, {1.66, 1.98, 2.36, 2.62, 3.17, 3.37}}, {INT_MAX, {1.64, 1.96, 2.33, 2.58, 3.09, 3.29}},
};
constexpr int kRowCount = int(std::size(kRows));

// Value of one row at alpha, on the line through columns c and c + 1.
double RowValue(const TStudentRow& row, int c, double alpha) {
    const double hi = kLevels[c], lo = kLevels[c + 1];
    return row.T[c + 1] + (row.T[c] - row.T[c + 1]) * (alpha - lo) / (hi - lo);
}
} // namespace

double StudentCritical(int df, double alpha) {
    // The first row whose degrees of freedom reach df (the last row if none).
    int r = 0;
    while (r < kRowCount - 1 && df > kRows[r].Df)
        ++r;

    // The smallest level at or above alpha that still has a smaller level
    // beside it; above the first column the first pair extrapolates, below
    // 0.001 the last pair does.
    int c = 0;
    for (int i = kLevelCount - 2; i >= 0; --i)
        if (alpha <= kLevels[i]) {
            c = i;
            break;
        }

    const double upper = RowValue(kRows[r], c, alpha);
    if (r == 0) return upper;
    const double lower = RowValue(kRows[r - 1], c, alpha);
    const double d0 = kRows[r - 1].Df, d1 = kRows[r].Df;
    return lower + (upper - lower) * (double(df) - d0) / (d1 - d0);
}
