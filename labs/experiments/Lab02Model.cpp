#include "Lab02Model.h"

#include "Circle.h"
#include "Cp1251.h"
#include "DrawingFile.h"
#include "Errors.h"
#include "FigureLine.h"
#include "GeoBoard.h"
#include "Lab02Messages.h"
#include "LabFileReader.h"
#include "Piece.h"
#include "Point.h"
#include "Polygon.h"
#include "Random.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>

using namespace lab02;

namespace {
// A point lies in a disc or polygon when its nearest point is this near.
constexpr double kInsideTolerance = 1e-10;
// Up to this many regions the codes seen are found in a table by their bits.
constexpr std::size_t kBitsTableRegions = 12;
// Two numbers at a time.
using TPair = double __attribute__((vector_size(16)));
using TWordPair = std::uint64_t __attribute__((vector_size(16)));

std::string Number(double v) {
    return FormatGeneral(v, ',');
}

// " code" per code.
std::string CodeLine(const std::vector<std::string>& codes) {
    std::string line;
    for (const auto& c : codes)
        line += ' ' + c;
    return line;
}

std::vector<std::string> ReadCodes(TLabFileReader& r) {
    std::vector<std::string> codes;
    const std::string_view line = r.Line(msg::Codes);
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && static_cast<unsigned char>(line[i]) <= ' ')
            ++i;
        std::size_t j = i;
        while (j < line.size() && static_cast<unsigned char>(line[j]) > ' ')
            ++j;
        if (j > i) {
            std::string code(line.substr(i, j - i));
            if (code.find_first_not_of("01") != std::string::npos) r.Fail(msg::BadCode + Cp1251ToUtf8(code));
            codes.push_back(std::move(code));
        }
        i = j;
    }
    return codes;
}
} // namespace

// Points drawn ahead, while the board has no polygon (a polygon's test
// draws between the points). Random() draws a fixed sequence, so the points
// of a series can be drawn a batch at a time, with the generator's state
// after each point's draws kept (the circle's rejected attempts are drawn
// and left out); a trial takes the next point and sets the generator to the
// state after its draws, just where drawing one by one would have left it.
// A trial then does not wait for the rejection's test, whose answer a
// branch would often guess wrong. The batch holds while the generator
// stands where the last trial left it (nothing else drew, nothing
// reseeded); otherwise it is drawn anew from where the generator stands.
// The trial tests its point against the discs two at a time, with the
// discs' points read as they stand.
struct TLab02Model::TPointBatch {
    static constexpr int kMax = 256; // attempts
    using TState = random_detail::TXoshiro;
    struct TWords {
        std::uint64_t S[4];
    };
    // The points, in draw order; the slot past the last point takes the
    // attempt after it while that is tested.
    double X[kMax + 1], Y[kMax + 1];
    TWords Words[kMax + 2]; // the generator before the first point, after each point
    TWords End;             // after the last attempt
    std::uint64_t Seed = 0; // the generator's
    int Count = 0;          // points
    int Next = 0;           // the first point not taken
    int Size = 8;           // attempts of the next batch: doubled while batches are used up
    // The discs two at a time for the trials' tests: where their centres'
    // and rim points' x (and y beside it) are, InDisc's bounds as the
    // regions keep them and the discs' bits (the last pair perhaps filled up
    // with a disc that holds nothing); with every code in the bits table
    // matched as of Generation (0: trials take none of the points this way).
    struct TDiscPair {
        const double* C[2];
        const double* Rim[2];
        TPair R2, Inner, Outer;
        TWordPair Bit;
    };
    TDiscPair Pairs[(kBitsTableRegions + 1) / 2];
    std::size_t PairCount = 0;
    unsigned Generation = 0;
    bool Drawn = false; // for the sample space and regions as they are
    bool Off = false;   // the generator draws otherwise than its copy: none ahead

    static void Put(TWords& w, const TState& g) {
        w.S[0] = g.S[0], w.S[1] = g.S[1], w.S[2] = g.S[2], w.S[3] = g.S[3];
    }
    static void Set(TState& g, const TWords& w) {
        g.S[0] = w.S[0], g.S[1] = w.S[1], g.S[2] = w.S[2], g.S[3] = w.S[3];
    }
    // Random() drawn from a copy of the generator, which stays in registers.
    static double Draw(TState& copy) { return double(copy.Next() >> 11) * 0x1.0p-53; }

    // Whether the generator stands after the last point taken.
    bool Holds(const TState& g) const { return Drawn && Stands(g); }
    // The same for a batch drawn: the words two at a time.
    [[gnu::always_inline]] bool Stands(const TState& g) const {
        TWordPair g01, g23, w01, w23;
        std::memcpy(&g01, g.S, sizeof g01);
        std::memcpy(&g23, g.S + 2, sizeof g23);
        std::memcpy(&w01, Words[Next].S, sizeof w01);
        std::memcpy(&w23, Words[Next].S + 2, sizeof w23);
        const TWordPair d = (g01 ^ w01) | (g23 ^ w23);
        return (d[0] | d[1] | (g.Seed ^ Seed)) == 0;
    }
    // The regions' discs and bounds as they are.
    void PutPairs(const std::vector<TRegion>& regions) {
        static constexpr double zeros[2] = {0, 0};
        const std::size_t n = regions.size();
        PairCount = (n + 1) / 2;
        for (std::size_t i = 0; i < 2 * PairCount; ++i) {
            TDiscPair& p = Pairs[i / 2];
            const std::size_t l = i % 2;
            if (i < n) {
                const TRegion& region = regions[i];
                p.C[l] = &region.Center->X, p.Rim[l] = &region.Rim->X;
                p.R2[l] = region.R2, p.Inner[l] = region.Inner, p.Outer[l] = region.Outer;
                p.Bit[l] = std::uint64_t(1) << i;
            } else {
                // Holds nothing and is never by its rim.
                p.C[l] = p.Rim[l] = zeros;
                p.R2[l] = 0, p.Inner[l] = -1, p.Outer[l] = -1;
                p.Bit[l] = 0;
            }
        }
    }
    // The sample space or the regions changed.
    void Drop() {
        Count = Next = 0;
        Generation = 0;
        Drawn = false;
    }
    // Point k (from 0) taken: the generator after its draws.
    void Take(int k, TState& g) {
        Next = k + 1;
        Set(g, Words[k + 1]);
    }

