/*
 * Draws the object, table and tree pictures with QPainter code, so no image files are read. An
 * object code selects a function from `kPictures`; InDesignBox sets up the design coordinates for
 * it and restores the painter afterwards, which is why a picture function may move, turn or mirror
 * the painter and leave it so. Within a picture the order of calls is the layering: later shapes
 * cover the ends and seams of earlier ones. ObjectPicture caches its pixmaps, while table and tree
 * pictures are drawn anew on each call. The plus and minus icons bypass the design box and work in
 * whole pixels.
 */
#include "ObjectPictures.h"
// Every picture is drawn in a 40 x 40 design box and scaled to the target
// rectangle, so the same code serves the 40-pixel cells and the 20-pixel tree
// copies. Outlines are a little heavier than a pure 40-pixel drawing needs so
// that they survive the halving.
//
// The objects after the 23 drawings of the experiments, one per code letter:
//
//   code  letter  object
//   23    Б       банан (banana)
//   24    К       ключ (key)
//   25    С       солнце (sun)
//   26    ·       card with a dot
//   27    -       card with a dash
//   28    ж       жёлудь (acorn)
//   29    р       рыбка (fish)
//   30    ф       флажок (flag)
//   31    к       карандаш (pencil)
//   32    С       снеговик (snowman)
//   33    Д       дом (house)
//   34    Ц       цветок (flower)
//   35    Т       торт (cake)
//   36    П       подарок (gift box)
//   37    А       арбуз (watermelon slice)
//   38    Э       эскимо (ice cream on a stick)
//   39    Т       телевизор (television)
#include "PainterPaths.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <map>
#include <utility>

