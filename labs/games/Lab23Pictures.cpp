/*
 * Draws the card and the two choice circles from rectangles the model supplies, so pictures and
 * hit areas share one geometry. Both functions restore the painter's state before they return.
 */
#include "Lab23Pictures.h"

#include "QtText.h"

#include <QPainter>

namespace {

QColor CardColor(TCardColor c) {
    return ToQColor(c == TCardColor::Blue ? clr::Blue : clr::Red);
}

QRectF Box(const TRect& r) {
    return QRectF(r.Left, r.Top, r.Width(), r.Height());
}

} // namespace

void PaintCard(QPainter& painter, const TLab23Model& model) {
    const TRect r = model.CardRect();
    // At the turning point the card has no width and nothing is drawn.
    if (r.Width() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = CardColor(model.ShownColor());
    painter.setPen(QPen(fill.darker(160), 1));
    painter.setBrush(fill);
    // Half a pixel inward keeps the one-pixel outline inside the model's rectangle.
    painter.drawEllipse(Box(r).adjusted(0.5, 0.5, -0.5, -0.5));
    // A light inner rim, a tenth of the card in from its edge.
    if (r.Width() > 20) {
        // The side inset shrinks with the card: at width 40 it is 4, while top and bottom stay at
        // 10. Cards 20 wide or less get no rim.
        const double inset = 10;
        painter.setPen(QPen(fill.lighter(150), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(
            Box(r).adjusted(inset * r.Width() / 100.0, inset, -inset * r.Width() / 100.0, -inset));
    }
    painter.restore();
}

void PaintChoiceCircles(QPainter& painter, int width) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto [rect, color] : {std::pair{TLab23Model::BlueCircle(width), TCardColor::Blue},
                               std::pair{TLab23Model::RedCircle(width), TCardColor::Red}}) {
        const QColor fill = CardColor(color);
        painter.setPen(QPen(fill.darker(160), 1));
        painter.setBrush(fill);
        painter.drawEllipse(Box(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}
