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
#include <cmath>
#include <limits>

using namespace lab01;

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
    // Trials kept as rows of the old list keep their outcomes as bytes.
    for (std::int32_t& v : RunRows)
        if (v >= 0) {
            const std::string& o = OutcomeList[std::size_t(v)];
            v = std::int32_t(-1 - std::int64_t(RunExtra.size() / std::max<std::size_t>(1, o.size())));
            RunExtra += o;
        }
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
// The draws of RandomBinaryCodes, RandomCodes and RandomArrangementCodes,
// written into a kept buffer: the same calls of the generator in the same
// order, without a string made per trial.
void DrawBinaryCodes(std::string& s, int count, double p) {
    s.resize(std::size_t(std::max(count, 0)));
    for (auto& c : s) {
        const double r = Random();
        c = char(p <= r ? 2 : 1);
    }
}

void DrawCodes(std::string& s, int a, int count) {
    s.resize(std::size_t(std::max(count, 0)));
    for (auto& c : s)
        c = char(Random(a) + 1);
}

void DrawArrangementCodes(std::string& s, int len, int n) {
    len = std::max(len, 0);
    n = std::clamp(n, 0, len);
    s.resize(std::size_t(len));
    char* p = s.data(); // a char store through s[] would reload s's pointer
    for (int i = 0; i < len; ++i)
        p[i] = char(i + 1);
    for (int i = 1; i <= n; ++i) {
        const int j = Random(len - i + 1);
        std::swap(p[i - 1], p[i - 1 + j]);
    }
    s.resize(std::size_t(n));
}
} // namespace

TTrialResult TLab01Model::RunTrial() {
    if (!CanDraw(Exp)) return TTrialResult::NoElements;
    const bool condition = ConditionActive();
    // Without a condition the first draw counts: it is made in place. With
    // one, a draw counts only once it is in the condition.
    std::string& draw = condition ? DrawScratch : LastDrawCodes;
    std::string& outcome = condition ? OutcomeScratch : LastOutcomeCodes;
    for (int tries = 0;; ++tries) {
        if (tries == 1 && condition && !ConditionReachable()) return TTrialResult::ConditionNotMet;
        if (Exp.ModelKind == mkPin)
            DrawBinaryCodes(draw, Exp.N, Exp.P);
        else if (Exp.WithReturn)
            DrawCodes(draw, Exp.M(), Exp.N);
        else
            DrawArrangementCodes(draw, Exp.M(), Exp.N);
        outcome.resize(draw.size());
        {
            // Through plain pointers: a store of a char could alias the
            // strings' own fields, which the loop would read again each time.
            const auto* from = reinterpret_cast<const unsigned char*>(draw.data());
            char* to = outcome.data();
            const std::uint8_t* kind = ElementKind.data();
            for (std::size_t i = 0, n = draw.size(); i < n; ++i)
                to[i] = char(kind[from[i]]);
        }
        if (!Exp.Ordered) {
            // Selection sort by kind, the draw following every swap.
            const std::size_t n = outcome.size();
            for (std::size_t i = 0; i + 1 < n; ++i) {
                std::size_t best = i;
                for (std::size_t j = i + 1; j < n; ++j)
                    if (static_cast<unsigned char>(outcome[j]) < static_cast<unsigned char>(outcome[best]))
                        best = j;
                if (best != i) {
                    std::swap(outcome[i], outcome[best]);
                    std::swap(draw[i], draw[best]);
                }
            }
        }
        if (!condition || CondSet.count(outcome)) break;
    }
    ++Trials;
    if (condition) {
        LastDrawCodes.swap(draw);
        LastOutcomeCodes.swap(outcome);
    }
    const int row = LookupRow(LastOutcomeCodes);
    if (row < 0) {
        LastOutcomeRow = 0;
        RunRows.push_back(std::int32_t(-1 - std::int64_t(RunExtra.size() / std::max<std::size_t>(1, Exp.N))));
        RunExtra += LastOutcomeCodes;
    } else {
        LastOutcomeRow = row + 1;
        ++RowList[std::size_t(row)].Abs;
        RunRows.push_back(row);
    }
    UpdateEvents();
    return TTrialResult::Done;
}

void TLab01Model::UpdateEvents() {
    const int row = LastOutcomeRow - 1;
    Events.Record(Trials, [row](const TEvent& ev) { return row >= 0 && ev.RowFlags[std::size_t(row)] != 0; });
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
    LastDrawCodes.clear();
    LastOutcomeCodes.clear();
    LastOutcomeRow = 0;
    RunRows.clear();
    RunExtra.clear();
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
