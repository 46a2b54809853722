// Drawing of the objects through the canvas, in pixels of the board's
// mapping. The look of each kind is a table of colours below; the blink
// phase is the parity of the board's blink counter.
#include "Canvas.h"
#include "Circle.h"
#include "Cp1251.h"
#include "FigureLine.h"
#include "GeoBoard.h"
#include "IndexedText.h"
#include "Measure.h"
#include "Piece.h"
#include "Point.h"
#include "Polygon.h"
#include "Region.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace geo {

namespace {
namespace look {
constexpr TColor Highlight = RGBColor(0x77, 0xFF, 0x00);
constexpr TColor Constructed = RGBColor(0x80, 0x80, 0x80); // intersections and images
constexpr TColor OnFigure = RGBColor(0xFF, 0x00, 0xFF);
constexpr TColor Free = RGBColor(0x00, 0x00, 0xFF);
constexpr TColor Trace = RGBColor(0xFF, 0x00, 0x00);
constexpr TColor MarkedDark = clr::Black;
constexpr TColor AnglePen = RGBColor(0x80, 0x80, 0x80);
constexpr TColor AngleBrush = RGBColor(0xC7, 0xD6, 0xE0);
constexpr int AngleRadius = 20;    // pixels
constexpr int LineReach = 800;     // pixels either side of the foot
constexpr int LineMargin = 100;    // pixels outside the board a line's foot may lie
constexpr int LabelFontShrink = 2; // measure labels: points below the board's font
} // namespace look

bool OddPhase(const TGeoBoard& b) {
    return b.BlinkCounter % 2 != 0;
}

int ClampPixel(double v) {
    if (std::isnan(v)) return 0;
    return int(std::llround(std::clamp(v, -16777216.0, 16777216.0)));
}

struct TPx {
    int X, Y;
};

// Screen positions for drawing, kept far inside the int range so that the
// pixel arithmetic of the shapes and labels never overflows.
constexpr int kDrawLimit = 1 << 24;
int DrawX(const TGeoBoard& b, double x) {
    return std::clamp(b.ToScreenX(x), -kDrawLimit, kDrawLimit);
}
int DrawY(const TGeoBoard& b, double y) {
    return std::clamp(b.ToScreenY(y), -kDrawLimit, kDrawLimit);
}

TPx Screen(const TGeoBoard& b, const TPoint& p) {
    return {DrawX(b, p.X), DrawY(b, p.Y)};
}

// Pen and brush of a straight figure or circle: the highlight when hovered,
// a dotted blink when marked.
void FigurePen(TCanvas& c, const TFigure& f) {
    const TGeoBoard& b = *f.Board;
    c.Pen.Mode = TPenMode::Copy;
    c.Pen.Style = TPenStyle::Solid;
    c.Pen.Color = (&f == b.HoverFigure || &f == b.SecondFigure) ? look::Highlight : f.Color;
    c.Brush.Style = TBrushStyle::Clear;
    if (f.Marked()) {
        c.Pen.Style = TPenStyle::Dot;
        c.Brush.Style = TBrushStyle::Solid;
        c.Pen.Color = OddPhase(b) ? b.BackColor : look::MarkedDark;
        c.Brush.Color = OddPhase(b) ? look::MarkedDark : b.BackColor;
    }
}

void PlainPen(TCanvas& c) {
    c.Pen.Style = TPenStyle::Solid;
    c.Pen.Mode = TPenMode::Copy;
    c.Brush.Style = TBrushStyle::Clear;
}

// Text centred on (x, y) in Tahoma a little smaller than the board's font.
void CentredLabel(TCanvas& c, int x, int y, const std::string& utf8, TColor color) {
    const TFont kept = c.Font;
    c.Font.Name = "Tahoma";
    c.Font.Size = kept.Size - look::LabelFontShrink;
    c.Font.Style &= ~unsigned(fsItalic);
    c.Font.Color = color;
    c.TextOut(x - c.TextWidth(utf8) / 2, y - c.TextHeight(utf8) / 2, utf8);
    c.Font = kept;
}

std::string Fixed2(double v, char sep) {
    return Trim(FormatFixed(v, 15, 2, sep));
}

// The radius in pixels, or 2147483647 when it cannot be computed.
long long PixelRadius(const TCircle& circle) {
    const double r = std::round(circle.Radius() * circle.Board->Scale());
    return std::isfinite(r) && std::fabs(r) < 2147483647.0 ? (long long)r : 2147483647LL;
}

// The bounding box of a circle on screen; false when its radius cannot be
// computed.
struct TBox {
    int X1, Y1, X2, Y2;
};
bool CircleBox(const TCircle& circle, TBox& box) {
    const long long r = PixelRadius(circle);
    if (r == 2147483647LL) return false;
    const TPx o = Screen(*circle.Board, *circle.Center);
    box = {ClampPixel(o.X - double(r)), ClampPixel(o.Y - double(r)), ClampPixel(o.X + double(r)),
           ClampPixel(o.Y + double(r))};
    return true;
}

// Filled shapes mix with what lies below; the outline is the fill a tenth
// darker.
void MaskedFill(TCanvas& c, const TFigure& f) {
    c.Pen.Mode = TPenMode::Mask;
    c.Pen.Style = TPenStyle::Solid;
    c.Pen.Color =
        RGBColor(ColorRed(f.Color) * 9 / 10, ColorGreen(f.Color) * 9 / 10, ColorBlue(f.Color) * 9 / 10);
    c.Brush.Color = f.Color;
    c.Brush.Style = f.Marked() ? TBrushStyle::DiagCross : TBrushStyle::Solid;
}

void RestorePens(TCanvas& c) {
    c.Pen.Mode = TPenMode::Copy;
    c.Pen.Style = TPenStyle::Solid;
    c.Brush.Style = TBrushStyle::Solid;
}

// The foot of the perpendicular from the view's centre on the line through
// the figure's points, with the parameter clamped to t >= 0 for a ray.
bool LineFoot(const TFigureLine& f, bool ray, double& fx, double& fy) {
    const TGeoBoard& b = *f.Board;
    const double dx = f.P2->X - f.P1->X, dy = f.P2->Y - f.P1->Y;
    const double dd = dx * dx + dy * dy;
    if (dd == 0) return false;
    double t = ((b.CenterX() - f.P1->X) * dx + (b.CenterY() - f.P1->Y) * dy) / dd;
    if (ray && t < 0) t = 0;
    fx = f.P1->X + t * dx;
    fy = f.P1->Y + t * dy;
    return true;
}

bool NearBoard(const TGeoBoard& b, int x, int y) {
    return x >= -look::LineMargin && x <= b.Width() + look::LineMargin && y >= -look::LineMargin &&
           y <= b.Height() + look::LineMargin;
}
} // namespace

