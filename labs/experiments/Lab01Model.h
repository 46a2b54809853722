#pragma once
// The classical probability lab without its window: the experiment (coins,
// push-pins, dice or a box of elements), its outcome list, the trials and
// their frequencies, the events and the condition, the lab file, the
// queries and the task check. Strings are cp1251 bytes; an outcome is a
// byte string of kind numbers 1 .. K, one byte per drawn element.
#include "Colors.h"
#include "EventFrequencies.h"
#include "LabModel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class TLabFileReader;
class TWorkbook;

namespace lab01 {

// Model kinds, in the order of the options dialog's list.
enum TModelKind : std::uint8_t {
    mkCoin = 0,
    mkPin = 1,
    mkDie = 2,
    mkWithoutReturn = 3,
    mkWithReturn = 4,
    mkSimultaneous = 5,
};
constexpr int kModelKindCount = 6;

// How element codes are shown: pictures, alphabet symbols, numbers, characters.
enum TDisplayKind : std::uint8_t { dkPictures = 0, dkSymbols = 1, dkNumbers = 2, dkCharacters = 3 };

constexpr int kMaxElements = 255;     // codes live in a byte-indexed array
constexpr int kMaxDrawCount = 100;    // the dialog's spin limit
constexpr int kMaxOutcomes = 100000;  // a larger outcome list is refused
constexpr int kMembershipSize = 3001; // the set formula's membership arrays
constexpr int kAlphabetSize = 65;
constexpr int kMaxEvents = 255; // events a lab file may define

} // namespace lab01

// The 65 symbols of codes 0 .. 64 (cp1251): 23 objects, digits, capitals.
const std::string& SymbolAlphabet();
// The text that shows element code `code` in a display kind.
std::string CodeSymbol(int code, int displayKind);

// The settings of one experiment, as the options dialog and the lab file
// give them.
struct TExperiment {
    std::uint8_t ModelKind = lab01::mkCoin;
    std::vector<std::uint8_t> Codes; // element i (from 1) has code Codes[i - 1]
    int N = 0;                       // coins, pins, dice, or how many are drawn
    double P = 0.5;                  // head probability of a pin
    bool WithReturn = false;
    bool Ordered = false;
    bool Numbered = false;
    std::uint8_t DisplayKind = lab01::dkPictures;

    int M() const { return int(Codes.size()); }
    friend bool operator==(const TExperiment&, const TExperiment&) = default;
};

// The experiment a dialog page makes: kinds 0 .. 2 with their fixed codes.
TExperiment CoinExperiment(std::uint8_t modelKind, int n, bool ordered, double p = 0.5);
// A box model (kinds 3 .. 5) over the picked codes.
TExperiment BoxExperiment(std::uint8_t modelKind, std::vector<std::uint8_t> codes, int n, bool numbered,
                          std::uint8_t displayKind);

// A probability as the learner types it: a decimal number (point or comma)
// or a fraction such as 3/5, between 0 and 1. False for any other text.
bool TryReadProbability(std::string_view text, double& p);

// Throws ELabError with a Russian message when the experiment cannot be run
// or its outcome list would exceed kMaxOutcomes.
void ValidateExperiment(const TExperiment& e);

// A kind of element: a code and how many elements carry it.
struct TElementKind {
    std::uint8_t Code = 0;
    int Count = 0;
};

// One row of the outcome table: the typed probability text and the count.
struct TOutcomeRow {
    std::string Prob;
    int Abs = 0;
};

enum class TTrialResult {
    Done,
    NoElements,      // nothing to draw (no elements, or too few of them)
    ConditionNotMet, // no outcome that can occur is in the condition
};

// Why a trial could not be made, as the learner is told (UTF-8).
const char* TrialFailureText(TTrialResult result);

class TLab01Model final {
public:
    // A random event: a set of favourable outcomes; its name, count,
    // frequency line, colour and occurred flag are TEventCounts'.
    struct TEvent : TEventCounts {
        std::string FormulaText;             // last formula entered; not saved
        std::vector<std::string> Favourable; // outcome strings, in the order given
        std::vector<std::uint8_t> RowFlags;  // 1 for each outcome row in Favourable
    };

