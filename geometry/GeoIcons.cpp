/*
 * Paints the tool bar's icons in code, on a 24 x 24 transparent pixmap, instead of loading image
 * files. A tool mode is looked up in a table of painting functions and a command is chosen by a
 * switch; both hand a function to Paint, which prepares the painter and turns the result into an
 * icon. Small helpers draw the shapes that several pictures share. In the construction pictures
 * the given figures are in dark ink and the constructed part is in blue.
 */
#include "GeoIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <map>

namespace {
constexpr int kSize = 24;
const QColor kInk(0x20, 0x20, 0x20), kBlue(0x00, 0x80, 0xC0), kFill(0xAC, 0xD8, 0xFF), kRed(0xC0, 0x20, 0x20);

using TPainting = std::function<void(QPainter&)>;

// Gives each painting the same start: antialiasing, a 1.5 wide ink pen and no brush. Paintings
// rely on these defaults and may change them freely, since the painter is made anew for each icon.
QIcon Paint(const TPainting& paint) {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::NoBrush);
    paint(p);
    return QIcon(pm);
}

void Dot(QPainter& p, double x, double y) {
    // The caller's pen and brush are put back, so a painting can place dots between its own
    // strokes without setting them again.
    p.save();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(x, y), 2.5, 2.5);
    p.restore();
}

// Draws the shaft and then two barbs, 6 pixels long, that run back from the tip.
void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    // The direction is measured in screen coordinates, with y growing downwards; the barbs use the
    // same axes, so no sign has to be turned.
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    // The barbs open by 2.6 / 6, about 0.43 radians or 25 degrees, to either side of the shaft.
    for (double d : {2.6, -2.6})
        p.drawLine(to, to - QPointF(6 * std::cos(a + d / 6), 6 * std::sin(a + d / 6)));
}

void Hand(QPainter& p) {
    QPainterPath path;
    path.moveTo(7, 21);
    path.lineTo(5, 12);
    path.lineTo(7, 11);
    path.lineTo(9, 14);
    path.lineTo(9, 5);
    path.lineTo(11, 4);
    path.lineTo(12, 11);
    path.lineTo(13, 3);
    path.lineTo(15, 4);
    path.lineTo(15, 11);
    path.lineTo(17, 5);
    path.lineTo(19, 6);
    path.lineTo(18, 15);
    path.lineTo(16, 21);
    path.closeSubpath();
    p.setBrush(QColor(0xFF, 0xE0, 0xC0));
    p.drawPath(path);
}

