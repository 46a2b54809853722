#pragma once
// Events given as a relation f(...) < 0, > 0 or = 0 of a formula over the
// trial's outcome (the notebook sheet's (x, a), the chords' (a, b)). The
// formula's suffix holds the relation. When an event's formula is set, its
// evaluator text is parsed once into a program and the outcome's variables
// are bound to their parameter slots; the lab hands the outcome's values in
// the variables' order, one trial at a time or a block of trials at a time,
// and the program runs over them, with no text made or read again.
#include "EventFrequencies.h"
#include "ExprProgram.h"
#include "Formula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TzyParser;

// The relations, as the event dialog lists them and the suffix holds them.
inline constexpr const char* kFormulaRelations[3] = {"<0", ">0", "=0"};

// The names (cp1251) of an outcome's variables, e.g. {"x", "a"}: a lab's
// constant array, whose order is the order of the values of a trial.
using TFormulaVariables = std::span<const std::string_view>;

// A formula's evaluator text parsed once, over the formula's own parameter
// list, with the slots of the outcome's variables. The program follows its
// formula: a formula whose code changed since, or another formula, is
// compiled anew on the next Value, so a formula edited in place still
// counts by its current text. A copy compiles anew on its first use.
class TFormulaProgram final {
public:
    TFormulaProgram();
    ~TFormulaProgram();
    TFormulaProgram(const TFormulaProgram&);
    TFormulaProgram& operator=(const TFormulaProgram&);

    void Compile(const TFormula& formula, TFormulaVariables variables);
    // The formula's value with variable k set to values[k] (parameters
    // that are no variables keep their values); -1 when it cannot be
    // calculated, as when the text does not parse. A series calls it for
    // every event of every trial: inline, the values go straight into the
    // parameter array the program reads, and the program runs without the
    // parser's throwing wrapper.
    double Value(TFormula& formula, TFormulaVariables variables, std::span<const double> values) {
        if (!Current(formula, variables)) [[unlikely]]
            Compile(formula, variables);
        if (!Program) return -1;
        long double* params = formula.ParamValues.data();
        for (const auto& [param, variable] : Slots)
            if (std::size_t(variable) < values.size()) params[param] = values[std::size_t(variable)];
        const TExprResult r = Program->Evaluate(formula.ParamValues);
        // A value beyond the range of double cannot be calculated either.
        if (!r.Ok() || !(std::fabs(r.Value) <= kLargestValue)) return -1;
        return double(r.Value);
    }

    // The most outcomes one Values takes.
    static constexpr int kBlock = TExprProgram::kBlockLanes;
    // Value for `lanes` outcomes at once (1 to kBlock): variable k of
    // outcome j is columns[k][j]; out[j] is what Value gives for outcome j.
    // The formula's parameters are left as Value leaves them for the last
    // outcome.
    void Values(TFormula& formula, TFormulaVariables variables, std::span<const double* const> columns,
                int lanes, double* out);

private:
    static constexpr long double kLargestValue = 1.7976931348623157e308L;

    // The formula's code is compared on every call: an edit in place keeps
    // the formula's address, and the comparison of a short code costs less
    // than the program's run.
    bool Current(const TFormula& formula, TFormulaVariables variables) const {
        return Bound == &formula && BoundVariables == variables.data() && Code == formula.Code();
    }

    const TFormula* Bound = nullptr;
    const std::string_view* BoundVariables = nullptr;
    std::string Code;                       // the formula's code when compiled
    std::vector<std::pair<int, int>> Slots; // (parameter index, variable index)
    std::unique_ptr<TzyParser> Parser;      // null when the text does not parse
    const TExprProgram* Program = nullptr;  // the parser's compiled program, or null
    // The parameters' columns of Values (null for a parameter that is no
    // variable).
    std::vector<const double*> ColumnStarts;
};

struct TFormulaEvent : TEventCounts {
    TFormula Formula; // code + relation suffix
    TFormulaProgram Program;
};

