#include "Lab06Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"
#include "StatFormat.h"
#include "StatLabFile.h"
#include "StatMessages.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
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

TLab06Model::TLab06Model() : Sample(SampleVariant("06")) {
    TitleLine = Win1251("06 Непрерывные случайные величины");
    UpdateTheory();
}

const TLawKind& TLab06Model::KindInfo(int kind) {
    return kKinds[std::size_t(std::clamp(kind, 0, kKindCount - 1))];
}

void TLab06Model::SelectDistribution(int kind) {
    if (kind < 0 || kind >= kKindCount) throw ELabError(statmsg::BadKind);
    CurrentKind = kind;
    UpdateTheory();
}

void TLab06Model::SetFirst(double value) {
    auto& p = Params[std::size_t(CurrentKind)];
    CheckLawPair(KindInfo(CurrentKind), value, p.second);
    p.first = value;
    UpdateTheory();
}

void TLab06Model::SetSecond(double value) {
    auto& p = Params[std::size_t(CurrentKind)];
    CheckLawPair(KindInfo(CurrentKind), p.first, value);
    p.second = value;
    UpdateTheory();
}

void TLab06Model::SetA(double a) {
    Sample.SetA(a);
    UpdateTheory();
}

void TLab06Model::SetB(double b) {
    Sample.SetB(b);
    UpdateTheory();
}

void TLab06Model::DragEnd(int mode, double dx) {
    Sample.DragEnd(mode, dx);
    UpdateTheory();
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
        const double u2 = Random();
        return p1 + p2 * std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    }
    case TContinuousKind::Exponential:
        if (p1 == 0) throw ELabError(statmsg::ZeroRate);
        return std::log(1 - Random()) * (-1 / p1);
    case TContinuousKind::Triangular: {
        const double u1 = Random();
        const double u2 = Random();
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
        lo = std::max(lo, p1);
        hi = std::min(hi, p2);
        break;
    case TContinuousKind::Exponential:
        lo = std::max(lo, 0.0);
        break;
    case TContinuousKind::Normal:
        break;
    }
    constexpr int kSteps = 1000;
    const double h = (hi - lo) / kSteps;
    double s = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const double x = lo + i * h;
        const double g = what == 0   ? DensityValue(x)
                         : what == 1 ? x * DensityValue(x)
                                     : x * x * DensityValue(x);
        const double w = (i == 0 || i == kSteps) ? 1 : (i % 2 == 1 ? 4 : 2);
        s += w * g;
    }
    return s * h / 3;
}

void TLab06Model::UpdateTheory() {
    E = TheoryIntegral(1);
    D = TheoryIntegral(2) - E * E;
    P = TheoryIntegral(0);
}

std::string TLab06Model::ExpectationText() const {
    return FixedText(E, 3);
}

std::string TLab06Model::VarianceText() const {
    return FixedText(D, 3);
}