// Draws the lens, a thick handle and a minus sign; the plus adds only the upright stroke. The pen
// must go back to 1.5 after the handle, or the sign would be as thick as the handle.
void Magnifier(QPainter& p, bool plus) {
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(QPen(kInk, 3));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (plus) p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

// The tools' pictures, by mode.
const std::map<int, TPainting>& ToolPaintings() {
    // Built once, on the first call, and kept for the rest of the run, so the reference handed out
    // stays valid. A new mode needs only an entry here.
    static const std::map<int, TPainting> table = {
        {0, Hand},
        {1, [](QPainter& p) { Dot(p, 12, 12); }},
        {2,
         [](QPainter& p) {
             p.drawLine(QPointF(5, 18), QPointF(19, 6));
             Dot(p, 5, 18);
             Dot(p, 19, 6);
         }},
        {4,
         [](QPainter& p) {
             Arrow(p, QPointF(5, 18), QPointF(19, 6));
             Dot(p, 5, 18);
         }},
        {5,
         [](QPainter& p) {
             // The line runs on past the dot's side of the picture towards the edge and has one
             // dot only, which tells a ray from the segment of mode 2.
             p.drawLine(QPointF(6, 18), QPointF(23, 3));
             Dot(p, 6, 18);
         }},
        {6,
         [](QPainter& p) {
             p.drawLine(QPointF(1, 21), QPointF(23, 3));
             // Both dots are placed on the line by its slope of -18 / 22: at x = 8 it has y = 21 -
             // 7 * 18 / 22, about 15.3, and at x = 16 about 8.7.
             Dot(p, 8, 15.3);
             Dot(p, 16, 8.7);
         }},
        {7,
         [](QPainter& p) {
             p.drawEllipse(QPointF(12, 12), 8, 8);
             Dot(p, 12, 12);
             Dot(p, 20, 12);
         }},
        {8,
         [](QPainter& p) {
             p.drawEllipse(QPointF(12, 12), 8, 8);
             // The radius ends on the circle: 5.6 across and 5.6 up make a length of about 7.9,
             // against a radius of 8.
             p.drawLine(QPointF(12, 12), QPointF(17.6, 6.4));
             Dot(p, 12, 12);
         }},
        {9,
         [](QPainter& p) {
             // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
             // o'clock, hence 200 * 16 for 200 degrees.
             p.drawArc(QRectF(4, 4, 16, 16), 0, 200 * 16);
             Dot(p, 12, 12);
         }},
        {10,
         [](QPainter& p) {
             p.setBrush(kFill);
             p.drawPolygon(QPolygonF({QPointF(4, 18), QPointF(8, 5), QPointF(20, 8), QPointF(17, 20)}));
         }},
        {11,
         [](QPainter& p) {
             p.setBrush(kFill);
             p.drawEllipse(QPointF(12, 12), 8, 8);
         }},
        {100,
         [](QPainter& p) {
             p.setBrush(QColor(0xF0, 0xE0, 0x90));
             p.drawRect(QRectF(2, 8, 20, 8));
             // The step of 3 makes x odd and even in turn (5, 8, 11 and so on), so short marks
             // ending at 11 alternate with long ones ending at 13.
             for (int x = 5; x < 22; x += 3)
                 p.drawLine(QPointF(x, 8), QPointF(x, x % 2 ? 11 : 13));
         }},
        {101,
         [](QPainter& p) {
             p.setBrush(QColor(0xF0, 0xE0, 0x90));
             // The rectangle is centred on (12, 18), so the half from 0 to 180 degrees stands on a
             // flat base at y = 18, and the line below starts at the middle of that base.
             p.drawChord(QRectF(3, 6, 18, 24), 0, 180 * 16);
             p.drawLine(QPointF(12, 18), QPointF(17, 9));
         }},
        {130, [](QPainter& p) { Magnifier(p, true); }},
        {131, [](QPainter& p) { Magnifier(p, false); }},
        {220,
         [](QPainter& p) {
             p.drawLine(QPointF(3, 16), QPointF(21, 16));
             Dot(p, 3, 16);
             Dot(p, 21, 16);
             // The pen turns blue only after the given segment is drawn; the stroke at x = 12
             // halves the span from 3 to 21.
             p.setPen(QPen(kBlue, 1.5));
             p.drawLine(QPointF(12, 12), QPointF(12, 20));
         }},
        {221,
         [](QPainter& p) {
             p.drawLine(QPointF(2, 18), QPointF(22, 18));
             p.setPen(QPen(kBlue, 1.5));
             p.drawLine(QPointF(12, 18), QPointF(12, 3));
             p.drawRect(QRectF(12, 14, 4, 4));
         }},
        {222,
         [](QPainter& p) {
             p.drawLine(QPointF(2, 16), QPointF(22, 10));
             p.setPen(QPen(kBlue, 1.5));
             p.drawLine(QPointF(2, 10), QPointF(22, 4));
         }},
        {223,
         [](QPainter& p) {
             p.drawLine(QPointF(3, 20), QPointF(22, 20));
             p.drawLine(QPointF(3, 20), QPointF(15, 3));
             p.setPen(QPen(kBlue, 1.5));
             p.drawLine(QPointF(3, 20), QPointF(22, 9));
         }},
        {224,
         [](QPainter& p) {
             p.drawLine(QPointF(2, 12), QPointF(11, 12));
             p.drawLine(QPointF(2, 12), QPointF(9, 4));
             p.setPen(QPen(kBlue, 1.5));
             p.drawLine(QPointF(13, 21), QPointF(22, 21));
             p.drawLine(QPointF(13, 21), QPointF(20, 13));
         }},
        {240,
         [](QPainter& p) {
             p.setBrush(kBlue);
             p.drawPolygon(QPolygonF(
                 {QPointF(5, 19), QPointF(7, 14), QPointF(17, 4), QPointF(20, 7), QPointF(10, 17)}));
         }},
        {252,
         [](QPainter& p) {
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(12, 12), 8, 8);
             p.setPen(QPen(kRed, 2));
             p.drawLine(QPointF(7, 7), QPointF(17, 17));
             p.drawLine(QPointF(17, 7), QPointF(7, 17));
         }},
        {253,
         [](QPainter& p) {
             p.setBrush(QBrush(kBlue, Qt::BDiagPattern));
             p.drawEllipse(QPointF(12, 12), 8, 8);
         }},
        {255,
         [](QPainter& p) {
             p.setBrush(QColor(0xF0, 0x90, 0xA0));
             p.drawPolygon(QPolygonF({QPointF(3, 15), QPointF(12, 6), QPointF(20, 13), QPointF(12, 21)}));
             p.setBrush(Qt::white);
             // The white part covers one end of the block exactly: (7.5, 10.5) and (15.5, 17.5)
             // both lie on edges of the pink polygon, so its outline is not broken.
             p.drawPolygon(
                 QPolygonF({QPointF(3, 15), QPointF(7.5, 10.5), QPointF(15.5, 17.5), QPointF(12, 21)}));
         }},
    };
    return table;
}
} // namespace

