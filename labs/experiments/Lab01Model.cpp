#include "Lab01Model.h"

#include "Cp1251.h"
#include "Enumerators.h"
#include "Errors.h"
#include "Lab01Messages.h"
#include "LabFileReader.h"
#include "ObjectCodes.h"
#include "Random.h"
#include "RandomCodes.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

using namespace lab01;

const char* TrialFailureText(TTrialResult result) {
    return result == TTrialResult::NoElements ? msg::NoElementsToDraw : msg::ConditionNeverHolds;
}

namespace {

double Multinomial(const std::vector<int>& counts, int n) {
    double l = std::lgamma(double(n) + 1);
    for (int c : counts)
        l -= std::lgamma(double(c) + 1);
    return std::round(std::exp(l));
}

// The size of the outcome list that the box models 3 and 4 build: groups of
// orderings per multiset, the walk ending after the first group that reaches
// the enumerators' limit. Stops counting above kMaxOutcomes.
long long CountGroupedOutcomes(const std::vector<int>& maxima, int n) {
    const int m = int(maxima.size());
    if (m == 0) return 0;
    const int groupCap = kEnumLimit + 1;
    std::vector<int> c(std::size_t(m), 0);
    // First vector: greedy from the left.
    int rest = n;
    for (int i = 0; i < m; ++i) {
        c[std::size_t(i)] = std::min(maxima[std::size_t(i)], rest);
        rest -= c[std::size_t(i)];
    }
    if (rest > 0) return 0;
    long long total = 0;
    for (;;) {
        const double g = Multinomial(c, n);
        if (g >= groupCap) return total + groupCap;
        total += (long long)g;
        if (total > kMaxOutcomes) return total;
        // Successor by the count-vector rule.
        bool spare = false;
        int x = -1;
        for (int i = m - 1; i >= 0; --i) {
            if (c[std::size_t(i)] > 0 && spare) {
                x = i;
                break;
            }
            if (c[std::size_t(i)] < maxima[std::size_t(i)]) spare = true;
        }
        if (x < 0) return total;
        --c[std::size_t(x)];
        int left = n;
        for (int i = 0; i <= x; ++i)
            left -= c[std::size_t(i)];
        for (int i = x + 1; i < m; ++i) {
            c[std::size_t(i)] = std::min(maxima[std::size_t(i)], left);
            left -= c[std::size_t(i)];
        }
    }
}

std::vector<int> Multiplicities(const std::vector<TElementKind>& kinds) {
    std::vector<int> v;
    v.reserve(kinds.size());
    for (const auto& k : kinds)
        v.push_back(k.Count);
    return v;
}

std::vector<TElementKind> BuildKinds(const TExperiment& e, std::vector<std::uint8_t>* elementKind) {
    std::vector<TElementKind> kinds;
    const int m = e.M();
    if (elementKind) elementKind->assign(std::size_t(m) + 1, 0);
    if (e.Numbered) {
        for (int i = 1; i <= m; ++i) {
            kinds.push_back({e.Codes[std::size_t(i - 1)], 1});
            if (elementKind) (*elementKind)[std::size_t(i)] = std::uint8_t(i);
        }
        return kinds;
    }
    int counts[256] = {};
    for (auto code : e.Codes)
        ++counts[code];
    int position[256] = {};
    for (int code = 0; code < 256; ++code) {
        if (counts[code] == 0) continue;
        kinds.push_back({std::uint8_t(code), counts[code]});
        position[code] = int(kinds.size());
    }
    if (elementKind)
        for (int i = 1; i <= m; ++i)
            (*elementKind)[std::size_t(i)] = std::uint8_t(position[e.Codes[std::size_t(i - 1)]]);
    return kinds;
}

bool CanDraw(const TExperiment& e) {
    if (e.N == 0) return true;
    if (e.ModelKind == mkPin) return e.M() >= 2;
    if (e.WithReturn) return e.M() >= 1;
    return e.N <= e.M();
}

} // namespace

