/*
 * Paints the tool cursors as vector shapes and hands them out by slot number. LoadCursors walks
 * the table kArt, lets Draw run each entry's paint function on a transparent 32 by 32 pixmap, and
 * keeps the resulting QCursor in the array behind Loaded. LabCursor reads that array and fills it
 * first if it is still empty, which needs a running GUI application. kArt, kNames and the array
 * share one index, the slot minus kFirstCursorSlot, so their order has to stay the same.
 */
#include "Cursors.h"
// The tool cursors are drawn at start-up: white shapes with a black outline
// (thin lines get a white halo) so that they read on light and dark boards.
// Each cursor's hot spot is the point the tool acts on: the vertex of the
// angle, the centre of a dilation or rotation, the needle of the compass,
// the tip of a pen or brush, the centre of a magnifier.
#include "PainterPaths.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr int kSize = 32;
constexpr int kCount = kLastCursorSlot - kFirstCursorSlot + 1;

const QColor kOutline(0, 0, 0);
const QColor kFill(255, 255, 255);

QPen Pen(QColor color, double width) {
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A filled shape: white inside, black outline.
void Solid(QPainter& p, const QPainterPath& path, QColor fill = kFill) {
    p.setPen(Pen(kOutline, 1.4));
    p.setBrush(fill);
    p.drawPath(path);
}

// A thin stroke: black line over a white halo.
void Stroke(QPainter& p, const QPainterPath& path, double width = 1.5) {
    p.setBrush(Qt::NoBrush);
    // The halo goes first and is 2.4 wider than the line, so 1.2 of white stays visible on either
    // side once the black is drawn over it.
    p.setPen(Pen(kFill, width + 2.4));
    p.drawPath(path);
    p.setPen(Pen(kOutline, width));
    p.drawPath(path);
}

void StrokeLine(QPainter& p, QPointF a, QPointF b, double width = 1.5) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    Stroke(p, path, width);
}

// A small black dot with a white ring marking the hot spot.
void HotDot(QPainter& p, QPointF c) {
    p.setPen(Pen(kFill, 1.2));
    p.setBrush(kOutline);
    p.drawEllipse(c, 1.9, 1.9);
}

// The outline is taken at 100 pixels and then scaled by its real bounding box, so height is the
// height of the drawn glyph and not a font size. The transform applies its steps last to first:
// box centre to the origin, scale, then move to centre.
QPainterPath Letter(const QString& text, double height, QPointF centre) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF r = path.boundingRect();
    const double k = height / r.height();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(k, k);
    t.translate(-r.center().x(), -r.center().y());
    return t.map(path);
}

// The writing pen: a nib with its tip at (3, 29) and the barrel towards the
// upper right.
void WritingPen(QPainter& p) {
    p.save();
    p.translate(3, 29);
    // A negative angle turns counter-clockwise on the screen, so local +x runs to the upper right
    // and the local origin stays on the tip.
    p.rotate(-45);
    Solid(p, PolygonPath({{0, 0}, {7, -3.2}, {25, -3.2}, {27.5, 0}, {25, 3.2}, {7, 3.2}}));
    Solid(p, PolygonPath({{0, 0}, {7, -3.2}, {7, 3.2}}), kOutline);
    p.setPen(Pen(kOutline, 1.1));
    p.drawLine(QPointF(20, -3.2), QPointF(20, 3.2));
    p.restore();
}

// One cursor: the hot spot in pixmap pixels and the function that paints it. A paint function that
// moves its tip or centre needs the matching hotSpot in kArt changed too.
struct TCursorArt {
    QPoint hotSpot;
    void (*paint)(QPainter&);
};

