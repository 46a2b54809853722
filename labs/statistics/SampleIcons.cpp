/*
 * Paints the tool bar pictures with QPainter on a transparent 24 x 24 pixmap. SampleIcon chooses
 * the drawing by enum value and composes it from shapes of its own and two helpers, a ruled sheet
 * and a magnifier. Coordinates are fixed pixels, so another pixmap size would need them all
 * reworked.
 */
#include "SampleIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {
// QRect::bottom() is top + height - 1. For QRect(2, 2, 13, 16) it is 17, so the text lines fall at
// y = 6, 9, 12 and 15.
void Sheet(QPainter& p, QRect r) {
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(0x50, 0x70, 0xB0), 1));
    for (int y = r.top() + 4; y < r.bottom() - 1; y += 3)
        p.drawLine(r.left() + 3, y, r.right() - 3, y);
}

// The horizontal stroke alone is a minus; `plus` crosses it at (9, 9). `vertical` adds a red
// upward arrow in the free space right of the lens.
void Magnifier(QPainter& p, bool plus, bool vertical) {
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.setBrush(QColor(0xE0, 0xF0, 0xFF));
    p.drawEllipse(QRect(2, 2, 14, 14));
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 3));
    p.drawLine(15, 15, 21, 21);
    p.setPen(QPen(QColor(0x00, 0x50, 0xA0), 2));
    p.drawLine(5, 9, 13, 9);
    if (plus) p.drawLine(9, 5, 9, 13);
    if (vertical) {
        p.setPen(QPen(QColor(0xB0, 0x20, 0x20), 2));
        p.drawLine(21, 2, 21, 10);
        p.drawLine(19, 4, 21, 2);
        p.drawLine(23, 4, 21, 2);
    }
}
} // namespace

QIcon SampleIcon(TSampleIcon which) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case TSampleIcon::Copy:
        Sheet(p, QRect(2, 2, 13, 16));
        // Drawn second, its white fill covers the overlapping corner of the first sheet.
        Sheet(p, QRect(8, 6, 13, 16));
        break;
    case TSampleIcon::Paste:
        p.setPen(QPen(QColor(0x60, 0x40, 0x20), 1));
        p.setBrush(QColor(0xC0, 0x90, 0x50));
        p.drawRoundedRect(QRect(3, 3, 15, 19), 2, 2);
        p.setBrush(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(QRect(7, 1, 7, 4));
        Sheet(p, QRect(9, 8, 13, 14));
        break;
    case TSampleIcon::Generate:
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRect(3, 3, 18, 18), 4, 4);
        p.setBrush(QColor(0xB0, 0x10, 0x10));
        // Without a pen the pips are plain discs with no dark outline.
        p.setPen(Qt::NoPen);
        for (QPoint c : {QPoint(7, 7), QPoint(12, 12), QPoint(17, 17), QPoint(17, 7), QPoint(7, 17)})
            p.drawEllipse(c, 2, 2);
        break;
    case TSampleIcon::ZoomIn:
        Magnifier(p, true, false);
        break;
    case TSampleIcon::ZoomOut:
        Magnifier(p, false, false);
        break;
    case TSampleIcon::ZoomInY:
        Magnifier(p, true, true);
        break;
    case TSampleIcon::ZoomOutY:
        Magnifier(p, false, true);
        break;
    }
    return QIcon(pm);
}
