#pragma once
// TLab02Model: the geometric probability lab without its window. The sample
// space is a rectangle or a circle drawn on a drawing board; a trial throws
// a uniformly random point into it and names the point by its region code
// (one "1"/"0" per disc and polygon of the board). Events are sets of region
// codes, matched by prefix: a code taken before later discs or polygons
// were drawn is shorter than the trial codes. The model works on a board it
// is given (the window's), or on one of its own.
#include "EventFrequencies.h"
#include "LabModel.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class TWorkbook;

namespace geo {
class TGeoBoard;
class TKrug;
class TPoint;
class TPolygon;
} // namespace geo

namespace lab02 {

// The sample space: kind 0 a rectangle with corners (X1, Y1) and (X2, Y2),
// kind 1 a circle with centre (X0, Y0) and radius R.
struct TSampleSpace {
    int Kind = 0;
    double X1 = -1, Y1 = -1, X2 = 1, Y2 = 1;
    double X0 = 0, Y0 = 0, R = 1;
    bool operator==(const TSampleSpace&) const = default;
};

// How many attempts a trial makes to meet the condition before it gives up.
inline constexpr int kConditionTries = 100000;
// The board area's height when the lab file does not say.
inline constexpr int kDefaultBoardHeight = 330;
// Colours of the sample-space objects the options make.
inline constexpr TColor kSpaceLineColor = RGBColor(0x00, 0x80, 0xC0);
inline constexpr TColor kSpaceFillColor = RGBColor(0xFF, 0xFF, 0xFF);

} // namespace lab02

struct TLab02Event final : TEventCounts {
    std::vector<std::string> Codes; // region codes, "0"/"1" characters
};

class TLab02Model final {
public:
    TLab02Model();
    ~TLab02Model();
    TLab02Model(const TLab02Model&) = delete;
    TLab02Model& operator=(const TLab02Model&) = delete;

    // The board the lab draws on; borrowed from now on (it must outlive the
    // model's use of it).
    void UseBoard(geo::TGeoBoard& board) { FBoard = &board; }
    geo::TGeoBoard& Board() { return *FBoard; }
    const geo::TGeoBoard& Board() const { return *FBoard; }

    // ---- lab file
    // Reads the lab file's lines and then the drawing file beside it (the
    // board is cleared first). Throws ELabError naming the file and line; a
    // drawing that does not read leaves the objects read so far protected.
    void Load(const std::vector<std::string>& lines, const std::string& fileName);
    std::vector<std::string> Save(const std::string& titleLine) const;
    // Writes the board to the drawing file beside the lab file `labPath`.
    void SaveDrawing(const std::string& labPath) const;
    const std::string& Title() const { return FTitle; }
    std::string CheckTask(const TLabTask&) { return {}; }
    // The drawing file beside the lab file `labPath`.
    std::string DrawingPath(const std::string& labPath) const;

    // ---- sample space
    const lab02::TSampleSpace& Space() const { return FSpace; }
    // Empties the results, clears the board and draws the sample space:
    // hidden corner points, four segments and a white polygon (9 protected
    // objects) or hidden centre and rim points, a circle and a white disc
    // (4). The scale fits the space to a third (rectangle) or a sixth
    // (radius) of `windowHeight`.
    void ApplySpace(const lab02::TSampleSpace& space, int windowHeight);
    // The sample space of the options dialog's texts: x1, y1, x2, y2 (kind
    // 0) or x0, y0, R (kind 1), with a decimal comma or point. Throws
    // ELabError naming the first text that is no number (or a negative R).
    static lab02::TSampleSpace SpaceFromTexts(int kind, const std::vector<std::string>& texts);
    // The caption of the page "Исходы:" (cp1251).
    std::string SpaceText() const;