void PaintAngle(QPainter& p) {
    const QPointF v(4, 27);
    StrokeLine(p, v, {30, 27}, 2);
    StrokeLine(p, v, {19, 4}, 2);
    QPainterPath arc;
    // Without arcMoveTo the path would start at (0, 0) and arcTo would add a line from there to
    // the arc.
    arc.arcMoveTo(QRectF(v.x() - 11, v.y() - 11, 22, 22), 0);
    // The arc spans the angle between the arms: the second one rises 23 over a run of 15, and
    // atan(23 / 15) is about 57 degrees.
    arc.arcTo(QRectF(v.x() - 11, v.y() - 11, 22, 22), 0, 57);
    Stroke(p, arc, 1.4);
    QPainterPath arc2;
    arc2.arcMoveTo(QRectF(v.x() - 8, v.y() - 8, 16, 16), 0);
    arc2.arcTo(QRectF(v.x() - 8, v.y() - 8, 16, 16), 0, 57);
    Stroke(p, arc2, 1.2);
    HotDot(p, v);
}

void PaintHomothety(QPainter& p) {
    const QPointF c(3, 29);
    const QPointF big[] = {{13, 25}, {30, 24}, {22, 4}};
    for (QPointF b : big)
        StrokeLine(p, c, b, 1);
    Solid(p, PolygonPath({big[0], big[1], big[2]}));
    // Shrinks a corner towards c by the factor 0.45: (30, 24) lies (27, -5) from c, which becomes
    // (12.15, -2.25), so the corner lands on (15.15, 26.75).
    auto near = [&](QPointF b) { return c + (b - c) * 0.45; };
    Solid(p, PolygonPath({near(big[0]), near(big[1]), near(big[2])}), QColor(170, 170, 170));
    HotDot(p, c);
}

void PaintTranslation(QPainter& p) {
    // two parallel arrows, the front one fat with its tip at the hot spot
    p.save();
    p.translate(2, 2);
    // Local +x now runs down to the right, so the arrow tip at the local origin stays on the hot
    // spot (2, 2).
    p.rotate(45);
    Solid(p, PolygonPath({{0, 0}, {9, -7.5}, {9, -3}, {27, -3}, {27, 3}, {9, 3}, {9, 7.5}}));
    p.restore();
    StrokeLine(p, {16, 29}, {29, 16}, 1.5);
    Solid(p, PolygonPath({{31, 14}, {24.5, 16.5}, {28.5, 20.5}}), kOutline);
}

void PaintRotate(QPainter& p) {
    const QPointF c(16, 16);
    const QRectF ring(c.x() - 11, c.y() - 11, 22, 22);
    QPainterPath arc;
    arc.arcMoveTo(ring, 110);
    arc.arcTo(ring, 110, 270);
    QPainterPathStroker stroker;
    stroker.setWidth(4.5);
    stroker.setCapStyle(Qt::FlatCap);
    // The arc becomes a closed band, so that it can be united with the arrowhead and get one
    // outline around both.
    QPainterPath band = stroker.createStroke(arc);
    // the head points along the turn (counter-clockwise on the screen)
    const double a = 20 * M_PI / 180;
    // The arc starts at 110 degrees and sweeps 270, which ends at 380, that is 20 degrees. Screen
    // y grows downwards, hence the minus sign: the end is at about (26.3, 12.2).
    const QPointF end(c.x() + 11 * std::cos(a), c.y() - 11 * std::sin(a));
    const QPointF along(-std::sin(a), -std::cos(a)), across(std::cos(a), -std::sin(a));
    band = band.united(PolygonPath({end + across * 5.5, end + along * 7.5, end - across * 5.5}));
    Solid(p, band.simplified());
    StrokeLine(p, c - QPointF(3.5, 0), c + QPointF(3.5, 0), 1.3);
    StrokeLine(p, c - QPointF(0, 3.5), c + QPointF(0, 3.5), 1.3);
}