const std::string& SymbolAlphabet() {
    // The letters of the 23 object pictures, then digits and capitals.
    static const std::string alphabet =
        ObjectCodeLetters().substr(0, 23) + Win1251("0123456789АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    return alphabet;
}

std::string CodeSymbol(int code, int displayKind) {
    switch (displayKind) {
    case dkNumbers:
        return std::to_string(code);
    case dkCharacters:
        return std::string(1, char((code + 33) & 255));
    default:
        if (code >= 0 && code < int(SymbolAlphabet().size()))
            return std::string(1, SymbolAlphabet()[std::size_t(code)]);
        return "?";
    }
}

TExperiment CoinExperiment(std::uint8_t modelKind, int n, bool ordered, double p) {
    TExperiment e;
    e.ModelKind = modelKind;
    switch (modelKind) {
    case mkPin:
        e.Codes = {8, 9};
        break;
    case mkDie:
        e.Codes = {2, 3, 4, 5, 6, 7};
        break;
    default:
        e.Codes = {0, 1};
        break;
    }
    e.N = n;
    e.P = p;
    e.WithReturn = true;
    e.Ordered = ordered;
    return e;
}

TExperiment BoxExperiment(std::uint8_t modelKind, std::vector<std::uint8_t> codes, int n, bool numbered,
                          std::uint8_t displayKind) {
    TExperiment e;
    e.ModelKind = modelKind;
    e.Codes = std::move(codes);
    e.N = n;
    e.Numbered = numbered;
    e.WithReturn = modelKind == mkWithReturn;
    e.Ordered = modelKind != mkSimultaneous;
    e.DisplayKind = displayKind;
    return e;
}

bool TryReadProbability(std::string_view text, double& p) {
    std::string t = Trim(text);
    for (auto& c : t)
        if (c == '.') c = ',';
    double value = 0;
    const auto slash = t.find('/');
    if (slash == std::string::npos) {
        if (!TryStrToFloat(t, ',', value)) return false;
    } else {
        double num = 0, den = 0;
        if (!TryStrToFloat(Trim(t.substr(0, slash)), ',', num) ||
            !TryStrToFloat(Trim(t.substr(slash + 1)), ',', den) || den == 0)
            return false;
        value = num / den;
    }
    if (!(value >= 0 && value <= 1)) return false;
    p = value;
    return true;
}

void ValidateExperiment(const TExperiment& e) {
    if (e.ModelKind >= kModelKindCount) throw ELabError(msg::BadKind);
    if (e.DisplayKind > dkCharacters) throw ELabError(msg::BadDisplay);
    if (e.M() > kMaxElements) throw ELabError(msg::TooManyElements);
    if (e.N < 0 || e.N > kMaxDrawCount) throw ELabError(msg::TooManyDrawn);
    if (e.ModelKind == mkPin && e.M() < 2) throw ELabError(msg::PinNeedsTwo);
    if (e.ModelKind == mkPin && !(e.P >= 0 && e.P <= 1)) throw ELabError(msg::BadPinProbability);
    if (!e.WithReturn && e.ModelKind != mkPin && e.N > e.M()) throw ELabError(msg::TooFewElements);
    if (e.ModelKind == mkWithoutReturn || e.ModelKind == mkWithReturn) {
        const auto kinds = BuildKinds(e, nullptr);
        if (std::pow(double(kinds.size()), double(e.N)) <= kMaxOutcomes) return;
        std::vector<int> maxima = Multiplicities(kinds);
        if (e.ModelKind == mkWithReturn) maxima.assign(kinds.size(), e.N);
        if (CountGroupedOutcomes(maxima, e.N) > kMaxOutcomes) throw ELabError(msg::TooManyOutcomes);
    }
}

TLab01Model::TLab01Model() = default;
TLab01Model::~TLab01Model() = default;

// ---------------------------------------------------------------- outcomes

void TLab01Model::ApplyExperiment(const TExperiment& e) {
    ValidateExperiment(e);
    ResetResults();
    Exp = e;
    if (Exp.ModelKind <= mkDie) Exp.DisplayKind = dkPictures;
    RebuildOutcomes();
}

void TLab01Model::RebuildOutcomes() {
    TakeLastTexts();
    // Trials kept as rows of the old list keep their outcomes as bytes.
    RunExtra.resize(RunExtraUsed);
    for (std::int32_t& v : RunRows)
        if (v >= 0) {
            const std::string& o = OutcomeList[std::size_t(v)];
            v = std::int32_t(-1 - std::int64_t(RunExtra.size() / std::max<std::size_t>(1, o.size())));
            RunExtra += o;
        }
    RunExtraUsed = RunExtra.size();
    KeptOutcomes = Exp.N > 0 ? std::int64_t(RunExtraUsed / std::size_t(Exp.N)) : 0;
    KindList = BuildKinds(Exp, &ElementKind);
    OutcomeList.clear();
    CondReachable.reset();
    const int m = Exp.M(), n = Exp.N, k = int(KindList.size());
    if (k > 0) {
        switch (Exp.ModelKind) {
        case mkCoin:
        case mkPin:
        case mkDie:
            if (Exp.Ordered)
                EnumArrangementsWithRepetition(OutcomeList, m, n);
            else
                EnumCombinationsWithRepetition(OutcomeList, m, n);
            break;
        case mkWithoutReturn:
            EnumBoundedSequences(OutcomeList, Multiplicities(KindList), n);
            break;
        case mkWithReturn:
            EnumSequencesByComposition(OutcomeList, k, n);
            break;
        case mkSimultaneous:
            EnumBoundedCombinations(OutcomeList, Multiplicities(KindList), n);
            break;
        default:
            break;
        }
    }
    // The list has no duplicates, so any sort gives the selection sort's order.
    std::sort(OutcomeList.begin(), OutcomeList.end());
    OutcomeIndex.clear();
    OutcomeIndex.reserve(OutcomeList.size());
    for (std::size_t i = 0; i < OutcomeList.size(); ++i)
        OutcomeIndex.emplace(OutcomeList[i], int(i));
    RowList.assign(OutcomeList.size(), TOutcomeRow{});
    for (auto& ev : Events)
        ev->RowFlags.assign(OutcomeList.size(), 0);

    // Trials look their outcome up on every draw; a flat table beats hashing
    // where the outcomes are few and short.
    DirectIndex.clear();
    DirectBase = std::max({m, k, 1});
    // A drawn outcome's number is the sum of kind * weight, less the sum of
    // the weights (digits are kind - 1), all modulo 2^64.
    DigitWeights.assign(std::size_t(n), 0);
    WeightSum = 0;
    std::uint64_t weight = 1;
    for (int i = n - 1; i >= 0; --i) {
        DigitWeights[std::size_t(i)] = weight;
        WeightSum += weight;
        weight *= std::uint64_t(DirectBase);
    }
    double cells = std::pow(double(DirectBase), double(n));
    if (!OutcomeList.empty() && cells <= double(1 << 20)) {
        DirectIndex.assign(std::size_t(cells), -1);
        for (std::size_t i = 0; i < OutcomeList.size(); ++i) {
            const std::string& o = OutcomeList[i];
            std::size_t code = 0;
            bool fits = o.size() == std::size_t(n);
            for (char c : o) {
                const int v = static_cast<unsigned char>(c);
                fits = fits && v >= 1 && v <= DirectBase;
                code = code * std::size_t(DirectBase) + std::size_t(v - 1);
            }
            if (!fits || code >= DirectIndex.size()) {
                DirectIndex.clear(); // the hash index serves
                break;
            }
            DirectIndex[code] = int(i);
        }
    }
    // Longer outcomes whose numbers fit 64 bits: a sorted array of them.
    // Outcomes of one length in digits 1 .. DirectBase order as their
    // numbers do, so the array follows the list.
    PackedIndex.clear();
    if (DirectIndex.empty() && !OutcomeList.empty() && std::pow(double(DirectBase), double(n)) < 1.8e19) {
        PackedIndex.reserve(OutcomeList.size());
        for (const std::string& o : OutcomeList) {
            std::uint64_t code = 0;
            bool fits = o.size() == std::size_t(n);
            for (char c : o) {
                const int v = static_cast<unsigned char>(c);
                fits = fits && v >= 1 && v <= DirectBase;
                code = code * std::uint64_t(DirectBase) + std::uint64_t(v - 1);
            }
            if (!fits || (!PackedIndex.empty() && code <= PackedIndex.back())) {
                PackedIndex.clear(); // the hash index serves
                break;
            }
            PackedIndex.push_back(code);
        }
    }
    // Coins, pins and dice in order, every element its own kind: a trial is
    // drawn as its number, and its elements are kept only when the flat
    // index may have no row for it.
    NumberDraw = TNumberDraw::None;
    const int faces = Exp.ModelKind == mkPin ? 2 : m;
    bool ownKinds = CanDraw(Exp) && Exp.Ordered && (Exp.WithReturn || Exp.ModelKind == mkPin) &&
                    faces < int(ElementKind.size());
    for (int d = 1; ownKinds && d <= faces; ++d)
        ownKinds = ElementKind[std::size_t(d)] == d;
    NumberRowsComplete =
        !DirectIndex.empty() && std::find(DirectIndex.begin(), DirectIndex.end(), -1) == DirectIndex.end();
    if (ownKinds) {
        if (Exp.ModelKind == mkPin)
            NumberDraw = TNumberDraw::Pin;
        else if (m == 2)
            NumberDraw = TNumberDraw::Coins;
        else if (m == 6)
            NumberDraw = TNumberDraw::Dice;
        else if ((m & (m - 1)) == 0) {
            NumberDraw = TNumberDraw::PowerOfTwo;
            FaceBits = std::countr_zero(unsigned(m));
        } else
            NumberDraw = TNumberDraw::Faces;
    }
    DirectTrial = nullptr;
    if (NumberDraw == TNumberDraw::Coins && NumberRowsComplete && n >= 1 && n <= kMaxUnrolledCoins) {
        // The rows of a complete list are its numbers in order.
        bool identity = true;
        for (std::size_t i = 0; identity && i < DirectIndex.size(); ++i)
            identity = DirectIndex[i] == int(i);
        if (identity) DirectTrial = CoinTrials[std::size_t(n - 1)];
    } else if (NumberDraw == TNumberDraw::Dice && (!DirectIndex.empty() || !PackedIndex.empty()) && n >= 1 &&
               n <= kMaxUnrolledDice)
        DirectTrial = DiceTrials[std::size_t(n - 1)];
    else if (Exp.ModelKind != mkPin && !Exp.WithReturn && Exp.Ordered && !DirectIndex.empty() && n >= 1 &&
             CanDraw(Exp))
        DirectTrial = &RunArrangementTrial;
}

int TLab01Model::LookupRow(std::string_view outcome) const {
    if (!DirectIndex.empty() && outcome.size() == std::size_t(Exp.N)) {
        std::size_t code = 0;
        for (char c : outcome) {
            const int v = static_cast<unsigned char>(c);
            if (v < 1 || v > DirectBase) return -1;
            code = code * std::size_t(DirectBase) + std::size_t(v - 1);
        }
        return DirectIndex[code];
    }
    if (!PackedIndex.empty() && outcome.size() == std::size_t(Exp.N)) {
        std::uint64_t code = 0;
        for (char c : outcome) {
            const int v = static_cast<unsigned char>(c);
            if (v < 1 || v > DirectBase) return -1;
            code = code * std::uint64_t(DirectBase) + std::uint64_t(v - 1);
        }
        if (code > PackedIndex.back()) return -1; // past a capped list, as most are
        const auto it = std::lower_bound(PackedIndex.begin(), PackedIndex.end(), code);
        return it != PackedIndex.end() && *it == code ? int(it - PackedIndex.begin()) : -1;
    }
    const auto it = OutcomeIndex.find(std::string(outcome));
    return it == OutcomeIndex.end() ? -1 : it->second;
}

int TLab01Model::FindOutcome(std::string_view outcome) const {
    return LookupRow(outcome);
}

void TLab01Model::SetRowProb(int row, std::string text) {
    if (row >= 0 && row < RowCount()) RowList[std::size_t(row)].Prob = std::move(text);
}

double TLab01Model::RowProbValue(int row) const {
    if (row < 0 || row >= RowCount()) return 0;
    return ParseNumber(RowList[std::size_t(row)].Prob);
}

double TLab01Model::RowFrequency(int row) const {
    if (Trials == 0 || row < 0 || row >= RowCount()) return 0;
    return double(RowList[std::size_t(row)].Abs) / Trials;
}

std::string TLab01Model::RowFrequencyText(int row) const {
    if (Trials == 0) return {};
    return FormatFixed(RowFrequency(row), 7, 5, ',');
}

std::string TLab01Model::KindSymbol(int kind) const {
    if (Exp.Numbered) return std::to_string(kind);
    if (kind < 1 || kind > int(KindList.size())) return "?";
    return CodeSymbol(KindList[std::size_t(kind - 1)].Code, Exp.DisplayKind);
}

std::string TLab01Model::OutcomeText(std::string_view outcome) const {
    std::string s;
    for (std::size_t i = 0; i < outcome.size(); ++i) {
        if (i > 0) s += ' ';
        s += KindSymbol(static_cast<unsigned char>(outcome[i]));
    }
    return s;
}

std::string TLab01Model::MapToKinds(std::string_view draw) const {
    std::string outcome(draw);
    for (auto& c : outcome) {
        const auto element = static_cast<unsigned char>(c);
        c = element < ElementKind.size() ? char(ElementKind[element]) : 0;
    }
    return outcome;
}

// ---------------------------------------------------------------- run

namespace {
// Element numbers 1 .. 255 in order: the box before a draw without return.
constexpr std::array<std::uint8_t, 256> kElementNumbers = [] {
    std::array<std::uint8_t, 256> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = std::uint8_t(i + 1);
    return a;
}();
} // namespace

std::uint64_t TLab01Model::DrawTrial(std::uint8_t* outcome) {
    const int n = Exp.N;
    // The buffer in a local: the loops store bytes, which the compiler must
    // otherwise assume could change the model's fields.
    std::uint8_t* draw = DrawBuffer.data();
    {
        // The draws of RandomBinaryCodes, RandomCodes and
        // RandomArrangementCodes: the same calls of the generator in the
        // same order.
        TLocalRandom g;
        if (Exp.ModelKind == mkPin) {
            const double p = Exp.P;
            for (int i = 0; i < n; ++i)
                draw[i] = p <= g.Real() ? 2 : 1;
        } else if (Exp.WithReturn) {
            const int m = Exp.M(); // at least 1 when anything is drawn
            for (int i = 0; i < n; ++i)
                draw[i] = std::uint8_t(g.Below(m) + 1);
        } else {
            const int len = Exp.M();
            // In blocks of 16: a handful of moves rather than a call for a
            // few dozen bytes (both arrays hold 256).
            for (int i = 0; i < len; i += 16)
                std::memcpy(draw + i, kElementNumbers.data() + i, 16);
            for (int i = 1; i <= n; ++i) {
                const int j = g.Below(len - i + 1);
                std::swap(draw[i - 1], draw[i - 1 + j]);
            }
        }
    }
    const std::uint8_t* kind = ElementKind.data();
    const std::uint64_t* weight = DigitWeights.data();
    // The outcome's number: a sum of independent products rather than
    // Horner's chain of multiplications, equal modulo 2^64.
    std::uint64_t code = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t k = kind[draw[i]];
        outcome[i] = k;
        code += k * weight[i];
    }
    if (!Exp.Ordered) {
        // Selection sort by kind, the draw following every swap.
        for (int i = 0; i + 1 < n; ++i) {
            int best = i;
            for (int j = i + 1; j < n; ++j)
                if (outcome[j] < outcome[best]) best = j;
            if (best != i) {
                std::swap(outcome[i], outcome[best]);
                std::swap(draw[i], draw[best]);
            }
        }
        code = 0;
        for (int i = 0; i < n; ++i)
            code += outcome[i] * weight[i];
    }
    return code - WeightSum;
}