    // Whether a copy's draw is Random()'s own (the generator is left as it
    // stands).
    static bool DrawsAsCopy() {
        auto& g = random_detail::Generator;
        const TState start = g;
        TState probe = g;
        const double first = Draw(probe);
        const double drawn = Random();
        const bool same = drawn == first && std::equal(g.S, g.S + 4, probe.S);
        g = start;
        return same;
    }

    // Size attempts from where the generator stands, which it is left at;
    // false (nothing drawn) when a copy's draw is not Random()'s own.
    bool Draw(const TSampleSpace& s) {
        const TState start = random_detail::Generator;
        const bool same = DrawsAsCopy();
        Drop();
        if (!same) return false;
        Put(Words[0], start);
        Seed = start.Seed;
        TState copy = start;
        int m = 0;
        if (s.Kind == 0) {
            for (; m < Size; ++m) {
                const double u = Draw(copy), v = Draw(copy);
                X[m] = s.X1 + u * (s.X2 - s.X1);
                Y[m] = s.Y1 + v * (s.Y2 - s.Y1);
                Put(Words[m + 1], copy);
            }
        } else {
            for (int k = 0; k < Size; ++k) {
                // Random() * 2, exactly (both scale by powers of two).
                const double x = double(copy.Next() >> 11) * 0x1.0p-52 * s.R + (s.X0 - s.R);
                const double y = double(copy.Next() >> 11) * 0x1.0p-52 * s.R + (s.Y0 - s.R);
                X[m] = x;
                Y[m] = y;
                Put(Words[m + 1], copy);
                m += int(!((x - s.X0) * (x - s.X0) + (y - s.Y0) * (y - s.Y0) > s.R * s.R));
            }
        }
        Put(End, copy);
        Count = m;
        Drawn = true;
        return true;
    }
};

TLab02Model::TLab02Model()
    : OwnBoard(std::make_unique<geo::TGeoBoard>()), FBoard(OwnBoard.get()),
      FBatch(std::make_unique<TPointBatch>()) {}
TLab02Model::~TLab02Model() = default;

// ---------------------------------------------------------------- lab file

std::string TLab02Model::DrawingPath(const std::string& labPath) const {
    return (std::filesystem::path(labPath).parent_path() / DrawingName).string();
}

void TLab02Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    ResetResults();
    FConditionName.clear();
    Page = 0;
    ConditionButtonShown = false;
    RunBarShown = true;
    BoardHeight = kDefaultBoardHeight;
    TLabFileReader r(lines, fileName);
    FTitle = std::string(r.Line(msg::Title));
    DrawingName = Trim(r.Line(msg::DrawingName));
    TSampleSpace space;
    space.Kind = int(r.LineInt(msg::Kind, 0, 1));
    constexpr double big = 1e300;
    if (space.Kind == 0) {
        space.X1 = r.Real(msg::Coordinate, -big, big);
        space.Y1 = r.Real(msg::Coordinate, -big, big);
        space.X2 = r.Real(msg::Coordinate, -big, big);
        space.Y2 = r.Real(msg::Coordinate, -big, big);
    } else {
        space.X0 = r.Real(msg::Coordinate, -big, big);
        space.Y0 = r.Real(msg::Coordinate, -big, big);
        space.R = r.Real(msg::Radius, 0, big);
    }
    r.EndLine();
    FSpace = space;
    FBatch->Drop();
    while (!r.AtEnd()) {
        const std::string key = Trim(r.Line("ключ"));
        if (key == "Events:") {
            const int n = int(r.LineInt(msg::EventCount, 0, 100000));
            for (int i = 0; i < n; ++i) {
                std::string name(r.Line(msg::EventName));
                AddEvent(name, ReadCodes(r));
            }
        } else if (key == "Condition:") {
            FConditionName = std::string(r.Line(msg::ConditionName));
            FConditionCodes = ReadCodes(r);
            EventsChanged();
            ConditionButtonShown = true;
        } else if (key == "Options:") {
            const std::string options = Trim(r.Line(msg::Options));
            if (options.size() != 3 || options[0] < '0' || options[0] > '2') r.Fail(msg::BadOptions);
            Page = options[0] - '0';
            ConditionButtonShown = options[1] == '1';
            RunBarShown = options[2] == '1';
        } else if (key.rfind("Size:", 0) == 0) {
            BoardHeight = int(r.ToInt(Trim(key.substr(5)), msg::Size, 0, 100000));
        }
    }
    geo::TGeoBoard& b = Board();
    b.Clear();
    const std::string drawing = DrawingPath(fileName);
    try {
        geo::LoadDrawing(b, drawing);
    } catch (const ELabError& e) {
        b.FileName = drawing;
        b.ProtectedCount = int(b.Objects.size());
        throw ELabError(msg::NoDrawing + std::string(e.what()));
    }
}