// An open hand, fingers spread.
void PaintHand(QPainter& p) {
    QPainterPath hand = RoundRectPath(8, 13, 16, 15, 5);
    const double fx[] = {8.2, 12.2, 16.2, 20.2};
    // Tops of the fingers. Each height is 18 minus the top, so all four end at y = 18, inside the
    // palm that starts at 13, and the union has no gaps.
    const double ft[] = {6, 2.5, 2, 4.5};
    for (int i = 0; i < 4; ++i)
        hand = hand.united(RoundRectPath(fx[i], ft[i], 3.6, 18 - ft[i], 1.8));
    QTransform t;
    t.translate(21.5, 24);
    t.rotate(48);
    hand = hand.united(t.map(RoundRectPath(-1.9, -11, 3.8, 12, 1.9)));
    hand = hand.united(RoundRectPath(10, 25, 12, 6, 2));
    Solid(p, hand.simplified());
    p.setPen(Pen(kOutline, 1));
    // These lines fall in the narrow gaps between fingers: the first ends at 8.2 + 3.6 = 11.8 and
    // the second starts at 12.2. The union hides the lower part of the gaps, so they are drawn
    // again.
    for (double x : {12, 16, 20})
        p.drawLine(QPointF(x, 8), QPointF(x, 14));
}

// A closed hand: folded fingers on top of the palm.
void PaintHandGet(QPainter& p) {
    QPainterPath fist = RoundRectPath(7, 10, 18, 17, 5);
    for (int i = 0; i < 4; ++i)
        fist = fist.united(RoundRectPath(7.2 + i * 4.3, 7, 4.2, 8, 2));
    fist = fist.united(RoundRectPath(10, 24, 12, 7, 2));
    Solid(p, fist.simplified());
    p.setPen(Pen(kOutline, 1));
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(7.2 + i * 4.3, 8), QPointF(7.2 + i * 4.3, 13.5));
    QPainterPath thumb;
    thumb.moveTo(25, 16);
    thumb.cubicTo(20, 15.5, 15, 16, 12, 18.5);
    // Solid leaves its white brush set, and drawPath would fill the open thumb curve with it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(thumb);
}

void PaintDelete(QPainter& p) {
    p.save();
    p.translate(4, 28);
    p.rotate(-40);
    Solid(p, RoundRectPath(0, -6, 26, 12, 2));
    // The dark part covers the 9 units nearest the hot spot and lies over the white body, so it
    // has to come second.
    Solid(p, RoundRectPath(0, -6, 9, 12, 2), QColor(90, 90, 90));
    p.restore();
    StrokeLine(p, {1, 31}, {10, 31}, 1.2);
}

void PaintCompass(QPainter& p) {
    const QPointF hinge(16, 6);
    Solid(p, RoundRectPath(14.5, 0.5, 3, 4.5, 1));
    Solid(p, PolygonPath({hinge + QPointF(-1.5, 0), hinge + QPointF(1.2, 0.6), {5, 27}, {3, 26}}));
    Solid(p, PolygonPath({hinge + QPointF(1.5, 0), hinge + QPointF(-1.2, 0.6), {25, 23}, {28, 22}}));
    // The needle ends at (3, 31), the hot spot given in kArt.
    StrokeLine(p, {3.8, 26.5}, {3, 31}, 1.2);
    Solid(p, PolygonPath({{24.5, 22}, {28.5, 21}, {29, 26}, {27.3, 29}, {25.5, 26}}), QColor(120, 120, 120));
    // Drawn after both legs to cover their upper ends, which meet at the hinge.
    Solid(p, CirclePath(hinge, 2.6));
}

void PaintFill(QPainter& p) {
    p.save();
    p.translate(14, 15);
    p.rotate(-30);
    QPainterPath bucket;
    bucket.moveTo(-8, -6);
    bucket.lineTo(8, -6);
    bucket.lineTo(6, 10);
    bucket.lineTo(-6, 10);
    bucket.closeSubpath();
    Solid(p, bucket);
    p.setPen(Pen(kOutline, 1.4));
    p.setBrush(QColor(130, 130, 130));
    // The half-width 8 matches the rim corners at (-8, -6) and (8, -6), so the ellipse closes the
    // top of the bucket exactly.
    p.drawEllipse(QPointF(0, -6), 8, 2.5);
    QPainterPath handle;
    handle.moveTo(-8, -6);
    handle.cubicTo(-8, -17, 8, -17, 8, -6);
    Stroke(p, handle, 1.3);
    p.restore();
    // paint pours from the rim to the hot spot
    QPainterPath drip;
    // The rotation has been undone by now, so these are plain pixmap coordinates; the drop's
    // lowest point is (27, 31), just below the hot spot (27, 30).
    drip.moveTo(23, 9);
    drip.cubicTo(28, 13, 28, 20, 27.5, 25);
    drip.cubicTo(30.5, 28, 29, 31, 27, 31);
    drip.cubicTo(25, 31, 24, 28, 26.5, 25);
    drip.cubicTo(26, 20, 25, 15, 21, 12);
    drip.closeSubpath();
    Solid(p, drip, kOutline);
}

