/*
 * Computes the chances of k successes in N trials by three laws and sets them against frequencies
 * counted from the sample. The laws are worked out afresh from Trials and Probability on each
 * call; the frequency row is stored, resized by SetN and rebuilt by SampleChanged. The cell
 * functions turn these numbers into table text. Load fills a separate model and moves it over this
 * one as its last step, so a file that throws midway leaves the current lab as it was.
 */
#include "Lab07Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"
#include "SafeMath.h"
#include "StatFormat.h"
#include "StatLabFile.h"
#include "StatMessages.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace lab07;

namespace {
// The nearest whole number, halves to the even one.
double NearestEven(double v) {
    // std::remainder measures from the nearest whole number, ties going to the even one: 2.5
    // leaves 0.5 and gives 2, while 3.5 leaves -0.5 and gives 4.
    return v - std::remainder(v, 1.0);
}

const char* const kRowNames[kLawRows] = {"x = ", "Бернулли", "Гаусс", "Пуассон", "Выборка"};
} // namespace

TLab07Model::TLab07Model() : TSampleLabModel("07") {
    TitleText = Win1251("07 Испытания Бернулли");
}

void TLab07Model::SetNText(const std::string& text) {
    long long n = 0;
    // The range is checked while n is still a long long, so the narrowing to int below cannot
    // change the value.
    if (!TryStrToInt(text, n) || n < 0 || n > kMaxN) throw ELabError(statmsg::BadTrials);
    SetN(int(n));
}

void TLab07Model::SetN(int n) {
    Trials = std::clamp(n, 0, kMaxN);
    // The row must hold Trials + 1 entries, because Frequency checks k against Trials alone before
    // it indexes.
    Frequencies.resize(std::size_t(Trials) + 1, 0.0);
    Sample.SetPlotCentre(Trials * Probability, Sample.Cy());
}

void TLab07Model::SetPText(std::string text) {
    ProbabilityText = Trim(text);
    Probability = ParseNumber(ProbabilityText);
    // An infinite or NaN p would spread through every law and the plot's centre, so it becomes 0
    // while the typed text is kept.
    if (!std::isfinite(Probability)) Probability = 0;
}

double TLab07Model::BernoulliProbability(int k) const {
    if (k < 0 || k > Trials) return 0;
    // Long double keeps C(N, k) p^k within range for every N of the lab.
    long double v = 1;
    // Builds C(N, k) from paired factors without any factorial. For N = 5, k = 2 it is 5/2 * 4/1 =
    // 10; the cast keeps the 2.5 from being cut by integer division.
    for (int i = 1; i <= k; ++i)
        v *= (long double)(Trials - i + 1) / (k - i + 1);
    // Repeated multiplication handles p = 0 and p = 1 without special cases: with p = 0 and k = 0
    // no factor is applied here and the result stays 1.
    for (int i = 0; i < k; ++i)
        v *= Probability;
    for (int i = 0; i < Trials - k; ++i)
        v *= 1 - (long double)Probability;
    const double r = double(v);
    return std::isfinite(r) ? r : 0;
}

double TLab07Model::PoissonProbability(int k) const {
    if (k < 0) return 0;
    const long double lambda = (long double)Trials * Probability;
    long double v = 1;
    // Each power of lambda is divided by its factorial factor at once, so neither grows alone. N =
    // 4, p = 0.5, k = 3 gives 2 * 1 * 2/3 = 1.333, times exp(-2) about 0.180.
    for (int i = 1; i <= k; ++i)
        v *= lambda / i;
    v *= std::exp(-lambda);
    const double r = double(v);
    return std::isfinite(r) ? r : 0;
}

double TLab07Model::GaussDensity(double x) const {
    const double m = Trials * Probability;
    const double sigma = std::sqrt(Trials * Probability * (1 - Probability));
    // The negated comparison also catches the NaN that the square root gives when p lies outside 0
    // ... 1.
    if (!(sigma > 0) || !std::isfinite(sigma)) return 0;
    const double f =
        (1 / std::sqrt(2 * std::numbers::pi)) / sigma * std::exp(-(x - m) * (x - m) / 2 / (sigma * sigma));
    return std::isfinite(f) ? f : 0;
}

double TLab07Model::Frequency(int k) const {
    return k < 0 || k > Trials ? 0 : Frequencies[std::size_t(k)];
}

