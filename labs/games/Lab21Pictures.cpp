/*
 * Draws the goat and the car with QPainter instead of loading image files. Each function paints
 * its picture once, on the first call, onto a black pixmap from Blank, and later calls return the
 * kept result. Within a picture the order of the calls matters: a later shape covers an earlier
 * one, and pen and brush stay in force until they are set again.
 */
#include "Lab21Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kWidth = 79;
constexpr int kHeight = 63;

QPixmap Blank() {
    QPixmap pm(kWidth, kHeight);
    pm.fill(Qt::black);
    return pm;
}

} // namespace

QPixmap GoatPicture() {
    // A function static rather than a global: a QPixmap needs the running GUI application, so it
    // must not be built during program start. Returning it by value is cheap because Qt shares the
    // pixel data between copies.
    static const QPixmap picture = [] {
        QPixmap pm = Blank();
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor coat(235, 228, 210);
        const QColor shade(150, 140, 120);
        p.setPen(QPen(shade, 1));
        // Grass.
        p.fillRect(QRectF(0, 56, kWidth, 7), QColor(40, 120, 40));
        // Legs.
        p.setBrush(coat);
        // The legs start at y 38, above the lower edge of the body, so the body painted later
        // hides their tops.
        for (qreal x : {22.0, 29.0, 46.0, 53.0})
            p.drawRect(QRectF(x, 38, 4.5, 19));
        p.setBrush(QColor(60, 50, 40));
        for (qreal x : {22.0, 29.0, 46.0, 53.0})
            p.drawRect(QRectF(x, 55, 4.5, 3));
        // Body and tail.
        p.setBrush(coat);
        p.drawEllipse(QRectF(16, 22, 46, 22));
        QPainterPath tail;
        tail.moveTo(61, 28);
        tail.lineTo(68, 21);
        tail.lineTo(64, 31);
        tail.closeSubpath();
        p.drawPath(tail);
        // Neck and head.
        QPainterPath neck;
        neck.moveTo(20, 30);
        neck.lineTo(13, 14);
        neck.lineTo(21, 11);
        neck.lineTo(28, 27);
        neck.closeSubpath();
        p.drawPath(neck);
        p.drawEllipse(QRectF(4, 8, 19, 12));
        // Horns.
        p.setPen(QPen(QColor(110, 90, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
        // Without this the open curves of the horns would be filled with the coat colour, since
        // drawPath fills an unclosed path as if it were closed.
        p.setBrush(Qt::NoBrush);
        QPainterPath horn;
        horn.moveTo(16, 10);
        horn.quadTo(20, 0, 28, 3);
        p.drawPath(horn);
        QPainterPath horn2;
        horn2.moveTo(13, 10);
        horn2.quadTo(15, 2, 22, 2);
        p.drawPath(horn2);
        // Ear, eye and beard.
        p.setPen(QPen(shade, 1));
        // The horns left an empty brush and a thick pen, so both are set again before the ear.
        p.setBrush(coat);
        p.drawEllipse(QRectF(19, 11, 8, 4));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(11, 11, 2.5, 2.5));
        QPainterPath beard;
        beard.moveTo(6, 18);
        beard.lineTo(9, 27);
        beard.lineTo(11, 19);
        beard.closeSubpath();
        p.setBrush(QColor(200, 190, 170));
        p.drawPath(beard);
        p.setBrush(QColor(90, 60, 60));
        p.drawEllipse(QRectF(4.5, 13, 2.5, 2));
        return pm;
    }();
    return picture;
}

QPixmap CarPicture() {
    static const QPixmap picture = [] {
        QPixmap pm = Blank();
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRectF(0, 55, kWidth, 8), QColor(90, 90, 90));
        // Body.
        QPainterPath body;
        body.moveTo(3, 47);
        body.lineTo(3, 36);
        body.quadTo(4, 31, 12, 30);
        body.lineTo(22, 29);
        body.lineTo(31, 18);
        body.quadTo(33, 16, 38, 16);
        body.lineTo(55, 16);
        body.quadTo(59, 16, 61, 19);
        body.lineTo(67, 29);
        body.quadTo(76, 30, 76, 37);
        body.lineTo(76, 47);
        body.closeSubpath();
        // The gradient runs from the roof at y 16 to the sill at y 47, the full height of the
        // body; other limits would leave part of it in one flat colour.
        QLinearGradient paint(0, 16, 0, 47);
        paint.setColorAt(0, QColor(255, 90, 90));
        paint.setColorAt(1, QColor(170, 0, 0));
        p.setPen(QPen(QColor(90, 0, 0), 1));
        p.setBrush(paint);
        p.drawPath(body);
        // Windows.
        p.setBrush(QColor(170, 210, 240));
        // The front window ends at x 44 and the back one starts at 47, which leaves a 3 pixel
        // pillar in the body colour.
        QPainterPath front;
        front.moveTo(25, 29);
        front.lineTo(33, 19);
        front.lineTo(44, 19);
        front.lineTo(44, 29);
        front.closeSubpath();
        p.drawPath(front);
        QPainterPath back;
        back.moveTo(47, 29);
        back.lineTo(47, 19);
        back.lineTo(56, 19);
        back.lineTo(62, 29);
        back.closeSubpath();
        p.drawPath(back);
        // Lights, handle and wheels.
        p.setBrush(QColor(255, 240, 140));
        p.drawEllipse(QRectF(3, 33, 5, 4));
        p.setBrush(QColor(255, 150, 0));
        p.drawRect(QRectF(72, 33, 4, 4));
        p.setPen(QPen(QColor(90, 0, 0), 1.5));
        p.drawLine(QPointF(38, 33), QPointF(42, 33));
        p.drawLine(QPointF(52, 33), QPointF(56, 33));
        // The wheels are centred on the sill and reach down to 47 + 8.5 = 55.5, just into the road
        // that starts at y 55. The brush is set twice per wheel because the hub is painted over
        // the tyre.
        for (qreal cx : {18.0, 61.0}) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(25, 25, 25));
            p.drawEllipse(QPointF(cx, 47), 8.5, 8.5);
            p.setBrush(QColor(190, 190, 200));
            p.drawEllipse(QPointF(cx, 47), 4, 4);
        }
        return pm;
    }();
    return picture;
}