// Sets the event's formula text and compiles it for the variables.
void SetEventFormula(TFormulaEvent& event, const std::string& formulaText, TFormulaVariables variables);
// The formula's value for an outcome; -1 when it cannot be calculated.
inline double FormulaEventValue(TFormulaEvent& event, TFormulaVariables variables,
                                std::span<const double> values) {
    return event.Program.Value(event.Formula, variables, values);
}
// Whether the relation of the suffix holds for the value: "<0" below 0 or
// not a number, ">0" above 0, "=0" exactly 0.
inline bool FormulaRelationHolds(std::string_view relation, double value) {
    if (relation == ">0") return value > 0;
    if (relation == "=0") return value == 0;
    return value < 0 || std::isnan(value);
}
inline bool FormulaEventOccurs(TFormulaEvent& event, TFormulaVariables variables,
                               std::span<const double> values) {
    return FormulaRelationHolds(event.Formula.Suffix(), FormulaEventValue(event, variables, values));
}
// FormulaEventOccurs for `lanes` outcomes at once (columns as for
// TFormulaProgram::Values): occurs[j] is 1 when the event occurs for
// outcome j, else 0.
void FormulaEventOccursBlock(TFormulaEvent& event, TFormulaVariables variables,
                             std::span<const double* const> columns, int lanes, std::uint8_t* occurs);

// Counts in the events the trials from `counted` up to the last outcome,
// in blocks, and leaves `counted` at the number of outcomes. An outcome has
// two variables: values(outcome) gives them in the variables' order. The
// counts, lines and flags end as trial-by-trial recording leaves them.
template <class TEvents, class TOutcome, class TValues>
void CountFormulaEvents(TEvents& events, TFormulaVariables variables, const std::vector<TOutcome>& outcomes,
                        int& counted, TValues&& values) {
    const int trials = int(outcomes.size());
    if (events.empty()) counted = trials;
    // Each line takes a point per trial: room for as many as the trials have,
    // for the few events a lab usually has (a lab of hundreds of events lets
    // its lines grow as they fill rather than take room for all at once).
    constexpr std::size_t kReservedLines = 8;
    if (events.size() <= kReservedLines)
        for (auto& e : events)
            if (e->Line.capacity() < outcomes.capacity()) e->Line.reserve(outcomes.capacity());
    constexpr int kBlock = std::min(TFormulaProgram::kBlock, TEvents::kBlockTrials);
    while (counted < trials) {
        const int n = std::min(kBlock, trials - counted);
        double first[kBlock], second[kBlock];
        for (int j = 0; j < n; ++j) {
            const std::array<double, 2> v = values(outcomes[std::size_t(counted + j)]);
            first[j] = v[0];
            second[j] = v[1];
        }
        const double* columns[] = {first, second};
        events.RecordBlock(counted, n, [&](TFormulaEvent& e, std::uint8_t* occurs) {
            FormulaEventOccursBlock(e, variables, columns, n, occurs);
        });
        counted += n;
    }
}

// An event's formula text as it is kept: a suffix that is no relation
// becomes "<0". Throws ELabError naming the event (cp1251 `name`) when the
// formula does not read.
std::string CheckedEventFormula(const std::string& name, const std::string& formulaText);

// The outcomes of a run, kept one by one, and the formula events over them,
// counted in bulk (CountFormulaEvents) whenever the events are read, so
// that a trial only stores its outcome. TValues::Of(outcome) gives the
// outcome's two variables, in the order of `variables`.
template <class TOutcome, class TValues> class TCountedOutcomes final {
public:
    using TEvents = TEventFrequencies<TFormulaEvent>;
    // The outcomes a run takes room for at its first one (a million-trial
    // series then never copies them, nor the events' lines that follow
    // them); a longer run grows as usual.
    static constexpr std::size_t kReserved = std::size_t(1) << 20;

    explicit TCountedOutcomes(TFormulaVariables variables) : Variables(variables) {}

    const std::vector<TOutcome>& Outcomes() const { return Kept; }
    void Append(const TOutcome& outcome) {
        if (Kept.empty()) Kept.reserve(kReserved);
        Kept.push_back(outcome);
    }

    // The events with their counts, lines and Occurred up to the last
    // outcome. An event's formula edited in place counts the outcomes
    // appended after the edit.
    int EventCount() const { return List.EventCount(); }
    const TEvents& Events() const {
        Flush();
        return List;
    }
    TEvents& Events() {
        Flush();
        return List;
    }
    // A new event with the formula text (code + relation); throws ELabError
    // when the formula does not read, adding nothing.
    int AddEvent(const std::string& name, const std::string& formulaText) {
        const std::string text = CheckedEventFormula(name, formulaText);
        Flush();
        const int k = List.Add(name);
        SetEventFormula(List.Event(k), text, Variables);
        return k;
    }
    void EditEvent(int i, const std::string& name, const std::string& formulaText) {
        const std::string text = CheckedEventFormula(name, formulaText);
        Flush();
        auto& e = List.Event(i);
        e.Name = name;
        SetEventFormula(e, text, Variables);
    }
    void DeleteEvent(int i) {
        Flush();
        List.Remove(i);
    }
    // Whether event i occurs for an outcome.
    bool Occurs(int i, const TOutcome& outcome) {
        Flush();
        return FormulaEventOccurs(List.Event(i), Variables, TValues::Of(outcome));
    }
    // No outcomes; the events keep their formulas, and Occurred stays that
    // of the last outcome.
    void ResetRun() {
        Flush();
        Kept.clear();
        Counted = 0;
        List.Reset();
    }
    // The events of `other` in place of these, and no outcomes (a lab file
    // read whole).
    void TakeEvents(TCountedOutcomes&& other) {
        List = std::move(other.List);
        Kept.clear();
        Counted = 0;
    }

private:
    TFormulaVariables Variables;
    std::vector<TOutcome> Kept;
    // The outcomes counted in the events so far; the later ones are counted
    // when the events are read.
    mutable int Counted = 0;
    mutable TEvents List;
    void Flush() const { CountFormulaEvents(List, Variables, Kept, Counted, TValues::Of); }
};