namespace {
// n draws with the generator in a local copy, each draw's digit (element
// d - 1, which is also its kind - 1) summed with its place value; with
// Write the elements go to `out` as well.
template <bool Write, class TDigit>
std::uint64_t DrawDigits(int n, const std::uint64_t* weight, std::uint8_t* out, TDigit digit) {
    TLocalRandom g;
    std::uint64_t code = 0;
    for (int i = 0; i < n; ++i) {
        const int d = digit(g);
        if constexpr (Write) out[i] = std::uint8_t(d + 1);
        code += std::uint64_t(d) * weight[i];
    }
    return code;
}

// Coins and dice: with the number of faces a constant, the draw needs no
// division and Horner's rule costs a shift or two and an add.
template <bool Write, int Faces> std::uint64_t DrawFixedFaces(int n, std::uint8_t* out) {
    TLocalRandom g;
    std::uint64_t code = 0;
#pragma GCC unroll 4
    for (int i = 0; i < n; ++i) {
        const int d = Faces == 2 ? g.BelowPowerOfTwo(1) : g.Below(Faces);
        if constexpr (Write) out[i] = std::uint8_t(d + 1);
        code = code * Faces + std::uint64_t(d);
    }
    return code;
}
} // namespace

template <bool Write> std::uint64_t TLab01Model::DrawNumber(std::uint8_t* out) {
    // The draws of RandomCodes and RandomBinaryCodes, in the same order.
    const int n = Exp.N;
    const std::uint64_t* weight = DigitWeights.data();
    switch (NumberDraw) {
    case TNumberDraw::Coins:
        return DrawFixedFaces<Write, 2>(n, out);
    case TNumberDraw::Dice:
        return DrawFixedFaces<Write, 6>(n, out);
    case TNumberDraw::PowerOfTwo: {
        const int bits = FaceBits;
        return DrawDigits<Write>(n, weight, out, [bits](TLocalRandom& g) { return g.BelowPowerOfTwo(bits); });
    }
    case TNumberDraw::Faces: {
        const int m = Exp.M();
        return DrawDigits<Write>(n, weight, out, [m](TLocalRandom& g) { return g.Below(m); });
    }
    case TNumberDraw::Pin: {
        const double p = Exp.P;
        return DrawDigits<Write>(n, weight, out, [p](TLocalRandom& g) { return p <= g.Real() ? 1 : 0; });
    }
    case TNumberDraw::None:
        break;
    }
    return 0;
}