    TLab01Model();
    ~TLab01Model();

    // ---- experiment and outcomes
    const TExperiment& Experiment() const { return Exp; }
    // Validates, resets results and run, takes the experiment, rebuilds.
    void ApplyExperiment(const TExperiment& e);
    void RebuildOutcomes();
    const std::vector<TElementKind>& Kinds() const { return KindList; }
    // Kind number (from 1) of element i (from 1); index 0 unused.
    const std::vector<std::uint8_t>& KindOfElement() const { return ElementKind; }
    const std::vector<std::string>& Outcomes() const { return OutcomeList; }
    // 0-based position in the outcome list, -1 when absent.
    int FindOutcome(std::string_view outcome) const;
    const std::vector<TOutcomeRow>& Rows() const { return RowList; }
    int RowCount() const { return int(RowList.size()); }
    void SetRowProb(int row, std::string text);
    // ParseNumber of the row's "Вер-ть".
    double RowProbValue(int row) const;
    double RowFrequency(int row) const; // Abs / trials, 0 before any trial
    std::string RowFrequencyText(int row) const;

    std::string KindSymbol(int kind) const;
    std::string OutcomeText(std::string_view outcome) const;
    std::string MapToKinds(std::string_view draw) const;

    // ---- run
    TTrialResult RunTrial() {
        if (DirectTrial != nullptr && !ConditionActive()) {
            DirectTrial(*this);
            return TTrialResult::Done;
        }
        return RunOtherTrial();
    }
    void ResetRun();
    // ResetRun, delete every event, empty the outcome table and the
    // condition's outcome set (its name stays).
    void ResetResults();
    int TrialCount() const { return Trials; }
    const std::string& LastDraw() const {
        TakeLastTexts();
        return LastDrawCodes;
    }
    const std::string& LastOutcome() const {
        TakeLastTexts();
        return LastOutcomeCodes;
    }
    int LastRow() const { return LastOutcomeRow; }
    std::string_view RunOutcome(int trial) const; // trial from 0

    // ---- events
    int EventCount() const { return Events.EventCount(); }
    const TEvent& Event(int i) const { return Events.Event(i); }
    const TEventFrequencies<TEvent>& EventList() const { return Events; }
    static std::string EventLetter(int i) { return ::EventLetter(i); }
    // A new event at the end of the list; its line colour follows the count.
    int AddEvent(const std::string& name);
    void RenameEvent(int i, const std::string& name);
    void SetEventFormula(int i, const std::string& text);
    // Favourable outcomes given as outcome strings (must be in the list).
    void SetFavourable(int i, const std::vector<std::string>& outcomes);
    // Favourable outcomes given as outcome rows (from 0).
    void SetFavourableRows(int i, const std::vector<int>& rows);
    void DeleteEvent(int i);
    bool IsFavourable(int i, int row) const;
    // "= {О О; О Р}", cut after 1000 characters.
    std::string FavourableText(int i) const;
    // Count / trials with 3 decimals; empty before any trial.
    std::string EventFrequencyText(int i) const;
    static TColor LineColor(int k) { return EventLineColor(k); } // k from 1

    // Which outcome rows a mask selects ("О*", "*Р").
    std::vector<bool> MaskSelection(const std::string& mask) const;
    // The mask with each character that is no outcome symbol replaced by the
    // symbol it stands for in another case or keyboard layout ("o" -> "О").
    std::string MaskInSymbols(const std::string& mask) const;
    static bool MaskMatches(const std::string& outcomeText, const std::string& mask);
    // Which outcome rows the set formula over the events A .. G selects;
    // rows past the membership arrays are not selected.
    std::vector<bool> FormulaSelection(const std::string& formula) const;