void TPoint::Draw(TCanvas& c) {
    if (!Shown()) return;
    const TGeoBoard& b = *Board;
    TColor color = look::Free;
    if (OnFigure2 || Source)
        color = Exists() ? look::Constructed : b.BackColor;
    else if (OnFigure)
        color = look::OnFigure;
    if (Marked())
        color = OddPhase(b) ? look::Highlight : look::MarkedDark;
    else if (Trace)
        color = look::Trace;
    if (b.HoverPoint == this) color = look::Highlight;
    const TPx p = Screen(b, *this);
    c.Pen.Mode = TPenMode::Copy;
    c.Pen.Style = TPenStyle::Solid;
    c.Pen.Color = color;
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = color;
    c.Ellipse(p.X - 2, p.Y - 2, p.X + 3, p.Y + 3);
    c.Brush.Style = TBrushStyle::Clear;
    if (!Name.empty()) DrawIndexedText(c, p.X, p.Y - 25, Cp1251ToUtf8(Name));
}

void TFigureLine::Draw(TCanvas& c) {
    if (!Shown()) return;
    const TGeoBoard& b = *Board;
    FigurePen(c, *this);
    const TPx a = Screen(b, *P1), e = Screen(b, *P2);
    const TGeoKind kind = Kind();
    if (kind == TGeoKind::Line || kind == TGeoKind::Luch) {
        double fx, fy;
        if (LineFoot(*this, kind == TGeoKind::Luch, fx, fy)) {
            const int px = DrawX(b, fx), py = DrawY(b, fy);
            if (NearBoard(b, px, py)) {
                // The direction on screen, y downwards.
                const double dx = P2->X - P1->X, dy = -(P2->Y - P1->Y);
                const double len = std::hypot(dx, dy);
                const double ux = dx / len * look::LineReach, uy = dy / len * look::LineReach;
                if (kind == TGeoKind::Line)
                    c.MoveTo(ClampPixel(px - ux), ClampPixel(py - uy));
                else
                    c.MoveTo(a.X, a.Y);
                c.LineTo(ClampPixel(px + ux), ClampPixel(py + uy));
            }
        }
    } else {
        c.MoveTo(a.X, a.Y);
        c.LineTo(e.X, e.Y);
        if (kind == TGeoKind::Vector) {
            const TArrow arrow = VectorArrow(P1->X, P1->Y, P2->X, P2->Y);
            c.MoveTo(e.X, e.Y);
            c.LineTo(DrawX(b, arrow.X1), DrawY(b, arrow.Y1));
            c.MoveTo(e.X, e.Y);
            c.LineTo(DrawX(b, arrow.X2), DrawY(b, arrow.Y2));
        }
    }
    PlainPen(c);
    const std::string name = GetName();
    if (!name.empty()) c.TextOut((a.X + e.X) / 2 - 12, (a.Y + e.Y) / 2 - 18, Cp1251ToUtf8(name));
}