std::vector<std::string> TLab02Model::Save(const std::string& titleLine) const {
    std::vector<std::string> lines{titleLine, Trim(std::filesystem::path(DrawingName).filename().string()),
                                   std::to_string(FSpace.Kind)};
    if (FSpace.Kind == 0)
        lines.push_back(FormatExponent23(FSpace.X1) + ' ' + FormatExponent23(FSpace.Y1) + ' ' +
                        FormatExponent23(FSpace.X2) + ' ' + FormatExponent23(FSpace.Y2));
    else
        lines.push_back(FormatExponent23(FSpace.X0) + ' ' + FormatExponent23(FSpace.Y0) + ' ' +
                        FormatExponent23(FSpace.R));
    if (!FEvents.empty()) {
        lines.push_back("Events:");
        lines.push_back(std::to_string(FEvents.size()));
        for (const auto& ev : FEvents) {
            lines.push_back(ev->Name);
            lines.push_back(CodeLine(ev->Codes));
        }
    }
    if (!FConditionCodes.empty()) {
        lines.push_back("Condition:");
        lines.push_back(FConditionName);
        lines.push_back(CodeLine(FConditionCodes));
    }
    lines.push_back("Options:");
    lines.push_back(OptionsText());
    lines.push_back("Size:" + std::to_string(BoardHeight));
    return lines;
}

void TLab02Model::SaveDrawing(const std::string& labPath) const {
    geo::SaveDrawing(Board(), DrawingPath(labPath));
}

std::string TLab02Model::OptionsText() const {
    return std::to_string(Page) + BoolToDigit(ConditionButtonShown) + BoolToDigit(RunBarShown);
}

// ---------------------------------------------------------------- sample space

void TLab02Model::ApplySpace(const TSampleSpace& space, int windowHeight) {
    ResetResults();
    geo::TGeoBoard& b = Board();
    b.Clear();
    FSpace = space;
    FBatch->Drop();
    auto point = [&b](double x, double y) {
        auto* p = b.Create<geo::TPoint>(0, nullptr, nullptr, x, y);
        p->Flags = 0;
        return p;
    };
    if (space.Kind == 0) {
        geo::TPoint* p[4] = {point(space.X1, space.Y1), point(space.X1, space.Y2), point(space.X2, space.Y2),
                             point(space.X2, space.Y1)};
        for (int i = 0; i < 4; ++i)
            b.Create<geo::TSegment>(p[i], p[(i + 1) % 4])->Color = kSpaceLineColor;
        auto* poly = b.Create<geo::TPolygon>();
        for (auto* v : p)
            poly->AddVertex(v);
        poly->Color = kSpaceFillColor;
        if (space.Y2 != space.Y1) b.SetScale(windowHeight / std::fabs(space.Y2 - space.Y1) / 3);
        b.ProtectedCount = 9;
    } else {
        geo::TPoint* c = point(space.X0, space.Y0);
        geo::TPoint* q = point(space.X0 + space.R, space.Y0);
        b.Create<geo::TCircle>(c, q)->Color = kSpaceLineColor;
        b.Create<geo::TKrug>(c, q)->Color = kSpaceFillColor;
        if (space.R != 0) b.SetScale(windowHeight / space.R / 6);
        b.ProtectedCount = 4;
    }
    b.RedrawAll();
}

TSampleSpace TLab02Model::SpaceFromTexts(int kind, const std::vector<std::string>& texts) {
    static const char* const names[2][4] = {{"x1", "y1", "x2", "y2"}, {"x0", "y0", "R", nullptr}};
    double v[4] = {0, 0, 0, 0};
    const int n = kind == 0 ? 4 : 3;
    for (int i = 0; i < n; ++i) {
        std::string text = i < int(texts.size()) ? Trim(texts[std::size_t(i)]) : std::string();
        for (char& c : text)
            if (c == '.') c = ',';
        if (!TryStrToFloat(text, ',', v[i]) || !std::isfinite(v[i]))
            throw ELabError(std::string(names[kind][i]) + ": «" + Cp1251ToUtf8(text) + "» " +
                            msg::NotANumber + "введите число, например 1,5.");
    }
    TSampleSpace s;
    s.Kind = kind;
    if (kind == 0) {
        s.X1 = v[0], s.Y1 = v[1], s.X2 = v[2], s.Y2 = v[3];
    } else {
        s.X0 = v[0], s.Y0 = v[1], s.R = v[2];
        if (s.R < 0) throw ELabError(msg::NegativeRadius);
    }
    return s;
}

std::string TLab02Model::SpaceText() const {
    const auto& s = FSpace;
    if (s.Kind == 0)
        return Win1251("Случайные точки в прямоугольнике с вершинами (") + Number(s.X1) + ";" + Number(s.Y1) +
               ") " + Win1251("и") + " (" + Number(s.X2) + ";" + Number(s.Y2) + ")";
    return Win1251("Случайные точки в круге с центром (") + Number(s.X0) + ";" + Number(s.Y0) + ") " +
           Win1251("и радиусом ") + Number(s.R);
}

// ---------------------------------------------------------------- trials