    // ---- trials
    // One trial: the point, its region code and, when the condition holds
    // codes and is on, new points until one matches it. False (nothing
    // counted) when kConditionTries attempts all missed.
    bool RunTrial();
    // n trials, just as n calls of RunTrial make them (the same points,
    // codes and counts, the generator left where they leave it), with the
    // checks every trial makes taken once: nothing else may draw, change
    // the board or move its points meanwhile. False when a trial gives up
    // as RunTrial does (the trials before it are kept, none after it made).
    bool RunTrials(int n);
    void ResetRun();
    // ResetRun, then no events and no condition codes (its name stays).
    void ResetResults();
    int TrialCount() const { return FTrials; }
    // The last trial's region code ("" before any trial).
    const std::string& TrialCode() const;
    double LastX() const { return FLastX; }
    double LastY() const { return FLastY; }
    // One entry per trial: x, a blank and y, shortest decimal texts with
    // the decimal comma. (The points are kept as numbers and written when
    // asked for: a long series does not format every point.)
    std::vector<std::string> RunList() const;
    // The x (column 1) or y (column 2) text of trial `trial` (from 0).
    std::string RunText(int trial, int column) const;

    // x and y of every trial (read back from the run list) in columns 1 and
    // 2 of rows 1 ...
    void ExportTrials(TWorkbook& book) const;

    // ---- events
    // The events with their counts and lines up to the last trial. (A trial
    // keeps only its code's index; the counts and lines are brought up to
    // date in bulk when the events are read.) The non-const list may be
    // changed by its caller: the codes' event matches are taken anew.
    TEventFrequencies<TLab02Event>& EventList();
    const TEventFrequencies<TLab02Event>& EventList() const;
    int EventCount() const { return FEvents.EventCount(); }
    const TLab02Event& Event(int i) const { return EventList().Event(i); }
    int AddEvent(const std::string& name, std::vector<std::string> codes = {});
    void RenameEvent(int i, const std::string& name);
    void DeleteEvent(int i);
    // The event's codes become those of the visible pieces of its colour,
    // in board order.
    void TakePieceCodes(int i);
    // Pieces whose code is one of event i's get its colour and are shown;
    // every other piece (all of them for i < 0) is hidden.
    void ShowEventPieces(int i);
    // count / trials, 2 significant digits and 2 decimals; empty before any
    // trial.
    std::string EventFrequencyText(int i) const;
    // Whether one of the codes is a prefix of the trial code.
    static bool Matches(const std::vector<std::string>& codes, const std::string& code);

    // ---- condition
    bool ConditionOn = false;
    const std::vector<std::string>& ConditionCodes() const { return FConditionCodes; }
    const std::string& ConditionName() const { return FConditionName; }
    // A snapshot of event i's codes and name; i < 0 empties both.
    void SetConditionFromEvent(int i);

    // ---- options and layout
    int Page = 0;
    bool ConditionButtonShown = false;
    bool RunBarShown = true;
    int BoardHeight = lab02::kDefaultBoardHeight;
    std::string DrawingName; // relative to the lab file's folder
    // Page digit, condition button and run toolbar as "1"/"0".
    std::string OptionsText() const;

private:
    std::unique_ptr<geo::TGeoBoard> OwnBoard;
    geo::TGeoBoard* FBoard; // not owned unless it is OwnBoard
    std::string FTitle;
    lab02::TSampleSpace FSpace;
    int FTrials = 0;
    double FLastX = 0, FLastY = 0;
    // A trial's point. (Left unset when made: the list's room is made
    // ahead of the trials.)
    struct TRunPoint {
        TRunPoint() {}
        TRunPoint(double x, double y) : X(x), Y(y) {}
        double X, Y;
    };
    // The trials' points, FTrials of them, and room for more (FRoom in
    // all).
    std::vector<TRunPoint> FRunList;
    int FRoom = 0;
    // The trials counted in the events so far; the later ones are counted
    // in bulk when the events are read, by their codes' indexes in FSeen
    // (FPending, one per trial not counted yet, with as much room as
    // FRunList).
    mutable int FCounted = 0;
    std::vector<std::uint32_t> FPending;
    mutable std::vector<std::uint8_t> FMatchesOfEvent; // Flush's: 1 per code in FSeen that matches
    mutable TEventFrequencies<TLab02Event> FEvents;
    std::vector<std::string> FConditionCodes;
    std::string FConditionName;

