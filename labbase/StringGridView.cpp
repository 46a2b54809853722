/*
 * Draws the grid cell by cell and maps between viewport pixels and cells. Scroll bar values are
 * pixels of the scrolling part, with the fixed rows and columns left out, and painting, hit
 * testing and ScrollToSelection share that measure. The current cell lives in the grid, not here,
 * so the grid's owner can move it and then ask for a scroll or repaint.
 */
#include "StringGridView.h"

#include "QtText.h"
#include "StringGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TStringGridView::TStringGridView(TStringGrid& grid, int cellWidth, int cellHeight, QWidget* parent)
    : QAbstractScrollArea(parent), Grid(grid), CellW(cellWidth), CellH(cellHeight) {
    // paintEvent fills the whole viewport itself, so Qt need not clear it first.
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::StyledPanel);
    // One step of a scroll bar moves by one cell with its grid line.
    horizontalScrollBar()->setSingleStep(StrideX());
    verticalScrollBar()->setSingleStep(StrideY());
    UpdateScrollBars();
}

// The fixed count may exceed the grid's size, so it is capped at the columns that exist.
int TStringGridView::FixedWidth() const {
    return std::min(Grid.FixedCols(), Grid.ColCount()) * StrideX();
}

int TStringGridView::FixedHeight() const {
    return std::min(Grid.FixedRows(), Grid.RowCount()) * StrideY();
}

void TStringGridView::GridChanged() {
    // The ranges come first, since a smaller grid can pull the scroll values back before the
    // repaint.
    UpdateScrollBars();
    viewport()->update();
}

// With a stride of 50, ten columns, one of them fixed, and a viewport 200 wide, 450 pixels scroll
// through 150, so the range is 0 to 300. When everything fits, the range is 0 to 0.
void TStringGridView::UpdateScrollBars() {
    const QSize area = viewport()->size();
    const int width = (Grid.ColCount() - std::min(Grid.FixedCols(), Grid.ColCount())) * StrideX();
    const int height = (Grid.RowCount() - std::min(Grid.FixedRows(), Grid.RowCount())) * StrideY();
    const int visibleW = area.width() - FixedWidth(), visibleH = area.height() - FixedHeight();
    horizontalScrollBar()->setPageStep(std::max(1, visibleW));
    horizontalScrollBar()->setRange(0, std::max(0, width - visibleW));
    verticalScrollBar()->setPageStep(std::max(1, visibleH));
    verticalScrollBar()->setRange(0, std::max(0, height - visibleH));
}

void TStringGridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

QRect TStringGridView::CellRect(int row, int col) const {
    // Each axis is judged alone: a cell in a fixed row still moves sideways unless its column is
    // fixed too.
    const int x = col * StrideX() - (col < Grid.FixedCols() ? 0 : horizontalScrollBar()->value());
    const int y = row * StrideY() - (row < Grid.FixedRows() ? 0 : verticalScrollBar()->value());
    return QRect(x, y, CellW, CellH);
}

bool TStringGridView::CellAt(const QPoint& point, int& row, int& col) const {
    // Division truncates toward zero, so a point just left of or above the viewport would
    // otherwise count as the first cell.
    if (point.x() < 0 || point.y() < 0) return false;
    const int fixedW = FixedWidth(), fixedH = FixedHeight();
    // With a stride of 50, one fixed column and a scroll of 75, x = 60 gives (60 - 50 + 75) / 50 =
    // 1, plus the fixed column: column 2. A grid line belongs to the cell on its left or above it.
    col = point.x() < fixedW ? point.x() / StrideX()
                             : (point.x() - fixedW + horizontalScrollBar()->value()) / StrideX() +
                                   std::min(Grid.FixedCols(), Grid.ColCount());
    row = point.y() < fixedH ? point.y() / StrideY()
                             : (point.y() - fixedH + verticalScrollBar()->value()) / StrideY() +
                                   std::min(Grid.FixedRows(), Grid.RowCount());
    return row < Grid.RowCount() && col < Grid.ColCount();
}

