/*
 * Drives the lab window and its dialogs with mouse presses, clicks and control changes, and checks
 * the model behind them, the visible controls, the saved files and the painted pixels. The fixture
 * shows a new window for each test and turns on batch mode, and the tests read the window's
 * messages from stderr. What is to be done in a dialog is handed to OnNextDialog before the action
 * that opens it, because that action comes back only after the dialog is done. The lab files are
 * the samples; files written by the tests go to the build folder.
 */
#include "Cp1251.h"
#include "Errors.h"
#include "Lab04.h"
#include "Lab04Display.h"
#include "Lab04GridView.h"
#include "Lab04Paint.h"
#include "Lab04Strip.h"
#include "Lab04TreeView.h"
#include "Lab04elements.h"
#include "Lab04options.h"
#include "Lab04variants.h"
#include "QorFormula.h"
#include "QtText.h"
#include "Report.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "WidgetTestHelpers.h"
#include "Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace lab04;

void RegisterLabsForTests() {}

namespace {
std::string Sample(const std::string& name) {
    return std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
}

// Sends a press without a release, and sendEvent delivers it at once, so its effect can be checked
// on the next line. The global position is worked out as well, because a dialog may be opened at
// the mouse. For the grid and the tree the widget has to be the viewport, which receives their
// mouse events.
void Press(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(widget->mapToGlobal(at)), button, button,
                      modifiers);
    QApplication::sendEvent(widget, &event);
}

// x of element i in a strip.
int StripX(const TLab04Strip& strip, int count, int i) {
    // Cells are 40 pixels wide and centred while they fit: 2 elements in 200 pixels leave a margin
    // of 60 and have their centres at 80 and 120. When they do not fit, the margin is 0 and the
    // cells overlap evenly: 4 elements in 100 pixels are (100 - 40) / 3 = 20 apart, with centres
    // at 20, 40, 60 and 80.
    const int margin = std::max(0, (strip.width() - 40 * count) / 2);
    const double step = margin > 0 ? 40.0 : double(strip.width() - 40) / (count - 1);
    return int((i - 1) * step + margin + 20);
}

// Captured stderr without the notes of the offscreen test platform (it
// cannot pass a window's changed minimum size on).
std::string WithoutPlatformNotes(const std::string& text) {
    std::string kept, line;
    for (char c : text) {
        line += c;
        if (c != '\n') continue;
        // Position 0 makes rfind look at the start of the line only, so a message that merely
        // contains these words is kept.
        if (line.rfind("This plugin does not support", 0) != 0) kept += line;
        line.clear();
    }
    // A last piece without a line end is never judged and is kept as it is, so no message gets
    // lost.
    return kept + line;
}

QPoint GridCellCentre(TLab04GridView& grid, int row, int col) {
    return grid.CellRect(row, col).center();
}

class Lab04Window : public testing::Test {
protected:
    void SetUp() override {
        SetBatchMode(true);
        lab.resize(730, 573);
        // Qt reports isVisible as false for the children of a window that was never shown, so the
        // visibility checks depend on this.
        lab.show();
        lab.LabCode = "04";
    }
    void Load(const std::string& name) {
        lab.LoadLab(Sample(name));
        // A fixed title for all tests; the saving test puts the file's own title here, since the
        // title goes into the first line of a saved lab.
        lab.lbTitle->setText(QStringLiteral("Заголовок"));
    }
    std::vector<std::string> Rows() { return lab.Model().GridLines(); }

    TfmLab04 lab;
};
} // namespace