int TLab01Model::RowOfDraw(std::uint64_t code, const std::uint8_t* outcome) const {
    if (!DirectIndex.empty()) return DirectIndex[code];
    if (!PackedIndex.empty()) {
        if (code > PackedIndex.back()) return -1; // past a capped list, as most are
        const auto it = std::lower_bound(PackedIndex.begin(), PackedIndex.end(), code);
        return *it == code ? int(it - PackedIndex.begin()) : -1;
    }
    return LookupRow(std::string_view(reinterpret_cast<const char*>(outcome), std::size_t(Exp.N)));
}

template <int N> void TLab01Model::RunCoinTrial(TLab01Model& m) {
    // The coins' number is their outcome's row (the state goes back as the
    // local copy ends with the statement).
    const std::uint32_t row = TLocalRandom().Bits<N>();
    ++m.Trials;
    m.LastTextsStale = true;
    m.LastDrawInBuffer = false;
    m.LastOutcomeRow = int(row) + 1;
    ++m.RowList[row].Abs;
    // What calls out goes last: nothing needs keeping across a call, so
    // the trial saves no registers.
    if (m.RunRows.size() == m.RunRows.capacity() || !m.Events.empty()) return m.ListRowAndUpdate(int(row));
    m.RunRows.push_back(std::int32_t(row));
}