bool TLab02Model::TakeBatchedPoint(double& x, double& y) {
    TPointBatch& b = *FBatch;
    auto& g = random_detail::Generator;
    if (!b.Holds(g)) {
        b.Size = 8;
        if (!b.Draw(FSpace)) return TurnBatchOff();
    }
    while (b.Next == b.Count) {
        // Used up: past its last attempt, a bigger one.
        TPointBatch::Set(g, b.End);
        b.Size = std::min(2 * b.Size, TPointBatch::kMax);
        if (!b.Draw(FSpace)) return TurnBatchOff();
    }
    // The codes' matches for the trials that follow.
    if (!FSeenByBits.empty() && b.Generation != FMatchGeneration) {
        RefreshSeen();
        b.Generation = FMatchGeneration;
    }
    const int k = b.Next;
    x = b.X[k];
    y = b.Y[k];
    b.Take(k, g);
    return true;
}

bool TLab02Model::TurnBatchOff() {
    FBatch->Off = true;
    FBatchable = false;
    return false;
}

namespace {
// Whether (x, y) lies in the polygon as the board's region code tells: its
// inside test, else an edge nearer than `tolerance`. The inside test is
// TPolygon::Contains on the vertex coordinates taken out (`xs`, `ys`: the
// last vertex, the vertices, the first): the same draw and the same
// arithmetic edge by edge. Of the edges only those whose box, widened by
// twice the tolerance and far more than the rounding of their coordinates,
// holds the point can be that near.
[[gnu::noinline]] bool InPolygon(const geo::TPolygon& poly, double x, double y, double tolerance,
                                 std::vector<double>& xs, std::vector<double>& ys,
                                 std::vector<double>& boxes) {
    const auto& v = poly.Vertices;
    const std::size_t n = v.size();
    if (n == 0) {
        Random();
        return false;
    }
    if (xs.size() < n + 2) {
        xs.resize(n + 2);
        ys.resize(n + 2);
        boxes.resize(n + 2);
    }
    double* px = xs.data();
    double* py = ys.data();
    for (std::size_t i = 0; i < n; ++i) {
        px[i + 1] = v[i]->X;
        py[i + 1] = v[i]->Y;
    }
    px[0] = px[n];
    py[0] = py[n];
    px[n + 1] = px[1];
    py[n + 1] = py[1];

    const double phi = Random() * 2 * geo::kPi;
    const double cx = std::cos(phi), cy = std::sin(phi);
    if (std::int64_t(geo::RayCrossings(px, py, n, x, y, cx, cy)) % 2 == 1) return true;

    // The edges' boxes first (two at a time), then the nearest points on
    // the edges whose box holds the point.
    double* held = boxes.data();
    double any = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        const double ax = px[i], ay = py[i], bx = px[i + 1], by = py[i + 1];
        // (An edge with a NaN coordinate is never near, whatever its box.)
        const double big =
            std::max(std::max(std::fabs(ax), std::fabs(ay)), std::max(std::fabs(bx), std::fabs(by)));
        const double m = 2 * tolerance + 1e-12 * big;
        const bool out = (x < std::min(ax, bx) - m) | (x > std::max(ax, bx) + m) |
                         (y < std::min(ay, by) - m) | (y > std::max(ay, by) + m);
        held[i] = out ? 0.0 : 1.0;
        any += held[i];
    }
    if (any == 0) return false;
    for (std::size_t i = 1; i <= n; ++i)
        if (held[i] != 0 &&
            geo::NearestOnSegment(x, y, px[i], py[i], px[i + 1], py[i + 1]).Distance < tolerance)
            return true;
    return false;
}

std::uint64_t HashWords(const std::uint64_t* words, std::size_t n) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= words[i];
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return h;
}
} // namespace

inline bool TLab02Model::InRegion(TRegion& region, double x, double y) {
    if (!region.Disc) return InPolygon(*region.Polygon, x, y, kInsideTolerance, FPolyX, FPolyY, FPolyBoxes);
    return InDisc(region, x, y);
}

namespace {
// The rest of the board's disc test: points by the rim, by their distance.
[[gnu::noinline]] bool InDiscNear(const geo::TKrug& disc, double x, double y) {
    return disc.NearestPoint(x, y).Distance < kInsideTolerance;
}
} // namespace

inline bool TLab02Model::InDisc(TRegion& region, double x, double y) {
    // The board's disc test: clearly inside or outside by squared
    // distances, the rest by the disc's nearest point.
    const geo::TPoint& c = *region.Center;
    const geo::TPoint& rim = *region.Rim;
    const double dx = x - c.X, dy = y - c.Y;
    const double d2 = dx * dx + dy * dy;
    region.TakeRadius(rim.X - c.X, rim.Y - c.Y);
    // Without branches on the common answers: whether a point falls in a
    // disc is as likely as its area says, so a branch would often go wrong.
    // Bit 0: clearly inside, bit 1: not clearly outside.
    const unsigned answer = unsigned(d2 < region.Inner) | unsigned(!(d2 > region.Outer)) << 1;
    if (answer == 2) [[unlikely]]
        return InDiscNear(*region.Disc, x, y);
    return answer & 1;
}

inline int TLab02Model::BitsIndex(std::uint64_t bits) {
    if (!FSeenByBits.empty()) {
        int& slot = FSeenByBits[std::size_t(bits)];
        if (slot < 0) [[unlikely]]
            slot = AddSeen(&bits);
        return slot;
    }
    return FindSeen(&bits);
}

