/*
 * Carries the canvas calls out on a borrowed QPainter. Pen, Brush and Font are plain values that
 * reach the painter only inside a drawing call, so changing one affects later calls alone.
 * ApplyPen sets the composition mode along with the pen, while FillRect and SetPixel choose
 * SourceOver themselves. PenPosition is shared by MoveTo, LineTo, Polyline and TextOut, each
 * leaving it where the next line starts. Regions become a QRegion or a QPainterPath by recursion
 * over their tree; filling and clipping use the QRegion.
 */
#include "QtCanvas.h"

#include "QtText.h"
#include "Region.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QtMath>

namespace {
Qt::PenStyle ToQPenStyle(TPenStyle s) {
    switch (s) {
    case TPenStyle::Dash:
        return Qt::DashLine;
    case TPenStyle::Dot:
        return Qt::DotLine;
    case TPenStyle::DashDot:
        return Qt::DashDotLine;
    case TPenStyle::Clear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle ToQBrushStyle(TBrushStyle s) {
    switch (s) {
    case TBrushStyle::Clear:
        return Qt::NoBrush;
    case TBrushStyle::Horizontal:
        return Qt::HorPattern;
    case TBrushStyle::Vertical:
        return Qt::VerPattern;
    case TBrushStyle::FDiagonal:
        return Qt::FDiagPattern;
    case TBrushStyle::BDiagonal:
        return Qt::BDiagPattern;
    case TBrushStyle::Cross:
        return Qt::CrossPattern;
    case TBrushStyle::DiagCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

// The raster operations combine colour bits, so a shape drawn twice with Xor leaves the picture as
// it was. A mode without a case here paints the source over the destination.
QPainter::CompositionMode ToComposition(TPenMode m) {
    switch (m) {
    case TPenMode::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::NotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case TPenMode::Not:
        return QPainter::RasterOp_NotDestination;
    case TPenMode::Mask:
        return QPainter::RasterOp_SourceAndDestination;
    case TPenMode::Merge:
        return QPainter::RasterOp_SourceOrDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// A point straight above the centre gives 90, one to the left 180, one straight below -90. Results
// lie in -180 .. 180, so ArcShape has to normalise the difference of two of them.
double AngleOf(double cx, double cy, int x, int y) {
    // Screen y grows downwards; angles are counter-clockwise in degrees.
    return qRadiansToDegrees(std::atan2(cy - y, x - cx));
}
} // namespace

TQtCanvas::TQtCanvas(QPainter& painter) : P(painter) {}

QFont TQtCanvas::ToQFont(const TFont& font) {
    QFont f(QString::fromUtf8(DebianFontFamily(font.Name)));
    // Points become pixels at 96 dpi, rounded by adding half of 72: size 8 gives (768 + 36) / 72 =
    // 11. The lower bound is there because Qt rejects a pixel size of zero or less.
    f.setPixelSize(std::max(1, (font.Size * 96 + 36) / 72));
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    return f;
}

void TQtCanvas::ApplyPen() {
    QPen pen(ToQColor(Pen.Color));
    // Width 0 is Qt's cosmetic pen, which stays one pixel wide whatever the painter's scale.
    pen.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);
    pen.setStyle(ToQPenStyle(Pen.Style));
    // Flat caps keep a thick line from reaching past its end points.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    P.setPen(pen);
    P.setCompositionMode(ToComposition(Pen.Mode));
}

// Leaves the composition mode alone, so the outline and the fill of a shape both follow the mode
// ApplyPen has set.
void TQtCanvas::ApplyBrush() {
    QBrush brush(ToQColor(Brush.Color), ToQBrushStyle(Brush.Style));
    P.setBrush(brush);
    // The gaps between hatch lines keep what was drawn there before.
    P.setBackgroundMode(Qt::TransparentMode);
}

void TQtCanvas::ApplyFont() {
    P.setFont(ToQFont(Font));
}

// Measures with the same font TextOut selects, without touching the painter, so text can be laid
// out before it is drawn.
int TQtCanvas::TextWidth(const std::string& utf8) {
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(QString::fromUtf8(utf8.c_str()));
}

// The height of one line of the font; the text is ignored, so line breaks in it add nothing.
int TQtCanvas::TextHeight(const std::string&) {
    return QFontMetrics(ToQFont(Font)).height();
}

void TQtCanvas::TextOut(int x, int y, const std::string& utf8) {
    ApplyFont();
    const QString text = QString::fromUtf8(utf8.c_str());
    QFontMetrics fm(P.font());
    // Any style but Clear puts a plain box of the brush colour behind the text, even when the
    // style is a hatch.
    if (Brush.Style != TBrushStyle::Clear)
        P.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), ToQColor(Brush.Color));
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    P.setPen(ToQColor(Font.Color));
    // y is the top of the text, but drawText expects the baseline, hence the ascent.
    P.drawText(QPoint(x, y + fm.ascent()), text);
    PenPosition = {x + fm.horizontalAdvance(text), y};
}

void TQtCanvas::MoveTo(int x, int y) {
    PenPosition = {x, y};
}

void TQtCanvas::LineTo(int x, int y) {
    ApplyPen();
    P.drawLine(PenPosition.X, PenPosition.Y, x, y);
    // The end becomes the next start, so a chain of LineTo calls draws one connected line.
    PenPosition = {x, y};
}

void TQtCanvas::Polyline(const std::vector<TPoint>& points) {
    // points.back() below needs at least one point.
    if (points.empty()) return;
    ApplyPen();
    QPolygon poly;
    for (const auto& p : points)
        poly << QPoint(p.X, p.Y);
    P.drawPolyline(poly);
    PenPosition = points.back();
}

// Qt closes the outline itself and fills odd-even by default. PenPosition stays where it was,
// unlike after Polyline.
void TQtCanvas::Polygon(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    ApplyPen();
    ApplyBrush();
    QPolygon poly;
    for (const auto& p : points)
        poly << QPoint(p.X, p.Y);
    P.drawPolygon(poly);
}

void TQtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    ApplyPen();
    ApplyBrush();
    // QRect counts both corners as part of the rectangle, so x from 0 to 10 passes 0 and 9, a
    // width of 10.
    P.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

// Uses the brush alone: there is no outline and Pen.Mode has no effect.
void TQtCanvas::FillRect(const TRect& r) {
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    P.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()),
               QBrush(ToQColor(Brush.Color), ToQBrushStyle(Brush.Style)));
}

void TQtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    ApplyPen();
    ApplyBrush();
    P.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

// The arc runs counter-clockwise from the ray through (x3, y3) to the ray through (x4, y4), both
// starting at the box's centre. Only their directions matter, so the points need not lie on the
// ellipse.
void TQtCanvas::ArcShape(TArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    ApplyPen();
    const QRectF box(QPointF(x1, y1), QPointF(x2 - 1, y2 - 1));
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double a1 = AngleOf(cx, cy, x3, y3);
    double span = AngleOf(cx, cy, x4, y4) - a1;
    // Brings the sweep into the range above 0 up to 360: from 90 to 0 degrees the difference -90
    // becomes 270, and two equal angles give the whole ellipse.
    while (span <= 0)
        span += 360;
    // Qt counts arc angles in sixteenths of a degree, so 90 degrees is 1440.
    const int start = qRound(a1 * 16), len = qRound(span * 16);
    if (kind == TArcKind::Arc) {
        P.drawArc(box, start, len);
        return;
    }
    ApplyBrush();
    if (kind == TArcKind::Pie)
        P.drawPie(box, start, len);
    else
        P.drawChord(box, start, len);
}

void TQtCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    ArcShape(TArcKind::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TQtCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    ArcShape(TArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TQtCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    ArcShape(TArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TQtCanvas::SetPixel(int x, int y, TColor color) {
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    P.setPen(ToQColor(color));
    P.drawPoint(x, y);
}

// Shapes convert directly and operations combine the converted operands, so the recursion ends at
// the leaves. Box() is read for every kind but used only for Rect and Ellipse.
QRegion TQtCanvas::ToQRegion(const TRegion& region) {
    const TRect& b = region.Box();
    switch (region.Kind()) {
    case TRegion::TKind::Empty:
        return {};
    case TRegion::TKind::Rect:
        return QRegion(QRect(b.Left, b.Top, b.Width(), b.Height()));
    case TRegion::TKind::Ellipse:
        return QRegion(b.Left, b.Top, b.Width(), b.Height(), QRegion::Ellipse);
    case TRegion::TKind::Polygon: {
        QPolygon poly;
        for (const auto& p : region.Points())
            poly << QPoint(p.X, p.Y);
        return QRegion(poly, region.FillRule() == TFillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    }
    case TRegion::TKind::Union:
        return ToQRegion(region.Left()).united(ToQRegion(region.Right()));
    case TRegion::TKind::Intersection:
        return ToQRegion(region.Left()).intersected(ToQRegion(region.Right()));
    case TRegion::TKind::Difference:
        return ToQRegion(region.Left()).subtracted(ToQRegion(region.Right()));
    case TRegion::TKind::Xor:
        return ToQRegion(region.Left()).xored(ToQRegion(region.Right()));
    }
    return {};
}

QPainterPath TQtCanvas::ToPainterPath(const TRegion& region) {
    const TRect& b = region.Box();
    QPainterPath path;
    switch (region.Kind()) {
    case TRegion::TKind::Empty:
        break;
    case TRegion::TKind::Rect:
        path.addRect(QRectF(b.Left, b.Top, b.Width(), b.Height()));
        break;
    case TRegion::TKind::Ellipse:
        path.addEllipse(QRectF(b.Left, b.Top, b.Width(), b.Height()));
        break;
    case TRegion::TKind::Polygon: {
        QPolygonF poly;
        for (const auto& p : region.Points())
            poly << QPointF(p.X, p.Y);
        path.addPolygon(poly);
        path.closeSubpath();
        path.setFillRule(region.FillRule() == TFillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill);
        break;
    }
    case TRegion::TKind::Union:
        return ToPainterPath(region.Left()).united(ToPainterPath(region.Right()));
    case TRegion::TKind::Intersection:
        return ToPainterPath(region.Left()).intersected(ToPainterPath(region.Right()));
    case TRegion::TKind::Difference:
        return ToPainterPath(region.Left()).subtracted(ToPainterPath(region.Right()));
    case TRegion::TKind::Xor: {
        const QPainterPath a = ToPainterPath(region.Left()), c = ToPainterPath(region.Right());
        // QPainterPath has no exclusive or, so it is joined from the two one-sided differences.
        return a.subtracted(c).united(c.subtracted(a));
    }
    }
    return path;
}

void TQtCanvas::FillRegion(const TRegion& region) {
    const QRegion r = ToQRegion(region);
    if (r.isEmpty() || Brush.Style == TBrushStyle::Clear) return;
    // The pixels of the region exactly: no antialiasing at its edges.
    P.save();
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setCompositionMode(ToComposition(Pen.Mode));
    // A clip already in force still holds: only its common part with the region is painted.
    // restore() then brings back the old clip, hint and mode.
    P.setClipRegion(r, P.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    P.fillRect(r.boundingRect(), QBrush(ToQColor(Brush.Color), ToQBrushStyle(Brush.Style)));
    P.restore();
}

// Replaces an earlier clip instead of narrowing it, unlike FillRegion.
void TQtCanvas::SetClip(const TRegion& region) {
    P.setClipRegion(ToQRegion(region));
}

void TQtCanvas::ResetClip() {
    P.setClipping(false);
}
