#include "Lab05Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"
#include "SafeMath.h"
#include "StatFormat.h"
#include "StatLabFile.h"
#include "StatMessages.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {
constexpr double kBig = 1e6;

// clang-format off
const std::array<TLawKind, TLab05Model::kKindCount> kKinds = {{
    {"Равномерное",
     {"a =", true,  false, "a", -kBig, kBig},
     {"b =", true,  false, "b", -kBig, kBig}, true, true, 1000},
    {"Биномиальное",
     {"N =", true,  false, "N", 0, 1000},
     {"p =", true,  false, "p", 0, 1}, false, false, 0},
    {"Пуассона",
     {"l =", true,  true,  "λ", 0, 100},
     {"",    false, false, "второй", -kBig, kBig}, false, false, 0},
    {"Другое...",
     {"n =", true,  false, "n", 0, TLab05Model::kMaxTypedValues},
     {"",    false, false, "второй", -kBig, kBig}, false, false, 0},
}};
// clang-format on

// The Poisson tail that the interval probability sums at most.
constexpr long long kPoissonSumLimit = 1000;

long long Nearest(double v) {
    return (long long)RoundHalfEven(v);
}

std::string Word(const char* utf8) {
    return Win1251(utf8);
}
} // namespace

struct TLab05Model::TDrawTable {
    std::vector<double> Probs;
    std::vector<const std::string*> Values;
};

TLab05Model::TLab05Model() : Sample(SampleVariant("05")) {
    TitleLine = Win1251("05 Дискретные случайные величины");
    ResizeTyped();
    RebuildLaw();
    UpdateTheory();
}

const TLawKind& TLab05Model::KindInfo(int kind) {
    return kKinds[std::size_t(std::clamp(kind, 0, kKindCount - 1))];
}

void TLab05Model::SelectDistribution(int kind) {
    if (kind < 0 || kind >= kKindCount) throw ELabError(statmsg::BadKind);
    CurrentKind = kind;
    if (LawEditable()) ResizeTyped();
    RebuildLaw();
    UpdateTheory();
}

void TLab05Model::SetFirst(double value) {
    auto& p = Params[std::size_t(CurrentKind)];
    CheckLawPair(KindInfo(CurrentKind), value, p.second);
    p.first = value;
    if (LawEditable()) ResizeTyped();
    RebuildLaw();
    UpdateTheory();
}

void TLab05Model::SetSecond(double value) {
    auto& p = Params[std::size_t(CurrentKind)];
    CheckLawPair(KindInfo(CurrentKind), p.first, value);
    p.second = value;
    RebuildLaw();
    UpdateTheory();
}

void TLab05Model::SetA(double a) {
    Sample.SetA(a);
    UpdateTheory();
}

void TLab05Model::SetB(double b) {
    Sample.SetB(b);
    UpdateTheory();
}

void TLab05Model::DragEnd(int mode, double dx) {
    Sample.DragEnd(mode, dx);
    UpdateTheory();
}

void TLab05Model::ResizeTyped() {
    const auto n = std::size_t(std::clamp<long long>(Nearest(First(3)), 0, kMaxTypedValues));
    TypedValues.resize(n);
    TypedProbs.resize(n);
}

const std::vector<std::string>& TLab05Model::LawValues() const {
    return LawEditable() ? TypedValues : BuiltValues;
}

const std::vector<std::string>& TLab05Model::LawProbs() const {
    return LawEditable() ? TypedProbs : BuiltProbs;
}

std::string TLab05Model::LawCell(int col, int row) const {
    if (col == 0) return row == 0 ? "x = " : row == 1 ? "P = " : "";
    const auto& cells = row == 0 ? LawValues() : LawProbs();
    if (row < 0 || row > 1 || col < 0 || std::size_t(col) > cells.size()) return {};
    return cells[std::size_t(col - 1)];
}