namespace {

// InDesignBox divides the target side by this: a 20-pixel target gives the scale 0.5, so an
// outline of width 1.2 comes out 0.6 pixel wide.
constexpr double kDesign = 40.0;
const QColor kInk(35, 30, 30);

// The width is in design units and scales with the picture. Round joins keep the sharp corners of
// beaks, rays and tails from growing long mitre spikes; round caps soften the ends of open strokes
// such as arms and laces.
QPen Ink(double width = 1.2, QColor color = kInk) {
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Fills a shape and strokes its outline.
void Shape(QPainter& p, const QPainterPath& path, const QBrush& fill, const QPen& outline) {
    // Pen and brush stay set on the painter after the call. A later direct draw inherits whichever
    // of the two it does not set itself.
    p.setPen(outline);
    p.setBrush(fill);
    p.drawPath(path);
}

void Shape(QPainter& p, const QPainterPath& path, const QBrush& fill, double width = 1.2) {
    Shape(p, path, fill, Ink(width));
}

// y1 and y2 are design coordinates, not fractions of the shape, so they should match the shape's
// own extent: the house wall from y 19 to y 37 uses Vertical(19, 37, ...). Beyond either end the
// end colour simply continues.
QLinearGradient Vertical(double y1, double y2, QColor top, QColor bottom) {
    QLinearGradient g(0, y1, 0, y2);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// The gradient follows the painter's transform. Under the mirroring of PaintGlove the light left
// side of the left glove becomes the light right side of the right one.
QLinearGradient Horizontal(double x1, double x2, QColor left, QColor right) {
    QLinearGradient g(x1, 0, x2, 0);
    g.setColorAt(0, left);
    g.setColorAt(1, right);
    return g;
}

// A glossy round body lit from the upper left.
QRadialGradient Glossy(double cx, double cy, double r, QColor base) {
    // The third argument is the focal point, where the lightest colour sits. For centre (20, 20)
    // and r 10 it is (16.2, 15.8), about 0.57 r from the centre; it has to stay inside the circle
    // for the shading to run smoothly out to the edge.
    QRadialGradient g(QPointF(cx, cy), r, QPointF(cx - r * 0.38, cy - r * 0.42));
    g.setColorAt(0, base.lighter(175));
    g.setColorAt(0.3, base);
    g.setColorAt(1, base.darker(165));
    return g;
}

// Turns text into an outline centred on `centre`. The glyphs are laid out at 100 pixels and scaled
// down, which allows fractional sizes, as setPixelSize takes whole numbers. Centring uses the
// measured box of the outline rather than font metrics, so a substituted font is still centred.
QPainterPath TextPath(const QString& text, double pixelSize, bool bold, QPointF centre) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    font.setBold(bold);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF r = path.boundingRect();
    const double k = pixelSize / 100.0;
    // QTransform applies the last call first: the box centre moves to the origin, then the outline
    // shrinks (size 15 gives k = 0.15), then it moves to `centre`. In another order the scale
    // would also shift the text.
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(k, k);
    t.translate(-r.center().x(), -r.center().y());
    return t.map(path);
}

// A radial gradient is round, so a circle of radius rx is drawn and the painter squashed
// vertically by ry / rx about the centre; for the ball's shadow that is 2.5 / 12, about 0.21. rx
// must not be zero. The alpha falls from 70 to 0 at the rim, so the shadow has no visible edge,
// and restore keeps the squash away from the picture drawn next.
void SoftShadow(QPainter& p, double cx, double cy, double rx, double ry) {
    QRadialGradient g(QPointF(cx, cy), rx);
    g.setColorAt(0, QColor(0, 0, 0, 70));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(cx, cy);
    p.scale(1, ry / rx);
    p.translate(-cx, -cy);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(cx, cy), rx, rx);
    p.restore();
}

// ---- coin --------------------------------------------------------------

void CoinDisc(QPainter& p) {
    // The ground for both sides of the coin. It fills the whole disc, so it has to come before the
    // relief. The thin circle of radius 14 inside the disc of radius 17 reads as a raised rim.
    QRadialGradient g(QPointF(20, 20), 17, QPointF(14, 13));
    g.setColorAt(0, QColor(255, 240, 160));
    g.setColorAt(0.55, QColor(232, 185, 60));
    g.setColorAt(1, QColor(175, 120, 25));
    Shape(p, EllipsePath(20, 20, 17, 17), g, Ink(1.3, QColor(110, 70, 10)));
    p.setPen(Ink(0.9, QColor(160, 110, 20)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(20, 20), 14, 14);
}

const QColor kEmboss(140, 90, 15);

// Heads: a two-headed bird with raised, feathered wings.
void PaintCoinHeads(QPainter& p) {
    // The bird is gathered into one path with united() and drawn once. Drawn as separate shapes,
    // the wings, body and heads would show their outlines where they overlap.
    CoinDisc(p);
    QPainterPath wing = PolygonPath({{18.2, 16.5},
                                     {16.5, 11},
                                     {15, 13.2},
                                     {13.8, 8.6},
                                     {12.2, 12},
                                     {10.6, 8.2},
                                     {9.6, 12.3},
                                     {7.8, 10.2},
                                     {8, 15.5},
                                     {9.6, 19.5},
                                     {12.8, 22},
                                     {18, 22.5}});
    // Translate by 40, then scale by -1, maps x to 40 - x and leaves y alone: the wing point at x
    // 7.8 lands at 32.2. The picture is thus symmetric about x = 20, and a change to the left wing
    // changes both.
    QTransform mirror;
    mirror.translate(40, 0);
    mirror.scale(-1, 1);
    QPainterPath bird = wing.united(mirror.map(wing));
    // The wings end at x 18 and x 22 near the middle; this ellipse, 3.4 to either side of x 20,
    // bridges the gap and joins them to one silhouette.
    bird = bird.united(EllipsePath(20, 19.5, 3.4, 5.8));
    bird = bird.united(
        PolygonPath({{18.8, 15}, {16.6, 11.6}, {18, 11}, {20, 13.5}, {22, 11}, {23.4, 11.6}, {21.2, 15}}));
    bird = bird.united(EllipsePath(17, 10.6, 1.8, 1.8)).united(EllipsePath(23, 10.6, 1.8, 1.8));
    bird = bird.united(PolygonPath({{15.4, 10.2}, {14, 11.4}, {15.6, 11.3}}));
    bird = bird.united(PolygonPath({{24.6, 10.2}, {26, 11.4}, {24.4, 11.3}}));
    // The crown ends at y 7.8 while the heads start at y 8.8, so it floats above them as a
    // separate outline of the same path.
    bird = bird.united(PolygonPath({{18.5, 7.8}, {19.2, 5.8}, {20, 7}, {20.8, 5.8}, {21.5, 7.8}}));
    bird = bird.united(
        PolygonPath({{18, 24}, {22, 24}, {24.5, 29.8}, {22, 28.8}, {20, 30.5}, {18, 28.8}, {15.5, 29.8}}));
    p.setPen(Ink(0.6, QColor(110, 70, 10)));
    p.setBrush(kEmboss);
    p.drawPath(bird);
}

// Tails: the face value between two sprigs.
void PaintCoinTails(QPainter& p) {
    CoinDisc(p);
    p.setPen(Ink(0.6, QColor(110, 70, 10)));
    p.setBrush(kEmboss);
    // As a path the digit takes the same fill and thin outline as the bird on the other side, and
    // scales like any other shape.
    p.drawPath(TextPath(QStringLiteral("1"), 15, true, {20, 18.5}));
    p.setPen(Ink(1.1, kEmboss));
    p.setBrush(Qt::NoBrush);
    // `side` mirrors the sprig about x = 20. For side 1 the stem runs from (21.5, 30) to (30.5,
    // 19), and the first leaf from (26.5, 27) to (28.8, 25.4); each further leaf starts 3.2 higher
    // and 1.4 further out, following the bend of the stem.
    for (int side : {-1, 1}) {
        QPainterPath stem;
        stem.moveTo(20 + side * 1.5, 30);
        stem.quadTo(20 + side * 9.5, 29, 20 + side * 10.5, 19);
        p.drawPath(stem);
        for (int i = 0; i < 3; ++i) {
            const double y = 27 - i * 3.2;
            const double x = 20 + side * (6.5 + i * 1.4);
            p.drawLine(QPointF(x, y), QPointF(x + side * 2.3, y - 1.6));
        }
    }
}

// ---- die faces ----------------------------------------------------------

void PaintDieFace(QPainter& p, int pips) {
    // `pips` must be 1 .. 6: it indexes the table below as pips - 1 without a check. The entries
    // of `kPictures` pass these constants.
    QLinearGradient g(6, 4, 34, 36);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(214, 214, 220));
    Shape(p, RoundRectPath(4, 4, 32, 32, 6), g, 1.4);
    constexpr double a = 12.5, m = 20, b = 27.5;
    // Row n - 1 holds the n centres of face n. The coordinates a, m and b are low, middle and
    // high, with a and b both 7.5 away from the centre 20; faces 2 and 3 run along the diagonal
    // from upper right to lower left.
    static const std::vector<std::vector<QPointF>> kPips = {
        {{m, m}},
        {{b, a}, {a, b}},
        {{b, a}, {m, m}, {a, b}},
        {{a, a}, {b, a}, {a, b}, {b, b}},
        {{a, a}, {b, a}, {m, m}, {a, b}, {b, b}},
        {{a, a}, {b, a}, {a, m}, {b, m}, {a, b}, {b, b}},
    };
    // The single pip is drawn larger, 4.4 against 3.3.
    const double r = pips == 1 ? 4.4 : 3.3;
    for (const QPointF& c : kPips[pips - 1]) {
        // Gradient coordinates are absolute, so every pip needs its own gradient; a shared one
        // would light one pip properly and leave the others in its end colour.
        QRadialGradient pg(c, r, c - QPointF(r * 0.4, r * 0.4));
        pg.setColorAt(0, QColor(90, 90, 95));
        pg.setColorAt(1, QColor(10, 10, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(pg);
        p.drawEllipse(c, r, r);
    }
}

// ---- push-pin -----------------------------------------------------------

const QColor kPinHead(215, 40, 35);

// Builds a tapering needle from base to tip. n is the perpendicular of half the width: from (20,
// 29.3) to (20, 3.5) with width 2.8 it is (1.4, 0). The sides narrow slightly up to the neck at 80
// % of the length, here y 8.66, and then run to the point. The gradient goes across the needle,
// dark to light to dark, for a round metal look. Base and tip must differ, since the code divides
// by their distance.
void Needle(QPainter& p, QPointF base, QPointF tip, double width) {
    const QPointF d = tip - base;
    const double len = std::hypot(d.x(), d.y());
    const QPointF n(-d.y() / len * width / 2, d.x() / len * width / 2);
    const QPointF neck = base + d * 0.8;
    QLinearGradient g(base + n, base - n);
    g.setColorAt(0, QColor(120, 120, 128));
    g.setColorAt(0.45, QColor(245, 245, 250));
    g.setColorAt(1, QColor(105, 105, 112));
    Shape(p, PolygonPath({base + n, neck + n * 0.85, tip, neck - n * 0.85, base - n}), g,
          Ink(0.8, QColor(60, 60, 70)));
}

// Lying on its head, the point straight up.
void PaintPinOnHead(QPainter& p) {
    // The dark ellipse lies 2 below the bright one and shows as the thickness of the head. The
    // grey collar and the needle follow, so that the needle seems to rise from the middle.
    Shape(p, EllipsePath(20, 31.5, 14, 5), QColor(150, 25, 20), 1.2);
    QRadialGradient g(QPointF(20, 29.5), 14, QPointF(15, 27.5));
    g.setColorAt(0, kPinHead.lighter(160));
    g.setColorAt(0.5, kPinHead);
    g.setColorAt(1, kPinHead.darker(140));
    Shape(p, EllipsePath(20, 29.5, 14, 5), g, 1.2);
    Shape(p, EllipsePath(20, 29.2, 3.2, 1.3), QColor(180, 180, 188), 0.7);
    Needle(p, {20, 29.3}, {20, 3.5}, 2.8);
}

// Lying on its side: the rim of the head and the point touch the table.
void PaintPinOnSide(QPainter& p) {
    // The needle comes first so that the head covers its base.
    Needle(p, {11, 20}, {37, 31}, 2.8);
    p.save();
    // The head is drawn in a local frame at (10, 20), turned by 22 degrees to match the needle,
    // whose slope of 11 over 26 is about 23 degrees. With y pointing down a positive angle turns
    // clockwise. The rim then reaches down to about y 32, close to the level of the tip at y 31.
    // Changing the needle's direction means changing this angle too.
    p.translate(10, 20);
    p.rotate(22);
    Shape(p, EllipsePath(-1.6, 0, 4.5, 13), QColor(150, 25, 20), 1.2);
    QRadialGradient g(QPointF(0, 0), 13, QPointF(-1, -6));
    g.setColorAt(0, kPinHead.lighter(160));
    g.setColorAt(0.5, kPinHead);
    g.setColorAt(1, kPinHead.darker(140));
    Shape(p, EllipsePath(0.6, 0, 4.5, 13), g, 1.2);
    p.restore();
}

// ---- balls --------------------------------------------------------------

void PaintBall(QPainter& p, QColor base) {
    // The shadow lies beneath the ball, which hides its upper part. The highlight is pure white
    // for every base colour, and the outline is the base made much darker: darker(280) divides the
    // brightness by 2.8, so the light ball of 238 gets an outline of 85 and still stands out on a
    // white cell.
    SoftShadow(p, 21, 35.5, 12, 2.5);
    QRadialGradient g(QPointF(20, 19.5), 16, QPointF(14, 13));
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.22, base.lighter(115));
    g.setColorAt(0.75, base);
    g.setColorAt(1, base.darker(175));
    Shape(p, EllipsePath(20, 19.5, 15.5, 15.5), g, Ink(1.1, base.darker(280)));
}

// ---- clothes ------------------------------------------------------------

void PaintHat(QPainter& p) {
    const QColor felt(125, 80, 45);
    // The brim goes first; the crown covers its middle, and the band lies over the crown.
    Shape(p, EllipsePath(20, 29, 17, 5.5), Horizontal(3, 37, felt.darker(130), felt.lighter(120)), 1.2);
    QPainterPath crown;
    crown.moveTo(9.5, 29);
    crown.cubicTo(9, 22, 10, 14, 12, 10);
    crown.cubicTo(14, 7.5, 17, 9.5, 20, 8.5);
    crown.cubicTo(23, 9.5, 26, 7.5, 28, 10);
    crown.cubicTo(30, 14, 31, 22, 30.5, 29);
    // The last curve returns to the starting point (9.5, 29), which closes the outline, and bulges
    // downwards so that the crown appears to sit round on the brim.
    crown.cubicTo(25, 31.5, 15, 31.5, 9.5, 29);
    Shape(p, crown, Horizontal(9, 31, felt.lighter(135), felt.darker(140)), 1.2);
    QPainterPath band;
    band.moveTo(10.2, 23);
    band.cubicTo(16, 25, 24, 25, 29.8, 23);
    band.lineTo(30.3, 27.5);
    band.cubicTo(24, 29.8, 16, 29.8, 9.7, 27.5);
    band.closeSubpath();
    Shape(p, band, QColor(150, 25, 35), 1.0);
    p.setPen(Ink(0.9, felt.darker(170)));
    p.setBrush(Qt::NoBrush);
    QPainterPath dent;
    dent.moveTo(20, 9);
    dent.quadTo(19.3, 13, 20, 16);
    p.drawPath(dent);
}

// The left glove seen from its back: thumb on the right.
QPainterPath GloveShape() {
    // Palm, fingers and thumb are united, so the outline runs round the glove without seams across
    // the palm.
    QPainterPath hand = RoundRectPath(10.5, 15, 17, 17, 4);
    const double fingerX[] = {11, 15.2, 19.4, 23.6};
    const double fingerTop[] = {9, 5, 4, 6.5};
    // Each height is 22 minus the finger's top, so the four fingers end together at y 22, well
    // inside the palm that starts at y 15: the finger with top 5 is 17 long. Their spacing of 4.2
    // against a width of 4 leaves a narrow slit between neighbours above the palm.
    for (int i = 0; i < 4; ++i)
        hand = hand.united(RoundRectPath(fingerX[i], fingerTop[i], 4, 22 - fingerTop[i], 2));
    // The thumb's rectangle reaches from 12.5 above the pivot to 1 below it. Turned by 42 degrees
    // about (25, 27.5), it leans out to the right while its foot stays inside the palm.
    QTransform t;
    t.translate(25, 27.5);
    t.rotate(42);
    hand = hand.united(t.map(RoundRectPath(-2.4, -12.5, 4.8, 13.5, 2.4)));
    return hand;
}

void PaintGlove(QPainter& p, bool right) {
    // The right glove is the left one with x mapped to 40 - x. The mirroring stays on the painter
    // for the rest of the function, so everything below is written for the left glove.
    if (right) {
        p.translate(40, 0);
        p.scale(-1, 1);
    }
    const QColor wool(70, 120, 205);
    Shape(p, GloveShape(), Horizontal(10, 31, wool.lighter(125), wool.darker(125)), 1.2);
    p.setPen(Ink(0.7, wool.darker(170)));
    // The union removed the finger edges inside the palm. These strokes at the left edges of
    // fingers two to four continue the slits down to y 21.
    for (double x : {15.2, 19.4, 23.6})
        p.drawLine(QPointF(x, 15), QPointF(x, 21));
    // The cuff starts at y 30 and covers the palm's lower edge at y 32.
    Shape(p, RoundRectPath(10, 30, 18.5, 7.5, 1.5), QColor(235, 235, 240), 1.2);
    p.setPen(Ink(1.0, QColor(200, 40, 40)));
    p.drawLine(QPointF(10.8, 33.8), QPointF(27.7, 33.8));
}

// The left shoe seen from above: the big-toe side, straight with the arch,
// on the right; the outer side rounded on the left.
void PaintShoe(QPainter& p, bool right) {
    // The mirroring is set before the tilt below, so points are tilted first and mirrored
    // afterwards: the left shoe leans to the left and the right shoe leans by the same angle to
    // the right.
    if (right) {
        p.translate(40, 0);
        p.scale(-1, 1);
    }
    p.translate(20, 20);
    // Turning by -7 degrees between the two translations keeps the design centre (20, 20) in
    // place; without them the shoe would swing about the corner of the box.
    p.rotate(-7);
    p.translate(-20, -20);
    QPainterPath sole;
    sole.moveTo(19.5, 38);
    sole.cubicTo(15, 38, 13, 34.5, 13, 29);
    sole.cubicTo(13, 23, 10, 17, 10.5, 11.5);
    sole.cubicTo(11, 5.5, 17, 1.5, 22.5, 1.8);
    sole.cubicTo(27, 2, 29.2, 5, 28.8, 10);
    sole.cubicTo(28.5, 14.5, 25.8, 18.5, 25.8, 24);
    sole.cubicTo(25.8, 31, 25.5, 38, 19.5, 38);
    const QColor leather(150, 80, 40);
    Shape(p, sole, Horizontal(10, 29, leather.darker(120), leather.lighter(135)), 1.3);
    // the toe cap
    QPainterPath toe;
    toe.moveTo(11.4, 9.5);
    toe.cubicTo(13, 4, 18, 2.3, 22.5, 2.5);
    toe.cubicTo(26.5, 2.7, 28.3, 5, 28.2, 8.5);
    toe.cubicTo(22, 6.5, 16, 7, 11.4, 9.5);
    p.setPen(Qt::NoPen);
    // White with alpha 70 lightens the toe and lets the leather's shading show through.
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawPath(toe);
    // the opening for the foot
    Shape(p, RoundRectPath(15.2, 23, 8.8, 13, 4.4), QColor(60, 35, 20), 1.0);
    // the tongue and the laces
    Shape(p, RoundRectPath(15.2, 11, 8.6, 13, 3), leather.lighter(150), 0.9);
    // The laces are wider than the tongue, x 14.9 to 24.1 against 15.2 to 23.8, so they seem to
    // hold it at both sides. Each pass draws one cross: the first between y 13.5 and y 15.2, the
    // next two 3.2 lower each time.
    p.setPen(Ink(1.1, QColor(250, 245, 230)));
    for (double y : {13.5, 16.7, 19.9}) {
        p.drawLine(QPointF(14.9, y), QPointF(24.1, y + 1.7));
        p.drawLine(QPointF(14.9, y + 1.7), QPointF(24.1, y));
    }
}

// ---- children -----------------------------------------------------------

const QColor kSkin(250, 212, 178);

// Eyes and mouth sit at fixed places for a head centred at (20, 11), which the girl and the boy
// share; a moved head needs these numbers moved as well. Call it after the head and hair, which
// would otherwise paint over it.
void Face(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(17.8, 10.5), 0.9, 1.1);
    p.drawEllipse(QPointF(22.2, 10.5), 0.9, 1.1);
    p.setPen(Ink(0.8, QColor(170, 60, 50)));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right: from 200
    // degrees over 140 more gives the lower part of the ellipse, a smile.
    p.drawArc(QRectF(17.6, 10.5, 4.8, 3.6), 200 * 16, 140 * 16);
}

void PaintGirl(QPainter& p) {
    // The figure is built from back to front: pigtails, legs and arms, then the dress over their
    // upper ends, then head, fringe and face.
    const QColor hair(150, 85, 30);
    // pigtails with bows
    for (int side : {-1, 1}) {
        Shape(p, EllipsePath(20 + side * 8.5, 13, 2.6, 4.2), hair, 1.0);
        // For side 1 the bow is the triangle (26.5, 7.5), (30.5, 5), (30.5, 10), with its point
        // towards the head.
        Shape(p, PolygonPath({{20 + side * 6.5, 7.5}, {20 + side * 10.5, 5}, {20 + side * 10.5, 10}}),
              QColor(230, 50, 110), 0.8);
    }
    // legs and shoes
    p.setPen(Ink(2.2, kSkin.darker(120)));
    // The legs start at y 31, above the hem of the dress, so no gap shows when the dress is drawn
    // over them.
    p.drawLine(QPointF(17.2, 31), QPointF(17.2, 36));
    p.drawLine(QPointF(22.8, 31), QPointF(22.8, 36));
    Shape(p, EllipsePath(16.6, 37, 2.6, 1.4), QColor(180, 30, 60), 0.8);
    Shape(p, EllipsePath(23.4, 37, 2.6, 1.4), QColor(180, 30, 60), 0.8);
    // arms
    p.setPen(Ink(2.0, kSkin.darker(115)));
    p.drawLine(QPointF(15, 19.5), QPointF(10, 27));
    p.drawLine(QPointF(25, 19.5), QPointF(30, 27));
    // dress
    QPainterPath dress;
    dress.moveTo(16.2, 17.5);
    dress.lineTo(23.8, 17.5);
    dress.lineTo(25, 22);
    dress.cubicTo(28, 26, 30, 29, 30.5, 32.5);
    dress.cubicTo(24, 34, 16, 34, 9.5, 32.5);
    dress.cubicTo(10, 29, 12, 26, 15, 22);
    dress.closeSubpath();
    const QColor red(225, 55, 75);
    Shape(p, dress, Horizontal(9, 31, red.lighter(130), red.darker(125)), 1.1);
    // head
    Shape(p, EllipsePath(20, 11, 6, 6.3), kSkin, 1.1);
    QPainterPath fringe;
    fringe.moveTo(13.9, 11);
    // The first curve arches over the top of the head from side to side; the second comes back
    // lower across the forehead, leaving the eyes at y 10.5 free.
    fringe.cubicTo(13.5, 3.5, 26.5, 3.5, 26.1, 11);
    fringe.cubicTo(24, 8, 19, 6.5, 15.5, 9.5);
    fringe.closeSubpath();
    Shape(p, fringe, hair, 1.0);
    Face(p);
}

void PaintBoy(QPainter& p) {
    // trousers
    const QColor denim(45, 70, 140);
    // The notch up to (20, 30) parts one outline into two legs. The waist at y 26 disappears under
    // the shirt, which reaches down to y 27.
    QPainterPath trousers;
    trousers.moveTo(14.5, 26);
    trousers.lineTo(25.5, 26);
    trousers.lineTo(25.5, 36);
    trousers.lineTo(21, 36);
    trousers.lineTo(20, 30);
    trousers.lineTo(19, 36);
    trousers.lineTo(14.5, 36);
    trousers.closeSubpath();
    Shape(p, trousers, denim, 1.1);
    Shape(p, RoundRectPath(13.3, 35.3, 6.2, 2.6, 1.2), QColor(60, 40, 30), 0.8);
    Shape(p, RoundRectPath(20.5, 35.3, 6.2, 2.6, 1.2), QColor(60, 40, 30), 0.8);
    // arms
    p.setPen(Ink(2.0, kSkin.darker(115)));
    // The arms start inside the shirt, so the sleeves drawn next cover the shoulders and leave the
    // lower arms bare.
    p.drawLine(QPointF(15, 20), QPointF(10.5, 28.5));
    p.drawLine(QPointF(25, 20), QPointF(29.5, 28.5));
    // shirt with short sleeves
    QPainterPath shirt;
    shirt.moveTo(15.5, 17.3);
    shirt.lineTo(24.5, 17.3);
    shirt.lineTo(28.8, 22.5);
    shirt.lineTo(26.5, 24.2);
    shirt.lineTo(25.5, 23);
    shirt.lineTo(25.8, 27);
    shirt.lineTo(14.2, 27);
    shirt.lineTo(14.5, 23);
    shirt.lineTo(13.5, 24.2);
    shirt.lineTo(11.2, 22.5);
    shirt.closeSubpath();
    const QColor green(60, 165, 85);
    Shape(p, shirt, Horizontal(11, 29, green.lighter(125), green.darker(125)), 1.1);
    // head with short hair
    Shape(p, EllipsePath(20, 11, 6, 6.3), kSkin, 1.1);
    QPainterPath hair;
    hair.moveTo(13.9, 10.5);
    // One arch forms the top of the hair; the short lines back from right to left make the jagged
    // edge over the forehead.
    hair.cubicTo(13, 3.5, 27, 3.5, 26.1, 10.5);
    hair.lineTo(24.5, 7.8);
    hair.lineTo(22.5, 8.8);
    hair.lineTo(20.5, 7.5);
    hair.lineTo(18, 8.8);
    hair.lineTo(15.5, 7.8);
    hair.closeSubpath();
    Shape(p, hair, QColor(70, 45, 25), 1.0);
    Face(p);
}

// ---- further objects ----------------------------------------------------

void PaintBanana(QPainter& p) {
    // The long outer curve runs from the stem end down to the tip, a short one rounds the tip, and
    // the inner curve leads back.
    QPainterPath banana;
    banana.moveTo(8, 7);
    banana.cubicTo(4, 20, 12, 36, 35, 29);
    banana.cubicTo(36, 28, 36, 26.5, 34.5, 26);
    banana.cubicTo(18, 28, 12, 20, 11.5, 7.5);
    banana.closeSubpath();
    Shape(p, banana, Horizontal(6, 36, QColor(255, 225, 70), QColor(225, 170, 20)), 1.3);
    p.setPen(Ink(0.8, QColor(190, 140, 20)));
    QPainterPath ridge;
    ridge.moveTo(9.7, 9);
    ridge.cubicTo(8.5, 21, 15, 30.5, 33, 28);
    p.drawPath(ridge);
    // The stem and the dark tip come last and cover the two blunt ends of the fruit.
    Shape(p, PolygonPath({{7.2, 7.8}, {8.2, 3.5}, {11.3, 4}, {11.6, 8}}), QColor(110, 80, 30), 1.0);
    Shape(p, EllipsePath(35.8, 27.5, 1.5, 1.7), QColor(70, 50, 25), 0.8);
}

void PaintKey(QPainter& p) {
    // The key is laid out level along y 20 and turned by -40 degrees about the box centre, bow to
    // the lower left. Its parts can so be edited with plain horizontal and vertical numbers.
    p.translate(20, 20);
    p.rotate(-40);
    p.translate(-20, -20);
    QPainterPath key = EllipsePath(9.5, 20, 7.5, 7.5);
    key = key.united(RoundRectPath(15, 18, 22, 4, 1));
    key = key.united(PolygonPath({{29, 21}, {32, 21}, {32, 27}, {29, 27}}));
    key = key.united(PolygonPath({{33.5, 21}, {36.5, 21}, {36.5, 25.5}, {33.5, 25.5}}));
    // Subtracting the circle makes a real hole: the cell's background shows through, and the
    // outline also runs round its inside.
    key = key.subtracted(EllipsePath(8.5, 20, 3, 3));
    QLinearGradient g(0, 13, 0, 27);
    g.setColorAt(0, QColor(255, 230, 130));
    g.setColorAt(0.5, QColor(220, 170, 50));
    g.setColorAt(1, QColor(160, 110, 20));
    Shape(p, key, g, Ink(1.2, QColor(100, 65, 10)));
}

void PaintSun(QPainter& p) {
    QPainterPath rays;
    // Twelve rays stand 30 degrees apart, each 10 degrees wide to either side, with long (18.5)
    // and short (16.5) ones alternating. Ray 0 has its tip at (38.5, 20) and its foot at about
    // (31.8, 17.9) and (31.8, 22.1). The rays do not touch one another, so each keeps its own
    // outline.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6, w = M_PI / 18;
        const double r1 = 12, r2 = i % 2 ? 16.5 : 18.5;
        rays = rays.united(PolygonPath({{20 + r1 * std::cos(a - w), 20 + r1 * std::sin(a - w)},
                                        {20 + r2 * std::cos(a), 20 + r2 * std::sin(a)},
                                        {20 + r1 * std::cos(a + w), 20 + r1 * std::sin(a + w)}}));
    }
    Shape(p, rays, QColor(250, 160, 20), Ink(0.9, QColor(190, 100, 10)));
    // The disc of radius 11 is drawn over the rays. Their feet end just outside it, at about 11.8
    // from the centre, and the two outlines close the remaining gap.
    QRadialGradient g(QPointF(20, 20), 11.5, QPointF(17, 17));
    g.setColorAt(0, QColor(255, 250, 170));
    g.setColorAt(0.6, QColor(255, 215, 40));
    g.setColorAt(1, QColor(245, 160, 20));
    Shape(p, EllipsePath(20, 20, 11, 11), g, Ink(1.1, QColor(190, 100, 10)));
}