void TLab01Model::ListRowAndUpdate(int row) {
    RunRows.push_back(row);
    if (!Events.empty()) UpdateEvents();
}

template <std::size_t... I>
std::array<TLab01Model::TDirectTrial, sizeof...(I)> TLab01Model::MakeCoinTrials(std::index_sequence<I...>) {
    return {&RunCoinTrial<int(I) + 1>...};
}

const std::array<TLab01Model::TDirectTrial, TLab01Model::kMaxUnrolledCoins> TLab01Model::CoinTrials =
    MakeCoinTrials(std::make_index_sequence<kMaxUnrolledCoins>());

template <int N> void TLab01Model::RunDiceTrial(TLab01Model& m) {
    std::uint8_t* out = m.ReserveOutcome();
    std::uint64_t code = 0;
    {
        TLocalRandom g;
#pragma GCC unroll 12
        for (int i = 0; i < N; ++i) {
            const int d = g.Below(6);
            out[i] = std::uint8_t(d + 1);
            code = code * 6 + std::uint64_t(d);
        }
    }
    ++m.Trials;
    m.LastTextsStale = true;
    m.LastDrawInBuffer = false;
    // RowOfDraw's, its common cases in line.
    const int row = !m.DirectIndex.empty()        ? m.DirectIndex[code]
                    : code > m.PackedIndex.back() ? -1
                                                  : m.SearchRow(code, out);
    std::int32_t listed = row;
    if (row >= 0) {
        m.LastOutcomeRow = row + 1;
        ++m.RowList[std::size_t(row)].Abs;
    } else {
        // KeepOutcome's: the outcome written at ReserveOutcome's place stays.
        m.LastOutcomeRow = 0;
        listed = std::int32_t(-1 - m.KeptOutcomes);
        m.RunExtraUsed += N;
        ++m.KeptOutcomes;
    }
    if (m.RunRows.size() == m.RunRows.capacity() || !m.Events.empty()) return m.ListRowAndUpdate(listed);
    m.RunRows.push_back(listed);
}

