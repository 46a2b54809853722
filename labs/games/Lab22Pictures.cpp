#include "Lab22Pictures.h"

#include "QtText.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QTransform>

namespace {

// Light falls from the top left: the top face in the die's colour, the left
// face a little darker, the right face darker still.
constexpr int kShade[3] = {100, 118, 140};

QColor Outline(const QColor& fill) {
    return fill.darker(170);
}

// A face value without a pip pattern above 6 is written as its number,
// drawn in a 100 x 100 square that `toFace` maps onto the face.
void PaintNumber(QPainter& painter, int value, const QTransform& toFace) {
    if (value <= 6) return;
    painter.save();
    painter.setTransform(toFace, true);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(value >= 100 ? 42 : 60);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 100, 100), Qt::AlignCenter, QString::number(value));
    painter.restore();
}

void PaintPips(QPainter& painter, const std::vector<TRect>& pips) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const TRect& pip : pips)
        painter.drawEllipse(QRectF(pip.Left, pip.Top, pip.Width(), pip.Height()));
}

} // namespace

void PaintNetFace(QPainter& painter, const TNetFace& face, TColor color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = ToQColor(color);
    painter.setPen(QPen(Outline(fill), 1));
    painter.setBrush(fill);
    // The rounding ellipse is Corner wide, so its radius is half of it.
    const double r = face.Corner / 2.0;
    painter.drawRoundedRect(QRectF(face.Square.Left + 0.5, face.Square.Top + 0.5, face.Square.Width() - 1,
                                   face.Square.Height() - 1),
                            r, r);
    PaintPips(painter, face.Pips);
    QTransform toFace;
    toFace.translate(face.Square.Left, face.Square.Top);
    toFace.scale(face.Square.Width() / 100.0, face.Square.Height() / 100.0);
    PaintNumber(painter, face.Value, toFace);
    painter.restore();
}

void PaintDieNet(QPainter& painter, const TzyCube& die, int x, int y, int size) {
    for (const TNetFace& face : die.Net(x, y, size))
        PaintNetFace(painter, face, die.Color);
}

int PaintDieCube(QPainter& painter, const TzyCube& die, int x, int y, int size, TCubeOrientation o) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const auto cube = die.Cube(x, y, size, o);
    const QColor fill = ToQColor(die.Color);
    for (std::size_t k = 0; k < cube.size(); ++k) {
        QPolygon outline;
        for (const TPoint& p : cube[k].Corners)
            outline << QPoint(p.X, p.Y);
        const QColor shaded = fill.darker(kShade[k]);
        painter.setPen(QPen(Outline(fill), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(shaded);
        painter.drawPolygon(outline);
    }
    for (const TFaceShape& face : cube) {
        PaintPips(painter, face.Pips);
        QPolygonF quad;
        for (const TPoint& p : face.Quad)
            quad << QPointF(p.X, p.Y);
        QTransform toFace;
        if (QTransform::squareToQuad(quad, toFace)) {
            QTransform fromHundred;
            fromHundred.scale(0.01, 0.01);
            PaintNumber(painter, face.Value, fromHundred * toFace);
        }
    }
    painter.restore();
    return cube[0].Value;
}
