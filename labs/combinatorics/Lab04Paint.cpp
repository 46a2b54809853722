/*
 * Draws element values as text or pictures, either straight onto a caller's painter or composed
 * into a strip pixmap. PaintElementStrip paints the gradient, then for each value its mark and
 * then the value itself, choosing PaintElementPicture or PaintElementText by view. The text
 * routine puts back the font it shrinks but leaves its own pen and brush set on the painter.
 */
#include "Lab04Paint.h"

#include "Lab04Display.h"
#include "ObjectPictures.h"
#include "QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {
constexpr TColor kMarkColor = 10252871;
// Free pixels kept on both sides of an element's text.
constexpr int kTextMargin = 4;
} // namespace

void PaintElementText(QPainter& painter, const QRect& box, int view, int value, bool classColours,
                      TColor color) {
    const std::string text = ElementText(view, value);
    if (text.empty()) return;
    // With class colours the first byte of the text alone picks the colour, so a longer text is
    // coloured by its first character.
    painter.setPen(ToQColor(classColours ? SymbolColor(static_cast<unsigned char>(text[0])) : color));
    painter.setBrush(Qt::NoBrush);
    const QString shown = ToQ(text);
    // Numbers of three digits would fill a 40-pixel cell edge to edge and run
    // into their neighbours: such a text gets a smaller font.
    const QFont font = painter.font();
    const int room = box.width() - 2 * kTextMargin;
    const int wide = QFontMetrics(font).horizontalAdvance(shown);
    // A 40-pixel cell has room for 40 - 2 * 4 = 32, so a 20-pixel font whose text measures 40
    // drops to 20 * 32 / 40 = 16. A font sized in points reports pixelSize() as -1 and is drawn
    // unscaled.
    if (wide > room && room > 0 && font.pixelSize() > 0) {
        QFont smaller = font;
        smaller.setPixelSize(std::max(6, font.pixelSize() * room / wide));
        painter.setFont(smaller);
        painter.drawText(box, Qt::AlignCenter, shown);
        // Without this the next element drawn with the same painter would start from the shrunken
        // font.
        painter.setFont(font);
        return;
    }
    painter.drawText(box, Qt::AlignCenter, shown);
}

void PaintElementPicture(QPainter& painter, int x, int y, int value, int size) {
    if (value < 0 || value >= kObjectPictureCount || value >= kPictureCount) return;
    painter.drawPixmap(x, y, ObjectPicture(value, size));
}

QPixmap PaintElementStrip(const QSize& size, const QFont& font, TColor boxColor, int view,
                          const std::string& marks, const std::vector<int>& values) {
    // At least 1 x 1, because a painter cannot open on an empty pixmap.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    QPainter painter(&pixmap);
    const int height = pixmap.height();
    for (int y = 0; y < height; ++y) {
        painter.setPen(ToQColor(StripGradientColor(boxColor, height, y)));
        painter.drawLine(0, y, pixmap.width(), y);
    }
    painter.setFont(font);
    const int count = int(values.size());
    const TStripLayout layout = StripLayout(pixmap.width(), count);
    const int top = (height - 40) / 2;
    for (int i = 1; i <= count; ++i) {
        const int x = StripCellLeft(layout, i);
        // Marks may be shorter than the values; elements past its end count as unmarked.
        if (std::size_t(i) <= marks.size() && marks[std::size_t(i - 1)] == '!')
            painter.fillRect(QRect(x, top, StripCellRight(layout, i) - x, 40), ToQColor(kMarkColor));
        const int value = values[std::size_t(i - 1)];
        if (view == kViewPictures)
            PaintElementPicture(painter, x, top, value, 40);
        else
            PaintElementText(painter, QRect(x, top, 40, 40), view, value, true);
    }
    return pixmap;
}