inline int TLab02Model::DiscCodeIndex(double x, double y) {
    TRegion* regions = FRegions.data();
    const std::size_t n = FRegions.size();
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < n; ++k)
        bits |= std::uint64_t(InDisc(regions[k], x, y)) << k;
    return BitsIndex(bits);
}

inline int TLab02Model::CodeIndex(double x, double y) {
    TRegion* regions = FRegions.data();
    const std::size_t n = FRegions.size();
    if (n <= 64) {
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < n; ++k)
            bits |= std::uint64_t(InRegion(regions[k], x, y)) << k;
        return BitsIndex(bits);
    }
    std::fill(FBits.begin(), FBits.end(), 0);
    for (std::size_t k = 0; k < n; ++k)
        FBits[k / 64] |= std::uint64_t(InRegion(regions[k], x, y)) << (k % 64);
    return FindSeen(FBits.data());
}

bool TLab02Model::RunTrial() {
    return TrialDrawnAhead() || RunTrialAnyhow();
}

// The common case: the next point drawn ahead and coded, the regions, the
// discs' points and the events as they were, the condition off, room in
// the run list. Nothing is called (what it would call is left to
// RunTrialAnyhow), so that the trial needs no registers saved; false, with
// nothing done, for the other cases (a condition on without codes among
// them: its trials are the plain ones, taken the long way).
inline bool TLab02Model::TrialDrawnAhead() {
    // All the checks at once, as any of them stops the trial.
    TPointBatch& b = *FBatch;
    const geo::TGeoBoard& board = *FBoard;
    const int k = b.Next;
    if (int(k >= b.Count) | int(b.Generation != FMatchGeneration) | int(&board != FRegionsBoard) |
        int(board.ListRevision() != FRegionsRevision) | int(board.Objects.size() != FRegionsListSize) |
        int(ConditionOn) | int(FTrials == FRoom))
        return false;
    auto& g = random_detail::Generator;
    if (!b.Stands(g)) return false;
    // InDisc two discs at a time, without its rare cases: a new radius, a
    // point by the rim.
    const double x = b.X[k], y = b.Y[k];
    TWordPair bits = {}, rare = {};
    for (std::size_t j = 0; j < b.PairCount; ++j) {
        const TPointBatch::TDiscPair& p = b.Pairs[j];
        TPair c0, c1, r0, r1;
        std::memcpy(&c0, p.C[0], sizeof c0);
        std::memcpy(&c1, p.C[1], sizeof c1);
        std::memcpy(&r0, p.Rim[0], sizeof r0);
        std::memcpy(&r1, p.Rim[1], sizeof r1);
        const TPair cx = {c0[0], c1[0]}, cy = {c0[1], c1[1]};
        const TPair dx = x - cx, dy = y - cy;
        const TPair d2 = dx * dx + dy * dy;
        const TPair rx = TPair{r0[0], r1[0]} - cx, ry = TPair{r0[1], r1[1]} - cy;
        const TPair r2 = rx * rx + ry * ry;
        const TWordPair in = (TWordPair)(d2 < p.Inner), out = (TWordPair)(d2 > p.Outer);
        bits |= in & p.Bit;
        rare |= ~(in | out) | ~(TWordPair)(r2 == p.R2);
    }
    const int code = FSeenByBits[std::size_t(bits[0] | bits[1])];
    if (int(code < 0) | int((rare[0] | rare[1]) != 0)) return false;
    b.Take(k, g);
    FLastX = x;
    FLastY = y;
    FCodeIndex = code;
    FRunList[std::size_t(FTrials)] = {x, y};
    FPending[std::size_t(FTrials - FCounted)] = std::uint32_t(code);
    ++FTrials;
    return true;
}

bool TLab02Model::RunTrials(int n) {
    while (n > 0) {
        if (RegionsChanged()) TakeRegions();
        const bool common = FBatchable && !FSeenByBits.empty() && !(ConditionOn && !FConditionCodes.empty());
        n -= common ? TrialsAtOnce(n) : 0;
        if (n == 0) break;
        // The trial the common case leaves: a new code, a point by a rim,
        // the condition, a polygon.
        if (!RunTrial()) return false;
        --n;
    }
    return true;
}

