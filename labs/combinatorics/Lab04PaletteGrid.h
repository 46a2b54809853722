#pragma once
// The palette of the element-set dialog of the combinatorics lab.
#include "Lab04ElementChoice.h"

#include <QWidget>

// The palette of one view: cell (r, c) stands for r * columns + c.
class TLab04PaletteGrid final : public QWidget {
    Q_OBJECT
public:
    explicit TLab04PaletteGrid(const TLab04ElementChoice& choice, QWidget* parent = nullptr);
    // Sizes the grid to its cells plus 2 for the view.
    void Layout();
    // Value under a point, -1 outside the cells.
    int ValueAt(const QPoint& point) const;
    QRect CellRect(int value) const;

signals:
    void valuePressed(int value, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const TLab04ElementChoice& Choice; // the dialog's, outlives the grid
};