    // ---- condition
    const std::string& ConditionName() const { return CondName; }
    const std::vector<std::string>& ConditionOutcomes() const { return CondOutcomes; }
    // Snapshot of event i's favourable outcomes; -1 clears the condition.
    // Resets the run first.
    void SetConditionFromEvent(int i);
    void SetCondition(const std::string& name, const std::vector<std::string>& outcomes);
    bool ConditionOn = true; // the strip's check box
    bool ConditionActive() const { return ConditionOn && !CondOutcomes.empty(); }
    bool ConditionButtonVisible = false;
    bool ConditionStripVisible = true;
    int Page = 0; // 0 trials, 1 outcomes, 2 events

    // ---- lab file
    // Throws ELabError naming `fileName` and the line; a header that does
    // not read changes nothing, a later section that does not read keeps
    // the sections before it.
    void Load(const std::vector<std::string>& lines, const std::string& fileName = {});
    std::vector<std::string> Save(const std::string& titleLine) const;
    // The first line as the last Load read it.
    const std::string& Title() const { return FileTitle; }

    // The trials into the first worksheet: row r for trial r, column j for
    // the j-th drawn element's symbol (a number where the symbol is one).
    void ExportTrials(TWorkbook& book) const;

    // ---- queries and checks
    double EvaluateQuery(const std::string& text) const;
    // The verdict text. The task's Prepare runs before the values of task
    // kinds 3 and 4 are read (it stops the run; for kind 4 it performs one
    // step); kind 1 reads the queries of the lab file's ".3" file.
    std::string CheckTask(const TLabTask& task);

private:
    void UpdateEvents();
    // Outcome rows of an index line; errors at the reader's line.
    std::vector<int> ReadIndexLine(const TLabFileReader& in, std::string_view line) const;
    std::string IndexLine(const std::vector<std::string>& outcomes) const;

    std::string FileTitle;
    TExperiment Exp;
    std::vector<TElementKind> KindList;
    std::vector<std::uint8_t> ElementKind{0};
    std::vector<std::string> OutcomeList;
    std::unordered_map<std::string, int> OutcomeIndex;
    // For short outcomes over few kinds: row by the outcome read as a
    // number in base DirectBase (-1 for outcomes not in the list).
    std::vector<int> DirectIndex;
    int DirectBase = 0;
    // Base DirectBase's place values of the N digits (modulo 2^64) and their sum.
    std::vector<std::uint64_t> DigitWeights;
    std::uint64_t WeightSum = 0;
    // Otherwise, where an outcome read so fits 64 bits: those numbers of the
    // outcome list, ascending as the list is (row = position).
    std::vector<std::uint64_t> PackedIndex;
    int LookupRow(std::string_view outcome) const;
    std::vector<TOutcomeRow> RowList;