// Up to n trials of the common case (only discs, few of them, no condition
// with codes, the regions taken), in runs of up to TPointBatch::kMax: the
// points drawn straight into the run list from a copy of the generator (the
// circle's misses overwritten by the next attempt), then coded two discs at
// a time with the discs' points read once, as nothing moves them meanwhile.
// The run stops before a point whose code is new or which lies by a rim
// (RunTrial takes it); the generator is then set back to just after the
// last point taken. The number of trials made.
int TLab02Model::TrialsAtOnce(int n) {
    TPointBatch& b = *FBatch;
    if (b.Off || !TPointBatch::DrawsAsCopy()) return 0;
    // Its points are not where the generator will stand.
    b.Drop();
    RefreshSeen();
    b.Generation = FMatchGeneration;
    // The discs two at a time, the last pair perhaps filled up with one
    // that holds nothing and is never by its rim.
    constexpr std::size_t maxPairs = (kBitsTableRegions + 1) / 2;
    TPair cx[maxPairs], cy[maxPairs], inner[maxPairs], outer[maxPairs];
    TWordPair bit[maxPairs];
    const std::size_t regions = FRegions.size();
    const std::size_t pairs = (regions + 1) / 2;
    for (std::size_t i = 0; i < 2 * pairs; ++i) {
        const std::size_t j = i / 2, l = i % 2;
        if (i < regions) {
            TRegion& region = FRegions[i];
            const geo::TPoint& c = *region.Center;
            region.TakeRadius(region.Rim->X - c.X, region.Rim->Y - c.Y);
            cx[j][l] = c.X, cy[j][l] = c.Y;
            inner[j][l] = region.Inner, outer[j][l] = region.Outer;
            bit[j][l] = std::uint64_t(1) << i;
        } else {
            cx[j][l] = cy[j][l] = 0;
            inner[j][l] = outer[j][l] = -1;
            bit[j][l] = 0;
        }
    }
    const int* table = FSeenByBits.data();
    const TSampleSpace& s = FSpace;
    auto& g = random_detail::Generator;
    int made = 0;
    while (made < n) {
        const int want = std::min(n - made, TPointBatch::kMax);
        while (std::size_t(FTrials + want) > FRunList.size()) {
            FRunList.resize(std::max<std::size_t>(64, 2 * FRunList.size()));
            FPending.resize(FRunList.size());
        }
        FRoom = int(FRunList.size());
        TRunPoint* run = FRunList.data() + FTrials;
        std::uint32_t* pending = FPending.data() + (FTrials - FCounted);
        TPointBatch::TState copy = g;
        if (s.Kind == 0) {
            for (int k = 0; k < want; ++k) {
                const double u = TPointBatch::Draw(copy), v = TPointBatch::Draw(copy);
                run[k] = {s.X1 + u * (s.X2 - s.X1), s.Y1 + v * (s.Y2 - s.Y1)};
            }
        } else {
            // The attempts until `want` points hit the circle, without a
            // branch on each answer.
            for (int m = 0; m < want;) {
                // Random() * 2, exactly (both scale by powers of two).
                const double x = double(copy.Next() >> 11) * 0x1.0p-52 * s.R + (s.X0 - s.R);
                const double y = double(copy.Next() >> 11) * 0x1.0p-52 * s.R + (s.Y0 - s.R);
                run[m] = {x, y};
                m += int(!((x - s.X0) * (x - s.X0) + (y - s.Y0) * (y - s.Y0) > s.R * s.R));
            }
        }
        int k = 0;
        int code = 0;
        for (; k < want; ++k) {
            const double x = run[k].X, y = run[k].Y;
            TWordPair bits = {}, rare = {};
            for (std::size_t j = 0; j < pairs; ++j) {
                const TPair dx = x - cx[j], dy = y - cy[j];
                const TPair d2 = dx * dx + dy * dy;
                const TWordPair in = (TWordPair)(d2 < inner[j]), out = (TWordPair)(d2 > outer[j]);
                bits |= in & bit[j];
                rare |= ~(in | out);
            }
            const int next = table[std::size_t(bits[0] | bits[1])];
            if (int(next < 0) | int((rare[0] | rare[1]) != 0)) [[unlikely]]
                break;
            code = next;
            pending[k] = std::uint32_t(next);
        }
        if (k < want) {
            // Drawn again up to the point the run stops before.
            copy = g;
            if (s.Kind == 0) {
                for (int m = 0; m < 2 * k; ++m)
                    copy.Next();
            } else {
                for (int m = 0; m < k;) {
                    const double x = double(copy.Next() >> 11) * 0x1.0p-52 * s.R + (s.X0 - s.R);
                    const double y = double(copy.Next() >> 11) * 0x1.0p-52 * s.R + (s.Y0 - s.R);
                    m += int(!((x - s.X0) * (x - s.X0) + (y - s.Y0) * (y - s.Y0) > s.R * s.R));
                }
            }
        }
        g = copy;
        made += k;
        if (k > 0) {
            FTrials += k;
            FLastX = run[k - 1].X;
            FLastY = run[k - 1].Y;
            FCodeIndex = code;
        }
        if (k < want) break;
    }
    return made;
}

bool TLab02Model::RunTrialAnyhow() {
    if (RegionsChanged()) TakeRegions();
    const bool conditioned = ConditionOn && !FConditionCodes.empty();
    const auto& s = FSpace;
    for (int attempt = 0; attempt < kConditionTries; ++attempt) {
        double x = 0, y = 0;
        int code = 0;
        if (FBatchable && TakeBatchedPoint(x, y)) {
            code = DiscCodeIndex(x, y);
            // The bounds as the tests left them, for the trials that follow.
            if (!FSeenByBits.empty()) FBatch->PutPairs(FRegions);
        } else {
            if (s.Kind == 0) {
                x = s.X1 + Random() * (s.X2 - s.X1);
                y = s.Y1 + Random() * (s.Y2 - s.Y1);
            } else {
                do {
                    x = Random() * 2 * s.R + (s.X0 - s.R);
                    y = Random() * 2 * s.R + (s.Y0 - s.R);
                } while ((x - s.X0) * (x - s.X0) + (y - s.Y0) * (y - s.Y0) > s.R * s.R);
            }
            code = CodeIndex(x, y);
        }
        TSeenCode& seen = FSeen[std::size_t(code)];
        if (seen.Generation != FMatchGeneration) RefreshMatches(seen);
        if (conditioned && !seen.Condition) continue;
        Record(x, y, code);
        return true;
    }
    return false;
}

