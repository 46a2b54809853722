#pragma once
// The roulette lab without its window: a wheel of coloured sectors of given
// angular sizes, three kinds of roulette (a ball round the fixed wheel, an
// arrow over it, the wheel turning under a fixed pointer), trials that stop
// at a random angle, the outcome table of colours or sector numbers, events
// as sets of outcomes, and the lab file. Strings are cp1251 bytes; angles
// are whole degrees counter-clockwise from the positive x axis.
#include "Colors.h"
#include "EventFrequencies.h"
#include "LabModel.h"

#include <string>
#include <string_view>
#include <vector>

class TWorkbook;

namespace lab11 {
constexpr int kMaxSectors = 99;
constexpr int kListedTrials = 1000; // later trials are counted, not listed
constexpr int kMaxEvents = 255;
constexpr int kSpinTurns = 1080;       // three full turns more than needed
constexpr double kSpinSeconds = 2.0;   // from the start to the stop
constexpr double kSumTolerance = 0.01; // degrees
// Roulette types, in the order of the options dialog.
enum TRouletteType { rtBall = 0, rtArrow = 1, rtDrum = 2 };
} // namespace lab11

// A colour as the lab's texts write it: its name when it has one ("clRed"),
// else "$" and eight upper-case hexadecimal digits ("$000080FF").
std::string ColorText(TColor color);
// Reads a colour name, a decimal integer or "$" and hexadecimal digits.
bool ReadColorText(std::string_view text, TColor& color);
// A sector's size as typed: "a/b" of the full circle, or degrees (a point or
// a comma). False for a text that reads as neither.
bool ReadSectorSize(std::string_view text, double& degrees);

struct TSector {
    int Number = 0;         // from 1
    std::string SizeText;   // as typed
    int Start = 0, End = 0; // the sector covers Start <= angle < End
    TColor Color = clr::Red;
    friend bool operator==(const TSector&, const TSector&) = default;
};

// A row of the options dialog's sector grid.
struct TSectorRow {
    std::string ColorText;
    std::string SizeText;
};

// One row of the outcome table.
struct TLab11Outcome {
    std::string Text; // the sector number or the colour text
    std::string Prob; // typed by the learner, not used by the lab
    int Abs = 0;
};

// A spin of the step button: from angle A with the initial speed E
// (degrees per second) and the deceleration D that stops it after two
// seconds, E + 2D = 0, at A + E = Target + 1080.
struct TSpin {
    int A = 0, Target = 0;
    double E = 0, D = 0;
    // The angle shown `seconds` after the start (truncated to degrees).
    int AngleAt(double seconds) const;
    bool Stopped(double seconds) const { return E + D * seconds <= 0; }
    // Where the wheel comes to rest, from 0 to 359: the truncated angle just
    // past the stop, one degree short of the top A + E.
    int RestAngle() const;
};

class TLab11Model final {
public:
    struct TEvent : TEventCounts {
        std::vector<std::string> Favourable; // outcome texts, in the order given
    };

    TLab11Model();

    // ---- the wheel
    const std::vector<TSector>& Sectors() const { return SectorList; }
    bool Numbered() const { return IsNumbered; }
    int Type() const { return RouletteType; }
    int Angle() const { return CurrentAngle; }
    void SetAngle(int angle);
    // 0-based index of the sector with Start <= angle < End (angle taken
    // modulo 360), -1 when none covers it.
    int SectorAt(int angle) const;
    // The angle a uniform x in 0 .. 359 leads to: x itself for the arrow and
    // the drum, the middle of x's sector plus one degree for the ball.
    int TargetAngle(int x) const;
    // The sectors of the options dialog's rows, as Apply makes them: sizes
    // that do not read or do not add up to 360 throw ELabError and change
    // nothing. Then the run is reset, the outcomes rebuilt and every event
    // deleted.
    void ApplySectors(const std::vector<TSectorRow>& rows, bool numbered, int type);
    // The rows of the current sectors, for the dialog.
    std::vector<TSectorRow> SectorRows() const;

