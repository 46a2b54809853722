/*
 * Evaluates the selected law's density, integrates it numerically, draws random values from it and
 * bins the sample into a density histogram. Results are cached along two paths: LawChanged
 * refreshes E, D and P, while SampleChanged rebuilds HistogramBars from the sorted sample.
 * Density, drawing and integration limits each switch on CurrentKind and read the same two
 * parameters, so their branches must agree on what those parameters mean. Load and SaveLines share
 * one line order and have to change together.
 */
#include "Lab06Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"
#include "StatFormat.h"
#include "StatLabFile.h"
#include "StatMessages.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace {
constexpr double kBig = 1e6;

// clang-format off
const std::array<TLawKind, TLab06Model::kKindCount> kKinds = {{
    {"Равномерное",
     {"a =", true,  false, "a", -kBig, kBig},
     {"b =", true,  false, "b", -kBig, kBig}, true, false, 0},
    {"Нормальное",
     {"a =", true,  false, "a", -kBig, kBig},
     {"s =", true,  true,  "σ", 0, kBig}, false, false, 0},
    {"Показательное",
     {"l =", true,  true,  "λ", 0, kBig},
     {"",    false, false, "второй", -kBig, kBig}, false, false, 0},
    {"Треугольное",
     {"a =", true,  false, "a", -kBig, kBig},
     {"b =", true,  false, "b", -kBig, kBig}, true, false, 0},
}};
// clang-format on

constexpr double kTolerance = 1e-10;
} // namespace

// E, D and P are 0 until LawChanged runs, so the constructor calls it once for the starting law.
TLab06Model::TLab06Model() : TRandomVariableModel("06", kKinds) {
    TitleText = Win1251("06 Непрерывные случайные величины");
    LawChanged();
}

double TLab06Model::DensityValue(double x) const {
    const double p1 = First(CurrentKind), p2 = Second(CurrentKind);
    double f = 0;
    switch (TContinuousKind(CurrentKind)) {
    case TContinuousKind::Uniform:
        if (p1 == p2) return 0;
        f = (p1 <= x && x <= p2) ? 1 / (p2 - p1) : 0;
        break;
    case TContinuousKind::Normal:
        if (p2 == 0) return 0;
        f = (1 / std::sqrt(2 * std::numbers::pi)) / p2 * std::exp(-(x - p1) * (x - p1) / 2 / (p2 * p2));
        break;
    case TContinuousKind::Exponential:
        f = x >= 0 ? p1 * std::exp(-p1 * x) : 0;
        break;
    // The peak is at the midpoint, and dividing by the squared width makes the area 1. For a = 0
    // and b = 2, w2 is 4 and the density at x = 1 is 4 * 1 / 4 = 1.
    case TContinuousKind::Triangular: {
        if (p1 == p2) return 0;
        const double mid = (p1 + p2) / 2, w2 = (p2 - p1) * (p2 - p1);
        if (x < p1 || x >= p2)
            f = 0;
        else if (x < mid)
            f = 4 * (x - p1) / w2;
        else
            f = 4 * (p2 - x) / w2;
        break;
    }
    }
    // A tiny σ can underflow to 0 when squared, which gives 0/0 at x = a. Such results become 0,
    // so one point cannot turn a whole integral into NaN.
    return std::isfinite(f) ? f : 0;
}

double TLab06Model::DrawRandomValue() const {
    const double p1 = First(CurrentKind), p2 = Second(CurrentKind);
    switch (TContinuousKind(CurrentKind)) {
    case TContinuousKind::Uniform:
        return p1 + (p2 - p1) * Random();
    case TContinuousKind::Normal: {
        // ln 0 is kept finite: Random() may return 0.
        const double u1 = std::max(Random(), DBL_TRUE_MIN);
        // The Box-Muller formula needs two independent draws. Separate statements fix their order,
        // which a single expression would leave open.
        const double u2 = Random();
        return p1 + p2 * std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    }
    case TContinuousKind::Exponential:
        if (p1 == 0) throw ELabError(statmsg::ZeroRate);
        // Inverts the distribution function: with λ = 2 and a draw of 0.5, ln 0.5 * (-1/2) is
        // about 0.347. A draw of 0 gives ln 1 = 0, so the result is 0.
        return std::log(1 - Random()) * (-1 / p1);
    case TContinuousKind::Triangular: {
        const double u1 = Random();
        const double u2 = Random();
        // The sum of two independent uniform values, each over half the width, has the symmetric
        // triangular law. For a = 0, b = 2 and draws 0.25 and 0.75 it gives 0.25 + 0.75 = 1.
        return p1 + (p2 - p1) * u1 / 2 + (p2 - p1) * u2 / 2;
    }
    }
    return 0;
}