// The steps run on one window, each from the state the step before left behind, so their order
// matters.
TEST_F(Lab04Window, KindAndSizeThroughTheControls) {
    Load("lab04-arrangements.lab");
    EXPECT_EQ(lab.Model().Grid.RowCount(), 6);
    EXPECT_TRUE(lab.pnTree->isVisible());
    EXPECT_TRUE(lab.btTree->isChecked());

    struct Step {
        const char* name;
        // Captures the fixture's window by reference and runs later, in the loop, where the
        // messages it causes can be caught.
        std::function<void()> act;
        int rows;
        std::string formula;
        QString value;
        bool nShown, kShown;
        std::string message; // info box text, UTF-8
    };
    // The lab starts with 3 elements by 2. Combinations give 3 rows, k = 3 gives one, and k = 4
    // gives the single row that stands for an empty list. The 4 stays in the box while it is
    // hidden for permutations, hence 3 * 3 * 3 * 3 = 81 rows later. Distinct elements in the kind
    // with repetition bring a message, but the list is made all the same.
    const std::vector<Step> steps = {
        {"combinations", [&] { lab.cbKind->setCurrentIndex(kKindCombinations); }, 3,
         "[drob[fact[3][]][[fact[1][]][*][fact[2][]]]]", "3", true, true, ""},
        {"k = 3", [&] { lab.edK->setValue(3); }, 1, "[drob[fact[3][]][[fact[0][]][*][fact[3][]]]]", "1", true,
         true, ""},
        {"k = 4 > n", [&] { lab.edK->setValue(4); }, 1, "[0]", "0", true, true, ""},
        {"permutations", [&] { lab.cbKind->setCurrentIndex(kKindPermutations); }, 6, "[fact[3][]]", "6", true,
         false, ""},
        {"with repetition, distinct elements", [&] { lab.cbKind->setCurrentIndex(kKindPermutationsRep); }, 6,
         "[drob[fact[3][]][[fact[1][]][*][fact[1][]][*][fact[1][]]]]", "6", true, false,
         "В множестве должны быть одинаковые элементы"},
        {"arrangements with repetition by 4", [&] { lab.cbKind->setCurrentIndex(kKindArrangementsRep); }, 81,
         "[powr[3][4]]", "81", true, true, ""},
        {"not defined", [&] { lab.cbKind->setCurrentIndex(kKindNone); }, 1, "[]", "", false, false, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // Surrounds the action alone, so any text caught belongs to this step; a step without an
        // expected message must stay silent.
        testing::internal::CaptureStderr();
        s.act();
        const std::string err = WithoutPlatformNotes(testing::internal::GetCapturedStderr());
        EXPECT_EQ(lab.Model().Grid.RowCount(), s.rows);
        EXPECT_EQ(lab.FormulaCode(), s.formula);
        EXPECT_EQ(lab.FormulaValue(), s.value);
        EXPECT_EQ(lab.lbN->isVisible(), s.nShown);
        EXPECT_EQ(lab.edK->isVisible(), s.kShown);
        EXPECT_EQ(lab.lbK->isVisible(), s.kShown);
        if (s.message.empty())
            EXPECT_EQ(err, "");
        else
            EXPECT_NE(err.find(s.message), std::string::npos) << err;
    }
    // The label is hidden in the last step but still holds the number of elements.
    EXPECT_EQ(lab.lbN->text(), QStringLiteral("из 3"));
}

// At the lab's preferred size, with the tree shown, the header buttons move
// under their caption instead of being cut; in a wide window they stand in
// one row with it.
TEST_F(Lab04Window, HeaderButtonsAreNeverCut) {
    Load("lab04-arrangements.lab");
    ASSERT_TRUE(lab.pnTree->isVisible());
    for (const QSize size : {QSize(lab.PreferredWidth, lab.PreferredHeight), QSize(1000, 573)}) {
        SCOPED_TRACE(size.width());
        lab.resize(size);
        // Layouts are worked out when events are processed; before that the positions would be
        // those of the old size.
        QApplication::processEvents();
        for (QPushButton* b : {lab.btAddComb, lab.btDelComb, lab.btAddLevel, lab.btDelLevel}) {
            SCOPED_TRACE(b->text().toStdString());
            EXPECT_GE(b->width(), b->sizeHint().width());
            // Button and panel are both mapped to the window, because rectangles of widgets at
            // different depths cannot be compared directly.
            const QRect inPanel(b->mapTo(b->window(), QPoint(0, 0)), b->size());
            const QWidget* panel =
                b == lab.btAddComb || b == lab.btDelComb ? lab.Grid->parentWidget() : lab.pnTree;
            const QRect panelRect(panel->mapTo(panel->window(), QPoint(0, 0)), panel->size());
            EXPECT_TRUE(panelRect.contains(inPanel)) << panelRect.width() << " " << inPanel.right();
        }
        // The buttons count as standing in the caption's row when their top is not below the
        // caption's bottom edge.
        const bool oneRow = lab.btAddComb->mapTo(&lab, QPoint(0, 0)).y() <=
                            lab.lbCombinations->mapTo(&lab, QPoint(0, lab.lbCombinations->height())).y();
        EXPECT_EQ(oneRow, size.width() == 1000) << lab.width() << " min " << lab.minimumSizeHint().width();
    }
}

TEST_F(Lab04Window, StoppedListAndTreeToggle) {
    Load("lab04-permutations7.lab");
    EXPECT_EQ(lab.Model().Grid.RowCount(), 3001);
    EXPECT_EQ(lab.lbCombinations->text(), QStringLiteral("Комбинации (начало):"));
    EXPECT_EQ(lab.lbTree->text(), QStringLiteral("Дерево (начало):"));
    EXPECT_FALSE(lab.pnTree->isVisible());
    EXPECT_FALSE(lab.pnRegim->isVisible()); // numbers have no view box
    lab.btTree->click();
    EXPECT_TRUE(lab.pnTree->isVisible());
    EXPECT_TRUE(lab.Model().TreeShown);
    // In a newly listed tree every node is open, so the view shows as many rows as there are
    // nodes.
    EXPECT_EQ(lab.Tree1->Shown().size(), std::size_t(lab.Model().Tree.NodeCount()));

    // A left press closes a node and opens it again.
    const std::size_t all = lab.Tree1->Shown().size();
    const QPoint second(40, TLab04TreeView::kRowHeight + 5); // the first node under the root
    Press(lab.Tree1->viewport(), second);
    EXPECT_LT(lab.Tree1->Shown().size(), all);
    Press(lab.Tree1->viewport(), second);
    EXPECT_EQ(lab.Tree1->Shown().size(), all);

    lab.cbKind->setCurrentIndex(kKindCombinations);
    lab.edK->setValue(3);
    // C(7, 3) = 35 rows are listed whole, so the caption loses its "beginning" mark again.
    EXPECT_EQ(lab.Model().Grid.RowCount(), 35);
    EXPECT_EQ(lab.lbCombinations->text(), QStringLiteral("Комбинации:"));
}

// In a listed kind a press on the grid and the editing buttons bring a message and change nothing;
// in a lab without a kind the same press opens the element dialog, which fills the row from the
// pressed cell on.
TEST_F(Lab04Window, GridIsEditedOnlyInKindNone) {
    Load("lab04-arrangements.lab");
    testing::internal::CaptureStderr();
    Press(lab.Grid->viewport(), GridCellCentre(*lab.Grid, 1, 1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Комбинации можно изменять только в режиме"),
              std::string::npos);
    const auto before = Rows();
    testing::internal::CaptureStderr();
    lab.btAddComb->click();
    lab.btDelLevel->click();
    // Ends the capture; the text of the two messages is not needed, only that the rows stay the
    // same.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Rows(), before);

    Load("lab04-tree.lab");
    // Compose a new last row 2 1 2, then take its last element back.
    lab.btAddComb->click();
    EXPECT_EQ(lab.Model().Grid.SelRow, 4);
    const QPoint pressAt = GridCellCentre(*lab.Grid, 4, 1);
    const QPoint pressGlobal = lab.Grid->viewport()->mapToGlobal(pressAt);
    OnNextDialog<TfmLab04elements>([pressGlobal](TfmLab04elements& d) {
        // Opened at the mouse, but moved in so that the whole dialog, OK
        // included, stays on the screen.
        QApplication::processEvents();
        const QRect screen = d.screen()->availableGeometry();
        // Makes sure the case is a real one: opened exactly at the mouse, the dialog would stick
        // out of the screen on the right.
        EXPECT_GT(pressGlobal.x() + d.width(), screen.right());
        EXPECT_TRUE(screen.contains(d.frameGeometry()))
            << d.frameGeometry().x() << "," << d.frameGeometry().y() << " " << d.frameGeometry().width()
            << "x" << d.frameGeometry().height() << " in " << screen.width() << "x" << screen.height();
        // The top stays at the mouse unless the dialog would go below the screen. QRect::bottom is
        // top + height - 1, hence the + 1.
        EXPECT_EQ(d.frameGeometry().top(),
                  std::min(pressGlobal.y(), screen.bottom() + 1 - d.frameGeometry().height()));
        EXPECT_EQ(d.Row(), 4);
        EXPECT_EQ(d.Col(), 1);
        const int count = 2;
        // The row grows to 2 1 2, the two deletions leave 2, and the last press makes it 2 2.
        Press(d.PBox, QPoint(StripX(*d.PBox, count, 2), 30));
        Press(d.PBox, QPoint(StripX(*d.PBox, count, 1), 30));
        Press(d.PBox, QPoint(StripX(*d.PBox, count, 2), 30)); // a marked element may come again
        d.btDelete->click();
        d.btDelete->click();
        Press(d.PBox, QPoint(StripX(*d.PBox, count, 2), 30));
        EXPECT_EQ(d.PBox->Marks().substr(0, 3), "!! ");
    });
    Press(lab.Grid->viewport(), pressAt);
    // The third cell of the row exists because other rows are longer, and it is empty again after
    // the deletions.
    EXPECT_EQ(Rows().back(), " 2 2 ");
    const auto& root = lab.Model().Tree.Root();
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[1]->Children[1]->Children.size(), 2u); // 2 2 -> 1, 2; the new row merges

    lab.btDelComb->click();
    EXPECT_EQ(lab.Model().Grid.RowCount(), 4);
}

// Builds a tree with the branch dialog, first for a whole level through the button and then for
// one node through a right press, and checks that the grid rows follow.
TEST_F(Lab04Window, TreeIsGrownByBranchDialogs) {
    Load("lab04-tree.lab");
    // Delete down to the root, then grow two levels for the whole tree.
    for (int i = 0; i < 3; ++i)
        lab.btDelLevel->click();
    EXPECT_TRUE(lab.Model().Tree.Root().Children.empty());
    for (int level = 0; level < 2; ++level) {
        OnNextDialog<TfmLab04variants>([](TfmLab04variants& d) {
            // Without repeats the second level puts 2 under 1 and 1 under 2 only, which gives the
            // rows 1 2 and 2 1.
            d.cbNoRepeat->setChecked(true);
            Press(d.PBox, QPoint(StripX(*d.PBox, 2, 1), 30));
            Press(d.PBox, QPoint(StripX(*d.PBox, 2, 1), 30)); // marked: ignored
            Press(d.PBox, QPoint(StripX(*d.PBox, 2, 2), 30));
        });
        lab.btAddLevel->click();
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{" 1 2", " 2 1"}));

    // A right press on the node 1 -> 2 (row 2 of the tree) gives it children.
    OnNextDialog<TfmLab04variants>([](TfmLab04variants& d) {
        Press(d.PBox, QPoint(StripX(*d.PBox, 2, 2), 30));
        Press(d.PBox, QPoint(StripX(*d.PBox, 2, 1), 30));
    });
    // Row 0 is the root and row 1 the node 1, so two row heights and 5 pixels down is inside the
    // node 1 -> 2.
    Press(lab.Tree1->viewport(), QPoint(60, 2 * TLab04TreeView::kRowHeight + 5), Qt::RightButton);
    // Repeats are not forbidden this time, so 2 may follow 2; the children stand in the order they
    // were pressed, 2 before 1.
    EXPECT_EQ(Rows(), (std::vector<std::string>{" 1 2 2", " 1 2 1", " 2 1 "}));
    EXPECT_EQ(lab.Model().Grid.Cell(2, 0), "3");
}

