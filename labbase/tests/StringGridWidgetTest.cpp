// The string grid's two views: the table-model adapter and the drawn grid.
#include "Cp1251.h"
#include "StringGrid.h"
#include "StringGridTableModel.h"
#include "StringGridView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The event goes straight to the viewport, in its own coordinates, and sendEvent returns only when
// it has been handled, so the selection can be checked right after.
void Press(TStringGridView& view, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &press);
}

} // namespace

TEST(StringGridTableModel, FixedCellsAreShownButNotEdited) {
    // Three rows by two columns, the first row fixed and no fixed column.
    TStringGrid grid(3, 2, 1, 0);
    grid.SetCell(0, 0, "A");
    TStringGridTableModel model(grid);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("A"));
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.index(0, 1).data(Qt::BackgroundRole).isValid());
    // An edit of a fixed cell must be refused by the model itself, not just discouraged by the
    // flags.
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("x"), Qt::EditRole));

    std::vector<std::pair<int, int>> edited;
    // Collects the cell of each reported edit, so a signal sent twice or for the wrong cell would
    // show.
    QObject::connect(&model, &TStringGridTableModel::cellEdited,
                     [&edited](int row, int col) { edited.emplace_back(row, col); });
    ASSERT_TRUE(model.setData(model.index(2, 1), QStringLiteral("Ёж 1,5"), Qt::EditRole));
    EXPECT_EQ(grid.Cell(2, 1), Win1251("Ёж 1,5")) << "cells hold cp1251";
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{2, 1}}));

    grid.SetRowCount(5);
    // The grid was resized directly, without the model being told; Reset makes the model report
    // the new size.
    model.Reset();
    EXPECT_EQ(model.rowCount(), 5);
    model.Editable = false;
    // The cell is not in the fixed row, so here it is the switch alone that takes the flag away.
    EXPECT_FALSE(model.flags(model.index(2, 1)) & Qt::ItemIsEditable);
}

// Scrolled far, the fixed row and column stay where they are, and a press
// selects the scrolled cell under it but never a fixed one.
TEST(StringGridView, FixedRowsAndColumnsStayWhileTheRestScrolls) {
    TStringGrid grid(50, 20, 1, 1);
    TStringGridView view(grid, 30, 20);
    view.resize(200, 150);
    view.show();
    // Scroll bars clamp their values to their range, so the view must know the grid's size before
    // they are set.
    view.GridChanged();
    // A column takes 31 pixels, 30 and a one-pixel line, and a row 21. Three columns and five rows
    // are scrolled away, so column 4 starts at 4 * 31 - 93 = 31 and row 6 at 6 * 21 - 105 = 21,
    // right behind the fixed ones.
    view.horizontalScrollBar()->setValue(31 * 3);
    view.verticalScrollBar()->setValue(21 * 5);
    EXPECT_EQ(view.CellRect(0, 0).topLeft(), QPoint(0, 0));
    EXPECT_EQ(view.CellRect(0, 4).topLeft(), QPoint(31, 0)) << "header row scrolls sideways only";
    EXPECT_EQ(view.CellRect(6, 0).topLeft(), QPoint(0, 21)) << "row-number column scrolls down only";
    int row = -1, col = -1;
    ASSERT_TRUE(view.CellAt(view.CellRect(7, 5).center(), row, col));
    EXPECT_EQ(row, 7);
    EXPECT_EQ(col, 5);
    // Scrolled cells would also lie at this point, but the fixed corner covers them and must be
    // the one found.
    ASSERT_TRUE(view.CellAt(QPoint(5, 5), row, col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);

    Press(view, view.CellRect(7, 5).center());
    EXPECT_EQ(grid.SelRow, 7);
    EXPECT_EQ(grid.SelCol, 5);
    Press(view, view.CellRect(0, 0).center());
    EXPECT_EQ(grid.SelRow, 7) << "a fixed cell is not made current";
    EXPECT_EQ(grid.SelCol, 5);

    // Setting the selection in the grid does not move the view; the call below does.
    grid.SelRow = 49;
    grid.SelCol = 19;
    view.ScrollToSelection();
    const QRect last = view.CellRect(49, 19);
    EXPECT_TRUE(view.viewport()->rect().contains(last)) << "the current cell is scrolled into view";
    // Being inside the viewport is not enough: the cell must also clear the fixed column and row,
    // which would hide it.
    EXPECT_GE(last.left(), 31);
    EXPECT_GE(last.top(), 21);
}
