/*
 * Computes a discrete law as a table of values and probabilities, with its expectation, variance
 * and probability of [A; B], draws random values from it and turns a sample into a frequency
 * polygon. Computed laws get their table from RebuildLaw, the typed one keeps the user's texts,
 * and LawValues and LawProbs hide which is in use. SetLawCell ends in LawChanged, which brings the
 * table and the theory up to date. Drawing parses the table's texts back, so it follows the
 * probabilities as shown there, rounding included.
 */
#include "Lab05Model.h"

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

// Parameters are doubles; the table bounds and LawProbability both round through here, so they
// agree on where the law ends.
long long Nearest(double v) {
    return (long long)RoundHalfEven(v);
}

} // namespace

TLab05Model::TLab05Model() : TRandomVariableModel("05", kKinds) {
    TitleText = Win1251("05 Дискретные случайные величины");
    LawChanged();
}

// The order matters: UpdateTheory sums over Support, which reads the typed cells or the LawLo and
// LawHi that RebuildLaw has just set.
void TLab05Model::LawChanged() {
    if (LawEditable()) ResizeTyped();
    RebuildLaw();
    UpdateTheory();
}

// Both lists keep the same length, since DrawFrom uses an index found in one to read the other. A
// smaller n drops the cells past it, a larger one adds empty cells. First(3) is the typed law's n,
// whichever kind is current.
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

// Column 0 holds the row labels, so list index j shows in column j + 1; a place outside the table
// gives an empty text.
std::string TLab05Model::LawCell(int col, int row) const {
    if (col == 0) return row == 0 ? "x = " : row == 1 ? "P = " : "";
    const auto& cells = row == 0 ? LawValues() : LawProbs();
    if (row < 0 || row > 1 || col < 0 || std::size_t(col) > cells.size()) return {};
    return cells[std::size_t(col - 1)];
}

void TLab05Model::SetLawCell(int col, int row, std::string text) {
    if (!LawEditable() || col < 1 || std::size_t(col) > TypedValues.size() || row < 0 || row > 1) return;
    (row == 0 ? TypedValues : TypedProbs)[std::size_t(col - 1)] = std::move(text);
    LawChanged();
}

double TLab05Model::LawProbability(long long k) const {
    const double first = First(CurrentKind), second = Second(CurrentKind);
    double p = 0;
    switch (TDiscreteKind(CurrentKind)) {
    case TDiscreteKind::Uniform: {
        const long long a = Nearest(first), b = Nearest(second);
        // For a = 1 and b = 6 each k from 1 to 6 gets 1/6. With a > b no k passes the test, so the
        // division is not reached.
        p = (a <= k && k <= b) ? 1.0 / double(b - a + 1) : 0;
        break;
    }
    case TDiscreteKind::Binomial: {
        const long long n = Nearest(first);
        if (k < 0 || k > n) return 0;
        // The binomial coefficient is built from ratios, as factorials would overflow: n = 5, k =
        // 2 gives 5/2 * 4/1 = 10. No ratio is below 1, so partial products never exceed the
        // result, which for n = 1000 is at most about 2.7e299 and fits a double. With p = 0.5 the
        // two loops after it give 10 * 0.25 * 0.125 = 0.3125.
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
        // The power and the factorial grow together, so neither is formed alone: for λ = 2, k = 3
        // the factors 2, 1 and 0.667 give 1.333, and exp(-2) brings it to about 0.180.
        p = 1;
        for (long long i = 1; i <= k; ++i)
            p *= first / double(i);
        p *= std::exp(-first);
        break;
    }
    case TDiscreteKind::Other:
        // The first column whose text is the whole number k decides; texts that are not whole
        // numbers are passed over.
        for (std::size_t j = 0; j < TypedValues.size(); ++j) {
            long long v;
            if (TryStrToInt(TypedValues[j], v) && v == k) {
                p = ParseNumber(TypedProbs[j]);
                break;
            }
        }
        break;
    }
    // Keeps an infinity or NaN out of the sums in UpdateTheory.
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
            // Keeps the casts to int below within range.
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
    // unique removes only neighbours, so the sort has to come first. A value left in twice would
    // add its probability twice.
    std::sort(ks.begin(), ks.end());
    ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
    return ks;
}