// Changes the element set twice, closing the first dialog with OK and the second with Apply
// followed by Cancel, and checks that the list is made anew for the new set.
TEST_F(Lab04Window, ElementSetDialog) {
    Load("lab04-arrangements.lab");
    OnNextDialog<TfmLab04options>([](TfmLab04options& d) {
        EXPECT_EQ(d.Choice().Chosen(), (std::vector<int>{12, 13, 15}));
        d.btClear->click();
        const auto cell = [&d](int value) { return d.Grid->CellRect(value).center(); };
        // The press takes 3, the press with Shift extends the choice to 3 through 7, and the right
        // press takes 5 out again.
        Press(d.Grid, cell(3));
        Press(d.Grid, cell(7), Qt::LeftButton, Qt::ShiftModifier);
        Press(d.Grid, cell(5), Qt::RightButton);
        EXPECT_EQ(d.Choice().Chosen(), (std::vector<int>{3, 4, 6, 7}));
        d.cbView->setCurrentIndex(kViewCodes); // codes keep the pictures' values
        EXPECT_EQ(d.Choice().Chosen().size(), 4u);
        d.btOK->click();
    });
    lab.btOptions->click();
    EXPECT_EQ(lab.Model().ElementValues(), (std::vector<int>{3, 4, 6, 7}));
    EXPECT_EQ(lab.Model().View, kViewCodes);
    EXPECT_EQ(lab.cbRegim->currentIndex(), kViewCodes);
    EXPECT_EQ(lab.lbN->text(), QStringLiteral("из 4"));
    // K is still 2, so 4 elements give 4 * 3 = 12 arrangements.
    EXPECT_EQ(lab.Model().Grid.RowCount(), 12); // 4 by 2

    OnNextDialog<TfmLab04options>([](TfmLab04options& d) {
        d.cbView->setCurrentIndex(kViewNumbers); // numbers have their own values
        EXPECT_TRUE(d.Choice().Chosen().empty());
        Press(d.Grid, d.Grid->CellRect(100).center());
        Press(d.Grid, d.Grid->CellRect(101).center());
        // Apply hands the choice to the lab at once, so the Cancel after it closes the dialog
        // without taking the change back.
        d.btApply->click();
        d.btCancel->click();
    });
    lab.btOptions->click();
    EXPECT_EQ(lab.Model().ElementValues(), (std::vector<int>{100, 101}));
    EXPECT_FALSE(lab.pnRegim->isVisible());
    // Two elements by 2 can be arranged in 2 ways.
    EXPECT_EQ(lab.Model().Grid.RowCount(), 2);
}

