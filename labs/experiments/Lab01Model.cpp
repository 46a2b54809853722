#include "Lab01Model.h"

#include "Cp1251.h"
#include "Enumerators.h"
#include "Errors.h"
#include "LabFileReader.h"
#include "ObjectCodes.h"
#include "RandomCodes.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace lab01;

namespace {

// Every message of the lab model, in one place (UTF-8).
namespace msg {
const char* const NoNumber = "ожидалось целое число";
const char* const BadIndex = "номер исхода вне списка исходов";
const char* const TooManyElements = "Элементов не может быть больше 255.";
const char* const TooManyDrawn = "Нельзя вытаскивать больше 100 элементов.";
const char* const BadKind = "Неизвестный тип модели.";
const char* const BadDisplay = "Неизвестный способ показа элементов.";
const char* const PinNeedsTwo = "Для кнопок нужны два элемента: шляпка и бок.";
const char* const BadPinProbability = "Вероятность упасть на шляпку должна быть числом от 0 до 1.";
const char* const TooFewElements = "Данные эксперимента некорректны! Без возвращения нельзя вытащить больше "
                                   "элементов, чем лежит в ящике.";
const char* const TooManyOutcomes = "Слишком много исходов (больше 100000). Уменьшите число элементов или "
                                    "число вытаскиваемых.";
const char* const NoEvent = "Нет события с номером ";
const char* const NotInteger = "Символ исхода не является целым числом: ";
const char* const EmptyTask = "Файл задания пуст";
} // namespace msg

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

// Lines without the blank ones at the end.
std::vector<std::string> WithoutTrailingBlanks(std::vector<std::string> lines) {
    while (!lines.empty() && Trim(lines.back()).empty())
        lines.pop_back();
    return lines;
}

// The text after the first "=" (the whole line when there is none).
std::string ValuePart(const std::string& line) {
    const auto eq = line.find('=');
    return eq == std::string::npos ? line : line.substr(eq + 1);
}

std::string Verdict(bool right) {
    return right ? "1" : "2";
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
    KindList = BuildKinds(Exp, &ElementKind);
    OutcomeList.clear();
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

TTrialResult TLab01Model::RunTrial() {
    if (!CanDraw(Exp)) return TTrialResult::NoElements;
    const bool condition = ConditionActive();
    std::string draw, outcome;
    for (int tries = 0;; ++tries) {
        if (tries >= kConditionTries) return TTrialResult::ConditionNotMet;
        if (Exp.ModelKind == mkPin)
            draw = RandomBinaryCodes(Exp.N, Exp.P);
        else if (Exp.WithReturn)
            draw = RandomCodes(Exp.M(), Exp.N);
        else
            draw = RandomArrangementCodes(Exp.M(), Exp.N);
        outcome = draw;
        for (auto& c : outcome)
            c = char(ElementKind[static_cast<unsigned char>(c)]);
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
    LastDrawCodes = std::move(draw);
    LastOutcomeCodes = std::move(outcome);
    RunBuffer += LastOutcomeCodes;
    const int row = LookupRow(LastOutcomeCodes);
    if (row < 0) {
        LastOutcomeRow = 0;
    } else {
        LastOutcomeRow = row + 1;
        ++RowList[std::size_t(row)].Abs;
    }
    UpdateEvents();
    return TTrialResult::Done;
}

void TLab01Model::UpdateEvents() {
    const int row = LastOutcomeRow - 1;
    Events.Record(Trials, [row](const TEvent& ev) { return row >= 0 && ev.RowFlags[std::size_t(row)] != 0; });
}

std::string_view TLab01Model::RunOutcome(int trial) const {
    const std::size_t n = std::size_t(Exp.N);
    if (trial < 0 || std::size_t(trial) * n + n > RunBuffer.size()) return {};
    return std::string_view(RunBuffer).substr(std::size_t(trial) * n, n);
}

void TLab01Model::ResetRun() {
    Trials = 0;
    LastDrawCodes.clear();
    LastOutcomeCodes.clear();
    LastOutcomeRow = 0;
    RunBuffer.clear();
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
    RowList.clear();
    CondOutcomes.clear();
    CondSet.clear();
}

// ---------------------------------------------------------------- events

int TLab01Model::AddEvent(const std::string& name) {
    const int i = Events.Add(name);
    Events.Event(i).RowFlags.assign(OutcomeList.size(), 0);
    return i;
}

void TLab01Model::RenameEvent(int i, const std::string& name) {
    Events.Event(i).Name = name;
}

void TLab01Model::SetEventFormula(int i, const std::string& text) {
    Events.Event(i).FormulaText = text;
}

void TLab01Model::SetFavourable(int i, const std::vector<std::string>& outcomes) {
    auto& ev = Events.Event(i);
    ev.Favourable.clear();
    std::fill(ev.RowFlags.begin(), ev.RowFlags.end(), 0);
    for (const auto& o : outcomes) {
        const int row = FindOutcome(o);
        if (row < 0) continue;
        ev.Favourable.push_back(o);
        ev.RowFlags[std::size_t(row)] = 1;
    }
}

void TLab01Model::SetFavourableRows(int i, const std::vector<int>& rows) {
    std::vector<std::string> outcomes;
    outcomes.reserve(rows.size());
    for (int r : rows)
        if (r >= 0 && r < int(OutcomeList.size())) outcomes.push_back(OutcomeList[std::size_t(r)]);
    SetFavourable(i, outcomes);
}

void TLab01Model::DeleteEvent(int i) {
    Events.Remove(i);
}

bool TLab01Model::IsFavourable(int i, int row) const {
    if (i < 0 || i >= EventCount() || row < 0 || row >= int(OutcomeList.size())) return false;
    return Events[std::size_t(i)]->RowFlags[std::size_t(row)] != 0;
}

std::string TLab01Model::FavourableText(int i) const {
    std::string s = "= {";
    if (i >= 0 && i < EventCount()) {
        bool first = true;
        for (const auto& o : Events[std::size_t(i)]->Favourable) {
            if (s.size() > 1000) break;
            if (!first) s += "; ";
            s += OutcomeText(o);
            first = false;
        }
    }
    return s + "}";
}

std::string TLab01Model::EventFrequencyText(int i) const {
    return Events.FrequencyText(i, Trials, 3);
}

bool TLab01Model::MaskMatches(const std::string& outcomeText, const std::string& mask) {
    std::string spaced;
    for (char c : mask) {
        spaced += c;
        spaced += ' ';
    }
    std::string item = outcomeText;
    for (;;) {
        if (Trim(spaced).empty() || Trim(item).empty()) return true;
        const std::string m = SplitToken(spaced, ' ');
        const std::string s = SplitToken(item, ' ');
        if (m != "*" && m != s) return false;
    }
}

std::string TLab01Model::MaskInSymbols(const std::string& mask) const {
    // A mask character that no outcome symbol has is read as the symbol it
    // was surely meant for: its other case, or the Cyrillic letter that a
    // Latin one looks like (an English keyboard layout types "O" for "О").
    std::string symbols;
    for (int k = 1; k <= int(KindList.size()); ++k)
        symbols += KindSymbol(k);
    static const std::string latin = "ABCEHKMOPTXYaceopxy";
    static const std::string cyrillic = Win1251("АВСЕНКМОРТХУасеорху");
    auto has = [&](char c) { return symbols.find(c) != std::string::npos; };
    std::string out = mask;
    for (char& c : out) {
        if (c == '*' || c == ' ' || has(c)) continue;
        const auto l = latin.find(c);
        const char look = l == std::string::npos ? c : cyrillic[l];
        for (char candidate :
             {look, UpperCase1251(std::string(1, look))[0], LowerCase1251(std::string(1, look))[0],
              UpperCase1251(std::string(1, c))[0], LowerCase1251(std::string(1, c))[0]})
            if (has(candidate)) {
                c = candidate;
                break;
            }
    }
    return out;
}

std::vector<bool> TLab01Model::MaskSelection(const std::string& mask) const {
    const std::string m = MaskInSymbols(mask);
    std::vector<bool> sel(OutcomeList.size());
    for (std::size_t i = 0; i < OutcomeList.size(); ++i)
        sel[i] = MaskMatches(OutcomeText(OutcomeList[i]), m);
    return sel;
}

// ---------------------------------------------------------------- condition

void TLab01Model::SetCondition(const std::string& name, const std::vector<std::string>& outcomes) {
    CondName = name;
    CondOutcomes = outcomes;
    CondSet = std::unordered_set<std::string>(outcomes.begin(), outcomes.end());
}

void TLab01Model::SetConditionFromEvent(int i) {
    ResetRun();
    if (i >= 0 && i < EventCount())
        SetCondition(Events[std::size_t(i)]->Name, Events[std::size_t(i)]->Favourable);
    else
        SetCondition({}, {});
}

// ---------------------------------------------------------------- lab file

std::vector<int> TLab01Model::ReadIndexLine(const TLabFileReader& in, std::string_view line) const {
    std::vector<int> rows;
    for (long long v : in.Ints(line, "номер исхода")) {
        if (v < 0 || v >= (long long)OutcomeList.size())
            in.Fail(std::string(msg::BadIndex) + ": " + std::to_string(v) + " (исходов " +
                    std::to_string(OutcomeList.size()) + ")");
        rows.push_back(int(v));
    }
    return rows;
}

void TLab01Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    // Header: everything up to the element codes, read before anything changes.
    TLabFileReader in(lines, fileName);
    const std::string title(in.Line("заголовок"));
    TExperiment e;
    if (in.AtEnd()) in.Line("тип модели");
    e.ModelKind = std::uint8_t(in.ToInt(in.Token(), "тип модели", 0, kModelKindCount - 1));
    if (e.ModelKind == mkPin) {
        const double largest = std::numeric_limits<double>::max();
        e.P = in.ToReal(in.Token(), "вероятность", -largest, largest);
    }
    e.DisplayKind = in.LineEnded() ? 0 : std::uint8_t(in.ToInt(in.Token(), "вид элементов", 0, 3));
    in.EndLine();
    {
        const std::string_view f = in.Line("параметры опыта");
        e.WithReturn = f.size() > 0 && f[0] == '1';
        e.Ordered = f.size() > 1 && f[1] == '1';
        e.Numbered = f.size() > 2 && f[2] == '1';
    }
    const int m = int(in.Int("число элементов", 0, kMaxElements));
    e.N = int(in.Int("сколько вытаскиваем", 0, kMaxDrawCount));
    in.EndLine();
    for (int i = 0; i < m; ++i)
        e.Codes.push_back(std::uint8_t(in.Int("код элемента", 0, 255)));
    in.EndLine();
    try {
        ValidateExperiment(e);
    } catch (const ELabError& err) {
        TLabFileReader(lines, fileName, TFileKind::Lab, 3).Fail(err.what());
    }

    ResetResults();
    Exp = e;
    RebuildOutcomes();
    FileTitle = title;

    // Sections, in any order; other lines are skipped.
    const std::string kEvents = "Events:", kCondition = "Condition:", kOptions = "Options:",
                      kProbs = "Probs:";
    while (!in.AtEnd()) {
        const std::string key = Trim(in.Line("раздел"));
        if (key == kEvents) {
            const int count = int(in.LineInt("число событий", 0, kMaxEvents));
            for (int i = 0; i < count; ++i) {
                const std::string name(in.Line("название события"));
                const auto rows = ReadIndexLine(in, in.Line("исходы события"));
                const int k = AddEvent(name);
                SetFavourableRows(k, rows);
            }
        } else if (key == kCondition) {
            const std::string name(in.Line("название условия"));
            const auto rows = ReadIndexLine(in, in.Line("исходы условия"));
            std::vector<std::string> outcomes;
            for (int r : rows)
                outcomes.push_back(OutcomeList[std::size_t(r)]);
            SetCondition(name, outcomes);
            ConditionButtonVisible = true;
        } else if (key == kOptions) {
            const std::string_view s = in.Line("параметры окна");
            if (!s.empty() && s[0] >= '0' && s[0] <= '2') Page = s[0] - '0';
            ConditionButtonVisible = s.size() > 1 && s[1] == '1';
            ConditionStripVisible = ConditionButtonVisible;
        } else if (key == kProbs) {
            std::string s(in.Line("вероятности"));
            for (int row = 0; row < RowCount() && !Trim(s).empty(); ++row)
                SetRowProb(row, SplitToken(s, ' '));
        }
    }
}

std::string TLab01Model::IndexLine(const std::vector<std::string>& outcomes) const {
    std::string s;
    for (const auto& o : outcomes)
        s += " " + std::to_string(FindOutcome(o));
    return s;
}

std::vector<std::string> TLab01Model::Save(const std::string& titleLine) const {
    std::vector<std::string> out;
    out.push_back(titleLine);
    std::string model = std::to_string(Exp.ModelKind);
    if (Exp.ModelKind == mkPin) model += " " + FormatExponent23(Exp.P);
    model += " " + std::to_string(Exp.DisplayKind);
    out.push_back(model);
    out.push_back(BoolToDigit(Exp.WithReturn) + BoolToDigit(Exp.Ordered) + BoolToDigit(Exp.Numbered));
    out.push_back(std::to_string(Exp.M()) + " " + std::to_string(Exp.N));
    std::string codes;
    for (auto c : Exp.Codes)
        codes += std::to_string(c) + " ";
    out.push_back(codes);
    out.push_back("");
    if (!Events.empty()) {
        out.push_back("Events:");
        out.push_back(std::to_string(Events.size()));
        for (const auto& ev : Events) {
            out.push_back(ev->Name);
            out.push_back(IndexLine(ev->Favourable));
        }
    }
    if (!CondOutcomes.empty()) {
        out.push_back("Condition:");
        out.push_back(CondName);
        out.push_back(IndexLine(CondOutcomes));
    }
    out.push_back("Options:");
    out.push_back(std::to_string(Page) + (ConditionButtonVisible ? "1" : "0"));
    return out;
}

// ---------------------------------------------------------------- queries

double TLab01Model::EvaluateQuery(const std::string& text) const {
    auto argument = [&](std::size_t prefix) {
        const std::string inner =
            text.size() > prefix ? text.substr(prefix, text.size() - prefix - 1) : std::string();
        long long k = 0;
        if (!TryStrToInt(inner, k)) throw ELabError("Запрос «" + Cp1251ToUtf8(text) + "»: " + msg::NoNumber);
        return k;
    };
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') return ParseNumber(text);
    if (text.compare(0, 13, "EventHappens(") == 0) {
        const long long k = argument(13);
        if (k < 0 || k >= EventCount()) return 0;
        return IsFavourable(int(k), LastOutcomeRow - 1) ? 2 : 1;
    }
    if (text.substr(0, 10) == "LastVarNum") return LastOutcomeRow;
    if (text.substr(0, 10) == "Sum") {
        double sum = 0;
        for (char c : LastOutcomeCodes) {
            const std::string symbol = KindSymbol(static_cast<unsigned char>(c));
            long long v = 0;
            if (!TryStrToInt(symbol, v)) throw ELabError(msg::NotInteger + Cp1251ToUtf8(symbol));
            sum += double(v);
        }
        return sum;
    }
    if (text.compare(0, 8, "RangeAbs") == 0 || text.compare(0, 9, "RangeFreq") == 0) {
        int lo = 0, hi = 0;
        if (!RowList.empty()) {
            lo = hi = RowList.front().Abs;
            for (const auto& r : RowList) {
                lo = std::min(lo, r.Abs);
                hi = std::max(hi, r.Abs);
            }
        }
        if (text.compare(0, 8, "RangeAbs") == 0) return hi - lo;
        return Trials == 0 ? -1.0 : double(hi - lo) / Trials;
    }
    if (text.compare(0, 10, "FreqEvent(") == 0) {
        const long long k = argument(10);
        if (k < 0 || k >= EventCount()) throw ELabError(msg::NoEvent + std::to_string(k));
        return Trials == 0 ? -1.0 : double(Events[std::size_t(k)]->Count) / Trials;
    }
    return 0;
}

std::string TLab01Model::CheckTask(const TLabTask& taskFile) {
    const auto task = WithoutTrailingBlanks(taskFile.Lines);
    if (task.empty()) throw ELabError(std::string(msg::EmptyTask) + " «" + taskFile.FileName + "»");
    TLabFileReader in(task, taskFile.FileName, TFileKind::Task);
    const int kind = int(in.LineInt("вид задания", -1000000, 1000000));
    const auto answers = SplitLines(taskFile.Answer);
    auto answerValue = [&](std::size_t i, double& value) {
        if (i >= answers.size()) return false;
        value = ParseNumber(ValuePart(answers[i]));
        return true;
    };
    std::string result;
    switch (kind) {
    case 0: {
        bool all = true;
        for (std::size_t i = 1; i < task.size(); ++i) {
            std::string rest = task[i];
            const std::string key = SplitToken(rest, '=');
            const std::string value = rest;
            std::string mine;
            if (key == "Kind")
                mine = std::to_string(Exp.ModelKind);
            else if (key == "IsReturn")
                mine = BoolToDigit(Exp.WithReturn);
            else if (key == "IsOrder")
                mine = BoolToDigit(Exp.Ordered);
            else if (key == "M")
                mine = std::to_string(Exp.M());
            else if (key == "N")
                mine = std::to_string(Exp.N);
            else
                continue;
            if (mine != value) all = false;
        }
        result = Verdict(all);
        break;
    }
    case 1: {
        const auto queries = WithoutTrailingBlanks(ReadTextLines(taskFile.LabFileName + ".3"));
        for (std::size_t i = 1; i < queries.size(); ++i) {
            double expected = 0;
            result += Verdict(answerValue(i, expected) && EvaluateQuery(queries[i]) == expected);
        }
        break;
    }
    case 2: {
        const int n = int(in.LineInt("число событий", 0, 10000));
        for (int i = 0; i < n; ++i) {
            in.Line("название события"); // the name is not compared
            const std::string_view line = in.AtEnd() ? std::string_view() : in.Line("исходы события");
            if (i >= EventCount()) {
                result += "2";
                continue;
            }
            const std::vector<int> rows = ReadIndexLine(in, line);
            int misses = 0;
            for (int r : rows)
                if (!IsFavourable(i, r)) ++misses;
            if (Events[std::size_t(i)]->Favourable.size() > rows.size()) ++misses;
            result += Verdict(misses == 0);
        }
        break;
    }
    case 3:
    case 4: {
        if (taskFile.Prepare) taskFile.Prepare(kind);
        for (std::size_t i = 0; i + 1 < task.size(); ++i) {
            double expected = 0;
            result += Verdict(answerValue(i, expected) && EvaluateQuery(task[i + 1]) == expected);
        }
        break;
    }
    default:
        break;
    }
    return result;
}

void TLab01Model::ExportTrials(TWorkbook& book) const {
    for (int r = 0; r < Trials; ++r) {
        const std::string_view outcome = RunOutcome(r);
        for (std::size_t j = 0; j < outcome.size(); ++j) {
            const std::string symbol = KindSymbol(static_cast<unsigned char>(outcome[j]));
            long long v = 0;
            if (TryStrToInt(symbol, v))
                book.SetNumber(r + 1, int(j) + 1, double(v));
            else
                book.SetCell(r + 1, int(j) + 1, symbol);
        }
    }
}
