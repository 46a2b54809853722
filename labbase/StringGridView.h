#pragma once
// TStringGridView: a drawn view of a TStringGrid with cells of one fixed
// size and one-pixel grid lines. The grid's fixed rows and columns stay in
// place while the others scroll; a press selects the cell under it (the
// current cell never moves into the fixed part) and is signalled. Each cell
// gets the line colour along its right and bottom edges, its background
// (FixedColor or CellColor) and then PaintCellContent, which a lab
// overrides to draw pictures instead of the text; the current cell is
// framed in SelectColor.
#include <QAbstractScrollArea>
#include <QColor>

class TStringGrid;

class TStringGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The grid is not owned and must outlive the view.
    TStringGridView(TStringGrid& grid, int cellWidth, int cellHeight, QWidget* parent = nullptr);

    int CellWidth() const { return CellW; }
    int CellHeight() const { return CellH; }
    // Call after the grid changed.
    void GridChanged();
    void ScrollToSelection();
    // Cell under a viewport point; false outside the cells.
    bool CellAt(const QPoint& point, int& row, int& col) const;
    // Viewport rectangle of a cell, without its grid lines.
    QRect CellRect(int row, int col) const;

    QColor FixedColor{0xF0, 0xF0, 0xF0};
    QColor CellColor{Qt::white};
    QColor LineColor{0xC0, 0xC0, 0xC0};
    QColor SelectColor{0x1F, 0x53, 0x8D};

signals:
    // After the press has selected the cell.
    void cellPressed(int row, int col, QPoint globalPos);

protected:
    // The cell's text centred: white on fixed cells, black on the others.
    virtual void PaintCellContent(QPainter& painter, const QRect& cell, int row, int col, bool fixed);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    TStringGrid& Grid; // not owned

private:
    void UpdateScrollBars();
    void PaintCell(QPainter& painter, int row, int col);
    int StrideX() const { return CellW + 1; }
    int StrideY() const { return CellH + 1; }
    int FixedWidth() const;
    int FixedHeight() const;

    int CellW, CellH;
};