void TLab05Model::SetLawCell(int col, int row, std::string text) {
    if (!LawEditable() || col < 1 || std::size_t(col) > TypedValues.size() || row < 0 || row > 1) return;
    (row == 0 ? TypedValues : TypedProbs)[std::size_t(col - 1)] = std::move(text);
    RebuildLaw();
    UpdateTheory();
}

double TLab05Model::LawProbability(long long k) const {
    const double first = First(CurrentKind), second = Second(CurrentKind);
    double p = 0;
    switch (TDiscreteKind(CurrentKind)) {
    case TDiscreteKind::Uniform: {
        const long long a = Nearest(first), b = Nearest(second);
        p = (a <= k && k <= b) ? 1.0 / double(b - a + 1) : 0;
        break;
    }
    case TDiscreteKind::Binomial: {
        const long long n = Nearest(first);
        if (k < 0 || k > n) return 0;
        p = 1;
        for (long long i = 1; i <= k; ++i)
            p *= double(n - i + 1) / double(k - i + 1);
        for (long long i = 0; i < k; ++i)
            p *= second;
        for (long long i = 0; i < n - k; ++i)
            p *= 1 - second;
        break;
    }
    case TDiscreteKind::Poisson: {
        if (k < 0) return 0;
        p = 1;
        for (long long i = 1; i <= k; ++i)
            p *= first / double(i);
        p *= std::exp(-first);
        break;
    }
    case TDiscreteKind::Other:
        for (std::size_t j = 0; j < TypedValues.size(); ++j) {
            long long v;
            if (TryStrToInt(TypedValues[j], v) && v == k) {
                p = ParseNumber(TypedProbs[j]);
                break;
            }
        }
        break;
    }
    return std::isfinite(p) ? p : 0;
}

void TLab05Model::RebuildLaw() {
    switch (TDiscreteKind(CurrentKind)) {
    case TDiscreteKind::Uniform:
        LawLo = int(Nearest(First(0)));
        LawHi = int(Nearest(Second(0)));
        break;
    case TDiscreteKind::Binomial:
        LawLo = 0;
        LawHi = int(Nearest(First(1)));
        break;
    case TDiscreteKind::Poisson:
        LawLo = 0;
        LawHi = 30;
        break;
    case TDiscreteKind::Other:
        // The range reaches at least from 30 down to the smallest value and
        // from -30 up to the largest.
        LawLo = 30;
        LawHi = -30;
        for (const auto& text : TypedValues) {
            long long v;
            if (!TryStrToInt(text, v)) continue;
            v = std::clamp<long long>(v, -1'000'000'000, 1'000'000'000);
            LawLo = std::min(LawLo, int(v));
            LawHi = std::max(LawHi, int(v));
        }
        return;
    }
    BuiltValues.clear();
    BuiltProbs.clear();
    for (long long k = LawLo; k <= LawHi; ++k) {
        BuiltValues.push_back(std::to_string(k));
        BuiltProbs.push_back(FixedText(LawProbability(k), 3));
    }
}

std::vector<long long> TLab05Model::Support() const {
    std::vector<long long> ks;
    if (!LawEditable()) {
        for (long long k = LawLo; k <= LawHi; ++k)
            ks.push_back(k);
        return ks;
    }
    // Only the typed whole values carry mass; summing over them in ascending
    // order gives the sums over lo .. hi without walking a wide range.
    for (const auto& text : TypedValues) {
        long long v;
        if (TryStrToInt(text, v)) ks.push_back(v);
    }
    std::sort(ks.begin(), ks.end());
    ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
    return ks;
}

