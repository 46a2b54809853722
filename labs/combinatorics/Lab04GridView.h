#pragma once
// The combinations grid of the combinatorics lab, drawn by the lab: 40 x 40
// cells, column 0 fixed with the row numbers, the other cells showing the
// element at the position they hold.
#include "StringGridView.h"

class TLab04Model;

class TLab04GridView final : public TStringGridView {
    Q_OBJECT
public:
    // The model is not owned and must outlive the view.
    explicit TLab04GridView(TLab04Model& model, QWidget* parent = nullptr);

    static constexpr int kCell = 40;
    static constexpr int kStride = kCell + 1; // with the grid line

protected:
    void PaintCellContent(QPainter& painter, const QRect& cell, int row, int col, bool fixed) override;

private:
    TLab04Model& Model;
};