void Card(QPainter& p) {
    // The blank card is centred on (20, 20), and both marks drawn on it are centred there too.
    Shape(p, RoundRectPath(7, 4, 26, 32, 4), Vertical(4, 36, QColor(255, 255, 255), QColor(225, 228, 240)),
          1.2);
}

void PaintDotCard(QPainter& p) {
    Card(p);
    QRadialGradient g(QPointF(20, 20), 5.5, QPointF(18, 18));
    g.setColorAt(0, QColor(90, 90, 100));
    g.setColorAt(1, QColor(0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(20, 20), 5.5, 5.5);
}

void PaintDashCard(QPainter& p) {
    Card(p);
    Shape(p, RoundRectPath(11.5, 17.5, 17, 5, 1.5), QColor(15, 15, 20), Ink(0.5));
}

void PaintAcorn(QPainter& p) {
    QPainterPath nut;
    nut.moveTo(11.5, 17);
    nut.cubicTo(11, 28, 16, 34, 20, 37.5);
    nut.cubicTo(24, 34, 29, 28, 28.5, 17);
    nut.closeSubpath();
    Shape(p, nut, Horizontal(11, 29, QColor(230, 160, 70), QColor(160, 90, 30)), 1.2);
    QPainterPath cap;
    cap.moveTo(9, 19);
    cap.cubicTo(8, 10, 32, 10, 31, 19);
    cap.cubicTo(25, 21, 15, 21, 9, 19);
    cap.closeSubpath();
    Shape(p, cap, QColor(120, 85, 45), 1.2);
    p.save();
    // The clip keeps the cross-hatching within the cap, so the strokes can be plain lines from y
    // 10 to y 21 across the whole width. The restore below has to come before the stalk, which
    // rises to y 6.5 and would be cut off by the clip.
    p.setClipPath(cap);
    p.setPen(Ink(0.6, QColor(80, 55, 30)));
    for (double x = 4; x < 40; x += 3.2) {
        p.drawLine(QPointF(x, 21), QPointF(x + 9, 10));
        p.drawLine(QPointF(x, 10), QPointF(x + 9, 21));
    }
    p.restore();
    p.setPen(Ink(1.8, QColor(100, 70, 35)));
    p.drawLine(QPointF(20, 12.5), QPointF(21.5, 6.5));
}

void PaintFish(QPainter& p) {
    const QColor gold(250, 140, 30);
    // Tail and back fin go under the body, which overlaps their roots: the tail begins at x 27
    // while the body extends to x 30.
    Shape(p, PolygonPath({{27, 20}, {37, 11}, {34.5, 20}, {37, 29}}), gold.darker(115), 1.1);
    Shape(p, PolygonPath({{13, 12.5}, {19, 6.5}, {24, 13.5}}), gold.darker(115), 1.0);
    QPainterPath body;
    body.moveTo(3.5, 20);
    body.cubicTo(8, 10, 22, 9, 30, 20);
    body.cubicTo(22, 31, 8, 30, 3.5, 20);
    Shape(p, body, Vertical(11, 29, gold.lighter(130), gold.darker(130)), 1.2);
    p.setPen(Ink(0.9, gold.darker(170)));
    p.setBrush(Qt::NoBrush);
    // From -60 degrees over 120 is the right-hand part of the ellipse, which gives the gill line
    // behind the eye.
    p.drawArc(QRectF(6, 14, 8, 12), -60 * 16, 120 * 16);
    Shape(p, EllipsePath(8.5, 18, 1.9, 1.9), Qt::white, 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(8.2, 18), 1, 1);
}

void PaintFlag(QPainter& p) {
    QPainterPath cloth;
    cloth.moveTo(11, 6);
    // The lower edge of the cloth is the upper edge shifted down by 15 and run backwards: (17, 3)
    // and (24, 9) come back as (24, 24) and (17, 18). Shift both when changing the wave, or the
    // cloth varies in height.
    cloth.cubicTo(17, 3, 24, 9, 34, 6);
    cloth.lineTo(34, 21);
    cloth.cubicTo(24, 24, 17, 18, 11, 21);
    cloth.closeSubpath();
    Shape(p, cloth, Horizontal(11, 34, QColor(240, 60, 50), QColor(185, 25, 25)), 1.2);
    // The pole spans x 8.5 to 11.1 and covers the straight edge of the cloth at x 11.
    Shape(p, RoundRectPath(8.5, 4, 2.6, 34, 1.2),
          Horizontal(8.5, 11, QColor(200, 150, 90), QColor(120, 75, 35)), 1.0);
    Shape(p, EllipsePath(9.8, 3.5, 2.2, 2.2), QColor(240, 200, 60), 0.9);
}

void PaintPencil(QPainter& p) {
    // Drawn level and turned by -45 degrees about the centre; the point at (38.5, 20) ends up near
    // (33, 7), at the upper right. The parts follow one another from left to right, and each
    // overlaps or meets the one before.
    p.translate(20, 20);
    p.rotate(-45);
    p.translate(-20, -20);
    // from the eraser at the left to the point at the right
    Shape(p, RoundRectPath(1.5, 16.5, 6, 7, 2), QColor(240, 140, 160), 1.1);
    Shape(p, PolygonPath({{6.5, 16.5}, {10.5, 16.5}, {10.5, 23.5}, {6.5, 23.5}}),
          Vertical(16.5, 23.5, QColor(230, 230, 235), QColor(140, 140, 150)), 1.0);
    QLinearGradient body(0, 16.5, 0, 23.5);
    body.setColorAt(0, QColor(120, 200, 110));
    body.setColorAt(0.5, QColor(60, 160, 60));
    body.setColorAt(1, QColor(30, 110, 40));
    Shape(p, PolygonPath({{10.5, 16.5}, {29, 16.5}, {29, 23.5}, {10.5, 23.5}}), body, 1.1);
    Shape(p, PolygonPath({{29, 16.5}, {37.5, 20}, {29, 23.5}}), QColor(240, 205, 150), 1.1);
    // The dark lead lies over the end of the wooden cone and reaches 1 beyond it.
    Shape(p, PolygonPath({{34.6, 18.8}, {38.5, 20}, {34.6, 21.2}}), QColor(50, 50, 55), 0.7);
}

void PaintSnowman(QPainter& p) {
    const QColor snow(250, 252, 255);
    // Draws one snowball lit from the upper left. It captures by reference, which is fine because
    // it is used only within this function.
    auto ball = [&](double cx, double cy, double r) {
        QRadialGradient g(QPointF(cx, cy), r, QPointF(cx - r * 0.4, cy - r * 0.4));
        g.setColorAt(0, snow);
        g.setColorAt(1, QColor(190, 205, 225));
        Shape(p, EllipsePath(cx, cy, r, r), g, 1.2);
    };
    // From bottom to top, so that each ball covers the top of the one below: the lowest begins at
    // y 20.7 and the middle one reaches down to y 23.8.
    ball(20, 29.5, 8.8);
    ball(20, 17.5, 6.3);
    ball(20, 8.8, 4.6);
    Shape(p, PolygonPath({{14.5, 5.5}, {16.5, 0.8}, {23.5, 0.8}, {25.5, 5.5}}), QColor(80, 90, 110), 1.0);
    Shape(p, PolygonPath({{20, 8.2}, {26.5, 9.8}, {20, 10.4}}), QColor(245, 130, 30), 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // The first two points are the eyes, the other four the buttons down the front.
    for (QPointF c : {QPointF(18.3, 7.6), QPointF(21.7, 7.6), QPointF(20, 15.5), QPointF(20, 19),
                      QPointF(20, 27), QPointF(20, 31)})
        p.drawEllipse(c, 0.95, 0.95);
    p.setPen(Ink(1.2, QColor(110, 70, 35)));
    p.drawLine(QPointF(14, 17), QPointF(7, 13));
    p.drawLine(QPointF(26, 17), QPointF(33, 13));
}

void PaintHouse(QPainter& p) {
    Shape(p, PolygonPath({{26, 5}, {30, 5}, {30, 14}, {26, 12}}), QColor(150, 80, 60), 1.0);
    // The wall starts at y 19, above the eaves at y 20.5, so the roof drawn next hides its upper
    // edge.
    Shape(p, PolygonPath({{8, 19}, {32, 19}, {32, 37}, {8, 37}}),
          Vertical(19, 37, QColor(250, 225, 170), QColor(220, 185, 120)), 1.2);
    Shape(p, PolygonPath({{4, 20.5}, {20, 5}, {36, 20.5}}),
          Vertical(5, 21, QColor(235, 80, 60), QColor(170, 40, 35)), 1.2);
    Shape(p, PolygonPath({{22.5, 25}, {29, 25}, {29, 37}, {22.5, 37}}), QColor(140, 85, 45), 1.0);
    Shape(p, PolygonPath({{11, 24}, {19, 24}, {19, 31}, {11, 31}}),
          Vertical(24, 31, QColor(190, 230, 255), QColor(90, 160, 225)), 1.0);
    p.setPen(Ink(0.9));
    p.drawLine(QPointF(15, 24), QPointF(15, 31));
    p.drawLine(QPointF(11, 27.5), QPointF(19, 27.5));
}

void PaintFlower(QPainter& p) {
    // The stem reaches up to (20, 20), where the petals drawn later cover its end.
    p.setPen(Ink(1.8, QColor(40, 130, 50)));
    p.setBrush(Qt::NoBrush);
    QPainterPath stem;
    stem.moveTo(20, 20);
    stem.cubicTo(21, 27, 18.5, 32, 20, 38);
    p.drawPath(stem);
    const QColor leaf(70, 170, 70);
    p.save();
    // The leaves use a frame at their joint on the stem. The first points right and is turned up
    // by 35 degrees; rotate(70) adds to that turn, giving +35, and the second leaf lies on the
    // negative side, so it rises to the left at the same slope.
    p.translate(20.2, 30);
    p.rotate(-35);
    Shape(p, EllipsePath(5.5, 0, 5.5, 2.3), leaf, 0.9);
    p.rotate(70);
    Shape(p, EllipsePath(-5.5, 0, 5.5, 2.3), leaf, 0.9);
    p.restore();
    const QColor petal(240, 90, 150);
    // The painter is turned in steps of 60 degrees about (20, 13), and the same upright petal is
    // drawn six times. Save and restore within the loop keep the turns from adding up. The petals
    // begin 0.5 from the centre, and the yellow disc of radius 4 drawn last hides their inner
    // ends.
    for (int i = 0; i < 6; ++i) {
        p.save();
        p.translate(20, 13);
        p.rotate(i * 60);
        QRadialGradient g(QPointF(0, -6), 6);
        g.setColorAt(0, petal.lighter(130));
        g.setColorAt(1, petal);
        Shape(p, EllipsePath(0, -6.5, 4, 6), g, Ink(0.9, petal.darker(160)));
        p.restore();
    }
    Shape(p, EllipsePath(20, 13, 4, 4), Glossy(20, 13, 4, QColor(255, 200, 30)),
          Ink(0.9, QColor(180, 110, 10)));
}

void PaintCake(QPainter& p) {
    Shape(p, EllipsePath(20, 35, 17, 3.5), QColor(235, 240, 250), 1.0);
    // the body: a short cylinder
    QPainterPath body;
    // Straight sides and a bottom curve sagging to about y 35.4 suggest a cylinder. The flat upper
    // edge at y 20 is covered by the icing.
    body.moveTo(6, 20);
    body.lineTo(6, 32);
    body.cubicTo(6, 36.5, 34, 36.5, 34, 32);
    body.lineTo(34, 20);
    body.closeSubpath();
    Shape(p, body, Horizontal(6, 34, QColor(230, 180, 120), QColor(165, 110, 60)), 1.2);
    p.setPen(Ink(1.4, QColor(250, 240, 230)));
    p.setBrush(Qt::NoBrush);
    QPainterPath cream;
    cream.moveTo(6.6, 27);
    cream.cubicTo(6.6, 31.2, 33.4, 31.2, 33.4, 27);
    p.drawPath(cream);
    // the icing with drops over the edge
    QPainterPath icing;
    icing.moveTo(6, 20);
    // This curve is the far edge of the icing; it rises to about y 15.9 in the middle. The outline
    // then returns from right to left in six short curves whose control points lie below their
    // ends, and so each hangs down as a drop: the first sags to about y 24.4 between 22 and 23.5.
    icing.cubicTo(6, 14.5, 34, 14.5, 34, 20);
    icing.lineTo(34, 22);
    icing.quadTo(31.5, 26, 30.5, 23.5);
    icing.quadTo(27, 26.5, 25, 24.3);
    icing.quadTo(22, 28, 19.5, 24.6);
    icing.quadTo(16, 27, 14, 24.2);
    icing.quadTo(11, 26.5, 9.6, 23.3);
    icing.quadTo(7, 25, 6, 22);
    icing.closeSubpath();
    Shape(p, icing, Vertical(14, 27, QColor(255, 190, 215), QColor(240, 120, 170)), 1.1);
    // a candle with its flame
    Shape(p, RoundRectPath(18.6, 8.5, 2.8, 10, 0.8),
          Horizontal(18.6, 21.4, QColor(120, 180, 255), QColor(40, 90, 200)), 0.9);
    // The flame ends at y 8.2, just above the candle's top at y 8.5. Its second curve returns to
    // (20, 1.5), so the outline is closed.
    QPainterPath flame;
    flame.moveTo(20, 1.5);
    flame.cubicTo(23.5, 5, 22.5, 8, 20, 8.2);
    flame.cubicTo(17.5, 8, 16.5, 5, 20, 1.5);
    Shape(p, flame, Vertical(1.5, 8.2, QColor(255, 150, 30), QColor(255, 235, 90)),
          Ink(0.7, QColor(200, 90, 10)));
}

void PaintGift(QPainter& p) {
    const QColor box(60, 120, 215), ribbon(250, 205, 40);
    Shape(p, PolygonPath({{8, 18}, {32, 18}, {32, 37}, {8, 37}}),
          Horizontal(8, 32, box.lighter(120), box.darker(125)), 1.2);
    // The lid is wider than the box and overlaps its upper edge. The ribbon comes after both,
    // since it runs across lid and box in one piece.
    Shape(p, PolygonPath({{5.5, 13}, {34.5, 13}, {34.5, 19}, {5.5, 19}}),
          Horizontal(5, 35, box.lighter(135), box.darker(115)), 1.2);
    Shape(p, PolygonPath({{17.5, 13}, {22.5, 13}, {22.5, 37}, {17.5, 37}}), ribbon, 1.0);
    // Each loop starts and ends at (20, 13), mirrored by `side`; the darker knot drawn last hides
    // the point where they meet.
    for (int side : {-1, 1}) {
        QPainterPath loop;
        loop.moveTo(20, 13);
        loop.cubicTo(20 + side * 4, 3, 20 + side * 13, 5, 20 + side * 10, 11);
        loop.cubicTo(20 + side * 8, 13.5, 20 + side * 3, 13.5, 20, 13);
        Shape(p, loop, ribbon, 1.0);
    }
    Shape(p, EllipsePath(20, 12.5, 2.3, 2), ribbon.darker(115), 0.9);
}

void PaintWatermelon(QPainter& p) {
    // Rind, pale layer and flesh are half discs about the same centre (20, 13) with radii 18, 15.8
    // and 14.5. For a new radius r the rectangle is (20 - r, 13 - r, 2r, 2r), and the moveTo has
    // to go to its left end, 20 - r, or arcTo adds a joining line.
    const QRectF outer(2, -5, 36, 36);
    QPainterPath rind;
    rind.moveTo(2, 13);
    // Qt's angles run counter-clockwise: from 180 (left) over 180 more passes through the bottom
    // to the right, the lower half.
    rind.arcTo(outer, 180, 180);
    rind.closeSubpath();
    Shape(p, rind, Vertical(13, 31, QColor(90, 180, 70), QColor(30, 110, 40)), 1.3);
    QPainterPath pale;
    pale.moveTo(4.2, 13);
    pale.arcTo(QRectF(4.2, -2.8, 31.6, 31.6), 180, 180);
    pale.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 245, 200));
    p.drawPath(pale);
    QPainterPath flesh;
    flesh.moveTo(5.5, 13);
    flesh.arcTo(QRectF(5.5, -1.5, 29, 29), 180, 180);
    flesh.closeSubpath();
    p.setBrush(Vertical(13, 28, QColor(250, 80, 80), QColor(215, 30, 45)));
    p.drawPath(flesh);
    p.setPen(Ink(1.3));
    p.drawLine(QPointF(2, 13), QPointF(38, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 20));
    for (QPointF c : {QPointF(12, 17), QPointF(20, 19), QPointF(28, 17), QPointF(16, 23), QPointF(24, 23)}) {
        p.save();
        p.translate(c);
        // Seeds tilt with their distance from the middle: at x 12 by -32 degrees, at x 20 not at
        // all, at x 28 by 32, so their upper ends lean outwards.
        p.rotate((c.x() - 20) * 4);
        p.drawEllipse(QPointF(0, 0), 0.9, 1.5);
        p.restore();
    }
}

