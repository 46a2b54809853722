/*
 * Shows the values of the current view as a grid of cells and turns mouse presses into
 * valuePressed signals. Geometry, hit testing and painting each ask Choice for the view at the
 * moment they run, so nothing is cached but the widget's size and font. Those two are set by
 * Layout, which has to run again after the view changes.
 */
#include "Lab04PaletteGrid.h"

#include "Lab04Display.h"
#include "Lab04Paint.h"
#include "QtText.h"
#include "Widgets.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
struct TCellColors {
    TColor Chosen, Free;
};
// Cell backgrounds of the palette per view.
constexpr TCellColors kCellColors[] = {
    {13995558, clr::White},
    {clr::Silver, clr::White},
    {14666126, 16316376},
    {7852016, 13106172},
};
} // namespace

TLab04PaletteGrid::TLab04PaletteGrid(const TLab04ElementChoice& choice, QWidget* parent)
    : QWidget(parent), Choice(choice) {
    setCursor(Qt::PointingHandCursor);
    Layout();
}

void TLab04PaletteGrid::Layout() {
    const TLab04Palette p = PaletteOf(Choice.ViewOf());
    // The 2 extra pixels are the one-pixel frame on each side, which is why cells start at offset
    // 1.
    setFixedSize(p.Cols * p.Cell + 2, p.Rows * p.Cell + 2);
    setFont(LabFont("Tahoma", p.Cell == 40 ? 20 : 16));
    update();
}

// With 8 columns of 40 pixels, value 10 is in row 1, column 2, so its corner is at x = 1 + 2 * 40
// = 81 and y = 1 + 40 = 41.
QRect TLab04PaletteGrid::CellRect(int value) const {
    const TLab04Palette p = PaletteOf(Choice.ViewOf());
    return QRect(1 + (value % p.Cols) * p.Cell, 1 + (value / p.Cols) * p.Cell, p.Cell, p.Cell);
}

int TLab04PaletteGrid::ValueAt(const QPoint& point) const {
    const TLab04Palette p = PaletteOf(Choice.ViewOf());
    const int x = point.x() - 1, y = point.y() - 1;
    // Tested before dividing, since -1 / 40 truncates to 0 and the frame would count as the first
    // cell.
    if (x < 0 || y < 0) return -1;
    const int c = x / p.Cell, r = y / p.Cell;
    if (c >= p.Cols || r >= p.Rows) return -1;
    return r * p.Cols + c;
}

void TLab04PaletteGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(font());
    const int view = Choice.ViewOf();
    const TLab04Palette p = PaletteOf(view);
    // The clamp keeps the index inside the four-row colour table for a view outside 0 .. 3.
    const TCellColors colors = kCellColors[std::clamp(view, 0, 3)];
    for (int value = 0; value < p.Rows * p.Cols; ++value) {
        const QRect cell = CellRect(value);
        painter.fillRect(cell, ToQColor(Choice.Holds(value) ? colors.Chosen : colors.Free));
        if (view == kViewPictures)
            PaintElementPicture(painter, cell.left(), cell.top(), value, p.Cell);
        else
            PaintElementText(painter, cell, view, value, false);
    }
}

void TLab04PaletteGrid::mousePressEvent(QMouseEvent* event) {
    const int value = ValueAt(event->position().toPoint());
    if (value >= 0) emit valuePressed(value, event->button(), event->modifiers());
}