inline void TLab02Model::Record(double x, double y, int code) {
    FLastX = x;
    FLastY = y;
    FCodeIndex = code;
    if (std::size_t(FTrials) == FRunList.size()) {
        FRunList.resize(std::max<std::size_t>(64, 2 * FRunList.size()));
        FPending.resize(FRunList.size());
    }
    FRunList[std::size_t(FTrials)] = {x, y};
    FPending[std::size_t(FTrials - FCounted)] = std::uint32_t(code);
    ++FTrials;
    FRoom = int(FRunList.size());
}

const std::string& TLab02Model::TrialCode() const {
    static const std::string none;
    return FCodeIndex < 0 ? none : FSeen[std::size_t(FCodeIndex)].Text;
}

bool TLab02Model::RegionsChanged() const {
    const geo::TGeoBoard& b = Board();
    return &b != FRegionsBoard || b.ListRevision() != FRegionsRevision ||
           b.Objects.size() != FRegionsListSize;
}

void TLab02Model::TakeRegions() {
    Flush();
    const geo::TGeoBoard& b = Board();
    FRegionsBoard = &b;
    FRegionsRevision = b.ListRevision();
    FRegionsListSize = b.Objects.size();
    FRegions.clear();
    bool polygons = false;
    FBatch->Drop();
    for (const auto& object : b.Objects) {
        const geo::TGeoKind kind = object->Kind();
        if (kind == geo::TGeoKind::Krug) {
            const auto* disc = static_cast<const geo::TKrug*>(object.get());
            FRegions.push_back({disc, nullptr, disc->Center, disc->RimPoint});
        } else if (kind == geo::TGeoKind::Polygon) {
            FRegions.push_back({nullptr, static_cast<const geo::TPolygon*>(object.get())});
            polygons = true;
        }
    }
    FBatchable = !polygons && FRegions.size() <= 64 && !FBatch->Off;
    // The codes mean other regions now; the last trial's code stays shown.
    std::vector<TSeenCode> kept;
    if (FCodeIndex >= 0) kept.push_back(std::move(FSeen[std::size_t(FCodeIndex)]));
    FSeen = std::move(kept);
    FCodeIndex = FSeen.empty() ? -1 : 0;
    FCodeWords = std::max<std::size_t>(1, (FRegions.size() + 63) / 64);
    FBits.assign(FCodeWords, 0);
    FSeenByBits.assign(FRegions.size() <= kBitsTableRegions ? std::size_t(1) << FRegions.size() : 0, -1);
    FSeenSlots.assign(FSeenByBits.empty() ? 64 : 0, -1);
    // The kept code is in neither table: it is never found.
    FStaleSeen = FSeen.size();
    FSeenWords.assign(FSeen.size() * FCodeWords, 0);
}

int TLab02Model::FindSeen(const std::uint64_t* bits) {
    const std::size_t w = FCodeWords;
    const std::size_t mask = FSeenSlots.size() - 1;
    for (std::size_t i = HashWords(bits, w) & mask;; i = (i + 1) & mask) {
        const int seen = FSeenSlots[i];
        if (seen < 0) break;
        if (std::equal(bits, bits + w, FSeenWords.data() + std::size_t(seen) * w)) return seen;
    }
    const int seen = AddSeen(bits);
    if (2 * FSeen.size() > FSeenSlots.size()) {
        // Twice as many slots, every code's index put back.
        FSeenSlots.assign(2 * FSeenSlots.size(), -1);
        const std::size_t bigger = FSeenSlots.size() - 1;
        for (std::size_t k = FStaleSeen; k < FSeen.size(); ++k) {
            std::size_t i = HashWords(FSeenWords.data() + k * w, w) & bigger;
            while (FSeenSlots[i] >= 0)
                i = (i + 1) & bigger;
            FSeenSlots[i] = int(k);
        }
    } else {
        std::size_t i = HashWords(bits, w) & mask;
        while (FSeenSlots[i] >= 0)
            i = (i + 1) & mask;
        FSeenSlots[i] = seen;
    }
    return seen;
}

int TLab02Model::AddSeen(const std::uint64_t* bits) {
    std::string text(FRegions.size(), '0');
    for (std::size_t k = 0; k < text.size(); ++k)
        if (bits[k / 64] >> (k % 64) & 1) text[k] = '1';
    FSeen.emplace_back(std::move(text));
    RefreshMatches(FSeen.back());
    FSeenWords.insert(FSeenWords.end(), bits, bits + FCodeWords);
    return int(FSeen.size()) - 1;
}

void TLab02Model::TRegion::TakeRadius(double rx, double ry) {
    const double r2 = rx * rx + ry * ry;
    if (r2 == R2) [[likely]]
        return;
    constexpr double margin = 1e-9;
    const double outer = std::sqrt(r2) + kInsideTolerance;
    R2 = r2;
    Inner = r2 * (1 - margin);
    Outer = outer * outer * (1 + margin);
}

void TLab02Model::RefreshSeen() {
    for (TSeenCode& seen : FSeen)
        if (seen.Generation != FMatchGeneration) RefreshMatches(seen);
}

void TLab02Model::RefreshMatches(TSeenCode& seen) const {
    seen.Events.resize(FEvents.size());
    for (std::size_t i = 0; i < FEvents.size(); ++i)
        seen.Events[i] = Matches(FEvents[i]->Codes, seen.Text);
    seen.Condition = Matches(FConditionCodes, seen.Text);
    seen.Generation = FMatchGeneration;
}