void PaintBrush(QPainter& p) {
    p.save();
    // The same placing as in WritingPen: the origin is the hot spot and the handle runs along
    // local +x.
    p.translate(3, 29);
    p.rotate(-45);
    QPainterPath tip;
    tip.moveTo(0, 0);
    tip.cubicTo(3, -4, 7, -4, 9, -3);
    tip.lineTo(9, 3);
    tip.cubicTo(7, 4, 3, 4, 0, 0);
    Solid(p, tip, kOutline);
    Solid(p, RoundRectPath(9, -3.2, 5, 6.4, 1), QColor(160, 160, 160));
    Solid(p, PolygonPath({{14, -3}, {30, -2.4}, {30, 2.4}, {14, 3}}));
    p.restore();
}

void PaintPenLetter(QPainter& p) {
    WritingPen(p);
    Solid(p, Letter(QStringLiteral("A"), 11, {24.5, 24.5}));
}

void PaintPenLine(QPainter& p) {
    // The line comes first so that the pen lies on top of it.
    StrokeLine(p, {3, 29}, {30, 29}, 1.6);
    WritingPen(p);
}

void PaintDistance(QPainter& p) {
    p.save();
    p.translate(2, 2);
    p.rotate(45);
    // the ruler, its zero end pointed at the hot spot
    Solid(p, PolygonPath({{0, 0}, {5, -5}, {38, -5}, {38, 5}, {5, 5}}));
    p.setPen(Pen(kOutline, 1));
    for (int i = 0; i < 8; ++i) {
        // The last mark is at 8 + 7 * 3.8 = 34.6, still on the ruler, which ends at 38. Even marks
        // are the long ones.
        const double x = 8 + i * 3.8;
        p.drawLine(QPointF(x, -5), QPointF(x, i % 2 ? -2.5 : -0.5));
    }
    p.restore();
}

void PaintSymmetry(QPainter& p) {
    QPainterPath axis;
    axis.moveTo(16, 1);
    axis.lineTo(16, 31);
    p.setBrush(Qt::NoBrush);
    // An unbroken white line lies under the dashes, so the axis shows in the gaps too; Stroke
    // would draw the black line without dashes.
    p.setPen(Pen(kFill, 4));
    p.drawPath(axis);
    QPen dash = Pen(kOutline, 1.6);
    // Dash lengths count in pen widths: 2.5 * 1.6 = 4 pixels drawn and 2.4 left open. Round caps
    // would add 0.8 at both ends of a dash and shrink the gap to 0.8, hence the flat cap.
    dash.setDashPattern({2.5, 1.5});
    dash.setCapStyle(Qt::FlatCap);
    p.setPen(dash);
    p.drawPath(axis);
    Solid(p, PolygonPath({{13, 8}, {13, 24}, {3, 20}}));
    Solid(p, PolygonPath({{19, 8}, {19, 24}, {29, 20}}), QColor(170, 170, 170));
    HotDot(p, {16, 16});
}

