#pragma once
// The notebook-sheet lab without its window: a coin (a circle) or a figure
// of needles (segments) dropped on a sheet ruled with lines d millimetres
// apart, at a random place with a random turn. A trial's outcome is (x, a):
// x the distance from the figure's reference point to the nearest line, a
// the turn in radians. Events are formulas f(x, a) compared with 0 (the
// formulas see a in degrees). The lab file, the sampling box the sheet view
// gives, and where the dropped figure lies on the view. Strings are cp1251.
#include "FormulaEvents.h"
#include "LabModel.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class TWorkbook;

namespace lab12 {
constexpr int kMaxEvents = 255;
constexpr int kMaxPoints = 100000;
// The outcome's variables as the event formulas name them.
inline constexpr std::string_view kVariables[] = {"x", "a"};
// What is dropped, in the order of the options dialog.
enum TObjectKind { okCoin = 0, okSegments = 1 };
constexpr double kScale = 5; // pixels per millimetre
// The sheet view's size until the view tells its own.
constexpr int kViewWidth = 606;
constexpr int kViewHeight = 181;
constexpr int kMaxCoinRadius = 100000; // pixels: a larger coin covers the sheet anyway
} // namespace lab12

// One drop: the reference point (X, Y) on the sheet, its distance x to the
// nearest line and the turn a (radians, [0, 2 pi)).
struct TDrop {
    double X = 0, Y = 0;
    double XDist = 0, A = 0;
    friend bool operator==(const TDrop&, const TDrop&) = default;
};

// A pixel of the sheet view.
struct TViewPoint {
    int X = 0, Y = 0;
    friend bool operator==(const TViewPoint&, const TViewPoint&) = default;
};

using TSheetPoint = std::pair<double, double>; // millimetres

// A drop's variables for the event formulas: x and a (degrees, as the
// formulas see it).
struct TDropValues {
    static std::array<double, 2> Of(const TDrop& drop);
};

class TLab12Model final : public TCountedEventsModel<TDrop, TDropValues> {
public:
    TLab12Model() : TCountedEventsModel(lab12::kVariables) {}

    // ---- experiment
    double D = 0;                    // line distance, millimetres; 0 until set
    int Kind = lab12::okCoin;        // TObjectKind
    std::vector<TSheetPoint> Points; // relative to the reference point
    double Scale = lab12::kScale;    // pixels per millimetre

    // The sheet view's size: recomputes the sampling box.
    void SetViewSize(int width, int height);
    int ViewWidth() const { return Width; }
    int ViewHeight() const { return Height; }
    // Sampling box: x from XMin to XMax, y from -N d to N d (N at least 1).
    void SetSamplingBox();
    double XMin() const { return BoxXMin; }
    double XMax() const { return BoxXMax; }
    double LineSpan() const { return BoxN; }
    // "Расстояние x из [0; d/2] и угол a из [0; 6,28...]".
    std::string OutcomeCaption() const;

    // World millimetres to view pixels and back (y upwards, the centre in
    // the view's middle).
    TViewPoint ToView(double u, double v) const;
    double ToWorldX(int px) const;
    double ToWorldY(int py) const;

    // New settings from the options dialog: the run is reset (the events
    // stay) and the points are centred: a coin on its first centre, a
    // figure of segments on the mean of its ends.
    void ApplyOptions(double d, int kind, std::vector<TSheetPoint> points);
    static std::vector<TSheetPoint> Centred(int kind, std::vector<TSheetPoint> points);

    // ---- run
    // A drop from the program's generator: u1 for X, u2 for Y, u3 for a.
    TDrop DrawDrop() const;
    // One trial: the drop, the counts and every event. False (nothing done)
    // while the line distance is 0.
    bool RunTrial();
    void ResetRun();
    const TDrop& Drop(int i) const { return Drops().at(std::size_t(i)); }
    bool HasDrop() const { return !Drops().empty(); }
    // The trial list's texts: x and a (radians) as the locale writes them.
    static std::string NumberText(double value);

    // ---- the sheet as drawn
    // The world y of the ruled lines that cross the view (every pixel row
    // when the lines are closer than a pixel).
    std::vector<double> LineLevels() const;
    // The reference point's pixel: the view's centre before the first trial.
    TViewPoint ReferencePixel() const;
    // The coin's radius in pixels (0 without a coin).
    int CoinRadius() const;
    // The segments' ends turned by a about the reference point and moved to
    // the drop, in pixels (ends 2k and 2k + 1 make segment k).
    std::vector<TViewPoint> PlacedEnds() const;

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
    // The lab has no task kinds: "0".
    std::string CheckTask(const TLabTask& task);

    // Row i: x in column 1 and a (radians) in column 2.
    void ExportTrials(TWorkbook& book) const;

private:
    std::string FileTitle;
    int Width = lab12::kViewWidth, Height = lab12::kViewHeight;
    double BoxXMin = 0, BoxXMax = 0;
    double BoxN = 1; // whole, at least 1
    const std::vector<TDrop>& Drops() const { return Run.Outcomes(); }
};