// Moves each bar just far enough to show the current cell whole. The bars limit the value to their
// range, so after the grid has grown GridChanged() must come first.
void TStringGridView::ScrollToSelection() {
    if (Grid.SelRow >= Grid.FixedRows()) {
        const int top = (Grid.SelRow - Grid.FixedRows()) * StrideY();
        QScrollBar* v = verticalScrollBar();
        const int visible = viewport()->height() - FixedHeight();
        if (top < v->value())
            v->setValue(top);
        else if (top + StrideY() > v->value() + visible)
            v->setValue(top + StrideY() - visible);
    }
    if (Grid.SelCol >= Grid.FixedCols()) {
        const int left = (Grid.SelCol - Grid.FixedCols()) * StrideX();
        QScrollBar* h = horizontalScrollBar();
        const int visible = viewport()->width() - FixedWidth();
        if (left < h->value())
            h->setValue(left);
        else if (left + StrideX() > h->value() + visible)
            h->setValue(left + StrideX() - visible);
    }
    viewport()->update();
}

void TStringGridView::PaintCellContent(QPainter& painter, const QRect& cell, int row, int col, bool fixed) {
    painter.setPen(fixed ? Qt::white : Qt::black);
    painter.drawText(cell, Qt::AlignCenter, ToQ(Grid.Cell(row, col)));
}

void TStringGridView::PaintCell(QPainter& painter, int row, int col) {
    const QRect cell = CellRect(row, col);
    const bool fixed = row < Grid.FixedRows() || col < Grid.FixedCols();
    // The line colour fills one extra pixel to the right and below; the background then covers the
    // rest, so this order leaves just the lines.
    painter.fillRect(cell.adjusted(0, 0, 1, 1), LineColor);
    painter.fillRect(cell, fixed ? FixedColor : CellColor);
    PaintCellContent(painter, cell, row, col, fixed);
    // PaintCellContent may be overridden and change the font; the next cell must start with the
    // view's own.
    painter.setFont(font());
}

void TStringGridView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    const int fixedRows = std::min(Grid.FixedRows(), Grid.RowCount());
    const int fixedCols = std::min(Grid.FixedCols(), Grid.ColCount());
    const int fixedW = FixedWidth(), fixedH = FixedHeight();
    const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
    // Whole strides scrolled away are skipped, so painting costs by what is visible, not by the
    // grid's size.
    const int firstRow = fixedRows + v / StrideY();
    // The full viewport height, fixed part included, may take in rows below the edge; painting
    // clips them.
    const int lastRow = std::min(Grid.RowCount() - 1, fixedRows + (v + viewport()->height()) / StrideY());
    const int firstCol = fixedCols + h / StrideX();
    const int lastCol = std::min(Grid.ColCount() - 1, fixedCols + (h + viewport()->width()) / StrideX());
    // Scrolled cells first, then the fixed columns and rows over them.
    const auto paintRow = [&](int row) {
        for (int col = firstCol; col <= lastCol; ++col)
            if (CellRect(row, col).right() >= fixedW) PaintCell(painter, row, col);
        for (int col = 0; col < fixedCols; ++col)
            PaintCell(painter, row, col);
    };
    for (int row = firstRow; row <= lastRow; ++row)
        if (CellRect(row, 0).bottom() >= fixedH) paintRow(row);
    // Fixed rows ignore the vertical scroll but still follow the horizontal one, as headers must.
    for (int row = 0; row < fixedRows; ++row)
        paintRow(row);
    if (Grid.SelRow >= firstRow && Grid.SelRow <= lastRow && Grid.SelCol >= fixedCols &&
        Grid.SelCol < Grid.ColCount()) {
        const QRect cell = CellRect(Grid.SelRow, Grid.SelCol);
        // The frame is drawn last, so on a cell partly under the fixed part it would cover the
        // headers; it is left out there.
        if (cell.left() >= fixedW && cell.top() >= fixedH) {
            painter.setPen(QPen(SelectColor, 2));
            painter.setBrush(Qt::NoBrush);
            // Drawn one pixel inward, the two-pixel pen stays off the grid lines.
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
    }
}

void TStringGridView::mousePressEvent(QMouseEvent* event) {
    int row = 0, col = 0;
    if (!CellAt(event->position().toPoint(), row, col)) return;
    // Row and column are taken separately: with one fixed row, a press on row 0, column 3 moves
    // the current cell to column 3 of its old row, while the signal still carries row 0.
    if (row >= Grid.FixedRows()) Grid.SelRow = row;
    if (col >= Grid.FixedCols()) Grid.SelCol = col;
    viewport()->update();
    emit cellPressed(row, col, event->globalPosition().toPoint());
}