    // ---- outcomes and trials
    const std::vector<TLab11Outcome>& Outcomes() const { return OutcomeList; }
    int OutcomeCount() const { return int(OutcomeList.size()); }
    void SetOutcomeProb(int row, std::string text) {
        OutcomeList.at(std::size_t(row)).Prob = std::move(text);
    }
    // "Отн.част." as shown: "0" before any trial, else Abs / trials with
    // five decimals and the decimal comma.
    std::string RelativeText(int row) const;
    // The histogram bar of the row: the relative frequency as the cell shows it.
    double RelativeValue(int row) const;
    // The outcome row of a sector (its number, or its colour's row).
    int OutcomeRowOfSector(int sector) const;
    // The text of a sector's outcome.
    std::string SectorOutcome(int sector) const;
    void RebuildOutcomes();

    // A step: draws the target and returns the spin that leads to it; the
    // lab shows its angles and then calls FinishSpin.
    TSpin StartSpin();
    // Stops at the spin's rest angle and records the trial.
    void FinishSpin(const TSpin& spin);
    // A trial of the series: straight to the target, recorded.
    void SeriesTrial();
    // Records the trial at the current angle.
    void RecordSpin();
    // The counts and lines emptied, a new random angle.
    void ResetRun();
    // ResetRun and every event deleted.
    void ResetResults();
    int TrialCount() const { return Trials; }
    int ListedTrials() const { return int(Listed.size()); }
    // Sector index (from 0) of listed trial i (from 0).
    int ListedSector(int i) const { return Listed.at(std::size_t(i)); }
    const std::string& LastOutcome() const { return LastOutcomeText; }
    // Names of the events of the last trial, separated by "; ".
    const std::string& LastEvents() const { return LastEventText; }
    // "Опыт", and "Сектор" when numbered, else "Цвет" (cp1251).
    std::vector<std::string> TrialHeader() const;
    std::string TrialText(int i) const; // column 1 of listed trial i

    // ---- events
    int EventCount() const { return Events.EventCount(); }
    const TEvent& Event(int i) const { return Events.Event(i); }
    const TEventFrequencies<TEvent>& EventList() const { return Events; }
    int AddEvent(const std::string& name, std::vector<std::string> favourable);
    void EditEvent(int i, const std::string& name, std::vector<std::string> favourable);
    void DeleteEvent(int i);
    bool IsFavourable(int i, const std::string& outcome) const;
    // "= {1; 3}" for numbered sectors (the colour swatches otherwise).
    std::string FavourableText(int i) const;
    // Count / trials with 3 decimals; empty before any trial.
    std::string EventFrequencyText(int i) const;

    // ---- window state the file keeps
    int PanelHeight = 246;
    // Per page ("Испытания", "Исходы", "События"): '2' current, '1' shown,
    // '0' tab hidden; then '1' when the options button is enabled.
    std::string State = "2111";
    std::string Target = "1000";

    // ---- lab file
    // Throws ELabError naming `fileName` and the line; the model is changed
    // only when the whole file reads.
    void Load(const std::vector<std::string>& lines, const std::string& fileName = {});
    std::vector<std::string> Save(const std::string& titleLine) const;
    const std::string& Title() const { return FileTitle; }
    // No task kinds: the verdict is empty.
    std::string CheckTask(const TLabTask& task);

    // Column 1 of the trial list, its header included, one sheet row each.
    void ExportTrials(TWorkbook& book) const;

private:
    static std::vector<TSector> MakeSectors(const std::vector<TSectorRow>& rows);
    // The outcome rows of the sectors (numbers, or colours in the order of
    // their first sector) and each sector's row.
    static void BuildOutcomes(const std::vector<TSector>& sectors, bool numbered,
                              std::vector<TLab11Outcome>& outcomes, std::vector<int>& rows);

    std::string FileTitle;
    std::vector<TSector> SectorList;
    bool IsNumbered = false;
    int RouletteType = lab11::rtDrum;
    int CurrentAngle = 0;
    std::vector<TLab11Outcome> OutcomeList;
    std::vector<int> SectorRow; // outcome row of each sector
    int Trials = 0;
    std::vector<int> Listed;
    std::string LastOutcomeText, LastEventText;
    TEventFrequencies<TEvent> Events;
};
