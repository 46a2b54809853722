/*
 * Draws the tool bar pictures with QPainter when they are needed and wraps them in icons and
 * buttons. MakeToolButton gets its icon from ToolIcon, which hands DrawnWhenShown a closure around
 * DrawToolIcon. The QIcon built there holds an engine that runs the closure at the first request
 * and keeps the result. Later requests go to that kept icon, so Qt's usual handling of sizes,
 * modes and states applies.
 */
#include "ToolIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <utility>

namespace {
// Coordinates are pixels of a 24 x 24 transparent pixmap. The dark 1.5 pixel pen set before the
// switch outlines the shapes unless a case replaces it. The brush starts as none, so a case that
// wants a filled shape must set one.
QPixmap DrawToolIcon(TToolIcon which) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(0x1F, 0x5A, 0x8D), green(0x00, 0x90, 0x30);
    p.setPen(QPen(dark, 1.5));
    switch (which) {
    case TToolIcon::Step:
        p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(6, 5), QPointF(15, 12), QPointF(6, 19)}));
        p.setBrush(dark);
        p.drawRect(QRectF(16, 5, 3, 14));
        break;
    case TToolIcon::Play:
        p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(12, 12), QPointF(4, 19)}));
        p.drawPolygon(QPolygonF({QPointF(12, 5), QPointF(20, 12), QPointF(12, 19)}));
        break;
    case TToolIcon::Pause:
        p.setBrush(dark);
        p.drawRect(QRectF(6, 5, 4, 14));
        p.drawRect(QRectF(14, 5, 4, 14));
        break;
    case TToolIcon::Reset:
        p.setBrush(QColor(0xCA, 0x20, 0x20));
        p.drawRect(QRectF(6, 6, 12, 12));
        break;
    case TToolIcon::Export: {
        p.setBrush(QColor(0x1D, 0x6F, 0x42));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setPen(QPen(Qt::white, 2.2));
        p.drawLine(QPointF(8, 7), QPointF(16, 17));
        p.drawLine(QPointF(16, 7), QPointF(8, 17));
        break;
    }
    case TToolIcon::Options:
        p.setBrush(QColor(0xE8, 0xC0, 0x40));
        p.drawEllipse(QPointF(12, 12), 7, 7);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
        // Eight teeth, 45 degrees apart. Each is drawn pointing up from the centre, from radius 10
        // down to 6.5, so it overlaps the disc of radius 7 by half a pixel. The save and restore
        // pair keeps translation and rotation from adding up from tooth to tooth.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(45.0 * i);
            p.setBrush(QColor(0xE8, 0xC0, 0x40));
            p.drawRect(QRectF(-1.5, -10, 3, 3.5));
            p.restore();
        }
        break;
    case TToolIcon::Condition: {
        QFont f = p.font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A|B"));
        break;
    }
    case TToolIcon::Add:
        p.setPen(QPen(green, 3));
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case TToolIcon::Delete:
        p.setPen(QPen(QColor(0xCA, 0x20, 0x20), 3));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case TToolIcon::Edit:
        p.setBrush(QColor(0xE8, 0xC0, 0x40));
        p.drawPolygon(
            QPolygonF({QPointF(5, 19), QPointF(6, 15), QPointF(16, 5), QPointF(19, 8), QPointF(9, 18)}));
        break;
    case TToolIcon::Clear:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 5, 14, 14));
        break;
    case TToolIcon::Mask: {
        QFont f = p.font();
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("*"));
        // No brush is set in this case, so the frame leaves the star under it visible.
        p.drawRect(QRectF(3, 3, 18, 18));
        break;
    }
    case TToolIcon::Invert:
        p.setBrush(dark);
        // Pie angles are in sixteenths of a degree, counter-clockwise from three o'clock: 180
        // degrees from 90 fill the left half, and 180 from -90 the right half.
        p.drawPie(QRectF(5, 5, 14, 14), 90 * 16, 180 * 16);
        p.setBrush(Qt::white);
        p.drawPie(QRectF(5, 5, 14, 14), -90 * 16, 180 * 16);
        break;
    case TToolIcon::Formula: {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(17);
        f.setItalic(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("∪"));
        break;
    }
    case TToolIcon::Strategy: {
        // Drawn on a 32-pixel grid.
        p.scale(0.75, 0.75);
        p.setBrush(QColor(255, 230, 120));
        p.drawEllipse(QRectF(5, 3, 18, 18));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 21), QPointF(14, 26));
        p.drawLine(QPointF(11, 28), QPointF(17, 28));
        p.setPen(QPen(QColor(120, 80, 0), 1.5));
        p.drawArc(QRectF(9, 8, 10, 10), 30 * 16, 120 * 16);
        break;
    }
    }
    return pm;
}

// Each call answers as the icon of the drawn pixmap does.
class TDrawnIconEngine final : public QIconEngine {
public:
    explicit TDrawnIconEngine(std::function<QPixmap()> draw) : Draw(std::move(draw)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Drawn().availableSizes(mode, state);
    }
    // Answers without drawing, so a null check on the icon does not run Draw.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("labplayer-tool"); }
    // The copy takes the closure and, if it is already drawn, the icon; a clone made earlier draws
    // for itself.
    QIconEngine* clone() const override { return new TDrawnIconEngine(*this); }

private:
    // A null Icon means not drawn yet. If Draw gives a null pixmap, Icon stays null and the next
    // request calls Draw again.
    const QIcon& Drawn() {
        if (Icon.isNull()) Icon = QIcon(Draw());
        return Icon;
    }

    std::function<QPixmap()> Draw;
    QIcon Icon;
};
} // namespace

QIcon DrawnWhenShown(std::function<QPixmap()> draw) {
    return QIcon(new TDrawnIconEngine(std::move(draw)));
}

QIcon ToolIcon(TToolIcon which) {
    // Captures by value, because the closure runs after this call has returned.
    return DrawnWhenShown([which] { return DrawToolIcon(which); });
}

QToolButton* MakeToolButton(QWidget* parent, TToolIcon icon, const QString& hint, const char* name,
                            int iconSize) {
    auto* b = new QToolButton(parent);
    b->setIcon(ToolIcon(icon));
    // The drawing is 24 pixels wide and QIcon shrinks pixmaps but does not enlarge them, so a
    // larger iconSize only adds room around it.
    b->setIconSize(QSize(iconSize, iconSize));
    b->setAutoRaise(true);
    b->setToolTip(hint);
    if (name) b->setObjectName(name);
    return b;
}