void TCircle::Draw(TCanvas& c) {
    if (!Shown()) return;
    FigurePen(c, *this);
    TBox box;
    const bool drawn = CircleBox(*this, box);
    if (drawn) c.Ellipse(box.X1, box.Y1, box.X2, box.Y2);
    PlainPen(c);
    if (ShowsMeasure() && drawn)
        CentredLabel(c, box.X2, (box.Y1 + box.Y2) / 2, Fixed2(MeasureValue(), '.'), c.Font.Color);
}

void TArc::Draw(TCanvas& c) {
    if (!Shown()) return;
    const TGeoBoard& b = *Board;
    FigurePen(c, *this);
    const int keptWidth = c.Pen.Width;
    if (!Marked()) c.Pen.Width = keptWidth * 2;
    const TPx s = Screen(b, *RimPoint), e = Screen(b, *EndPoint);
    if (TBox box; CircleBox(*this, box)) c.Arc(box.X1, box.Y1, box.X2, box.Y2, s.X, s.Y, e.X, e.Y);
    c.Pen.Width = keptWidth;
    PlainPen(c);
}

void TKrug::Draw(TCanvas& c) {
    if (!Shown()) return;
    MaskedFill(c, *this);
    if (TBox box; CircleBox(*this, box)) c.Ellipse(box.X1, box.Y1, box.X2, box.Y2);
    const TPx o = Screen(*Board, *Center);
    RestorePens(c);
    if (ShowsMeasure()) {
        const TBrushStyle kept = c.Brush.Style;
        c.Brush.Style = TBrushStyle::Clear;
        CentredLabel(c, o.X, o.Y, Fixed2(MeasureValue(), '.'), c.Font.Color);
        c.Brush.Style = kept;
    }
}

void TPolygon::Draw(TCanvas& c) {
    if (!Shown() || Vertices.empty()) return;
    const TGeoBoard& b = *Board;
    MaskedFill(c, *this);
    std::vector<::TPoint> pixels;
    long long sx = 0, sy = 0;
    for (const TPoint* v : Vertices) {
        const TPx p = Screen(b, *v);
        pixels.push_back({p.X, p.Y});
        sx += p.X;
        sy += p.Y;
    }
    c.Polygon(pixels);
    RestorePens(c);
    if (ShowsMeasure()) {
        const long long n = (long long)pixels.size();
        const TBrushStyle kept = c.Brush.Style;
        c.Brush.Style = TBrushStyle::Clear;
        CentredLabel(c, int(sx / n), int(sy / n), Fixed2(Area(), '.'), c.Font.Color);
        c.Brush.Style = kept;
    }
}