void PaintEskimo(QPainter& p) {
    // The stick begins at y 25, inside the bar that ends at y 28, so the bar hides its upper end.
    Shape(p, RoundRectPath(17.8, 25, 4.4, 13, 2),
          Horizontal(17.8, 22.2, QColor(240, 215, 165), QColor(195, 160, 105)), 1.0);
    QPainterPath bar;
    bar.moveTo(11.5, 28);
    bar.lineTo(11.5, 12);
    bar.cubicTo(11.5, 1, 28.5, 1, 28.5, 12);
    bar.lineTo(28.5, 28);
    bar.closeSubpath();
    // The bite is cut out of the bar's path, so the background shows there and the outline follows
    // the tooth mark.
    QPainterPath bite = EllipsePath(29, 9.5, 4.2, 4.2);
    Shape(p, bar.subtracted(bite), Horizontal(11.5, 28.5, QColor(140, 85, 50), QColor(75, 40, 20)), 1.2);
    p.setPen(Ink(1.3, QColor(190, 140, 105)));
    p.drawLine(QPointF(15, 9), QPointF(15, 24));
}

void PaintTelevision(QPainter& p) {
    // Aerials and legs start just inside the case, at y 11 and y 35.5, and are drawn first so that
    // the case covers their joints.
    p.setPen(Ink(1.3));
    p.drawLine(QPointF(20, 11), QPointF(13, 2.5));
    p.drawLine(QPointF(20, 11), QPointF(28, 3));
    p.drawLine(QPointF(12, 35.5), QPointF(10.5, 38.5));
    p.drawLine(QPointF(28, 35.5), QPointF(29.5, 38.5));
    Shape(p, RoundRectPath(3.5, 10.5, 33, 25.5, 3.5),
          Vertical(10, 36, QColor(170, 120, 80), QColor(110, 70, 40)), 1.2);
    QLinearGradient screen(7, 14, 26, 32);
    screen.setColorAt(0, QColor(200, 235, 255));
    screen.setColorAt(1, QColor(50, 110, 180));
    Shape(p, RoundRectPath(6.5, 13.5, 21, 19.5, 3), screen, 1.1);
    Shape(p, EllipsePath(32, 18, 1.9, 1.9), QColor(230, 230, 230), 0.8);
    Shape(p, EllipsePath(32, 24, 1.9, 1.9), QColor(230, 230, 230), 0.8);
    p.setPen(Ink(0.8));
    for (double y : {28.5, 30.5})
        p.drawLine(QPointF(30.5, y), QPointF(33.5, y));
}

