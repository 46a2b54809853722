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
#include <cmath>
#include <filesystem>

using namespace lab02;

namespace {
// A point lies in a disc or polygon when its nearest point is this near.
constexpr double kInsideTolerance = 1e-10;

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

// Whether (x, y) lies in the polygon as the board's region code tells: its
// inside test (one draw), else an edge nearer than `tolerance`. An edge whose
// box, widened by twice the tolerance and far more than the rounding of its
// coordinates, leaves the point out cannot be that near, so only the edges
// close by have their nearest point computed.
bool InPolygon(const geo::TPolygon& poly, double x, double y, double tolerance) {
    if (poly.Contains(x, y)) return true;
    const auto& v = poly.Vertices;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        const geo::TPoint& a = *v[i];
        const geo::TPoint& b = *v[(i + 1) % n];
        const double size = std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(b.X), std::fabs(b.Y)});
        const double m = 2 * tolerance + 1e-12 * size;
        if (x < std::min(a.X, b.X) - m || x > std::max(a.X, b.X) + m || y < std::min(a.Y, b.Y) - m ||
            y > std::max(a.Y, b.Y) + m)
            continue;
        if (geo::NearestOnSegment(x, y, a.X, a.Y, b.X, b.Y).Distance < tolerance) return true;
    }
    return false;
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

TLab02Model::TLab02Model() : OwnBoard(std::make_unique<geo::TGeoBoard>()), FBoard(OwnBoard.get()) {}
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

bool TLab02Model::RunTrial() {
    const auto& s = FSpace;
    if (RegionsChanged()) TakeRegions();
    const bool conditioned = ConditionOn && !FConditionCodes.empty();
    for (int attempt = 0; attempt < kConditionTries; ++attempt) {
        double x = 0, y = 0;
        if (s.Kind == 0) {
            x = s.X1 + Random() * (s.X2 - s.X1);
            y = s.Y1 + Random() * (s.Y2 - s.Y1);
        } else {
            do {
                x = Random() * 2 * s.R + (s.X0 - s.R);
                y = Random() * 2 * s.R + (s.Y0 - s.R);
            } while ((x - s.X0) * (x - s.X0) + (y - s.Y0) * (y - s.Y0) > s.R * s.R);
        }
        const int code = CodeIndex(x, y);
        TSeenCode& seen = FSeen[std::size_t(code)];
        if (seen.Generation != FMatchGeneration) RefreshMatches(seen);
        if (conditioned && !seen.Condition) continue;
        FLastX = x;
        FLastY = y;
        FCodeIndex = code;
        ++FTrials;
        FRunList.push_back({x, y});
        if (!FEvents.empty()) FPending.push_back(std::uint32_t(code));
        return true;
    }
    return false;
}

const std::string& TLab02Model::TrialCode() const {
    static const std::string none;
    return FCodeIndex < 0 ? none : FSeen[std::size_t(FCodeIndex)].Text;
}

bool TLab02Model::RegionsChanged() const {
    const auto& objects = Board().Objects;
    if (objects.size() != FSlotTypes.size()) return true;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (&typeid(*objects[i]) != FSlotTypes[i]) return true;
    return false;
}

void TLab02Model::TakeRegions() {
    Flush();
    const auto& objects = Board().Objects;
    FSlotTypes.clear();
    FRegions.clear();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const geo::TGeo& object = *objects[i];
        FSlotTypes.push_back(&typeid(object));
        const geo::TGeoKind kind = object.Kind();
        if (kind == geo::TGeoKind::Krug || kind == geo::TGeoKind::Polygon)
            FRegions.emplace_back(i, kind == geo::TGeoKind::Krug);
    }
    // The codes mean other regions now; the last trial's code stays shown.
    std::vector<TSeenCode> kept;
    if (FCodeIndex >= 0) kept.push_back(std::move(FSeen[std::size_t(FCodeIndex)]));
    FSeen = std::move(kept);
    FCodeIndex = FSeen.empty() ? -1 : 0;
    FSeenByWideBits.clear();
    FSeenByText.clear();
    FSeenByBits.assign(FRegions.size() <= 12 ? std::size_t(1) << FRegions.size() : 0, -1);
}

