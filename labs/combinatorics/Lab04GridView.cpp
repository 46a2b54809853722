/*
 * Draws the combinations grid from the model at paint time. A cell holds a position in the element
 * set and not the element itself, so each paint looks the position up and shows the element found
 * there in the model's current view. A change of view therefore needs no rewriting of the cells.
 */
#include "Lab04GridView.h"

#include "Lab04Display.h"
#include "Lab04Model.h"
#include "Lab04Paint.h"
#include "QtText.h"
#include "Widgets.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr TColor kFixedColor = 10252871;
constexpr TColor kSelectColor = clr::TitleBlue;
constexpr TColor kLineColor = clr::Silver;
} // namespace

TLab04GridView::TLab04GridView(TLab04Model& model, QWidget* parent)
    : TStringGridView(model.Grid, kCell, kCell, parent), Model(model) {
    setFont(LabFont("Tahoma", 20));
    viewport()->setCursor(Qt::PointingHandCursor);
    FixedColor = ToQColor(kFixedColor);
    SelectColor = ToQColor(kSelectColor);
    LineColor = ToQColor(kLineColor);
}

void TLab04GridView::PaintCellContent(QPainter& painter, const QRect& cell, int row, int col, bool fixed) {
    const TLab04Grid& grid = Model.Grid;
    if (fixed) {
        painter.setPen(Qt::white);
        const QString number = grid.IsMarkerRow(row) ? QStringLiteral(".") : QString::number(row + 1);
        // Long row numbers get a smaller font, so that they fit the cell.
        const int wide = QFontMetrics(font()).horizontalAdvance(number);
        if (wide > kCell - 4) {
            QFont narrow = font();
            // A number 48 pixels wide at size 20 is drawn at 20 * 36 / 48 = 15; the size never
            // goes below 8.
            narrow.setPixelSize(std::max(8, font().pixelSize() * (kCell - 4) / wide));
            painter.setFont(narrow);
        }
        painter.drawText(cell, Qt::AlignCenter, number);
        return;
    }
    const std::string& text = grid.Cell(row, col);
    if (text == ".") {
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignCenter, QStringLiteral("."));
        return;
    }
    const int value = Model.ElementOfText(text);
    // An empty cell, or a position beyond n, stays blank.
    if (value < 0) return;
    if (Model.View == kViewPictures)
        PaintElementPicture(painter, cell.left(), cell.top(), value, kCell);
    else
        PaintElementText(painter, cell, Model.View, value, false);
}