using TPaintFn = void (*)(QPainter&);

// One entry per code, in the order of the code string.
const TPaintFn kPictures[kObjectPictureCount] = {
    PaintCoinHeads,
    PaintCoinTails,
    [](QPainter& p) { PaintDieFace(p, 1); },
    [](QPainter& p) { PaintDieFace(p, 2); },
    [](QPainter& p) { PaintDieFace(p, 3); },
    [](QPainter& p) { PaintDieFace(p, 4); },
    [](QPainter& p) { PaintDieFace(p, 5); },
    [](QPainter& p) { PaintDieFace(p, 6); },
    PaintPinOnHead,
    PaintPinOnSide,
    [](QPainter& p) { PaintBall(p, QColor(238, 238, 238)); },
    [](QPainter& p) { PaintBall(p, QColor(100, 100, 104)); },
    [](QPainter& p) { PaintBall(p, QColor(225, 35, 35)); },
    [](QPainter& p) { PaintBall(p, QColor(250, 215, 30)); },
    [](QPainter& p) { PaintBall(p, QColor(40, 170, 60)); },
    [](QPainter& p) { PaintBall(p, QColor(35, 90, 220)); },
    PaintHat,
    [](QPainter& p) { PaintGlove(p, false); },
    [](QPainter& p) { PaintGlove(p, true); },
    [](QPainter& p) { PaintShoe(p, false); },
    [](QPainter& p) { PaintShoe(p, true); },
    PaintGirl,
    PaintBoy,
    PaintBanana,
    PaintKey,
    PaintSun,
    PaintDotCard,
    PaintDashCard,
    PaintAcorn,
    PaintFish,
    PaintFlag,
    PaintPencil,
    PaintSnowman,
    PaintHouse,
    PaintFlower,
    PaintCake,
    PaintGift,
    PaintWatermelon,
    PaintEskimo,
    PaintTelevision,
};