void TDistance::Draw(TCanvas& c) {
    if (!Shown()) return;
    const TGeoBoard& b = *Board;
    const TPx a = Screen(b, *P1), e = Screen(b, *P2);
    LabelText = Fixed2(Value(), ',');
    LabelX = (a.X + e.X) / 2;
    LabelY = (a.Y + e.Y) / 2;
    c.Brush.Style = TBrushStyle::Clear;
    CentredLabel(c, LabelX, LabelY, Cp1251ToUtf8(LabelText),
                 b.HoverMeasure == this ? look::Highlight : b.DistanceColor);
}

void TAngle::Draw(TCanvas& c) {
    if (!Shown()) return;
    const TGeoBoard& b = *Board;
    const TPx v = Screen(b, *Vertex), s1 = Screen(b, *Side1), s2 = Screen(b, *Side2);
    c.Pen.Mode = TPenMode::Copy;
    c.Pen.Style = TPenStyle::Solid;
    c.Pen.Color = look::AnglePen;
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = look::AngleBrush;
    if (Marked()) {
        c.Pen.Color = OddPhase(b) ? b.BackColor : look::AngleBrush;
        c.Brush.Color = OddPhase(b) ? look::AngleBrush : b.BackColor;
    }
    // The pie covers the angle between the sides: from the side the other
    // one turns counterclockwise to (on screen, y downwards).
    const double ux = s1.X - v.X, uy = s1.Y - v.Y, wx = s2.X - v.X, wy = s2.Y - v.Y;
    const int r = look::AngleRadius;
    if (ux * wy - uy * wx < 0)
        c.Pie(v.X - r, v.Y - r, v.X + r, v.Y + r, s1.X, s1.Y, s2.X, s2.Y);
    else
        c.Pie(v.X - r, v.Y - r, v.X + r, v.Y + r, s2.X, s2.Y, s1.X, s1.Y);
    c.Brush.Style = TBrushStyle::Clear;
    if (b.CopiedAngle == this) return;
    // The label: a Greek letter for a name beginning with "а", "б" or "в";
    // the measure in whole degrees without a name; else the name itself.
    static const std::pair<char, const char*> kGreek[] = {{'\xE0', "α"}, {'\xE1', "β"}, {'\xE2', "γ"}};
    std::string label;
    if (Name.empty()) {
        label = std::to_string(std::llround(std::fabs(Value()))) + "°";
    } else {
        label = Cp1251ToUtf8(Name);
        for (const auto& [letter, greek] : kGreek)
            if (Name[0] == letter) label = greek;
    }
    const double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
    const double cx = v.X + (lu > 0 ? 20 * ux / lu : 0) + (lw > 0 ? 20 * wx / lw : 0);
    const double cy = v.Y + (lu > 0 ? 20 * uy / lu : 0) + (lw > 0 ? 20 * wy / lw : 0);
    LabelText = Utf8ToCp1251(label);
    LabelX = ClampPixel(cx);
    LabelY = ClampPixel(cy);
    const TColor color = b.HoverMeasure == this ? look::Highlight : b.AngleColor;
    if (label[0] >= '0' && label[0] <= '9') {
        CentredLabel(c, LabelX, LabelY, label, color);
    } else {
        const TFont kept = c.Font;
        c.Font.Color = color;
        c.TextOut(LabelX - c.TextWidth(label) / 2, LabelY - c.TextHeight(label) / 2, label);
        c.Font = kept;
    }
}

void TPiece::Draw(TCanvas& c) {
    if (!Shown()) return;
    const TPieceRegion piece = PieceRegion(*this);
    const TRegion bounds = TRegion::Rect(piece.Bounds);
    TRegion region = bounds;
    for (const TRegionShape& s : piece.Shapes) {
        TRegion shape;
        if (s.IsEllipse) {
            const long long r = s.Radius;
            shape = TRegion::Ellipse({ClampPixel(double(s.CenterX) - r), ClampPixel(double(s.CenterY) - r),
                                      ClampPixel(double(s.CenterX) + r), ClampPixel(double(s.CenterY) + r)});
        } else if (s.Vertices.size() >= 3) {
            shape = TRegion::Polygon(s.Vertices, TFillRule::Winding);
        }
        region = s.Inside ? region & shape : region - shape;
    }
    c.Pen.Mode = TPenMode::Copy;
    c.Brush.Color = Color;
    c.Brush.Style = TBrushStyle::DiagCross;
    c.FillRegion(region);
    RestorePens(c);
}

} // namespace geo