int TLab02Model::CodeIndex(double x, double y) {
    if (FRegions.size() > 64) return SeenText(Board().RegionCode(x, y, kInsideTolerance));
    const std::unique_ptr<geo::TGeo>* objects = Board().Objects.data();
    TRegion* regions = FRegions.data();
    const std::size_t n = FRegions.size();
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < n; ++k) {
        TRegion& region = regions[k];
        const geo::TGeo& object = *objects[region.Index];
        bool in = false;
        if (region.IsDisc) {
            // The board's disc test: clearly inside or outside by squared
            // distances, the rest by the disc's nearest point. The bounds
            // are kept while the radius stays.
            const auto& disc = static_cast<const geo::TKrug&>(object);
            const double dx = x - disc.Center->X, dy = y - disc.Center->Y;
            const double rx = disc.RimPoint->X - disc.Center->X, ry = disc.RimPoint->Y - disc.Center->Y;
            const double d2 = dx * dx + dy * dy, r2 = rx * rx + ry * ry;
            if (r2 != region.R2) {
                constexpr double margin = 1e-9;
                const double outer = std::sqrt(r2) + kInsideTolerance;
                region.R2 = r2;
                region.Inner = r2 * (1 - margin);
                region.Outer = outer * outer * (1 + margin);
            }
            in = d2 < region.Inner;
            if (!in && !(d2 > region.Outer)) [[unlikely]]
                in = disc.NearestPoint(x, y).Distance < kInsideTolerance;
        } else {
            in = InPolygon(static_cast<const geo::TPolygon&>(object), x, y, kInsideTolerance);
        }
        bits |= std::uint64_t(in) << k;
    }
    if (!FSeenByBits.empty()) {
        const int seen = FSeenByBits[std::size_t(bits)];
        if (seen >= 0) return seen;
    }
    return SeenIndex(bits);
}

int TLab02Model::SeenIndex(std::uint64_t bits) {
    int* slot = nullptr;
    if (!FSeenByBits.empty()) {
        slot = &FSeenByBits[std::size_t(bits)];
    } else {
        slot = &FSeenByWideBits.try_emplace(bits, -1).first->second;
    }
    if (*slot >= 0) return *slot;
    std::string text(FRegions.size(), '0');
    for (std::size_t k = 0; k < text.size(); ++k)
        if (bits >> k & 1) text[k] = '1';
    *slot = int(FSeen.size());
    FSeen.emplace_back(std::move(text));
    return *slot;
}

int TLab02Model::SeenText(std::string text) {
    const auto [it, added] = FSeenByText.try_emplace(text, int(FSeen.size()));
    if (added) FSeen.emplace_back(std::move(text));
    return it->second;
}

void TLab02Model::RefreshMatches(TSeenCode& seen) const {
    seen.Events.resize(FEvents.size());
    for (std::size_t i = 0; i < FEvents.size(); ++i)
        seen.Events[i] = Matches(FEvents[i]->Codes, seen.Text);
    seen.Condition = Matches(FConditionCodes, seen.Text);
    seen.Generation = FMatchGeneration;
}

void TLab02Model::Flush() const {
    if (FPending.empty()) return;
    // Events added through the list since the codes' matches were taken.
    for (TSeenCode& seen : FSeen)
        if (seen.Events.size() != FEvents.size()) RefreshMatches(seen);
    const int first = FTrials - int(FPending.size());
    for (std::size_t i = 0; i < FEvents.size(); ++i) {
        TLab02Event& ev = *FEvents[i];
        int count = ev.Count;
        bool fav = ev.Occurred;
        const std::size_t size = ev.Line.size() + FPending.size();
        if (size > ev.Line.capacity()) ev.Line.reserve(std::max(size, 2 * ev.Line.capacity()));
        for (std::size_t j = 0; j < FPending.size(); ++j) {
            fav = FSeen[FPending[j]].Events[i] != 0;
            count += fav;
            ev.Line.push_back(double(count) / double(first + int(j) + 1));
        }
        ev.Count = count;
        ev.Occurred = fav;
    }
    FPending.clear();
}

void TLab02Model::EventsChanged() {
    Flush();
    if (++FMatchGeneration == 0) FMatchGeneration = 1;
}

std::string TLab02Model::RunText(int trial, int column) const {
    if (trial < 0 || trial >= int(FRunList.size())) return {};
    const TRunPoint& p = FRunList[std::size_t(trial)];
    return Number(column == 1 ? p.X : p.Y);
}

std::vector<std::string> TLab02Model::RunList() const {
    std::vector<std::string> list;
    list.reserve(FRunList.size());
    for (const TRunPoint& p : FRunList)
        list.push_back(Number(p.X) + ' ' + Number(p.Y));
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
    FRunList.clear();
    FPending.clear();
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