// Runs `paint` in design coordinates fitted (square, centred) into `box`.
template <class F> void InDesignBox(QPainter& painter, const QRectF& box, F&& paint) {
    // An empty or inverted box draws nothing, which also avoids a zero or negative scale.
    if (box.width() <= 0 || box.height() <= 0) return;
    const double side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Translate comes before scale, so the offset counts in the target's units. A box of 100 x 40
    // at the origin has side 40: the picture moves 30 to the right and keeps its size.
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / kDesign, side / kDesign);
    paint(painter);
    painter.restore();
}

template <class F> QPixmap Render(int size, F&& paint) {
    // A size below 1 becomes 1, because a pixmap without pixels is null and cannot be painted on.
    QPixmap pixmap(std::max(size, 1), std::max(size, 1));
    // A new pixmap has undefined content, so it must be cleared before anything is blended onto
    // it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    InDesignBox(painter, QRectF(0, 0, pixmap.width(), pixmap.height()), paint);
    return pixmap;
}

// ---- table pictures ------------------------------------------------------

void PaintTableCoin(QPainter& p) {
    SoftShadow(p, 22, 28, 18, 6);
    const QColor edge(185, 130, 30);
    QPainterPath rim;
    // The rim is the lower half of an ellipse of the face's size set 3 lower, joined by short
    // vertical sides. The face drawn over it leaves the coin's edge visible below.
    rim.moveTo(3, 21);
    rim.lineTo(3, 24);
    rim.arcTo(QRectF(3, 16, 34, 16), 180, 180);
    rim.lineTo(37, 21);
    rim.closeSubpath();
    Shape(p, rim, Horizontal(3, 37, edge.darker(120), edge.lighter(120)), Ink(1.2, QColor(110, 70, 10)));
    p.setPen(Ink(0.6, QColor(140, 95, 20)));
    for (double x = 6; x < 36; x += 2.5)
        p.drawLine(QPointF(x, 24 + 0.2 * std::abs(20 - x)), QPointF(x, 27.5));
    QRadialGradient g(QPointF(20, 21), 17, QPointF(14, 18));
    g.setColorAt(0, QColor(255, 240, 160));
    g.setColorAt(0.55, QColor(232, 185, 60));
    g.setColorAt(1, QColor(175, 120, 25));
    Shape(p, EllipsePath(20, 21, 17, 8), g, Ink(1.2, QColor(110, 70, 10)));
    p.setPen(Ink(0.8, QColor(160, 110, 20)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(20, 21), 14, 6.3);
    p.setPen(Ink(0.6, QColor(110, 70, 10)));
    p.setBrush(kEmboss);
    // The digit is flattened about y 21 by 0.47, the ratio of the face's half axes 8 and 17, so it
    // seems to lie on the coin. Keep the factor in step with that ellipse.
    QTransform squash;
    squash.translate(20, 21);
    squash.scale(1, 0.47);
    squash.translate(-20, -21);
    p.drawPath(squash.map(TextPath(QStringLiteral("1"), 15, true, {20, 21})));
}

void PaintTablePin(QPainter& p) {
    SoftShadow(p, 22, 33, 16, 3.5);
    // the needle's shadow falls to the right
    p.setPen(Ink(1.6, QColor(0, 0, 0, 45)));
    p.drawLine(QPointF(22, 32), QPointF(36, 24));
    // Two ellipses 1.5 apart give the head its thickness; the needle is drawn last and stands on
    // the collar.
    Shape(p, EllipsePath(20, 31.5, 13, 4), QColor(150, 25, 20), 1.2);
    QRadialGradient g(QPointF(20, 30), 13, QPointF(15, 28));
    g.setColorAt(0, kPinHead.lighter(160));
    g.setColorAt(0.5, kPinHead);
    g.setColorAt(1, kPinHead.darker(140));
    Shape(p, EllipsePath(20, 30, 13, 4), g, 1.2);
    Shape(p, EllipsePath(20, 29.8, 2.8, 1), QColor(180, 180, 188), 0.6);
    Needle(p, {20, 29.8}, {20, 6}, 2.8);
}

// A cube seen from above at an angle: top, left and right faces with pips.
void PaintTableDie(QPainter& p) {
    SoftShadow(p, 23, 33, 17, 4.5);
    // Seven corners describe the cube; `centre` is the near corner shared by the three visible
    // faces. Top, left and right face get white, light grey and darker grey, which alone makes the
    // solid look.
    const QPointF top(20, 5), left(5, 12), right(35, 12), centre(20, 19), bottomLeft(5, 29),
        bottomRight(35, 29), bottom(20, 36);
    Shape(p, PolygonPath({left, centre, bottom, bottomLeft}),
          Vertical(12, 36, QColor(238, 238, 242), QColor(205, 205, 212)), 1.2);
    Shape(p, PolygonPath({centre, right, bottomRight, bottom}),
          Vertical(12, 36, QColor(212, 212, 220), QColor(175, 175, 185)), 1.2);
    Shape(p, PolygonPath({top, right, centre, left}), QColor(255, 255, 255), 1.2);
    // A face is a corner and its two edge vectors. A pip at (s, t) with both in 0 .. 1 lies at
    // origin + s * u + t * v.
    struct TFace {
        QPointF origin, u, v;
        std::vector<QPointF> pips;
    };
    // The top face has u = (15, -7) and v = (15, 7) from (5, 12), so its pip at (0.5, 0.5) falls
    // on (20, 12), the middle of the face.
    const std::vector<TFace> faces = {
        {left, top - left, centre - left, {{0.5, 0.5}}},
        {left, centre - left, bottomLeft - left, {{0.25, 0.25}, {0.75, 0.75}}},
        {centre, right - centre, bottom - centre, {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}}},
    };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 25));
    for (const TFace& f : faces) {
        const double r = f.pips.size() == 1 ? 0.15 : 0.11;
        for (const QPointF& c : f.pips) {
            QPainterPath pip;
            pip.addEllipse(c, r, r);
            // The matrix takes u and v as the images of the unit axes, so a circle in face
            // coordinates comes out as an ellipse slanted like the face. The radius is therefore a
            // fraction of an edge, not a length in design units.
            QTransform t(f.u.x(), f.u.y(), f.v.x(), f.v.y(), f.origin.x(), f.origin.y());
            p.drawPath(t.map(pip));
        }
    }
}

