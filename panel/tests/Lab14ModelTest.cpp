// The panel's state without a window: the grid from the participants and
// titles, the own row, who edits what, the merge of a refresh with the cell
// being edited and with edits made while it ran, and the check text.
#include "Lab14Model.h"

#include <gtest/gtest.h>

namespace {

using TRows = TLab14Model::TRows;

// Builds the small panel that most of these tests start from and checks the model by calling it
// directly, with no server or event loop. Row 0 of the grid holds the titles and column 0 the
// names, so three participants and two titles give 4 rows by 3 columns, and participant i of the
// list stands in row i + 1. A refresh takes two calls: StartRefresh gives a mark, and ApplyRows
// merges the values that arrived under that mark.
TLab14Model Panel(const std::string& user, bool full = false) {
    TLab14Model m;
    m.SetPanel({{"a", "Анна"}, {"b", "Борис"}, {"c", "Вера"}}, {"X", "Y"}, user);
    m.SetFullRights(full);
    return m;
}

TEST(Lab14Model, GridOwnRowAndKeys) {
    struct TCase {
        const char* Name;
        std::string User;
        // A user who is not among the participants gets row 1, not an error.
        int Own;
    } cases[] = {{"first", "a", 1}, {"last", "c", 3}, {"unknown user", "zz", 1}, {"no user", "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLab14Model m = Panel(c.User);
        EXPECT_EQ(m.OwnRow(), c.Own);
        EXPECT_EQ(m.Grid().RowCount(), 4);
        EXPECT_EQ(m.Grid().ColCount(), 3);
        EXPECT_EQ(m.Grid().Cell(0, 2), "Y");
        EXPECT_EQ(m.Grid().Cell(3, 0), "Вера");
        EXPECT_EQ(m.Key(2), "b");
        EXPECT_EQ(m.Key(0), "");
        EXPECT_EQ(m.Grid().SelRow, c.Own);
    }
    TLab14Model empty;
    // With no participants the title row is still there, so the grid has one row but does not
    // count as loaded.
    empty.SetPanel({}, {}, "a");
    EXPECT_FALSE(empty.Loaded());
    EXPECT_EQ(empty.Grid().RowCount(), 1);
    EXPECT_FALSE(empty.CanEdit(1, 1));
}

TEST(Lab14Model, RightsDecideWhichCellsTakeEdits) {
    const TLab14Model learner = Panel("b"), teacher = Panel("t", true);
    struct TCase {
        const char* Name;
        int Row, Col;
        bool Learner, Teacher;
    } cases[] = {
        {"own value", 2, 1, true, true},       {"own name", 2, 0, false, false},
        {"other value", 1, 2, false, true},    {"title", 0, 1, false, false},
        {"past the grid", 4, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(learner.CanEdit(c.Row, c.Col), c.Learner);
        EXPECT_EQ(teacher.CanEdit(c.Row, c.Col), c.Teacher);
    }
    TLab14Model m = Panel("b");
    EXPECT_FALSE(m.Edit(1, 1, "5"));
    EXPECT_EQ(m.Grid().Cell(1, 1), "");
    // An accepted edit returns the whole row without the name, here an empty X and the new Y; a
    // refused one returns nothing.
    EXPECT_EQ(m.Edit(2, 2, "7"), (std::vector<std::string>{"", "7"}));
}

TEST(Lab14Model, RefreshSparesTheEditedCellAndRowsEditedMeanwhile) {
    // Full rights, because the test later edits row 3 while the user's own row is 2.
    TLab14Model m = Panel("b", true);
    // Values past the title columns and rows past the participants are dropped.
    EXPECT_TRUE(m.ApplyRows({{"1", "2", "extra"}, {"3"}, {"5", "6"}, {"lost"}}, m.StartRefresh()));
    EXPECT_EQ(m.Grid().Cell(1, 2), "2");
    // A row shorter than the titles leaves the remaining cells empty: {"3"} fills X only.
    EXPECT_EQ(m.Grid().Cell(2, 2), "");
    EXPECT_EQ(m.Grid().ColCount(), 3);
    EXPECT_EQ(m.Grid().RowCount(), 4);
    // The result tells whether a cell changed. These values are already in row 1, and the rows
    // left out of the list count as no change.
    EXPECT_FALSE(m.ApplyRows({{"1", "2"}}, m.StartRefresh()));

    m.Editing = TLab14Model::TCell{1, 1};
    EXPECT_TRUE(m.ApplyRows({{"10", "20"}}, m.StartRefresh()));
    // Only the cell being edited keeps its old value; its neighbour in the same row takes the new
    // one.
    EXPECT_EQ(m.Grid().Cell(1, 1), "1");
    EXPECT_EQ(m.Grid().Cell(1, 2), "20");
    m.Editing.reset();

    // A refresh that started before an edit brings the row as it was.
    const int mark = m.StartRefresh();
    m.Edit(3, 1, "50");
    // The mark is older than the edit of row 3, so the stale "5" must not replace "50", while row
    // 2, not edited since, takes its new values.
    m.ApplyRows({{"11", "21"}, {"31", "41"}, {"5", "6"}}, mark);
    EXPECT_EQ(m.Grid().Cell(3, 1), "50");
    EXPECT_EQ(m.Grid().Cell(2, 1), "31");
    m.ApplyRows({{"11", "21"}, {"31", "41"}, {"50", "6"}}, m.StartRefresh());
    EXPECT_EQ(m.Grid().Cell(3, 1), "50");
}

TEST(Lab14Model, CheckTextFillsTheOwnRow) {
    struct TCase {
        const char* Name;
        std::string Text;
        std::vector<std::string> Stored;
    } cases[] = {
        {"two lines", "X = 1,5\r\nY=2", {"1,5", "2"}},
        {"more lines than columns", "X=1\nY=2\nZ=3", {"1", "2"}},
        {"one line", "X = 4", {"4", ""}},
        {"a line without =", "oops\nY = 3", {"", "3"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab14Model m = Panel("c");
        // Lines go to the columns in order, and a line without "=" still uses up its column:
        // "oops" leaves X empty and 3 lands in Y. Fewer lines than columns are padded, while an
        // empty text stores nothing.
        EXPECT_EQ(m.FillFromCheck(c.Text), c.Stored);
        if (!c.Stored.empty()) {
            EXPECT_EQ(m.Grid().Cell(3, 1), c.Stored[0]);
        }
    }
    TLab14Model unloaded;
    EXPECT_TRUE(unloaded.FillFromCheck("X=1").empty());
}

} // namespace
