/*
 * Draws the standing parts of a lab's plot: background, axes with labelled ticks, point markers
 * and interval ends. The constructor takes the model's centre, scales and size into a transform
 * once, so later model changes need a new object. Clear sets the font that the tick labels are
 * measured with, so it comes before Axes. Tick spacing is found in two stages: TickUnit gives the
 * world unit, then TickStride thins its multiples until the labels have room.
 */
#include "SamplePlot.h"

#include "Cp1251.h"
#include "StatFormat.h"

#include <algorithm>
#include <cmath>

namespace {
// Most ticks one axis draws, whatever the view.
constexpr int kMaxTicks = 2000;

// Rounds halves to the even neighbour: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 *
// round(1.75) = 4.
double Nearest(double v) {
    const double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5) return 2 * std::round(v / 2);
    return r;
}
} // namespace

TSamplePlot::TSamplePlot(TCanvas& canvas, const TSampleModel& sample, int width, int height)
    : C(canvas), Var(sample.Variant()), V(View(sample, width, height)) {}

TViewRules TSamplePlot::Rules() {
    TViewRules r;
    r.Rounding = TRounding::HalfToEven;
    r.LimitX = 2147483647;
    r.LimitY = 10000;
    r.MinScale = TSampleModel::kMinScale;
    r.MaxScale = TSampleModel::kMaxScale;
    return r;
}

TViewTransform TSamplePlot::View(const TSampleModel& sample, int width, int height) {
    TViewTransform v(Rules(), sample.Sx());
    v.SetScaleY(sample.Sy());
    v.SetCenter(sample.Cx(), sample.Cy());
    v.SetClientSize(width, height);
    return v;
}

void TSamplePlot::Clear(TColor back) {
    C.Brush = {back, TBrushStyle::Solid};
    C.FillRect({0, 0, Width(), Height()});
    C.Font = TFont{};
    C.Font.Name = "Tahoma";
    C.Font.Size = 10;
    C.Font.Color = clr::Black;
}

double TSamplePlot::TickStride(double unit, double scale, int gap) {
    double stride = unit;
    // The factors repeat, so the stride runs 1, 2, 5, 10, 20. At 10 pixels per unit and a gap of
    // 36, the widths 10 and 20 are too small and 50 fits, giving 5. The limit of 60 steps ends the
    // loop even for a scale of 0.
    static constexpr double kSteps[] = {2, 2.5, 2};
    for (int i = 0; stride * scale < gap && i < 60; ++i)
        stride *= kSteps[i % 3];
    return stride;
}

void TSamplePlot::Tick(int x1, int y1, int x2, int y2) {
    C.MoveTo(x1, y1);
    C.LineTo(x2, y2);
}

void TSamplePlot::Axes() {
    C.Pen = TPen{};
    C.Pen.Color = clr::Black;
    const int y0 = AxisY(), x0 = V.ToScreenX(0);
    Tick(0, y0, Width(), y0);
    Tick(x0, 0, x0, Height());
    // Clear leaves a solid brush behind; the labels are written with an empty one.
    C.Brush.Style = TBrushStyle::Clear;
    HorizontalTicks();
    VerticalTicks();
}

double TSamplePlot::TickStep(double scale) {
    const double m = std::trunc(std::log10(100 / scale));
    double step = 1;
    for (int i = 0; i < std::fabs(m) && i < 400; ++i)
        step = m >= 0 ? step * 10 : step / 10;
    return step;
}

double TSamplePlot::TickUnit(TTickKind kind, double scale) {
    switch (kind) {
    case TTickKind::Unit:
        break;
    case TTickKind::Tenth:
        return 0.1;
    case TTickKind::PowerOfTen:
        return TickStep(scale);
    }
    return 1;
}

void TSamplePlot::HorizontalTicks() {
    const double unit = TickUnit(Var.HorizontalTicks, V.ScaleX());
    // Ticks stand at whole multiples of the unit, every `every`-th of them.
    const double every = std::round(TickStride(1, unit * V.ScaleX(), kLabelGapX));
    // The left edge rounded to a unit, then up to a multiple of `every`: -7.3 with unit 1 and
    // every 5 gives -7, ceil(-1.4) = -1, so the ticks start at -5.
    const double first = std::ceil(Nearest(V.ToWorldX(0) / unit) / every) * every;
    const int y0 = AxisY();
    for (int i = 0; i < kMaxTicks; ++i) {
        const double k = (first + i * every) * unit;
        const int x = V.ToScreenX(k);
        if (x >= Width()) break;
        Tick(x, y0 - 3, x, y0 + 4);
        const std::string label = Cp1251ToUtf8(GeneralText(k));
        C.TextOut(x - C.TextWidth(label), y0, label);
    }
}

void TSamplePlot::VerticalTicks() {
    const TTickKind kind = Var.VerticalTicks;
    const double unit = TickUnit(kind, V.ScaleY());
    const double every = std::round(TickStride(1, unit * V.ScaleY(), kLabelGapY));
    // World y falls down the screen, so the walk starts at the top edge, rounds down and
    // subtracts: 7.3 with every 5 gives 5, then 0, then -5.
    const double first = std::floor(Nearest(V.ToWorldY(0) / unit) / every) * every;
    const int x0 = V.ToScreenX(0);
    for (int i = 0; i < kMaxTicks; ++i) {
        const double n = first - i * every;
        // Tenths are divided, not multiplied, so 0,3 is the nearest double.
        const double t = kind == TTickKind::Tenth ? n / 10 : n * unit;
        const int y = V.ToScreenY(t);
        if (y >= Height()) break;
        Tick(x0 - 3, y, x0 + 4, y);
        // The tick stays, but its label would land on the 0 of the horizontal axis.
        if (kind != TTickKind::Unit && std::fabs(t) <= 1e-10) continue;
        const std::string label = Cp1251ToUtf8(kind == TTickKind::Tenth ? FixedText(t, 1) : GeneralText(t));
        C.TextOut(x0 - C.TextWidth(label), y, label);
    }
}

void TSamplePlot::MarkerAt(TPoint p, TColor color) {
    C.Brush = {color, TBrushStyle::Solid};
    C.FillRect({p.X - 2, p.Y - 2, p.X + 3, p.Y + 3});
}

void TSamplePlot::Marker(double x, double y, TColor color) {
    MarkerAt(V.ToScreen(x, y), color);
}

void TSamplePlot::EndMarkers(double a, double b, TColor fill) {
    C.Pen = TPen{};
    C.Pen.Color = clr::Black;
    C.Brush = {fill, TBrushStyle::Solid};
    const int y0 = AxisY();
    for (double end : {a, b}) {
        const int x = V.ToScreenX(end);
        C.Rectangle(x - 3, y0 - 3, x + 3, y0 + 3);
    }
}

std::pair<int, int> TSamplePlot::Columns(double a, double b) const {
    // In a picture 400 wide, ends at pixels -50 and 600 give -1 and 400; ends at 500 and 600 give
    // 500 and 400, an empty range.
    const int first = std::max(V.ToScreenX(a), -1);
    const int last = std::min(V.ToScreenX(b), Width());
    return {first, last};
}