// ---- tree pictures -------------------------------------------------------

void PaintTreeRoot(QPainter& p) {
    const QPointF root(20, 7);
    const QPointF leaves[] = {{7, 33}, {20, 33}, {33, 33}};
    p.setPen(Ink(3.2, QColor(60, 90, 140)));
    for (QPointF leaf : leaves) {
        QPainterPath branch;
        branch.moveTo(root);
        // The control points share x with the branch's ends, so it leaves the root and reaches the
        // leaf vertically. Branches go first, and the balls then cover their ends.
        branch.cubicTo(root.x(), 20, leaf.x(), 18, leaf.x(), leaf.y());
        p.setBrush(Qt::NoBrush);
        p.drawPath(branch);
    }
    for (QPointF leaf : leaves)
        Shape(p, EllipsePath(leaf.x(), leaf.y(), 5, 5), Glossy(leaf.x(), leaf.y(), 5, QColor(90, 190, 90)),
              2);
    Shape(p, EllipsePath(root.x(), root.y(), 6.5, 6.5), Glossy(root.x(), root.y(), 6.5, QColor(235, 120, 40)),
          2);
}

// Boxed + or - drawn on whole pixels so it stays crisp at 9 x 9.
QPixmap TreeSignIcon(int size, bool plus) {
    // Below 5 the margin of 2 would leave the sign no length: at size 4 the line would run from 2
    // to 1.
    size = std::max(size, 5);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(120, 130, 145));
    p.setBrush(QColor(255, 255, 255));
    // A one-pixel outline covers one pixel more than the given width, hence size - 1.
    p.drawRect(0, 0, size - 1, size - 1);
    // Size 9 gives mid 4 and margin 2, so the strokes run over pixels 2 to 6. An odd size puts the
    // sign exactly in the middle; an even one leaves it half a pixel off.
    const int mid = size / 2, margin = std::max(2, size / 4);
    p.setPen(QColor(20, 20, 30));
    p.drawLine(margin, mid, size - 1 - margin, mid);
    if (plus) p.drawLine(mid, margin, mid, size - 1 - margin);
    return pixmap;
}

} // namespace