int TLab01Model::SearchRow(std::uint64_t code, const std::uint8_t* outcome) const {
    return RowOfDraw(code, outcome);
}

template <std::size_t... I>
std::array<TLab01Model::TDirectTrial, sizeof...(I)> TLab01Model::MakeDiceTrials(std::index_sequence<I...>) {
    return {&RunDiceTrial<int(I) + 1>...};
}

const std::array<TLab01Model::TDirectTrial, TLab01Model::kMaxUnrolledDice> TLab01Model::DiceTrials =
    MakeDiceTrials(std::make_index_sequence<kMaxUnrolledDice>());

void TLab01Model::RunArrangementTrial(TLab01Model& m) {
    // DrawTrial's draw without return, the outcome's number made as the
    // elements are drawn.
    const int n = m.Exp.N;
    const int len = m.Exp.M();
    const std::uint64_t base = std::uint64_t(m.DirectBase);
    std::uint8_t* draw = m.DrawBuffer.data();
    const std::uint8_t* kind = m.ElementKind.data();
    for (int i = 0; i < len; i += 16)
        std::memcpy(draw + i, kElementNumbers.data() + i, 16);
    std::uint64_t code = 0;
    {
        TLocalRandom g;
        for (int i = 0; i < n; ++i) {
            std::uint8_t* picked = draw + i + g.Below(len - i);
            const std::uint8_t element = *picked;
            *picked = draw[i];
            draw[i] = element;
            code = code * base + std::uint64_t(kind[element] - 1);
        }
    }
    ++m.Trials;
    m.LastTextsStale = true;
    m.LastDrawInBuffer = true;
    const int row = m.DirectIndex[code];
    if (row < 0) return m.KeepDrawnOutcome();
    m.LastOutcomeRow = row + 1;
    ++m.RowList[std::size_t(row)].Abs;
    if (m.RunRows.size() == m.RunRows.capacity() || !m.Events.empty()) return m.ListRowAndUpdate(row);
    m.RunRows.push_back(row);
}

