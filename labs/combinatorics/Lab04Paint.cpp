#include "Lab04Paint.h"

#include "Lab04Display.h"
#include "ObjectPictures.h"
#include "QtText.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr TColor kMarkColor = 10252871;
}

void PaintElementText(QPainter& painter, const QRect& box, int view, int value, bool classColours,
                      TColor color) {
    const std::string text = ElementText(view, value);
    if (text.empty()) return;
    painter.setPen(ToQColor(classColours ? SymbolColor(static_cast<unsigned char>(text[0])) : color));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(box, Qt::AlignCenter, ToQ(text));
}

void PaintElementPicture(QPainter& painter, int x, int y, int value, int size) {
    if (value < 0 || value >= kObjectPictureCount || value >= kPictureCount) return;
    painter.drawPixmap(x, y, ObjectPicture(value, size));
}

QPixmap PaintElementStrip(const QSize& size, const QFont& font, TColor boxColor, int view,
                          const std::string& marks, const std::vector<int>& values) {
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
