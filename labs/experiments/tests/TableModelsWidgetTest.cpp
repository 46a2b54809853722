// The trial list and outcome table models as another lab configures them:
// a trial list of x and y, a table whose probability column takes edits.
#include "OutcomeTableModel.h"
#include "RunListModel.h"

#include <gtest/gtest.h>

#include <vector>

// Both table models keep no data of their own here: callbacks supply the row count and the cell
// texts from vectors in the test. After changing a vector the test calls a method of the model,
// which then signals what has changed. Signals are counted to check that an appended trial, an
// emptied run and new counts each announce no more than they should.
TEST(RunListModel, ListsTheLabsColumnsAfterTheTrialNumber) {
    std::vector<std::pair<double, double>> points{{0.5, -1}, {0.25, 2}};
    TRunListModel model(3);
    model.Count = [&] { return int(points.size()); };
    // The trial number comes from the model, which shows row 1 as 2. The callback serves the
    // columns after it, with trials counted from 0 and columns from 1.
    model.Text = [&](int trial, int column) {
        const auto& p = points[std::size_t(trial)];
        return QString::number(column == 1 ? p.first : p.second);
    };
    model.Headers = {QStringLiteral("Опыт"), QStringLiteral("x"), QStringLiteral("y")};
    model.Reset();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.index(1, 0).data().toInt(), 2);
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("0.25"));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("-1"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("y"));

    int inserted = 0, resets = 0;
    // Connected after the first Reset, so that one is not counted.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    points.emplace_back(1, 1);
    // The count has grown from 2 to 3, and this is announced as one insertion without a reset. A
    // view can then keep its selection and scroll position.
    model.Sync();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(inserted, 1) << "a new trial appends a row";
    points.clear();
    // With no trials left the model resets instead of reporting removed rows. The total of one
    // reset also proves that the growth above caused none.
    model.Sync();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets, 1) << "a reset run empties the list";
}

TEST(OutcomeTableModel, OnlyTheProbabilityColumnTakesEdits) {
    std::vector<QString> probs{QString(), QString()};
    std::vector<int> edited;
    TOutcomeTableModel model({QStringLiteral("Исход"), QStringLiteral("Вер-ть"), QStringLiteral("Абс.част."),
                              QStringLiteral("Отн.част.")});
    model.RowCount = [&] { return int(probs.size()); };
    model.Text = [&](int row, int column) {
        return column == 1 ? probs[std::size_t(row)] : QStringLiteral("0");
    };
    // Edit stores the typed text, while Edited only reports the row, so the test can see which
    // edits went through.
    model.Edit = [&](int row, const QString& text) { probs[std::size_t(row)] = text; };
    model.Edited = [&](int row) { edited.push_back(row); };
    model.Reset();
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Абс.част."));
    EXPECT_FALSE(model.setData(model.index(0, 2), QStringLiteral("5"), Qt::EditRole));
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(model.setData(model.index(1, 1), QStringLiteral("1/6"), Qt::EditRole));
    EXPECT_EQ(probs[1], QStringLiteral("1/6"));
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("1/6"));
    // One entry, for row 1: the refused edit of column 2 was not reported.
    EXPECT_EQ(edited, (std::vector<int>{1}));

    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) {
                         ++changed;
                         // New counts touch columns 2 and 3 in both rows. The range stops short of
                         // the probability column, whose texts the counts do not alter.
                         EXPECT_EQ(a, model.index(0, 2));
                         EXPECT_EQ(b, model.index(1, 3));
                     });
    model.CountsChanged();
    EXPECT_EQ(changed, 1);
}
