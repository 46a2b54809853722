#include "Lab04GridView.h"

#include "Lab04Display.h"
#include "Lab04Model.h"
#include "Lab04Paint.h"
#include "QtText.h"
#include "Widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr TColor kFixedColor = 10252871;
constexpr TColor kSelectColor = clr::TitleBlue;
constexpr TColor kLineColor = clr::Silver;
} // namespace

TLab04GridView::TLab04GridView(TLab04Model& model, QWidget* parent)
    : QAbstractScrollArea(parent), Model(model) {
    setFont(LabFont("Tahoma", 20));
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::StyledPanel);
    horizontalScrollBar()->setSingleStep(kStride);
    verticalScrollBar()->setSingleStep(kStride);
    UpdateScrollBars();
}

void TLab04GridView::GridChanged() {
    UpdateScrollBars();
    viewport()->update();
}

void TLab04GridView::UpdateScrollBars() {
    const TLab04Grid& grid = Model.Grid;
    const QSize area = viewport()->size();
    const int width = (grid.ColCount() - 1) * kStride; // the scrolled columns
    const int height = grid.RowCount() * kStride;
    horizontalScrollBar()->setPageStep(std::max(1, area.width() - kStride));
    horizontalScrollBar()->setRange(0, std::max(0, width - (area.width() - kStride)));
    verticalScrollBar()->setPageStep(std::max(1, area.height()));
    verticalScrollBar()->setRange(0, std::max(0, height - area.height()));
}

void TLab04GridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

QRect TLab04GridView::CellRect(int row, int col) const {
    const int y = row * kStride - verticalScrollBar()->value();
    const int x = col == 0 ? 0 : col * kStride - horizontalScrollBar()->value();
    return QRect(x, y, kCell, kCell);
}

bool TLab04GridView::CellAt(const QPoint& point, int& row, int& col) const {
    const TLab04Grid& grid = Model.Grid;
    const int y = point.y() + verticalScrollBar()->value();
    row = y / kStride;
    if (point.x() < kStride)
        col = 0;
    else
        col = (point.x() - kStride + horizontalScrollBar()->value()) / kStride + 1;
    return y >= 0 && row < grid.RowCount() && col < grid.ColCount();
}

void TLab04GridView::ScrollToSelection() {
    const TLab04Grid& grid = Model.Grid;
    const int top = grid.SelRow * kStride;
    QScrollBar* v = verticalScrollBar();
    if (top < v->value())
        v->setValue(top);
    else if (top + kStride > v->value() + viewport()->height())
        v->setValue(top + kStride - viewport()->height());
    if (grid.SelCol >= 1) {
        const int left = (grid.SelCol - 1) * kStride;
        QScrollBar* h = horizontalScrollBar();
        const int visible = viewport()->width() - kStride;
        if (left < h->value())
            h->setValue(left);
        else if (left + kStride > h->value() + visible)
            h->setValue(left + kStride - visible);
    }
    viewport()->update();
}

void TLab04GridView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    const TLab04Grid& grid = Model.Grid;
    const int firstRow = verticalScrollBar()->value() / kStride;
    const int lastRow =
        std::min(grid.RowCount() - 1, (verticalScrollBar()->value() + viewport()->height()) / kStride);
    const int firstCol = 1 + horizontalScrollBar()->value() / kStride;
    const int lastCol =
        std::min(grid.ColCount() - 1, 1 + (horizontalScrollBar()->value() + viewport()->width()) / kStride);
    // Scrolled columns first, then the fixed column over them.
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            const QRect cell = CellRect(row, col);
            if (cell.right() < kStride) continue;
            painter.fillRect(cell.adjusted(0, 0, 1, 1), ToQColor(kLineColor));
            painter.fillRect(cell, Qt::white);
            const std::string& text = grid.Cell(row, col);
            if (text == ".") {
                painter.setPen(Qt::black);
                painter.drawText(cell, Qt::AlignCenter, QStringLiteral("."));
                continue;
            }
            const int value = Model.ElementOfText(text);
            if (value < 0) continue;
            if (Model.View == kViewPictures)
                PaintElementPicture(painter, cell.left(), cell.top(), value, kCell);
            else
                PaintElementText(painter, cell, Model.View, value, false);
        }
        const QRect fixed = CellRect(row, 0);
        painter.fillRect(fixed.adjusted(0, 0, 1, 1), ToQColor(kLineColor));
        painter.fillRect(fixed, ToQColor(kFixedColor));
        painter.setPen(Qt::white);
        const QString number = grid.IsMarkerRow(row) ? QStringLiteral(".") : QString::number(row + 1);
        // Long row numbers get a smaller font, so that they fit the cell.
        const int wide = QFontMetrics(font()).horizontalAdvance(number);
        if (wide > kCell - 4) {
            QFont narrow = font();
            narrow.setPixelSize(std::max(8, font().pixelSize() * (kCell - 4) / wide));
            painter.setFont(narrow);
        }
        painter.drawText(fixed, Qt::AlignCenter, number);
        painter.setFont(font());
    }
    if (grid.SelRow >= firstRow && grid.SelRow <= lastRow && grid.SelCol >= 1 &&
        grid.SelCol < grid.ColCount()) {
        const QRect cell = CellRect(grid.SelRow, grid.SelCol);
        if (cell.left() >= kStride) {
            painter.setPen(QPen(ToQColor(kSelectColor), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
    }
}

void TLab04GridView::mousePressEvent(QMouseEvent* event) {
    int row = 0, col = 0;
    if (!CellAt(event->position().toPoint(), row, col)) return;
    Model.Grid.SelRow = row;
    if (col >= 1) Model.Grid.SelCol = col;
    viewport()->update();
    emit cellPressed(row, col, event->globalPosition().toPoint());
}