TEST_F(Lab04Window, SavesOnCtrlPressAndChecksTasks) {
    const std::string path = std::string(LABPLAYER_TEST_BUILD_DIR "/") + "lab04-saved.lab";
    // Works on a copy, so that saving never overwrites the sample.
    WriteFileBytes(path, ReadFileBytes(Sample("lab04-tree.lab")));
    Load("lab04-tree.lab");
    // The first line is the lab code, a blank and the title, so the title starts at index 3; it
    // has to be the sample's own for the bytes to match below.
    lab.lbTitle->setText(U8(Cp1251ToUtf8(ReadTextLines(path).front().substr(3))));
    lab.LabFileName = path;
    lab.btAddComb->click();
    Press(lab.pnKind, QPoint(2, 2), Qt::LeftButton, Qt::ControlModifier);
    auto lines = ReadTextLines(path);
    // Five lines of title, settings, elements, flags and formula, then the four rows of the sample
    // and the new one.
    ASSERT_EQ(lines.size(), 10u);
    // Three empty cells, each written as its leading blank.
    EXPECT_EQ(lines.back(), "   ");
    lab.btDelComb->click();
    Press(lab.pnKind, QPoint(2, 2), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(Sample("lab04-tree.lab")));

    // On the free area of the tool bar the file is chosen first.
    const std::string chosen = std::string(LABPLAYER_TEST_BUILD_DIR "/") + "lab04-chosen.lab";
    // Removes the file of an earlier run, so that its existence below proves that this press wrote
    // it.
    std::remove(chosen.c_str());
    OnNextDialog<QFileDialog>([&chosen](QFileDialog& d) { d.selectFile(QString::fromStdString(chosen)); });
    Press(lab.ToolBar1, QPoint(lab.ToolBar1->width() - 5, 5), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(FileExists(chosen));
    EXPECT_EQ(ReadFileBytes(chosen), ReadFileBytes(Sample("lab04-tree.lab")));

    // A formula edited in the control goes into the file.
    lab.Frm->Formula().SetFormulaText(Win1251("N = [drob[4][2]]"));
    // The text was set from code, so the signal is sent by hand to let the window take the formula
    // over.
    emit lab.Frm->clicked();
    EXPECT_EQ(lab.FormulaValue(), QStringLiteral("2"));
    lab.SaveLab(path);
    // Only the bracketed code goes into the file, without the "N = " before it; 4 over 2 gave the
    // value 2 above.
    EXPECT_EQ(ReadTextLines(path)[4], "[drob[4][2]]");

    // No task file is set yet, and "0" stands for nothing having been checked; below, "1" is a
    // right answer and "2" a wrong one.
    EXPECT_EQ(lab.CheckTask(""), "0");
    SetTempFolder(Sample("tasks"));
    lab.TaskFileName = "lab04-tree.txt";
    EXPECT_EQ(lab.CheckTask(""), "1");
    EXPECT_EQ(lab.pnCheck->text(), QStringLiteral("Хорошо!"));
    // One empty row too many is enough to make the answer wrong.
    lab.btAddComb->click();
    EXPECT_EQ(lab.CheckTask(""), "2");
    EXPECT_EQ(lab.pnCheck->text(), QStringLiteral("Вы ошиблись"));
}

TEST_F(Lab04Window, BadFileKeepsTheLab) {
    Load("lab04-arrangements.lab");
    const std::string path = std::string(LABPLAYER_TEST_BUILD_DIR "/") + "lab04-bad.lab";
    // An element missing, a word in place of a number, and an empty file.
    for (const char* text : {"04 x\r\n3 2 2 0\r\n1 2\r\n", "04 x\r\n3 two 2 0\r\n", ""}) {
        SCOPED_TRACE(text);
        WriteFileBytes(path, text);
        EXPECT_THROW(lab.LoadLab(path), ELabError);
        // Neither the model nor the controls may take over a part of the bad file.
        EXPECT_EQ(lab.Model().Grid.RowCount(), 6);
        EXPECT_EQ(lab.cbKind->currentIndex(), kKindArrangements);
    }
    EXPECT_THROW(lab.LoadLab(std::string(LABPLAYER_TEST_BUILD_DIR "/") + "no-such-lab04.lab"), ELabError);
    // Element values beyond the pictures draw nothing.
    lab.ApplyElements({39, 40, 255}, kViewPictures);
    EXPECT_FALSE(lab.grab().isNull());
    lab.ChangeView(kViewCodes);
    EXPECT_FALSE(lab.Grid->grab().isNull());
}

// A tall formula from the lab file or the editor is shown whole; the usual
// counting formulas keep the control's own height.
TEST_F(Lab04Window, FormulaControlGrowsForATallFormula) {
    Load("lab04-arrangements.lab");
    QApplication::processEvents();
    // The height for an ordinary counting formula, measured after the layout has settled; the
    // control must come back to it at the end.
    const int usual = lab.Frm->height();
    EXPECT_GE(usual, lab.Frm->FormulaSize().height());
    const std::string path = std::string(LABPLAYER_TEST_BUILD_DIR "/") + "lab04-tall.lab";
    WriteFileBytes(path, "04 x\r\n2 0 0 0\r\n0 1 \r\n0 1 1 1 1\r\n"
                         "[drob[drob[1][powr[2][3]]][drob[3][sqrt[][drob[4][5]]]]]\r\n 1\r\n");
    lab.LoadLab(path);
    QApplication::processEvents();
    // Shows that this formula really needs more than the usual height; otherwise the growth
    // checked next would prove nothing.
    EXPECT_GT(lab.Frm->FormulaSize().height(), usual);
    EXPECT_GE(lab.Frm->height(), lab.Frm->FormulaSize().height());
    EXPECT_GE(lab.Grid->height(), 40); // the grid keeps a row in sight

    Load("lab04-arrangements.lab");
    for (int i = 0; i < 2; ++i) // the panels settle in two layout passes
        QApplication::processEvents();
    EXPECT_EQ(lab.Frm->height(), usual);
}

// Elements drawn as text keep free pixels at both sides of their 40-pixel
// cell, so that neighbours in a strip or a grid row do not run together.
TEST(Lab04Paint, TextsKeepApartInTheirCells) {
    const QFont font = LabFont("Tahoma", 20);
    struct TCase {
        const char* Name;
        int View, Value;
    };
    const std::vector<TCase> cases = {
        {"one digit", kViewNumbers, 7},
        {"two digits", kViewNumbers, 44},
        {"three narrow digits", kViewNumbers, 111},
        {"three wide digits", kViewNumbers, 208},
        {"largest value", kViewNumbers, 255},
        {"wide letter", kViewCodes, 13},
        {"wide symbol", kViewSymbols, 'W' - 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&image);
            painter.setFont(font);
            PaintElementText(painter, QRect(0, 0, 40, 40), c.View, c.Value, false);
            EXPECT_EQ(painter.font(), font); // the painter's font is kept
        }
        // Starting values for an image without ink, so the first dark pixel replaces both.
        int left = 40, right = -1;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                if (image.pixelColor(x, y).lightness() < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // A blank image would meet both limits below, with left 40 and right -1, so it has to be
        // ruled out first.
        ASSERT_GE(right, 0);
        // At least 8 free pixels between neighbours, more than between the
        // digits of one number.
        EXPECT_GE(left, 4);
        // Columns 36 to 39 stay free, four pixels like columns 0 to 3 on the left.
        EXPECT_LE(right, 35);
    }
}