    // ---- the trial as numbers
    // The board's discs and polygons in list order, taken anew when the
    // board's object list changed (the objects' points are read at every
    // trial, so moved points need nothing, nor vertices added to a polygon).
    struct TRegion {
        const geo::TKrug* Disc = nullptr;       // or
        const geo::TPolygon* Polygon = nullptr; // not owned
        const geo::TPoint* Center = nullptr;    // the disc's, not owned
        const geo::TPoint* Rim = nullptr;
        // A disc's squared radius and the squared distances below and above
        // which a point is inside or outside (NaN R2: none yet).
        double R2 = std::numeric_limits<double>::quiet_NaN(), Inner = 0, Outer = 0;
        // The bounds for the rim point at (rx, ry) from the centre (the
        // board's disc test); kept while the radius stays.
        void TakeRadius(double rx, double ry);
    };
    const geo::TGeoBoard* FRegionsBoard = nullptr;
    std::uint64_t FRegionsRevision = 0; // the board's list revision they were taken at
    std::size_t FRegionsListSize = 0;
    std::vector<TRegion> FRegions;
    bool FBatchable = false; // trials can be drawn ahead (TPointBatch)
    // A polygon's vertices for its tests: the last vertex, the vertices,
    // the first (so that each edge is a pair of neighbours); and 1 for each
    // edge whose box holds the point.
    std::vector<double> FPolyX, FPolyY, FPolyBoxes;
    // The codes seen since the regions were taken: the text, and which
    // events and whether the condition match it (as of FMatchGeneration).
    struct TSeenCode {
        explicit TSeenCode(std::string text) : Text(std::move(text)) {}
        std::string Text;
        unsigned Generation = 0;          // of Events and Condition; 0 never
        std::vector<std::uint8_t> Events; // 1 per event that matches
        bool Condition = false;
    };
    mutable std::vector<TSeenCode> FSeen;
    // The trial's code as bits, one per region, in FCodeWords words; the
    // codes seen are found by them: a table by bits when the regions are
    // few, else an open-addressing table of FSeen indexes (-1 free) over
    // the words of every seen code (FSeenWords, FCodeWords per code).
    std::size_t FCodeWords = 1;
    std::vector<std::uint64_t> FBits;
    std::vector<int> FSeenByBits; // -1 unseen
    std::vector<int> FSeenSlots;
    std::vector<std::uint64_t> FSeenWords;
    std::size_t FStaleSeen = 0; // the first FSeen entries, from before the regions were taken: in no table
    unsigned FMatchGeneration = 1;
    int FCodeIndex = -1; // of the last trial in FSeen

    struct TPointBatch;
    std::unique_ptr<TPointBatch> FBatch;

    // The next point drawn ahead; false when the generator cannot be drawn
    // ahead.
    bool TakeBatchedPoint(double& x, double& y);
    bool TurnBatchOff();
    bool TrialDrawnAhead();
    int TrialsAtOnce(int n);
    bool RunTrialAnyhow();
    void Record(double x, double y, int code);
    bool RegionsChanged() const;
    void TakeRegions();
    int CodeIndex(double x, double y);
    int DiscCodeIndex(double x, double y); // only discs on the board
    bool InDisc(TRegion& region, double x, double y);
    bool InRegion(TRegion& region, double x, double y);
    int BitsIndex(std::uint64_t bits);
    int FindSeen(const std::uint64_t* bits);
    int AddSeen(const std::uint64_t* bits);
    void RefreshMatches(TSeenCode& seen) const;
    void RefreshSeen(); // every code's matches as of FMatchGeneration
    void Flush() const;
    void EventsChanged();
};
