/*
 * Simulates dropping a figure on ruled paper and keeps the sheet, its events and its run.
 * SetViewSize or new conditions set the sampling box, RunTrial draws a drop from that box, and the
 * drawing methods place the figure at the last drop. World coordinates have their origin in the
 * middle of the view with y upwards, and Scale is the number of pixels in a unit. A line distance
 * D of 0 means there is no sheet: the box is left alone and trials are refused. Load and Save
 * carry the conditions and events, not the trials.
 */
#include "Lab12Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "LabFileReader.h"
#include "Random.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

using namespace lab12;

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
// nearbyint in the default rounding mode (to nearest, ties to even) without
// the library call: adding and taking away 1.5 * 2^52 rounds a double
// below 2^51 to a whole. Larger ones, and NaN, are whole or left to the
// library; a zero result keeps the sign of v.
inline double NearestWhole(double v) {
    constexpr double kShift = 0x1.8p52;
    if (!(std::fabs(v) < 0x1p51)) return std::nearbyint(v);
    // At the size of kShift neighbouring doubles are 1 apart, so the sum itself does the rounding:
    // 2.5 gives 2 and 3.5 gives 4. Compiling with relaxed floating-point rules could cancel the
    // two steps and return v unrounded.
    return std::copysign((v + kShift) - kShift, v);
}

} // namespace

// ---------------------------------------------------------------- sheet

void TLab12Model::SetViewSize(int width, int height) {
    Width = std::max(width, 1);
    Height = std::max(height, 1);
    SetSamplingBox();
}

void TLab12Model::SetSamplingBox() {
    if (D == 0) return;
    BoxXMin = ToWorldX(0);
    BoxXMax = ToWorldX(Width);
    const double top = ToWorldY(0);
    // The box reaches a whole number of line distances up and down, which makes every distance
    // from 0 to D / 2 equally likely. With the top at 19 and D = 5, n is 3 and y runs from -15 to
    // 15. Lines wider apart than half the view still get one full distance each way.
    BoxN = std::trunc(top / D);
    if (BoxN == 0) BoxN = 1;
}

std::string TLab12Model::OutcomeCaption() const {
    return Utf8ToCp1251("Расстояние x из [0; ") + FormatGeneral(D / 2, ',') +
           Utf8ToCp1251("] и угол a из [0; 6,28...]");
}

TViewPoint TLab12Model::ToView(double u, double v) const {
    // Width / 2 is a whole division here and in ToWorldX, so both use the same middle pixel: 50
    // for a width of 101. The clamp comes before the conversion to int, which is undefined for
    // values out of range.
    const double x = std::clamp(std::round(u * Scale + Width / 2), -2147483647.0, 2147483647.0);
    const double y = std::clamp(std::round(-v * Scale + Height / 2), -10000.0, 10000.0);
    return {int(x), int(y)};
}

double TLab12Model::ToWorldX(int px) const {
    return (px - Width / 2) / Scale;
}

double TLab12Model::ToWorldY(int py) const {
    return (Height / 2 - py) / Scale;
}

// Moves the points so that a drop's position is the figure's centre: the first point for a coin,
// the mean of the ends for needles. Ends (0, 0) and (4, 0) become (-2, 0) and (2, 0).
std::vector<TSheetPoint> TLab12Model::Centred(int kind, std::vector<TSheetPoint> points) {
    if (points.empty()) return points;
    double cx = points[0].first, cy = points[0].second;
    if (kind == okSegments) {
        cx = cy = 0;
        for (const auto& [x, y] : points) {
            cx += x;
            cy += y;
        }
        cx /= double(points.size());
        cy /= double(points.size());
    }
    for (auto& [x, y] : points) {
        x -= cx;
        y -= cy;
    }
    return points;
}

void TLab12Model::ApplyOptions(double d, int kind, std::vector<TSheetPoint> points) {
    ResetRun();
    D = d;
    Kind = kind;
    Points = Centred(kind, std::move(points));
    SetSamplingBox();
}

// ---------------------------------------------------------------- run

namespace {
// A drop from the program's generator in the sampling box (x from xMin to
// xMax, y from -n d to n d): inline, so that a trial builds it in
// registers and stores it straight into its place (a drop returned in
// memory and copied from there waits on its own stores).
inline TDrop NewDrop(double xMin, double xMax, double n, double d) {
    TDrop drop;
    // Separate statements fix the order in which the random numbers are used, so the same
    // generator state gives the same drop.
    const double u1 = Random();
    const double u2 = Random();
    const double u3 = Random();
    drop.X = xMin + u1 * (xMax - xMin);
    drop.Y = -n * d + u2 * (2 * n * d);
    // The nearest line: Y / d rounded to the nearest whole, ties to even.
    const double k = NearestWhole(drop.Y / d);
    // With d = 5 and Y = 13 the quotient 2.6 rounds to 3, the nearest line is at 15 and the
    // distance is 2.
    drop.XDist = std::fabs(drop.Y - k * d);
    drop.A = u3 * kTwoPi;
    return drop;
}
} // namespace

TDrop TLab12Model::DrawDrop() const {
    return NewDrop(BoxXMin, BoxXMax, BoxN, D);
}