void Magnifier(QPainter& p, bool plus) {
    const QPointF c(12, 12);
    p.save();
    p.translate(c);
    p.rotate(45);
    // The handle starts 9 from the centre, under the lens of radius 9.5 drawn next, so no gap
    // shows between them.
    Solid(p, RoundRectPath(9, -2.8, 17, 5.6, 2.5), QColor(90, 90, 90));
    p.restore();
    Solid(p, CirclePath(c, 9.5));
    p.setPen(Pen(kOutline, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 7.5, 7.5);
    p.setPen(Pen(kOutline, 2.2));
    p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
    if (plus) p.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
}

void PaintSound(QPainter& p) {
    Solid(p, PolygonPath({{3, 12}, {9, 12}, {16, 5}, {16, 27}, {9, 20}, {3, 20}}));
    for (double r : {5.0, 9.5, 14.0}) {
        QPainterPath wave;
        const QRectF box(16 - r, 16 - r, 2 * r, 2 * r);
        // Starting at -40 and sweeping 80 degrees centres the wave on the horizontal, opening to
        // the right.
        wave.arcMoveTo(box, -40);
        wave.arcTo(box, -40, 80);
        Stroke(p, wave, 1.6);
    }
}

// In slot order 11 .. 27.
const std::array<TCursorArt, kCount> kArt = {{
    {{4, 27}, PaintAngle},
    {{3, 29}, PaintHomothety},
    {{2, 2}, PaintTranslation},
    {{16, 16}, PaintRotate},
    {{16, 15}, PaintHandGet},
    {{16, 15}, PaintHand},
    {{3, 30}, PaintDelete},
    {{3, 31}, PaintCompass},
    {{27, 30}, PaintFill},
    {{3, 29}, PaintBrush},
    {{3, 29}, PaintPenLetter},
    {{3, 29}, PaintPenLine},
    {{2, 2}, PaintDistance},
    {{16, 16}, PaintSymmetry},
    {{12, 12}, [](QPainter& p) { Magnifier(p, true); }},
    {{12, 12}, [](QPainter& p) { Magnifier(p, false); }},
    {{9, 16}, PaintSound},
}};

// In the order of kArt. A name too few would still compile and leave a null pointer at the end.
constexpr const char* kNames[kCount] = {
    "ANGLE", "HOMOTETY",  "PERENOS", "ROTATE",   "HANDGET",  "HAND",     "DELETE",    "CIRCUL", "FILL",
    "BRUSH", "PENLETTER", "PENLINE", "DISTANCE", "SIMMETRY", "LUPAPLUS", "LUPAMINUS", "SOUND"};

// An empty optional means the cursor is not drawn yet, or was released with the application.
std::array<std::optional<QCursor>, kCount>& Loaded() {
    static std::array<std::optional<QCursor>, kCount> cursors;
    return cursors;
}

QPixmap Draw(const TCursorArt& art) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined contents, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    art.paint(p);
    return pixmap;
}

} // namespace

// The clean-up is registered only while the first cursor is empty, so a repeated call redraws the
// cursors without registering it twice.
void LoadCursors() {
    // The drawn cursors hold pixmaps, which must go before the application.
    if (!Loaded()[0]) qAddPostRoutine([] { Loaded().fill(std::nullopt); });
    for (int i = 0; i < kCount; ++i)
        Loaded()[i] = QCursor(Draw(kArt[i]), kArt[i].hotSpot.x(), kArt[i].hotSpot.y());
}

QCursor LabCursor(int slot) {
    // Checked before the subtraction below is used as an index: 11 gives 0 and 27 gives 16.
    if (slot < kFirstCursorSlot || slot > kLastCursorSlot) return QCursor(Qt::ArrowCursor);
    // A view built before start-up finished (a widget test) still gets its
    // cursor, provided the application exists.
    if (!Loaded()[0] && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) LoadCursors();
    // Still empty when there is no application, or one without a GUI, since the cast above then
    // gives null; the arrow is returned in that case.
    const auto& cursor = Loaded()[slot - kFirstCursorSlot];
    return cursor ? *cursor : QCursor(Qt::ArrowCursor);
}

// The result is a string literal, so the caller neither frees it nor has to test it for null.
const char* CursorName(int slot) {
    return slot >= kFirstCursorSlot && slot <= kLastCursorSlot ? kNames[slot - kFirstCursorSlot] : "";
}