void PaintObjectPicture(QPainter& painter, const QRectF& box, int code) {
    // A code outside the table paints nothing, and the lookup below stays within the array.
    if (code < 0 || code >= kObjectPictureCount) return;
    InDesignBox(painter, box, kPictures[code]);
}

QPixmap ObjectPicture(int code, int size) {
    // Keyed by code and size; pictures are few and small, so the cache only
    // grows. It is emptied while the application still exists, since pixmaps
    // must not outlive it.
    static std::map<std::pair<int, int>, QPixmap> cache;
    // Runs before the first insertion; afterwards the cache is no longer empty, so the clean-up is
    // registered once. The map has no lock: call this from the GUI thread, where pixmaps belong
    // anyway.
    if (cache.empty()) qAddPostRoutine([] { cache.clear(); });
    const auto key = std::make_pair(code, size);
    // Returning by value is cheap, as QPixmap shares its data until one copy is changed.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QPixmap pixmap(std::max(size, 1), std::max(size, 1));
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the cache. An unknown
        // code leaves the pixmap transparent, and it is cached like the others.
        QPainter painter(&pixmap);
        PaintObjectPicture(painter, QRectF(0, 0, pixmap.width(), pixmap.height()), code);
    }
    cache.emplace(key, pixmap);
    return pixmap;
}

QPixmap TablePicture(TTablePicture which, int size) {
    switch (which) {
    case TTablePicture::Coin:
        return Render(size, PaintTableCoin);
    case TTablePicture::Pin:
        return Render(size, PaintTablePin);
    case TTablePicture::Die:
        return Render(size, PaintTableDie);
    }
    // Reached for a value that names no picture: the caller gets a transparent pixmap of the usual
    // size instead of a null one.
    return Render(size, [](QPainter&) {});
}

QPixmap TreeRootPicture(int size) {
    return Render(size, PaintTreeRoot);
}
QPixmap TreePlusIcon(int size) {
    return TreeSignIcon(size, true);
}
QPixmap TreeMinusIcon(int size) {
    return TreeSignIcon(size, false);
}
