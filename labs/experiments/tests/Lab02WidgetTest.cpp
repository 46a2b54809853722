// The geometric probability lab's window: a sample loaded, trials through
// the real buttons with the series timer ticked directly, an event filled
// through the event dialog on the borrowed board, the board tool bar's
// long-press menus and the undo guard, the tables read back.
#include "Lab02.h"

#include "ConditionStrip.h"
#include "EventPane.h"
#include "ExperimentWidgetTest.h"
#include "GeoBoard.h"
#include "Lab01condition.h"
#include "Lab02BoardBar.h"
#include "Lab02event.h"
#include "Lab02options.h"
#include "LabReport.h"
#include "PaintBox.h"
#include "Piece.h"
#include "Point.h"
#include "QorGeo.h"
#include "QtText.h"
#include "Random.h"
#include "RunFrame.h"
#include "SeriesTimer.h"
#include "TextFile.h"
#include "WidgetTestHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace lab02;

namespace {

// Binary mode keeps line ends as they are on disk, so comparing two results compares the files
// byte for byte. A file that can't be opened gives an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the display text through the model, so a row counts even when it is scrolled out of view.
// An index outside the table gives an empty string.
QString Cell(QTableView* grid, int row, int col) {
    return grid->model()->index(row, col).data().toString();
}

// Each test calls Open first, since lab is null until then. Members are destroyed in reverse
// order, so the window goes before the folder that holds its files.
class Lab02Window : public ::testing::Test {
protected:
    // Opens a copy of the sample (and its drawing) in the test's folder.
    void Open(const std::string& name) {
        // The window works on copies, so a test may save over them or delete them while the
        // samples stay as the reference to compare with.
        for (const char* ext : {".lab", ".drw"})
            std::filesystem::copy_file(std::string(LABPLAYER_SAMPLES_DIR) + "/" + name + ext,
                                       Folder.File(name + ext));
        Path = Folder.File(name + ".lab");
        lab = std::make_unique<TfmLab02>();
        // With no pause in the blink, the step button is enabled again by the time the click
        // returns, which the step test checks at once.
        lab->BlinkPauseMs = 0;
        lab->resize(700, 640);
        lab->show();
        lab->LabFileName = Path;
        lab->LoadLab(Path);
        // Delivers the pending show and layout events, so visibility and widget sizes are settled
        // before a test asks for them.
        QApplication::processEvents();
    }
    QString Counter() const { return lab->Run->lbCount->text(); }
    // A left click on the board at a world position.
    void ClickBoard(double x, double y) {
        // Pending layout has to be done before the world position is turned into pixels. The board
        // may just have been moved into a dialog, and a later resize would make the click land
        // elsewhere.
        QApplication::processEvents();
        QTest::mouseClick(lab->Geo->PaintBox(), Qt::LeftButton, {},
                          QPoint(lab->Geo->ToScreenX(x), lab->Geo->ToScreenY(y)));
    }
    // Counts only the pieces among the board's objects; each comparison adds 0 or 1.
    int PieceCount() const {
        int n = 0;
        for (const auto& o : lab->Geo->Board.Objects)
            n += o->Kind() == geo::TGeoKind::Piece;
        return n;
    }
    TTestFolder Folder;
    std::string Path;
    std::unique_ptr<TfmLab02> lab;
};

} // namespace