void TLab02Model::Flush() const {
    const int first = FCounted;
    if (first == FTrials) return;
    FCounted = FTrials;
    if (FEvents.empty()) return;
    // Events added through the list since the codes' matches were taken.
    for (TSeenCode& seen : FSeen)
        if (seen.Events.size() != FEvents.size()) RefreshMatches(seen);
    const std::size_t pending = std::size_t(FTrials - first);
    const std::uint32_t* codes = FPending.data();
    const TSeenCode* seen = FSeen.data();
    for (std::size_t i = 0; i < FEvents.size(); ++i) {
        TLab02Event& ev = *FEvents[i];
        const std::size_t from = ev.Line.size();
        if (from + pending > ev.Line.capacity())
            ev.Line.reserve(std::max(from + pending, 2 * ev.Line.capacity()));
        ev.Line.resize(from + pending);
        double* line = ev.Line.data() + from;
        // The counts after each trial, then each over its trial's number.
        FMatchesOfEvent.resize(FSeen.size());
        std::uint8_t* matches = FMatchesOfEvent.data();
        for (std::size_t k = 0; k < FSeen.size(); ++k)
            matches[k] = seen[k].Events[i];
        int count = ev.Count;
        for (std::size_t j = 0; j < pending; ++j) {
            count += matches[codes[j]];
            line[j] = double(count);
        }
        for (std::size_t j = 0; j < pending; ++j)
            line[j] = line[j] / double(first + int(j) + 1);
        ev.Count = count;
        ev.Occurred = matches[codes[pending - 1]] != 0;
    }
}

void TLab02Model::EventsChanged() {
    Flush();
    if (++FMatchGeneration == 0) FMatchGeneration = 1;
}

std::string TLab02Model::RunText(int trial, int column) const {
    if (trial < 0 || trial >= FTrials) return {};
    const TRunPoint& p = FRunList[std::size_t(trial)];
    return Number(column == 1 ? p.X : p.Y);
}

std::vector<std::string> TLab02Model::RunList() const {
    std::vector<std::string> list;
    list.reserve(std::size_t(FTrials));
    for (int i = 0; i < FTrials; ++i) {
        const TRunPoint& p = FRunList[std::size_t(i)];
        list.push_back(Number(p.X) + ' ' + Number(p.Y));
    }
    return list;
}

void TLab02Model::ExportTrials(TWorkbook& book) const {
    for (int r = 0; r < FTrials; ++r)
        for (int c = 1; c <= 2; ++c) {
            double v = 0;
            if (TryStrToFloat(RunText(r, c), ',', v)) book.SetNumber(r + 1, c, v);
        }
}

void TLab02Model::ResetRun() {
    Flush(); // the events' last outcomes stay
    FTrials = 0;
    FCodeIndex = -1;
    FCounted = 0;
    FEvents.Reset();
}

void TLab02Model::ResetResults() {
    ResetRun();
    FEvents.Clear();
    FConditionCodes.clear();
    EventsChanged();
}

TEventFrequencies<TLab02Event>& TLab02Model::EventList() {
    EventsChanged();
    return FEvents;
}

const TEventFrequencies<TLab02Event>& TLab02Model::EventList() const {
    Flush();
    return FEvents;
}

// ---------------------------------------------------------------- events

bool TLab02Model::Matches(const std::vector<std::string>& codes, const std::string& code) {
    for (const auto& c : codes)
        if (code.compare(0, c.size(), c) == 0 && c.size() <= code.size()) return true;
    return false;
}

int TLab02Model::AddEvent(const std::string& name, std::vector<std::string> codes) {
    EventsChanged();
    const int i = FEvents.Add(name);
    FEvents.Event(i).Codes = std::move(codes);
    return i;
}

void TLab02Model::RenameEvent(int i, const std::string& name) {
    FEvents.Event(i).Name = name;
}

void TLab02Model::DeleteEvent(int i) {
    EventsChanged();
    FEvents.Remove(i);
}

void TLab02Model::TakePieceCodes(int i) {
    EventsChanged();
    auto& ev = FEvents.Event(i);
    ev.Codes.clear();
    for (const auto& object : Board().Objects)
        if (const auto* piece = dynamic_cast<const geo::TPiece*>(object.get()))
            if (piece->Visible() && piece->Color == ev.Color) ev.Codes.push_back(piece->Code);
}

void TLab02Model::ShowEventPieces(int i) {
    const TLab02Event* ev = i >= 0 && i < EventCount() ? &FEvents.Event(i) : nullptr;
    for (const auto& object : Board().Objects)
        if (auto* piece = dynamic_cast<geo::TPiece*>(object.get())) {
            bool in = false;
            if (ev)
                for (const auto& c : ev->Codes)
                    in = in || c == piece->Code;
            if (in) piece->Color = ev->Color;
            piece->Flags = in ? geo::gfVisible : 0;
        }
    Board().RedrawAll();
}

std::string TLab02Model::EventFrequencyText(int i) const {
    return EventList().FrequencyText(i, FTrials, 2);
}

// ---------------------------------------------------------------- condition

void TLab02Model::SetConditionFromEvent(int i) {
    ResetRun();
    FConditionCodes.clear();
    FConditionName.clear();
    EventsChanged();
    if (i < 0 || i >= EventCount()) return;
    FConditionCodes = FEvents.Event(i).Codes;
    FConditionName = FEvents.Event(i).Name;
}