void TLab05Model::UpdateTheory() {
    E = 0;
    // The mean of the squares, from which D = m - E * E. For the uniform law on 1 to 6, E = 3.5, m
    // = 91/6 or about 15.167, and D is about 2.917.
    double m = 0;
    const std::vector<long long> support = Support();
    for (long long k : support) {
        const double pk = LawProbability(k);
        E += double(k) * pk;
        m += double(k) * double(k) * pk;
    }
    D = m - E * E;
    // The whole numbers inside the closed interval: [1.5; 4] gives lo = 2 and hi = 4, so P = 3/6
    // for the uniform law on 1 to 6.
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

namespace {
// The law table's probabilities read once, for a whole sample.
struct TDrawTable {
    std::vector<double> Probs;
    std::vector<std::string> Values;
};

// Values stay texts, so one that is not a number matters only when it is drawn. An empty law is
// refused here because DrawFrom falls back on index size - 1.
TDrawTable PrepareDraw(const std::vector<std::string>& values, const std::vector<std::string>& probs) {
    if (values.empty()) throw ELabError(statmsg::NoLaw);
    TDrawTable t;
    t.Values = values;
    for (const auto& text : probs)
        t.Probs.push_back(ParseNumber(text));
    return t;
}

double DrawFrom(const TDrawTable& t) {
    const double u = Random();
    double s = 0;
    // Rounded or typed probabilities may add up to less than 1, and the last value takes what is
    // left: three of 0.333 reach 0.999, so u = 0.9995 picks the third.
    std::size_t chosen = t.Values.size() - 1;
    for (std::size_t j = 0; j < t.Probs.size(); ++j) {
        s += t.Probs[j];
        // Strictly less, so that a column with probability 0 is not chosen even when u is 0.
        if (u < s) {
            chosen = j;
            break;
        }
    }
    double v;
    const std::string& text = t.Values[chosen];
    if (!TryStrToFloat(text, ',', v) && !TryStrToFloat(text, '.', v)) {
        std::string msg = statmsg::NotValue;
        // The message must contain a '%', or replace would throw std::out_of_range instead. The
        // cell is cp1251 and is converted to match the UTF-8 message.
        msg.replace(msg.find('%'), 1, Cp1251ToUtf8(text));
        throw ELabError(msg);
    }
    return v;
}
} // namespace

double TLab05Model::DrawRandomValue() const {
    return DrawFrom(PrepareDraw(LawValues(), LawProbs()));
}

// The closure owns its copy of the table, so later edits of the law do not reach it, and an empty
// law throws here, before the first draw.
std::function<double()> TLab05Model::Drawer() const {
    // The law table's texts are read once for the whole sample.
    return [table = PrepareDraw(LawValues(), LawProbs())] { return DrawFrom(table); };
}

// Relies on the sorted order, in which equal values are neighbours and merge into one point. The
// sample 2, 3, 3, 5 gives (2, 0.25), (3, 0.5), (5, 0.25); an empty one gives no points and no
// division.
void TLab05Model::SampleChanged() {
    PolygonPoints.clear();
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

// Reads into a separate model and moves it in at the end, so an exception on a bad file leaves the
// current one unchanged. The line numbers have to match the order in which SaveLines writes.
void TLab05Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    const TStatLabReader in(lines, fileName);
    TLab05Model m;
    m.ReadHeader(in);
    auto ab = in.Numbers(4);
    const double a = ab.Real("a"), b = ab.Real("b");
    m.ReadParameterPairs(in, 5);
    // The typed law's n has just come with the parameter pairs, and the lists need their size
    // before the cells are filled.
    m.ResizeTyped();
    std::string values = in.Line(9), probs = in.Line(10);
    for (std::size_t j = 0; j < m.TypedValues.size(); ++j) {
        m.TypedValues[j] = SplitToken(values, ' ');
        m.TypedProbs[j] = SplitToken(probs, ' ');
    }
    m.Sample.SetA(a);
    m.Sample.SetB(b);
    m.SelectDistribution(int(in.Numbers(11).Whole("вид распределения", 0, kKindCount - 1)));
    m.ReadView(in, 12);
    m.RecomputeStatistics();
    *this = std::move(m);
}

// The typed cells are written whichever kind is current, so they survive a save made under another
// law.
std::vector<std::string> TLab05Model::SaveLines() const {
    std::vector<std::string> out = HeaderLines();
    out.push_back(RealsText({A(), B()}));
    WriteParameterPairs(out);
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
    out.push_back(ViewLine());
    return out;
}

void TLab05Model::ReportLaw(std::vector<std::string>& out) const {
    out.push_back(Win1251("Закон распределения"));
    for (int row = 0; row < 2; ++row) {
        std::string line;
        for (int col = 0; col < LawColumnCount(); ++col)
            line += (col > 0 ? "\t" : "") + LawCell(col, row);
        out.push_back(line);
    }
}