    int Trials = 0;
    int LastOutcomeRow = 0;
    // A trial as its outcome row; an outcome not in the (capped) list as
    // -1 - k, its N bytes at k * N in RunExtra (the first RunExtraUsed
    // bytes; a trial writes its outcome after them).
    std::vector<std::int32_t> RunRows;
    std::string RunExtra;
    std::size_t RunExtraUsed = 0;
    std::int64_t KeptOutcomes = 0; // RunExtraUsed / N
    // The last draw's element numbers (its first N bytes), unless the trial
    // was drawn as a number.
    std::array<std::uint8_t, 256> DrawBuffer{};
    bool LastDrawInBuffer = true;
    // How a trial without a condition may be drawn as its number: the
    // experiment is in order and each element its own kind.
    enum class TNumberDraw : std::uint8_t { None, Coins, Dice, PowerOfTwo, Faces, Pin };
    TNumberDraw NumberDraw = TNumberDraw::None;
    int FaceBits = 0; // PowerOfTwo: M = 2^FaceBits
    // The flat index has a row for every number.
    bool NumberRowsComplete = false;
    // A trial without a condition of coins, dice or a box without return,
    // all in order: the outcome's number made as it is drawn and looked up
    // in the flat or packed index, the draw kept only where the list has
    // no row for it (null where the general way serves). A series spends
    // its time here: small, with its calls out at its end, it needs no
    // saved registers.
    using TDirectTrial = void (*)(TLab01Model&);
    TDirectTrial DirectTrial = nullptr;
    // Up to kMaxUnrolledCoins coins (their number is the row), the draws
    // unrolled for each count.
    static constexpr int kMaxUnrolledCoins = 11; // the list of 12 is capped
    template <int N> static void RunCoinTrial(TLab01Model& m);
    template <std::size_t... I>
    static std::array<TDirectTrial, sizeof...(I)> MakeCoinTrials(std::index_sequence<I...>);
    static const std::array<TDirectTrial, kMaxUnrolledCoins> CoinTrials; // for 1 .. kMaxUnrolledCoins coins
    // Up to kMaxUnrolledDice dice in order, the draws unrolled for each
    // count (the run list's append forced in line); an outcome missing
    // from the list is kept as drawn.
    static constexpr int kMaxUnrolledDice = 12; // more dice take the general way
    template <int N> [[gnu::flatten]] static void RunDiceTrial(TLab01Model& m);
    [[gnu::noinline]] int SearchRow(std::uint64_t code, const std::uint8_t* outcome) const;
    template <std::size_t... I>
    static std::array<TDirectTrial, sizeof...(I)> MakeDiceTrials(std::index_sequence<I...>);
    static const std::array<TDirectTrial, kMaxUnrolledDice> DiceTrials; // for 1 .. kMaxUnrolledDice dice
    // A box drawn from without return; an outcome missing from the list
    // is kept from the draw.
    static void RunArrangementTrial(TLab01Model& m);
    [[gnu::noinline]] void KeepDrawnOutcome();
    // A direct trial's end when the run list is full or there are events:
    // its entry appended, the events updated.
    [[gnu::noinline]] void ListRowAndUpdate(int row);
    // Every trial but the direct ones.
    TTrialResult RunOtherTrial();
    // The number of a trial's outcome; with Write its elements go to `out`.
    template <bool Write> std::uint64_t DrawNumber(std::uint8_t* out);
    // Room for one more outcome after the kept ones; the place of it.
    std::uint8_t* ReserveOutcome() {
        if (RunExtra.size() < RunExtraUsed + std::size_t(Exp.N)) GrowRunExtra();
        return reinterpret_cast<std::uint8_t*>(RunExtra.data()) + RunExtraUsed;
    }
    [[gnu::noinline]] void GrowRunExtra();
    // Counts a trial's outcome and lists it; row -1: the outcome written
    // by the trial at ReserveOutcome's place is kept.
    void CountOutcome(int row) {
        if (row < 0) return KeepOutcome();
        LastOutcomeRow = row + 1;
        ++RowList[std::size_t(row)].Abs;
        RunRows.push_back(row);
    }
    void KeepOutcome();
    // A trial drawn element by element (with a condition, redrawn until the
    // outcome meets it).
    TTrialResult RunDrawnTrial();
    // The last draw and outcome as texts, made when asked for: a series
    // keeps a trial as its row only.
    mutable std::string LastDrawCodes, LastOutcomeCodes;
    mutable bool LastTextsStale = false;
    void TakeLastTexts() const;
    // One draw: its element numbers into DrawBuffer, their kinds (sorted
    // when order does not matter) into `outcome`; returns the outcome read
    // as a number in base DirectBase, digits kind - 1.
    std::uint64_t DrawTrial(std::uint8_t* outcome);
    // The row of a drawn outcome, -1 when it is not in the list.
    int RowOfDraw(std::uint64_t code, const std::uint8_t* outcome) const;

    TEventFrequencies<TEvent> Events;

    std::string CondName;
    std::vector<std::string> CondOutcomes;
    std::unordered_set<std::string> CondSet;
    // Whether an enumerated outcome is in the condition; computed once per
    // condition and outcome list.
    mutable std::optional<bool> CondReachable;
    // After a draw outside the condition: whether a later draw can meet it.
    bool ConditionReachable() const;
};