std::array<double, 2> TDropValues::Of(const TDrop& drop) {
    return {drop.XDist, drop.A * 180 / std::numbers::pi};
}

bool TLab12Model::RunTrial() {
    if (D == 0) return false;
    Run.Append(NewDrop(BoxXMin, BoxXMax, BoxN, D));
    return true;
}

void TLab12Model::ResetRun() {
    Run.ResetRun();
}

std::string TLab12Model::NumberText(double value) {
    return FormatGeneral(value, ',');
}

// ---------------------------------------------------------------- drawing

std::vector<double> TLab12Model::LineLevels() const {
    std::vector<double> levels;
    if (!(D > 0)) return levels;
    const double top = ToWorldY(0), bottom = ToWorldY(Height);
    // Lines closer than a pixel cover every pixel row.
    if ((top - bottom) / D > Height + 1) {
        for (int py = Height; py >= 0; --py)
            levels.push_back(ToWorldY(py));
        return levels;
    }
    // The first level may lie just below the view: a bottom of -19 with D = 5 starts at -20. No
    // line inside the view is passed over.
    for (double k = std::round(bottom / D); k * D < top; ++k)
        levels.push_back(k * D);
    return levels;
}

TViewPoint TLab12Model::ReferencePixel() const {
    if (Drops().empty()) return {Width / 2, Height / 2};
    return ToView(Drops().back().X, Drops().back().Y);
}

int TLab12Model::CoinRadius() const {
    if (Points.size() < 2) return 0;
    const double r = std::hypot(Points[1].first - Points[0].first, Points[1].second - Points[0].second);
    // The cap is applied before the conversion, so a huge radius still fits an int.
    return int(std::min(std::round(r * Scale), double(kMaxCoinRadius)));
}

std::vector<TViewPoint> TLab12Model::PlacedEnds() const {
    std::vector<TViewPoint> ends;
    const std::vector<TDrop>& drops = Drops();
    const double X = drops.empty() ? ToWorldX(Width / 2) : drops.back().X;
    const double Y = drops.empty() ? ToWorldY(Height / 2) : drops.back().Y;
    const double a = drops.empty() ? 0 : drops.back().A;
    const double c = std::cos(a), s = std::sin(a);
    for (std::size_t i = 0; i + 1 < Points.size(); i += 2)
        for (std::size_t j = i; j < i + 2; ++j) {
            const auto& [u, v] = Points[j];
            // The end is turned counter-clockwise by a and then moved to the drop: (2, 0) at a
            // quarter turn lands 2 above it.
            ends.push_back(ToView(X + u * c - v * s, Y + u * s + v * c));
        }
    return ends;
}

int TLab12Model::Page() const {
    // The digit 2 marks the page on show: "1211" gives page 1, and page 0 is used when none of the
    // first three is marked.
    for (int p = 0; p < 3 && p < int(Options.size()); ++p)
        if (Options[std::size_t(p)] == '2') return p;
    return 0;
}

// ---------------------------------------------------------------- file

void TLab12Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    TLabFileReader in(lines, fileName);
    const std::string title(in.Line("заголовок"));
    const double largest = std::numeric_limits<double>::max();
    const double d = in.Real("расстояние между линейками", 0, largest);
    const int kind = int(in.Int("что бросаем (0 - окружность, 1 - отрезки)", 0, 1));
    const int n = int(in.Int("число точек", 0, kMaxPoints));
    in.EndLine();
    std::vector<TSheetPoint> points;
    for (int i = 0; i < n; ++i) {
        const double x = in.Real("координата x", -largest, largest);
        const double y = in.Real("координата y", -largest, largest);
        in.EndLine();
        points.emplace_back(x, y);
    }
    // The events are gathered in a scratch model, and the members are assigned only after the
    // whole file has been read, so an exception on the way leaves this model as it was.
    TLab12Model next;
    std::string options = "2111";
    ReadEventSections(
        in, kMaxEvents,
        [&next](const std::string& name, const std::string& formula) { next.AddEvent(name, formula); },
        options);
    FileTitle = title;
    D = d;
    Kind = kind;
    Points = std::move(points);
    Run.TakeEvents(std::move(next.Run));
    Options = options;
    SetSamplingBox();
}

std::vector<std::string> TLab12Model::Save(const std::string& titleLine) const {
    std::vector<std::string> out;
    out.push_back(titleLine);
    // The fields must keep the order in which Load reads them.
    out.push_back(FormatExponent23(D) + " " + std::to_string(Kind) + " " + std::to_string(Points.size()));
    for (const auto& [x, y] : Points)
        out.push_back(FormatExponent23(x) + " " + FormatExponent23(y));
    WriteEventSections(out, EventList(), Options);
    return out;
}

std::string TLab12Model::CheckTask(const TLabTask& task) {
    (void)task;
    return "0";
}

void TLab12Model::ExportTrials(TWorkbook& book) const {
    for (int i = 0; i < TrialCount(); ++i) {
        // The first trial goes to row 1, with the angle in radians as in the list on the screen.
        book.SetNumber(i + 1, 1, Drops()[std::size_t(i)].XDist);
        book.SetNumber(i + 1, 2, Drops()[std::size_t(i)].A);
    }
}
