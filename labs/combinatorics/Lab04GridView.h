#pragma once
// The combinations grid of the combinatorics lab, drawn by the lab: 40 x 40
// cells, column 0 fixed with the row numbers, the other cells showing the
// element at the position they hold.
#include <QAbstractScrollArea>

class TLab04Model;

class TLab04GridView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The model is not owned and must outlive the view.
    explicit TLab04GridView(TLab04Model& model, QWidget* parent = nullptr);

    static constexpr int kCell = 40;
    static constexpr int kStride = kCell + 1; // with the grid line

    // Call after the model's grid changed.
    void GridChanged();
    void ScrollToSelection();
    // Cell under a viewport point; false outside the cells.
    bool CellAt(const QPoint& point, int& row, int& col) const;
    // Viewport rectangle of a cell (column 0 stays fixed).
    QRect CellRect(int row, int col) const;

signals:
    // After the press has selected the cell.
    void cellPressed(int row, int col, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollBars();

    TLab04Model& Model;
};