void TLab05Model::UpdateTheory() {
    E = 0;
    double m = 0;
    const std::vector<long long> support = Support();
    for (long long k : support) {
        const double pk = LawProbability(k);
        E += double(k) * pk;
        m += double(k) * double(k) * pk;
    }
    D = m - E * E;
    const long long lo = (long long)CeilTol(A()), hi = (long long)FloorTol(B());
    P = 0;
    if (TDiscreteKind(CurrentKind) == TDiscreteKind::Poisson) {
        // The law goes on beyond 30; its tail is summed as far as it counts.
        for (long long k = std::max(lo, 0LL); k <= std::min(hi, kPoissonSumLimit); ++k)
            P += LawProbability(k);
        return;
    }
    // Outside the support every probability is 0.
    for (long long k : support)
        if (k >= lo && k <= hi) P += LawProbability(k);
}

std::string TLab05Model::ExpectationText() const {
    return FixedText(E, 3);
}

std::string TLab05Model::VarianceText() const {
    return FixedText(D, 3);
}

std::string TLab05Model::IntervalText() const {
    return FixedText(P, 3);
}

std::string TLab05Model::ExpectationCaption() {
    return Word("Математическое ожидание = ");
}

std::string TLab05Model::VarianceCaption() {
    return Word("Дисперсия = ");
}

TLab05Model::TDrawTable TLab05Model::PrepareDraw() const {
    TDrawTable t;
    const auto& values = LawValues();
    const auto& probs = LawProbs();
    if (values.empty()) throw ELabError(statmsg::NoLaw);
    for (std::size_t j = 0; j < values.size(); ++j) {
        t.Probs.push_back(ParseNumber(probs[j]));
        t.Values.push_back(&values[j]);
    }
    return t;
}

namespace {
template <class Table> double DrawFrom(const Table& t) {
    const double u = Random();
    double s = 0;
    std::size_t chosen = t.Values.size() - 1;
    for (std::size_t j = 0; j < t.Probs.size(); ++j) {
        s += t.Probs[j];
        if (u < s) {
            chosen = j;
            break;
        }
    }
    double v;
    const std::string& text = *t.Values[chosen];
    if (!TryStrToFloat(text, ',', v) && !TryStrToFloat(text, '.', v)) {
        std::string msg = statmsg::NotValue;
        msg.replace(msg.find('%'), 1, Cp1251ToUtf8(text));
        throw ELabError(msg);
    }
    return v;
}
} // namespace

double TLab05Model::DrawRandomValue() const {
    return DrawFrom(PrepareDraw());
}

bool TLab05Model::GenerateSample(std::string_view rowText) {
    const TDrawTable table = PrepareDraw();
    if (!Sample.GenerateSample(rowText, [&] { return DrawFrom(table); })) return false;
    RecomputeStatistics();
    return true;
}

void TLab05Model::RecomputeStatistics() {
    PolygonPoints.clear();
    if (!Sample.RecomputeStatistics()) return;
    const auto& x = Sample.Statistics().SortedSample();
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (i == 0 || x[i] != x[i - 1])
            PolygonPoints.emplace_back(x[i], 1.0);
        else
            PolygonPoints.back().second += 1;
    }
    for (auto& p : PolygonPoints)
        p.second /= double(x.size());
}

bool TLab05Model::PasteTable(std::string_view text) {
    if (!Sample.PasteTable(text)) return false;
    RecomputeStatistics();
    return true;
}

void TLab05Model::SetCell(int col, int row, std::string text) {
    Sample.SetCell(col, row, std::move(text));
    RecomputeStatistics();
}

bool TLab05Model::SelectCell(int col, int row) {
    if (!Sample.SelectCell(col, row)) return false;
    RecomputeStatistics();
    return true;
}

void TLab05Model::ResetResults() {
    Sample.ResetResults();
    RecomputeStatistics();
}