double TLab07Model::IntervalValue(int row) const {
    const double a = A(), b = B();
    if (row == RowGauss) {
        // Simpson's weights 1, 4, 2, ..., 4, 1 need an even number of steps. With a = b the step
        // is 0 and so is the integral, while the sums below still count a whole number lying
        // there.
        const double h = (b - a) / kSimpsonSteps;
        double s = 0;
        for (int i = 0; i <= kSimpsonSteps; ++i) {
            const double w = (i == 0 || i == kSimpsonSteps) ? 1 : (i % 2 == 1 ? 4 : 2);
            s += w * GaussDensity(a + i * h);
        }
        return s * h / 3;
    }
    // The other rows add up the whole numbers inside the interval: [1.2; 3.7] takes k = 2 and 3.
    const double lo = double(CeilTol(a)), hi = double(FloorTol(b));
    if (lo > hi) return 0;
    // Only k = 0 ... N can add anything to the binomial and sample sums.
    const int first = int(std::max(lo, 0.0));
    if (row == RowPoisson) {
        // The terms by their recurrence, so a long interval stays linear.
        const long double lambda = (long double)Trials * Probability;
        long double term = std::exp(-lambda), sum = 0;
        // Starts at 0 even when the interval starts later, since each term is made from the one
        // before. Unlike the binomial sum it is not cut at N.
        for (int k = 0; k <= int(hi); ++k) {
            if (k > 0) term *= lambda / k;
            if (k >= first) sum += term;
            // Past lambda the terms only shrink, so once one has underflowed to 0 the rest add
            // nothing.
            if (k > lambda && term == 0) break;
        }
        const double r = double(sum);
        return std::isfinite(r) ? r : 0;
    }
    const int last = int(std::min(hi, double(Trials)));
    double s = 0;
    for (int k = first; k <= last; ++k)
        s += row == RowBernoulli ? BernoulliProbability(k) : Frequency(k);
    return s;
}

std::string TLab07Model::LawCell(int col, int row) const {
    if (col == 0) return Win1251(kRowNames[std::clamp(row, 0, kLawRows - 1)]);
    const int k = col - 1;
    switch (row) {
    case RowK:
        return std::to_string(k);
    case RowBernoulli:
        return FixedText(BernoulliProbability(k), 3);
    case RowGauss:
        return FixedText(GaussDensity(k), 3);
    case RowPoisson:
        return FixedText(PoissonProbability(k), 3);
    default:
        return FixedText(Frequency(k), 3);
    }
}

std::string TLab07Model::IntervalCell(int row) const {
    if (row == RowK) return "[" + GeneralText(A()) + ";" + GeneralText(B()) + "]";
    return FixedText(IntervalValue(row), 3);
}

void TLab07Model::SnapEnd(int mode) {
    if (mode == 1) SetA(NearestEven(A()));
    if (mode == 2) SetB(NearestEven(B()));
}

void TLab07Model::SampleChanged() {
    // Cleared before the early return, so an emptied sample does not leave the old frequencies
    // behind.
    Frequencies.assign(std::size_t(Trials) + 1, 0.0);
    const auto& stats = Sample.Statistics();
    if (stats.Count() == 0) return;
    // Counting needs no order, so the values are taken in row order and the
    // sample is never sorted here; a skipped row (NaN) fails both bounds. A
    // value outside 0 ... N counts in n but has no entry.
    for (double v : stats.Rows())
        if (v >= 0 && v <= Trials) Frequencies[std::size_t(v)] += 1;
    // The divisor includes values outside the row, so the entries may sum to less than 1: the
    // sample 1, 1, 2, 9 with N = 5 gives 0.5 and 0.25.
    for (double& f : Frequencies)
        f /= double(stats.Count());
}

std::function<double()> TLab07Model::Drawer() const {
    // N and p are captured by value, so a drawer already handed out keeps the settings it was made
    // with.
    return [n = Trials, p = Probability] {
        int successes = 0;
        for (int i = 0; i < n; ++i)
            if (Random() < p) ++successes;
        return double(successes);
    };
}

void TLab07Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    const TStatLabReader in(lines, fileName);
    TLab07Model m;
    m.TitleText = in.Line(1);
    const TStatLabHeader h = ReadStatHeader(in, 5);
    m.DataFileName = h.DataFileName;
    m.Sample.SetEdRow(h.Rows);
    m.Sample.SetEdCol(h.Cols);
    m.ShowBernoulli = h.Checks[0];
    m.ShowGauss = h.Checks[1];
    m.ShowPoisson = h.Checks[2];
    m.ShowSample = h.Checks[3];
    m.ShowInterval = h.Checks[4];
    auto line4 = in.Numbers(4);
    const long long n = line4.Whole("число испытаний", 0, kMaxN);
    m.SetPText(line4.Rest());
    m.SetN(int(n));
    auto line5 = in.Numbers(5);
    const double a = line5.Real("a"), b = line5.Real("b");
    m.Sample.SetA(a);
    m.Sample.SetB(b);
    auto view = in.Numbers(6);
    const double cx = view.Real("центр по x"), cy = view.Real("центр по y"), sx = view.Real("масштаб");
    if (!(sx > 0)) throw ELabError(in.Where(6) + statmsg::BadScale);
    // Must follow SetN, which moves the centre to N p and would overwrite the saved view.
    m.Sample.SetPlotCentre(cx, cy);
    m.Sample.SetPlotScale(sx);
    m.Sample.SetPlotScaleY(10 * m.Sample.Sx());
    m.RecomputeStatistics();
    *this = std::move(m);
}

// Load finds these lines by number (the title in 1, N and p in 4, the interval in 5, the view in
// 6), so their order is the file format.
std::vector<std::string> TLab07Model::Save(const std::string& titleLine) const {
    return {titleLine,
            DataFileName,
            StatHeaderLine({DataFileName,
                            Sample.EdRow(),
                            Sample.EdCol(),
                            {ShowBernoulli, ShowGauss, ShowPoisson, ShowSample, ShowInterval}}),
            std::to_string(Trials) + " " + ProbabilityText,
            RealsText({A(), B()}),
            RealsText({Sample.Cx(), Sample.Cy(), Sample.Sx()})};
}