double TLab06Model::TheoryIntegral(int what) const {
    double lo = what == 0 ? A() : -10, hi = what == 0 ? B() : 10;
    const double p1 = First(CurrentKind), p2 = Second(CurrentKind);
    switch (TContinuousKind(CurrentKind)) {
    case TContinuousKind::Uniform:
    case TContinuousKind::Triangular:
        // Clipping keeps the jumps of the uniform density at its ends from falling inside a
        // Simpson step, where they would spoil the accuracy.
        lo = std::max(lo, p1);
        hi = std::min(hi, p2);
        break;
    case TContinuousKind::Exponential:
        lo = std::max(lo, 0.0);
        break;
    case TContinuousKind::Normal:
        break;
    }
    // Simpson's rule needs an even number of steps, so keep this even if it changes.
    constexpr int kSteps = 1000;
    const double h = (hi - lo) / kSteps;
    double s = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const double x = lo + i * h;
        const double g = what == 0   ? DensityValue(x)
                         : what == 1 ? x * DensityValue(x)
                                     : x * x * DensityValue(x);
        // The weights run 1, 4, 2, ..., 2, 4, 1 and add up to 3000, so a constant g = 1 gives 3000
        // * h / 3 = hi - lo.
        const double w = (i == 0 || i == kSteps) ? 1 : (i % 2 == 1 ? 4 : 2);
        s += w * g;
    }
    return s * h / 3;
}

void TLab06Model::LawChanged() {
    E = TheoryIntegral(1);
    // Uses the E just computed, so the order matters. For the uniform law on [0; 2], E = 1 and D =
    // 4/3 - 1 = 1/3.
    D = TheoryIntegral(2) - E * E;
    P = TheoryIntegral(0);
}

int TLab06Model::SetHistCount(long long k) {
    Bars = int(std::clamp<long long>(k, 1, kMaxBars));
    RecomputeStatistics();
    return Bars;
}

double TLab06Model::HistogramStart() const {
    const auto& x = Sample.Statistics().SortedSample();
    return x.empty() ? 0 : x.front();
}

double TLab06Model::HistogramStep() const {
    const auto& x = Sample.Statistics().SortedSample();
    return x.empty() ? 0 : (x.back() - x.front()) / Bars;
}

void TLab06Model::SampleChanged() {
    HistogramBars.clear();
    const auto& x = Sample.Statistics().SortedSample();
    const double h = HistogramStep();
    // A sample of equal values has step 0 and would divide by zero below, so the histogram stays
    // empty.
    if (x.empty() || !(h > 0)) return;
    const double n = double(x.size());
    HistogramBars.assign(std::size_t(Bars), 0);
    // A value within the tolerance above a bound counts in the lower bar.
    // The last bar takes every value left, so a tiny range whose bounds drift
    // by rounding still gives bars whose areas add up to 1.
    double t = x.front() + h;
    std::size_t j = 0, c = 0;
    for (double v : x) {
        // One value can close several bars, and those it skips get height 0. For the sample 0, 1,
        // 2, 4 and two bars, h = 2: the value 4 closes the first bar at 3/4/2 = 0.375, and the
        // last gets 1/4/2 = 0.125.
        while (j + 1 < HistogramBars.size() && v > t + kTolerance) {
            HistogramBars[j++] = double(c) / n / h;
            t += h;
            c = 0;
        }
        ++c;
    }
    HistogramBars[j] = double(c) / n / h;
}

void TLab06Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    const TStatLabReader in(lines, fileName);
    // Everything is read into a separate model and moved over at the end, so an exception on the
    // way leaves this one as it was.
    TLab06Model m;
    m.ReadHeader(in);
    auto line4 = in.Numbers(4);
    const double a = line4.Real("a"), b = line4.Real("b");
    const long long bars = line4.Whole("число интервалов", -1'000'000'000, 1'000'000'000);
    m.Bars = int(std::clamp<long long>(bars, 1, kMaxBars));
    m.Sample.SetA(a);
    m.Sample.SetB(b);
    m.ReadParameterPairs(in, 5);
    m.SelectDistribution(int(in.Numbers(9).Whole("вид распределения", 0, kKindCount - 1)));
    m.ReadView(in, 10);
    // Runs after Bars and the sample are set, because the histogram depends on both.
    m.RecomputeStatistics();
    *this = std::move(m);
}

std::vector<std::string> TLab06Model::SaveLines() const {
    std::vector<std::string> out = HeaderLines();
    out.push_back(RealsText({A(), B()}) + " " + std::to_string(Bars));
    WriteParameterPairs(out);
    out.push_back(std::to_string(CurrentKind));
    out.push_back(ViewLine());
    return out;
}