void TLab01Model::KeepDrawnOutcome() {
    std::uint8_t* outcome = ReserveOutcome();
    for (int i = 0; i < Exp.N; ++i)
        outcome[i] = ElementKind[DrawBuffer[std::size_t(i)]];
    KeepOutcome();
    if (!Events.empty()) UpdateEvents();
}

TTrialResult TLab01Model::RunOtherTrial() {
    if (NumberDraw == TNumberDraw::None || ConditionActive()) return RunDrawnTrial();
    ++Trials;
    LastTextsStale = true;
    LastDrawInBuffer = false;
    // With a row for every number nothing of the draw is kept but that.
    if (NumberRowsComplete)
        CountOutcome(DirectIndex[DrawNumber<false>(nullptr)]);
    else {
        std::uint8_t* outcome = ReserveOutcome();
        CountOutcome(RowOfDraw(DrawNumber<true>(outcome), outcome));
    }
    if (!Events.empty()) UpdateEvents();
    return TTrialResult::Done;
}

void TLab01Model::KeepOutcome() {
    const std::size_t n = std::size_t(Exp.N);
    LastOutcomeRow = 0;
    RunRows.push_back(std::int32_t(-1 - KeptOutcomes));
    RunExtraUsed += n;
    if (n > 0) ++KeptOutcomes; // an empty outcome is kept as the first
}