std::string TLab06Model::IntervalText() const {
    return FixedText(P, 3);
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

void TLab06Model::BuildHistogram() {
    HistogramBars.clear();
    const auto& x = Sample.Statistics().SortedSample();
    const double h = HistogramStep();
    if (x.empty() || !(h > 0)) return;
    const double n = double(x.size());
    HistogramBars.assign(std::size_t(Bars), 0);
    // A value within the tolerance above a bound counts in the lower bar.
    // The last bar takes every value left, so a tiny range whose bounds drift
    // by rounding still gives bars whose areas add up to 1.
    double t = x.front() + h;
    std::size_t j = 0, c = 0;
    for (double v : x) {
        while (j + 1 < HistogramBars.size() && v > t + kTolerance) {
            HistogramBars[j++] = double(c) / n / h;
            t += h;
            c = 0;
        }
        ++c;
    }
    HistogramBars[j] = double(c) / n / h;
}

bool TLab06Model::GenerateSample(std::string_view rowText) {
    if (!Sample.GenerateSample(rowText, [this] { return DrawRandomValue(); })) return false;
    RecomputeStatistics();
    return true;
}

void TLab06Model::RecomputeStatistics() {
    Sample.RecomputeStatistics();
    BuildHistogram();
}

bool TLab06Model::PasteTable(std::string_view text) {
    if (!Sample.PasteTable(text)) return false;
    RecomputeStatistics();
    return true;
}

void TLab06Model::SetCell(int col, int row, std::string text) {
    Sample.SetCell(col, row, std::move(text));
    RecomputeStatistics();
}

bool TLab06Model::SelectCell(int col, int row) {
    if (!Sample.SelectCell(col, row)) return false;
    RecomputeStatistics();
    return true;
}

void TLab06Model::ResetResults() {
    Sample.ResetResults();
    RecomputeStatistics();
}

void TLab06Model::LoadLab(const std::vector<std::string>& lines, const std::string& fileName) {
    const TStatLabReader in(lines, fileName);
    TLab06Model m;
    m.TitleLine = in.Line(1);
    const TStatLabHeader h = ReadStatHeader(in, 2);
    m.DataFileName = h.DataFileName;
    m.Sample.SetEdRow(h.Rows);
    m.Sample.SetEdCol(h.Cols);
    m.ShowHistogram = h.Checks[0];
    m.ShowInterval = h.Checks[1];
    auto line4 = in.Numbers(4);
    const double a = line4.Real("a"), b = line4.Real("b");
    m.Bars = int(
        std::clamp<long long>(line4.Whole("число интервалов", -1'000'000'000, 1'000'000'000), 1, kMaxBars));
    m.Sample.SetA(a);
    m.Sample.SetB(b);
    for (int kind = 0; kind < kKindCount; ++kind) {
        auto pair = in.Numbers(5 + kind);
        const double first = pair.Real("первый параметр"), second = pair.Real("второй параметр");
        try {
            CheckLawPair(KindInfo(kind), first, second);
        } catch (const ELabError& e) {
            throw ELabError(in.Where(5 + kind) + e.what());
        }
        m.Params[std::size_t(kind)] = {first, second};
    }
    m.SelectDistribution(int(in.Numbers(9).Whole("вид распределения", 0, kKindCount - 1)));
    auto view = in.Numbers(10);
    const double cx = view.Real("центр по x"), cy = view.Real("центр по y"), sx = view.Real("масштаб");
    if (!(sx > 0)) throw ELabError(in.Where(10) + statmsg::BadScale);
    m.Sample.SetPlotCentre(cx, cy);
    m.Sample.SetPlotScale(sx);
    m.RecomputeStatistics();
    *this = std::move(m);
}

std::vector<std::string> TLab06Model::SaveLab() const {
    std::vector<std::string> out;
    out.push_back(TitleLine);
    out.push_back(DataFileName);
    out.push_back(
        StatHeaderLine({DataFileName, Sample.EdRow(), Sample.EdCol(), {ShowHistogram, ShowInterval}}));
    out.push_back(RealsText({A(), B()}) + " " + std::to_string(Bars));
    for (const auto& p : Params)
        out.push_back(RealsText({p.first, p.second}));
    out.push_back(std::to_string(CurrentKind));
    out.push_back(RealsText({Sample.Cx(), Sample.Cy(), Sample.Sx()}));
    return out;
}

void TLab06Model::LoadLabFile(const std::string& path) {
    LoadLab(ReadTextLines(path), std::filesystem::path(path).filename().string());
    try {
        Sample.ReadData(ReadTextLines(DataFilePath(path, DataFileName)));
    } catch (const ELabError&) {
        RecomputeStatistics();
        throw;
    }
    RecomputeStatistics();
}

void TLab06Model::SaveLabFile(const std::string& path) {
    if (DataFileName.empty()) DataFileName = DefaultDataFileName(path);
    WriteTextLines(path, SaveLab());
    WriteTextLines(DataFilePath(path, DataFileName), Sample.DataLines());
}

std::vector<std::string> TLab06Model::Report() const {
    std::vector<std::string> out;
    const auto& stats = Sample.Statistics();
    out.push_back(TSampleStatistics::Caption());
    for (int r = 0; r < TSampleStatistics::kRowCount; ++r)
        out.push_back(TSampleStatistics::RowName(r) + "\t" + stats.ValueText(r));
    out.push_back(Win1251("Математическое ожидание = ") + "\t" + ExpectationText());
    out.push_back(Win1251("Дисперсия = ") + "\t" + VarianceText());
    out.push_back("P {" + GeneralText(A()) + "; " + GeneralText(B()) + "} =\t" + IntervalText());
    return out;
}