// The event members of a lab model whose trials are the outcomes kept in
// `Run`: the events with their counts, lines and Occurred up to the last
// trial. (A trial keeps only its outcome; the events are counted in bulk,
// many outcomes at a time, when they are read.) An event's formula edited
// in place counts the trials made after the edit.
template <class TOutcome, class TValues> class TCountedEventsModel {
public:
    using TEvent = TFormulaEvent;

    int TrialCount() const { return int(Run.Outcomes().size()); }
    int EventCount() const { return Run.EventCount(); }
    const TEvent& Event(int i) const { return EventList().Event(i); }
    TEvent& Event(int i) { return Run.Events().Event(i); }
    const TEventFrequencies<TEvent>& EventList() const { return Run.Events(); }
    // A new event with the formula text (code + relation); throws ELabError
    // when the formula does not read, adding nothing.
    int AddEvent(const std::string& name, const std::string& formulaText) {
        return Run.AddEvent(name, formulaText);
    }
    void EditEvent(int i, const std::string& name, const std::string& formulaText) {
        Run.EditEvent(i, name, formulaText);
    }
    void DeleteEvent(int i) { Run.DeleteEvent(i); }
    std::string EventFrequencyText(int i) const { return EventList().FrequencyText(i, TrialCount(), 3); }
    // Whether event i occurs for an outcome.
    bool Occurs(int i, const TOutcome& outcome) { return Run.Occurs(i, outcome); }

protected:
    explicit TCountedEventsModel(TFormulaVariables variables) : Run(variables) {}

    TCountedOutcomes<TOutcome, TValues> Run;
};

// Index of the suffix among kFormulaRelations, 0 for any other suffix.
int FormulaRelationIndex(std::string_view suffix);
// Empty when the formula's code reads as an expression; else the Russian
// message (UTF-8) of what is wrong.
std::string FormulaProblem(const TFormula& formula);

class TLabFileReader;

// The sections that follow a formula-event lab's own lines in its file:
// "Events:" (the count, then each event's name and formula on a line each)
// and "Options:" (the run toolbar, as TRunFrame::PageState writes it).
// `add` takes each event read (name, formula text) and throws ELabError to
// refuse it, which names the line; `options` keeps its value when the file
// has no "Options:" section.
void ReadEventSections(TLabFileReader& in, int maxEvents,
                       const std::function<void(const std::string& name, const std::string& formula)>& add,
                       std::string& options);

// Writes the same sections: "Events:" only when there are events.
template <class TEvents>
void WriteEventSections(std::vector<std::string>& out, const TEvents& events, const std::string& options) {
    if (!events.empty()) {
        out.push_back("Events:");
        out.push_back(std::to_string(events.size()));
        for (const auto& e : events) {
            out.push_back(e->Name);
            out.push_back(e->Formula.Code() + e->Formula.Suffix());
        }
    }
    out.push_back("Options:");
    out.push_back(options);
}