QIcon GeoToolIcon(int mode) {
    const auto& table = ToolPaintings();
    const auto it = table.find(mode);
    // A mode without a painting, such as 102 from the tool bar's captions, still gets a visible
    // button picture.
    if (it == table.end()) return Paint([](QPainter& p) { p.drawRect(QRectF(4, 4, 16, 16)); });
    return Paint(it->second);
}

QIcon GeoCommandIcon(TGeoCommandIcon which) {
    switch (which) {
    case TGeoCommandIcon::New:
        return Paint([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawPolygon(
                QPolygonF({QPointF(5, 3), QPointF(15, 3), QPointF(19, 7), QPointF(19, 21), QPointF(5, 21)}));
            p.drawPolyline(QPolygonF({QPointF(15, 3), QPointF(15, 7), QPointF(19, 7)}));
        });
    case TGeoCommandIcon::Undo:
    case TGeoCommandIcon::Redo: {
        const bool undo = which == TGeoCommandIcon::Undo;
        return Paint([undo](QPainter& p) {
            // Redo is undo mirrored. The translation applies to the points first, so x becomes x -
            // 24 and then 24 - x: the arrow's corner at 3 lands on 21.
            if (!undo) p.scale(-1, 1), p.translate(-kSize, 0);
            p.setPen(QPen(kBlue, 2.2));
            QPainterPath path;
            path.moveTo(6, 10);
            path.cubicTo(12, 4, 22, 8, 19, 18);
            p.drawPath(path);
            // The brush is set only after the curve is drawn; set earlier, it would fill the area
            // under the open path too.
            p.setBrush(kBlue);
            p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(10, 7), QPointF(5, 13)}));
        });
    }
    case TGeoCommandIcon::FillColor:
        return Paint([](QPainter& p) {
            p.setBrush(kFill);
            p.drawRect(QRectF(3, 3, 18, 18));
            // The smaller grey square over the coloured one leaves a frame 4 units wide in the
            // fill colour.
            p.setBrush(QColor(0xF0, 0xF0, 0xF0));
            p.drawRect(QRectF(7, 7, 10, 10));
        });
    case TGeoCommandIcon::Grid:
        return Paint([](QPainter& p) {
            p.setPen(QPen(QColor(0x90, 0x70, 0xC0), 1));
            for (int i = 4; i <= 20; i += 4) {
                p.drawLine(QPointF(i, 3), QPointF(i, 21));
                p.drawLine(QPointF(3, i), QPointF(21, i));
            }
            // The axes come last so that they cover the thin grid lines at 12.
            p.setPen(QPen(kInk, 1.8));
            p.drawLine(QPointF(12, 2), QPointF(12, 22));
            p.drawLine(QPointF(2, 12), QPointF(22, 12));
        });
    }
    // Reached only by a value outside the enumeration; the result is then a null icon.
    return {};
}

QIcon WithMenuMark(const QIcon& icon) {
    // The mark is painted on a pixmap taken from the icon, and a new icon is returned; the one
    // passed in keeps its look.
    QPixmap pm = icon.pixmap(kSize, kSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // With r = 21 the right angle is at (21, 21) and the two legs run 5 pixels up and to the left.
    const double r = kSize - 3;
    p.drawPolygon(QPolygonF({QPointF(r, r - 5), QPointF(r, r), QPointF(r - 5, r)}));
    return QIcon(pm);
}
