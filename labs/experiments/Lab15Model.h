#pragma once
// The Bertrand paradox lab without its window: a random chord of a circle
// of radius R drawn by one of three methods (two random ends, a random
// point on a random radius, a random middle point), its outcome the polar
// angles (a, b) of the two ends, events as formulas f(a, b) compared with
// 0 (the formulas see the angles in degrees), and the lab file. Strings
// are cp1251 bytes.
#include "FormulaEvents.h"
#include "LabModel.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class TWorkbook;

namespace lab15 {
constexpr int kMaxEvents = 255;
constexpr int kMaxPoints = 100000;
// The outcome's variables as the event formulas name them.
inline constexpr std::string_view kVariables[] = {"a", "b"};
// Chord methods, in the order of the options dialog.
enum TMethod { cmEnds = 0, cmRadius = 1, cmMiddle = 2 };
} // namespace lab15

// One chord: the polar angles of its ends, radians in [0, 2 pi).
struct TChord {
    double A = 0, B = 0;
    friend bool operator==(const TChord&, const TChord&) = default;
};

// A chord's variables for the event formulas: a and b in degrees, as the
// formulas see them.
struct TChordValues {
    static std::array<double, 2> Of(const TChord& chord);
};

class TLab15Model final : public TCountedEventsModel<TChord, TChordValues> {
public:
    TLab15Model() : TCountedEventsModel(lab15::kVariables) {}

    // ---- experiment
    double R = 8; // millimetres
    int Method = lab15::cmEnds;
    double Scale = 5; // pixels per millimetre
    // Point pairs the file carries (kept and written back, not used).
    std::vector<std::pair<double, double>> Points;

    // A chord by the method from the program's generator.
    TChord DrawChord() const;
    // One trial: a chord, the counts and every event.
    void RunTrial();
    void ResetRun();
    const TChord& Chord(int i) const { return Chords().at(std::size_t(i)); }
    // The last chord; both ends at 0 before any trial.
    TChord Last() const { return Chords().empty() ? TChord{} : Chords().back(); }
    // The trial list's texts: a and b in radians, as the locale writes them.
    static std::string AngleText(double radians);

    // ---- events: those of TCountedEventsModel

    // ---- window state the file keeps
    // Per page (trials, outcomes, events): '2' current, '1' shown, '0'
    // hidden; then '1' when the options button is enabled.
    std::string Options = "2111";
    int Page() const;

    // ---- lab file
    // Throws ELabError naming `fileName` and the line; the model is changed
    // only when the whole file reads.
    void Load(const std::vector<std::string>& lines, const std::string& fileName = {});
    std::vector<std::string> Save(const std::string& titleLine) const;
    const std::string& Title() const { return FileTitle; }
    // No task kinds: the verdict is empty.
    std::string CheckTask(const TLabTask& task);

    // Row i: a in column 1 and b in column 2, radians.
    void ExportTrials(TWorkbook& book) const;

private:
    std::string FileTitle;
    const std::vector<TChord>& Chords() const { return Run.Outcomes(); }
};