void TLab01Model::GrowRunExtra() {
    RunExtra.resize(std::max(2 * RunExtra.size(), RunExtraUsed + std::size_t(Exp.N) + 256));
}

TTrialResult TLab01Model::RunDrawnTrial() {
    if (!CanDraw(Exp)) return TTrialResult::NoElements;
    const bool condition = ConditionActive();
    // A draw that misses the condition overwrites the last trial's draw.
    if (condition) TakeLastTexts();
    std::uint8_t* outcome = ReserveOutcome();
    int row = -1;
    for (int tries = 0;; ++tries) {
        if (tries == 1 && condition && !ConditionReachable()) return TTrialResult::ConditionNotMet;
        row = RowOfDraw(DrawTrial(outcome), outcome);
        if (!condition ||
            CondSet.count(std::string(reinterpret_cast<const char*>(outcome), std::size_t(Exp.N))))
            break;
    }
    ++Trials;
    LastTextsStale = true;
    LastDrawInBuffer = true;
    CountOutcome(row);
    UpdateEvents();
    return TTrialResult::Done;
}

void TLab01Model::TakeLastTexts() const {
    if (!LastTextsStale) return;
    LastTextsStale = false;
    const std::size_t n = std::size_t(Exp.N);
    if (LastOutcomeRow > 0)
        LastOutcomeCodes = OutcomeList[std::size_t(LastOutcomeRow - 1)];
    else
        LastOutcomeCodes.assign(RunExtra, RunExtraUsed - n, n);
    // A trial drawn as a number drew each element as its own kind.
    if (LastDrawInBuffer)
        LastDrawCodes.assign(reinterpret_cast<const char*>(DrawBuffer.data()), n);
    else
        LastDrawCodes = LastOutcomeCodes;
}

std::string_view TLab01Model::RunOutcome(int trial) const {
    if (trial < 0 || std::size_t(trial) >= RunRows.size()) return {};
    const std::int32_t v = RunRows[std::size_t(trial)];
    if (v >= 0) return OutcomeList[std::size_t(v)];
    const std::size_t n = std::size_t(Exp.N);
    return std::string_view(RunExtra).substr(std::size_t(-1 - std::int64_t(v)) * n, n);
}

void TLab01Model::ResetRun() {
    Trials = 0;
    LastTextsStale = false;
    LastDrawCodes.clear();
    LastOutcomeCodes.clear();
    LastOutcomeRow = 0;
    RunRows.clear();
    RunExtra.clear();
    RunExtraUsed = 0;
    KeptOutcomes = 0;
    for (auto& r : RowList)
        r.Abs = 0;
    Events.Reset();
}

void TLab01Model::ResetResults() {
    ResetRun();
    Events.Clear();
    OutcomeList.clear();
    OutcomeIndex.clear();
    DirectIndex.clear();
    PackedIndex.clear();
    NumberDraw = TNumberDraw::None; // no rows to count numbers in
    NumberRowsComplete = false;
    DirectTrial = nullptr;
    RowList.clear();
    CondOutcomes.clear();
    CondSet.clear();
    CondReachable.reset();
}

bool TLab01Model::ConditionReachable() const {
    // Pins that always land the same way draw one outcome only: it missed.
    if (Exp.ModelKind == mkPin && (Exp.P <= 0 || Exp.P >= 1)) return false;
    // Every other outcome of the list has a chance, so the condition can be
    // met exactly when one of its outcomes is listed (the lab's conditions
    // are made of listed outcomes).
    if (!CondReachable)
        CondReachable = std::any_of(CondOutcomes.begin(), CondOutcomes.end(),
                                    [this](const auto& o) { return OutcomeIndex.count(o) != 0; });
    return *CondReachable;
}