void TLab05Model::LoadLab(const std::vector<std::string>& lines, const std::string& fileName) {
    const TStatLabReader in(lines, fileName);
    TLab05Model m;
    m.TitleLine = in.Line(1);
    const TStatLabHeader h = ReadStatHeader(in, 2);
    m.DataFileName = h.DataFileName;
    m.Sample.SetEdRow(h.Rows);
    m.Sample.SetEdCol(h.Cols);
    m.ShowPolygon = h.Checks[0];
    m.ShowInterval = h.Checks[1];
    auto ab = in.Numbers(4);
    const double a = ab.Real("a"), b = ab.Real("b");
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
    m.ResizeTyped();
    std::string values = in.Line(9), probs = in.Line(10);
    for (std::size_t j = 0; j < m.TypedValues.size(); ++j) {
        m.TypedValues[j] = SplitToken(values, ' ');
        m.TypedProbs[j] = SplitToken(probs, ' ');
    }
    m.SelectDistribution(int(in.Numbers(11).Whole("вид распределения", 0, kKindCount - 1)));
    m.Sample.SetA(a);
    m.Sample.SetB(b);
    auto view = in.Numbers(12);
    const double cx = view.Real("центр по x"), cy = view.Real("центр по y"), sx = view.Real("масштаб");
    if (!(sx > 0)) throw ELabError(in.Where(12) + statmsg::BadScale);
    m.Sample.SetPlotCentre(cx, cy);
    m.Sample.SetPlotScale(sx);
    m.UpdateTheory();
    m.RecomputeStatistics();
    *this = std::move(m);
}

std::vector<std::string> TLab05Model::SaveLab() const {
    std::vector<std::string> out;
    out.push_back(TitleLine);
    out.push_back(DataFileName);
    out.push_back(
        StatHeaderLine({DataFileName, Sample.EdRow(), Sample.EdCol(), {ShowPolygon, ShowInterval}}));
    out.push_back(RealsText({A(), B()}));
    for (const auto& p : Params)
        out.push_back(RealsText({p.first, p.second}));
    // One blank before each typed cell and one more for the column past the
    // last: the lines start and end with a blank.
    std::string values, probs;
    for (std::size_t j = 0; j <= TypedValues.size(); ++j) {
        values += " " + (j < TypedValues.size() ? TypedValues[j] : std::string());
        probs += " " + (j < TypedProbs.size() ? TypedProbs[j] : std::string());
    }
    out.push_back(values);
    out.push_back(probs);
    out.push_back(std::to_string(CurrentKind));
    out.push_back(RealsText({Sample.Cx(), Sample.Cy(), Sample.Sx()}));
    return out;
}

void TLab05Model::LoadLabFile(const std::string& path) {
    LoadLab(ReadTextLines(path), std::filesystem::path(path).filename().string());
    try {
        Sample.ReadData(ReadTextLines(DataFilePath(path, DataFileName)));
    } catch (const ELabError&) {
        RecomputeStatistics();
        throw;
    }
    RecomputeStatistics();
}

void TLab05Model::SaveLabFile(const std::string& path) {
    if (DataFileName.empty()) DataFileName = DefaultDataFileName(path);
    WriteTextLines(path, SaveLab());
    WriteTextLines(DataFilePath(path, DataFileName), Sample.DataLines());
}

std::vector<std::string> TLab05Model::Report() const {
    std::vector<std::string> out;
    const auto& stats = Sample.Statistics();
    out.push_back(TSampleStatistics::Caption());
    for (int r = 0; r < TSampleStatistics::kRowCount; ++r)
        out.push_back(TSampleStatistics::RowName(r) + "\t" + stats.ValueText(r));
    out.push_back(Word("Закон распределения"));
    for (int row = 0; row < 2; ++row) {
        std::string line;
        for (int col = 0; col < LawColumnCount(); ++col)
            line += (col > 0 ? "\t" : "") + LawCell(col, row);
        out.push_back(line);
    }
    out.push_back(ExpectationCaption() + "\t" + ExpectationText());
    out.push_back(VarianceCaption() + "\t" + VarianceText());
    out.push_back("P {" + GeneralText(A()) + "; " + GeneralText(B()) + "} =\t" + IntervalText());
    return out;
}