TEST_F(Lab02Window, StepMarksThePointAndPlayRunsTheSeries) {
    Open("lab02-quarter");
    EXPECT_EQ(lab->Pages->currentIndex(), 2);
    EXPECT_EQ(lab->Events->cbEvents->count(), 1);
    EXPECT_FALSE(lab->Run->btCondition->isVisible());
    EXPECT_EQ(lab->lbSpace->text(),
              QStringLiteral("Случайные точки в прямоугольнике с вершинами (0;0) и (1;1)"));
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 0 из"));

    // A fixed seed makes the random points the same on every run, so a failure can be repeated.
    RandSeed(1);
    lab->Geo->RenderFrame();
    QTest::mouseClick(lab->Run->btStep, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 1 из"));
    ASSERT_EQ(lab->GridRun->model()->rowCount(), 1);
    EXPECT_EQ(Cell(lab->GridRun, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(lab->GridRun, 0, 1) + " " + Cell(lab->GridRun, 0, 2), ToQ(lab->Model().RunList()[0]));
    EXPECT_TRUE(lab->Run->btStep->isEnabled()) << "the blink gives the step button back";
    // The point's mark inverts the frame under it; the ring is gone again.
    const int px = lab->Geo->ToScreenX(lab->Model().LastX()), py = lab->Geo->ToScreenY(lab->Model().LastY());
    const QImage& frame = lab->Geo->Frame();
    // Both pixels are copied before the next RenderFrame, because frame is a reference and its
    // picture is about to be redrawn without the mark.
    const QRgb under = frame.pixel(px, py), ring = frame.pixel(px + 6, py);
    lab->Geo->RenderFrame();
    // The XOR flips the three colour channels and leaves alpha alone. A white pixel 0xFFFFFFFF
    // becomes 0xFF000000, so the marked pixel there must have been opaque black. The right side
    // puts colour and alpha together again and equals under.
    EXPECT_EQ(lab->Geo->Frame().pixel(px, py) ^ 0xFFFFFF, (under & 0xFFFFFF) | (under & 0xFF000000));
    EXPECT_EQ(lab->Geo->Frame().pixel(px + 6, py), ring);

    lab->Run->edCount->setText(QStringLiteral("60"));
    QTest::mouseClick(lab->Run->btPlay, Qt::LeftButton);
    EXPECT_TRUE(lab->Run->Running());
    // Ticks the series through without waiting for real time. The trial stepped before isn't added
    // on top: the counter and the table end at 60, not 61.
    EXPECT_EQ(lab->Run->Series->RunToEnd(1000), 60);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 60 из"));
    EXPECT_EQ(lab->GridRun->model()->rowCount(), 60);
    EXPECT_EQ(Cell(lab->GridRun, 59, 0), QStringLiteral("60"));
    // Flushed first, so that the count below doesn't depend on points still waiting to be drawn.
    lab->Events->FlushPoints();
    EXPECT_EQ(lab->Events->PointCount(0), 60);
    EXPECT_EQ(lab->Events->lbStatusFreq->text(), ToQ(lab->Model().EventFrequencyText(0)));

    QTest::mouseClick(lab->Run->btReset, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 0 из"));
    EXPECT_EQ(lab->GridRun->model()->rowCount(), 0);
    EXPECT_EQ(lab->Events->PointCount(0), 0);
}

// A series at full speed shows its trials a frame at a time and ends with
// every view showing every trial.
TEST_F(Lab02Window, FastSeriesShowsEveryTrialOnEveryPage) {
    Open("lab02-quarter");
    ASSERT_GT(lab->Model().EventCount(), 0);
    for (int page : {0, 2}) {
        // Seeded inside the loop, so both pages are shown the same 800 trials. Rows count from 0,
        // which puts trial 800 in row 799.
        RandSeed(7);
        ExpectFastSeriesShownWhole(*lab, page, 800);
        EXPECT_EQ(Cell(lab->GridRun, 799, 0), QStringLiteral("800"));
    }
}

TEST_F(Lab02Window, EventFilledOnTheBorrowedBoard) {
    Open("lab02-quarter");
    const std::size_t objects = lab->Geo->Board.Objects.size();
    // Add: the board moves into the dialog, a press fills the square
    // outside the disc, OK makes event B of that region.
    lab->RunEventDialog = [this](TfmLab02event& dlg) {
        // This handler runs inside the click on btAdd below and stands in for the user; the value
        // it returns is taken as the dialog's result. The board is the same object with another
        // parent, so ClickBoard works here unchanged.
        EXPECT_EQ(lab->Geo->parentWidget(), &dlg);
        EXPECT_EQ(lab->Geo->Mode(), 253);
        EXPECT_EQ(dlg.edName->text(), QStringLiteral("Событие B"));
        // The handler has to show the dialog itself, so that the board inside it is laid out
        // before it is clicked.
        dlg.show();
        ClickBoard(0.9, 0.9);
        dlg.edName->setText(QStringLiteral("Мимо круга"));
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(lab->Events->btAdd, Qt::LeftButton);
    EXPECT_EQ(lab->Geo->parentWidget(), lab->pnBoard) << "the board is back";
    EXPECT_EQ(lab->Geo->Mode(), 0) << "the tool is restored";
    ASSERT_EQ(lab->Model().EventCount(), 2);
    EXPECT_EQ(lab->Model().Event(1).Name, FromQ(QStringLiteral("Мимо круга")));
    // The event keeps the code of the filled region, not the piece. The loop below uses the same
    // code to tell which pieces belong to it.
    EXPECT_EQ(lab->Model().Event(1).Codes, std::vector<std::string>{"10"});
    EXPECT_EQ(lab->Events->Selected(), 1);
    // The chosen event's pieces are shown in its colour, the others hidden.
    for (const auto& o : lab->Geo->Board.Objects)
        if (const auto* piece = dynamic_cast<const geo::TPiece*>(o.get())) {
            EXPECT_EQ(piece->Visible(), piece->Code == "10");
            if (piece->Visible()) {
                EXPECT_EQ(piece->Color, lab->Model().Event(1).Color);
            }
        }

    // Cancel after filling two regions takes both pieces away again.
    const int pieces = PieceCount();
    lab->RunEventDialog = [this](TfmLab02event&) {
        ClickBoard(0.2, 0.2);
        ClickBoard(0.9, 0.9);
        // Two pieces stood on the board before the dialog opened, one for each event, and the two
        // clicks add two more.
        EXPECT_EQ(PieceCount(), 2 + 2);
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(lab->Events->btAdd, Qt::LeftButton);
    EXPECT_EQ(PieceCount(), pieces);
    // The one object beyond the starting count is the piece of the event accepted earlier; the
    // cancelled dialog leaves nothing behind.
    EXPECT_EQ(lab->Geo->Board.Objects.size(), objects + 1);
    EXPECT_EQ(lab->Model().EventCount(), 2);

    // The new event counts trials outside the disc.
    RandSeed(4);
    lab->RunSeries(200);
    // The two regions split the square between them. A trial counted twice or not at all would
    // move the sum away from 200.
    EXPECT_EQ(lab->Model().Event(0).Count + lab->Model().Event(1).Count, 200);
}

TEST_F(Lab02Window, LongPressMenuChoosesTheButtonsTool) {
    Open("lab02-quarter");
    TLab02BoardBar* bar = lab->BoardBar;
    QToolButton* zoom = bar->ButtonOf(130);
    ASSERT_NE(zoom, nullptr);
    // Press without release, as a held button; a full click would stop the timer again.
    QTest::mousePress(zoom, Qt::LeftButton);
    EXPECT_TRUE(bar->MenuTimer->isActive());
    EXPECT_EQ(bar->MenuTimer->interval(), 200);
    EXPECT_EQ(bar->HeldButton(), zoom);
    // Called directly instead of waiting out the 200 ms.
    bar->MenuTimerFired();
    QMenu* menu = nullptr;
    for (const auto& t : bar->Tools)
        if (t.Button == zoom) menu = t.Menu;
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->actions().at(1)->trigger();
    // Triggering an action from code doesn't close its menu as a mouse choice would, so it is
    // hidden by hand.
    menu->hide();
    EXPECT_EQ(lab->Geo->Mode(), 131);
    // The button now stands for the chosen tool: it is found under 131, where it was found under
    // 130 before.
    EXPECT_EQ(bar->ButtonOf(131), zoom);
    EXPECT_EQ(zoom->toolTip(), QStringLiteral("Уменьшить"));
    EXPECT_TRUE(zoom->isChecked());
    // A short press on a plain button takes its tool and releases the rest.
    QTest::mouseClick(bar->ButtonOf(1), Qt::LeftButton);
    EXPECT_EQ(lab->Geo->Mode(), 1);
    EXPECT_FALSE(zoom->isChecked());
    // Released before 200 ms: no menu.
    QToolButton* line = bar->ButtonOf(6);
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_FALSE(bar->MenuTimer->isActive());
    EXPECT_EQ(lab->Geo->Mode(), 6);
}

TEST_F(Lab02Window, UndoKeepsTheSampleSpaceOfTheOptions) {
    Open("lab02-quarter");
    // Set up before the click on btOptions, because the dialog is answered while that click is
    // still being handled.
    OnNextDialog<TfmLab02options>([](TfmLab02options& dlg) {
        dlg.cbKind->setCurrentIndex(1);
        dlg.edR->setText(QStringLiteral("два"));
        QString refused;
        // Catches the message text in a local variable. Both OK clicks happen inside this handler,
        // while that variable still exists.
        dlg.OnMessage = [&refused](const QString& text) { refused = text; };
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible()) << "a text that is no number keeps the dialog open";
        EXPECT_TRUE(refused.contains(QStringLiteral("не является числом"))) << refused.toStdString();
        // The decimal comma is accepted: "2,5" is read as 2.5, and the label for the space prints
        // it with a comma again.
        dlg.edR->setText(QStringLiteral("2,5"));
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Run->btOptions, Qt::LeftButton);
    EXPECT_EQ(lab->Model().Space().Kind, 1);
    EXPECT_EQ(lab->Model().Space().R, 2.5);
    // Changing the sample space drops the events, since their regions belonged to the old drawing.
    EXPECT_EQ(lab->Model().EventCount(), 0);
    EXPECT_EQ(lab->Geo->Board.Objects.size(), 4u);
    EXPECT_EQ(lab->lbSpace->text(), QStringLiteral("Случайные точки в круге с центром (0;0) и радиусом 2,5"));
    // The point makes five objects. The first undo takes it away, and the other two must stop at
    // the four that draw the sample space.
    lab->Geo->Board.Create<geo::TPoint>(0, nullptr, nullptr, 0.5, 0.5);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(lab->BoardBar->btUndo, Qt::LeftButton);
    EXPECT_EQ(lab->Geo->Board.Objects.size(), 4u);
    RandSeed(9);
    lab->RunSeries(50);
    for (int i = 0; i < 50; ++i) {
        QString x = Cell(lab->GridRun, i, 1), y = Cell(lab->GridRun, i, 2);
        const double dx = x.replace(',', '.').toDouble(), dy = y.replace(',', '.').toDouble();
        EXPECT_LE(dx * dx + dy * dy, 2.5 * 2.5);
    }
}

TEST_F(Lab02Window, SavesTheLabAndItsDrawingAsRead) {
    Open("lab02-circle");
    EXPECT_TRUE(lab->Run->btCondition->isVisible());
    EXPECT_TRUE(lab->Strip->isVisible());
    EXPECT_EQ(lab->Strip->cbCondition->text(), QStringLiteral("Условие: Правая половина"));
    // The expected bytes come from the samples folder, because SaveLab overwrites the copy. The 30
    // trials must leave no trace in either file.
    const std::string lab0 = Bytes(std::string(LABPLAYER_SAMPLES_DIR) + "/lab02-circle.lab");
    const std::string drw0 = Bytes(std::string(LABPLAYER_SAMPLES_DIR) + "/lab02-circle.drw");
    RandSeed(2);
    lab->RunSeries(30);
    lab->SaveLab(Path);
    EXPECT_EQ(Bytes(Path), lab0);
    EXPECT_EQ(Bytes(Folder.File("lab02-circle.drw")), drw0);
    // A Ctrl press on the run toolbar saves to the lab file itself.
    std::filesystem::remove(Path);
    QTest::mouseClick(lab->Run, Qt::LeftButton, Qt::ControlModifier, QPoint(lab->Run->width() - 200, 5));
    EXPECT_EQ(Bytes(Path), lab0);
}

TEST_F(Lab02Window, ConditionTakenFromAnEvent) {
    Open("lab02-circle");
    RandSeed(8);
    lab->RunSeries(5);
    // Entry 1 of the list is the lab's first event, as the comparison with Event(0) confirms.
    OnNextDialog<TfmLab01condition>([](TfmLab01condition& dlg) { dlg.cbCondition->setCurrentIndex(1); });
    QTest::mouseClick(lab->Run->btCondition, Qt::LeftButton);
    EXPECT_EQ(lab->Model().TrialCount(), 0) << "a new condition starts the run anew";
    EXPECT_EQ(lab->Model().ConditionCodes(), lab->Model().Event(0).Codes);
    EXPECT_EQ(lab->Strip->cbCondition->text(), QStringLiteral("Условие: Попадание в треугольник"));
    lab->Strip->SetChecked(true);
    RandSeed(8);
    lab->RunSeries(40);
    // The condition is the event itself, so all 40 trials fall in it and its frequency is 40/40,
    // shown as 1,00.
    EXPECT_EQ(lab->Model().Event(0).Count, 40);
    EXPECT_EQ(lab->Events->lbStatusFreq->text(), QStringLiteral("1,00"));
}

TEST_F(Lab02Window, BoardCommandsNewGridAndFillColour) {
    Open("lab02-quarter");
    const std::size_t objects = lab->Geo->Board.Objects.size();
    QTest::mouseClick(lab->BoardBar->btGrid, Qt::LeftButton);
    // One button switches the grid and the axes together.
    EXPECT_TRUE(lab->Geo->Board.ShowGrid);
    EXPECT_TRUE(lab->Geo->Board.ShowAxes);
    OnNextDialog<QColorDialog>([](QColorDialog& dlg) { dlg.setCurrentColor(QColor(0x12, 0x34, 0x56)); });
    QTest::mouseClick(lab->BoardBar->btFillColor, Qt::LeftButton);
    EXPECT_EQ(lab->Geo->Board.FillColor, RGBColor(0x12, 0x34, 0x56));
    // New: the drawing and the lab file read anew.
    lab->Geo->Board.Create<geo::TPoint>(0, nullptr, nullptr, 0.5, 0.5);
    RandSeed(3);
    lab->RunSeries(4);
    QTest::mouseClick(lab->BoardBar->btNew, Qt::LeftButton);
    // Reading the drawing again drops the added point, so the count is back at its starting value.
    EXPECT_EQ(lab->Geo->Board.Objects.size(), objects);
    EXPECT_EQ(lab->Model().TrialCount(), 0);
    EXPECT_EQ(lab->Model().EventCount(), 1);
    EXPECT_FALSE(lab->BoardBar->btGrid->isChecked()) << "the drawing has no grid";
}

TEST_F(Lab02Window, HiddenRunToolbarLeavesTheBoard) {
    Open("lab02-board");
    EXPECT_FALSE(lab->pnLower->isVisible());
    EXPECT_TRUE(lab->pnBoard->isVisible());
    EXPECT_TRUE(lab->BoardBar->btGrid->isChecked()) << "the drawing shows its grid";
    TLabReport report;
    RandSeed(6);
    // The series is run by a direct call, as the run buttons are hidden here; the report must
    // still give the number of trials after a tab.
    lab->RunSeries(10);
    lab->Report(report);
    const std::string text = report.Render();
    EXPECT_NE(text.find("Опыт\t10"), std::string::npos) << text;
}
