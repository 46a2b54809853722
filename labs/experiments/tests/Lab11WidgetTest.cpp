// The roulette lab's window: a sample loaded, the real buttons pressed,
// the spin timer fired directly, the grids, histogram and strip read back.
#include "Lab11.h"

#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "ExperimentWidgetTest.h"
#include "Lab11Options.h"
#include "Lab11event.h"
#include "PaintBox.h"
#include "QtText.h"
#include "Random.h"
#include "RunFrame.h"
#include "TextFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace lab11;

namespace {

// Asks the grid's model for its display text, so the tests compare what the user would see,
// including decimal commas. Row and column count from 0.
QString Cell11(QTableView* grid, int row, int col) {
    return grid->model()->index(row, col).data().toString();
}

// Gives each test its own window and its own hand-set clock, so a spin advances by assigning Clock
// and calling SpinTick, without real waiting.
class Lab11Window : public ::testing::Test {
protected:
    // The window is shown before the file is loaded, and LabFileName is set here as well, since
    // saving and exporting work from that path. The pending events are processed last, so layout
    // is done before a test sends clicks by position.
    void Open(const std::string& path) {
        lab = std::make_unique<TfmLab11>();
        lab->resize(640, 600);
        lab->show();
        lab->LoadLab(path);
        lab->LabFileName = path;
        lab->SpinClock = [this] { return Clock; };
        QApplication::processEvents();
    }
    QString Counter() const { return lab->Run->lbCount->text(); }
    // Declared before the window because the window's clock function reads it through this
    // fixture. Members are destroyed in reverse order, so the window goes first and the number it
    // reads outlives it.
    double Clock = 0;
    std::unique_ptr<TfmLab11> lab;
};

TEST_F(Lab11Window, StepSpinsOnTheTimerAndRecordsTheSectorUnderThePointer) {
    Open(SamplePath("lab11-drum.lab"));
    EXPECT_EQ(lab->GridOutcomes->model()->rowCount(), 3);
    EXPECT_EQ(Cell11(lab->GridOutcomes, 1, 0), QStringLiteral("clBlue"));
    EXPECT_EQ(Cell11(lab->GridOutcomes, 1, 3), QStringLiteral("0"));

    // The seed has to be set before the click, because pressing the button starts the spin and
    // draws its target.
    RandSeed(3);
    QTest::mouseClick(lab->Run->btStep, Qt::LeftButton);
    ASSERT_TRUE(lab->Spinning());
    EXPECT_TRUE(lab->SpinTimer->isActive()) << "the spin runs on the timer, the window stays responsive";
    EXPECT_FALSE(lab->Run->btStep->isEnabled());
    const int start = lab->ShownAngle();
    // Time moves only by this assignment. SpinTick is then called by hand; a tick from the real
    // timer would read the same clock value.
    Clock = 1.0;
    lab->SpinTick();
    EXPECT_GT(lab->ShownAngle(), start + 360) << "more than a turn in the first second";
    // While the wheel turns the counter stays at 0: a trial is recorded when the spin ends, not
    // when it starts.
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 0 из"));
    Clock = 1.99;
    lab->SpinTick();
    EXPECT_TRUE(lab->Spinning());
    // The spin lasts 2 seconds. The tick at 1.99 left it running; this one, just past the end,
    // must stop the timer, enable the button and record the trial together.
    Clock = 2.01;
    lab->SpinTick();
    EXPECT_FALSE(lab->Spinning());
    EXPECT_FALSE(lab->SpinTimer->isActive());
    EXPECT_TRUE(lab->Run->btStep->isEnabled());
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 1 из"));
    // The drum's pointer stands at angle 0: the sector at the wheel's angle.
    const int sector = lab->Model().SectorAt(lab->Model().Angle());
    EXPECT_EQ(Cell11(lab->GridRun, 0, 1), ToQ(lab->Model().SectorOutcome(sector)));
    // The table has a row per outcome, not per sector, so the sector has to be mapped to its row
    // before its cells are read.
    const int row = lab->Model().OutcomeRowOfSector(sector);
    EXPECT_EQ(Cell11(lab->GridOutcomes, row, 2), QStringLiteral("1"));
    // One trial in all, so its outcome has relative frequency 1, in the cell as in the histogram
    // bar.
    EXPECT_EQ(Cell11(lab->GridOutcomes, row, 3), QStringLiteral("1,00000"));
    EXPECT_DOUBLE_EQ(lab->HistogramBar(row), 1.0);
    // After the stop the shown angle is the model's own again, without the full turns added for
    // the motion.
    EXPECT_EQ(lab->ShownAngle(), lab->Model().Angle());
}

TEST_F(Lab11Window, PlayRunsToTheTargetAndTheStripNamesTheLastEvents) {
    Open(SamplePath("lab11-arrow.lab"));
    EXPECT_EQ(lab->Run->edCount->text(), QStringLiteral("600"));
    // The target is read from this field when the series starts, so it has to be changed before
    // Play is pressed.
    lab->Run->edCount->setText(QStringLiteral("50"));
    RandSeed(8);
    QTest::mouseClick(lab->Run->btPlay, Qt::LeftButton);
    EXPECT_TRUE(lab->Run->Running());
    // Play only sets the series going; this call carries it to its end inside the test, with no
    // wait for timers.
    lab->Run->Series->RunToEnd(1000);
    EXPECT_FALSE(lab->Run->Running());
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 50 из"));
    EXPECT_EQ(lab->GridRun->model()->rowCount(), 50);
    int total = 0;
    for (int r = 0; r < 6; ++r) {
        total += Cell11(lab->GridOutcomes, r, 2).toInt();
        EXPECT_DOUBLE_EQ(lab->HistogramBar(r), Cell11(lab->GridOutcomes, r, 3).replace(',', '.').toDouble());
    }
    EXPECT_EQ(total, 50);
    EXPECT_EQ(lab->lbLastEvents->text(), ToQ(lab->Model().LastEvents()));
    EXPECT_EQ(lab->Events->cbEvents->currentText(), QStringLiteral("Чётное число"));

    // Reset has to clear each view: the counter, the list, the frequencies and the strip with the
    // last events.
    QTest::mouseClick(lab->Run->btReset, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 0 из"));
    EXPECT_EQ(lab->GridRun->model()->rowCount(), 0);
    EXPECT_EQ(Cell11(lab->GridOutcomes, 0, 3), QStringLiteral("0"));
    EXPECT_TRUE(lab->lbLastEvents->text().isEmpty());
}

// A series at full speed shows its trials a frame at a time and ends with
// every view showing every trial: the counter, the list, the outcome table
// and its histogram, the last events and every event line.
TEST_F(Lab11Window, FastSeriesShowsEveryTrialInEveryView) {
    Open(SamplePath("lab11-arrow.lab"));
    // Without an event the check of the event lines would have nothing to compare and would pass
    // for no reason.
    ASSERT_GT(lab->Model().EventCount(), 0);
    RandSeed(7);
    ExpectFastSeriesShownWhole(*lab, 0, 800, false);
    int total = 0;
    for (int r = 0; r < 6; ++r) {
        total += Cell11(lab->GridOutcomes, r, 2).toInt();
        // The bar is compared with the model's number and the count with the cell text, so a view
        // that missed the last frame shows up as a wrong bar or a total below 800.
        EXPECT_DOUBLE_EQ(lab->HistogramBar(r), lab->Model().RelativeValue(r));
    }
    EXPECT_EQ(total, 800);
    EXPECT_EQ(lab->lbLastEvents->text(), ToQ(lab->Model().LastEvents()));
}

TEST_F(Lab11Window, OptionsSetFiveNumberedSectorsAndRefuseABadSum) {
    Open(SamplePath("lab11-drum.lab"));
    // The handler is set up before the click that opens the dialog, because a modal dialog holds
    // up the click until it closes. These checks run while it is open.
    OnNextModal<TfmLab11Options>([](TfmLab11Options& dlg) {
        EXPECT_EQ(dlg.GridSectors->rowCount(), 3);
        EXPECT_EQ(dlg.GridSectors->item(1, 2)->text(), QStringLiteral("1/3"));
        dlg.GridSectors->item(0, 2)->setText(QStringLiteral("100"));
        // 100 + 120 + 60: refused with the message, the dialog stays.
        CloseNextMessage();
        // The closing of the message is arranged before this click, since the message box blocks
        // the click until someone closes it.
        QTest::mouseClick(dlg.btApply, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());

        // A new count refills the rows with equal shares, which also replaces the refused 100 in
        // the first row. Five times 1/5 makes a full wheel again.
        dlg.seCount->setValue(5);
        ASSERT_EQ(dlg.GridSectors->rowCount(), 5);
        EXPECT_EQ(dlg.GridSectors->item(4, 0)->text(), QStringLiteral("5"));
        EXPECT_EQ(dlg.GridSectors->item(4, 2)->text(), QStringLiteral("1/5"));
        // The palette's blue, put into sector 1's colour cell.
        QTest::mouseClick(dlg.PBoxPalette, Qt::LeftButton, {}, QPoint(2 * 25 + 10, 10));
        EXPECT_EQ(dlg.PaletteCell(), 2);
        dlg.ColorCellClicked(0);
        EXPECT_EQ(dlg.Rows()[0].ColorText, "clBlue");
        dlg.cbNumbered->setChecked(true);
        dlg.cbType->setCurrentIndex(rtBall);
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Run->btOptions, Qt::LeftButton);
    // The click has returned, so the dialog is closed and its settings are in the model. The
    // sector count is fatal because sector 0 is read next.
    ASSERT_EQ(lab->Model().Sectors().size(), 5u);
    EXPECT_EQ(lab->Model().Sectors()[0].Color, clr::Blue);
    EXPECT_EQ(lab->Model().Type(), rtBall);
    EXPECT_EQ(lab->GridOutcomes->model()->rowCount(), 5);
    EXPECT_EQ(Cell11(lab->GridOutcomes, 4, 0), QStringLiteral("5"));
    EXPECT_EQ(lab->Events->cbEvents->count(), 0) << "new options delete the events";
    EXPECT_EQ(lab->GridRun->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Сектор"));
}

TEST_F(Lab11Window, AddedEventCountsLaterTrials) {
    Open(SamplePath("lab11-arrow.lab"));
    OnNextModal<TfmLab11event>([](TfmLab11event& dlg) {
        // The sample has two events, so the suggested name carries the third letter.
        EXPECT_EQ(dlg.edName->text(), QStringLiteral("Событие C"));
        ASSERT_EQ(dlg.lbOutcomes->count(), 6);
        dlg.edName->setText(QStringLiteral("Единица"));
        dlg.lbOutcomes->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Events->btAdd, Qt::LeftButton);
    ASSERT_EQ(lab->Model().EventCount(), 3);
    EXPECT_EQ(lab->Model().Event(2).Favourable, std::vector<std::string>{"1"});
    EXPECT_EQ(lab->Events->cbEvents->currentText(), QStringLiteral("Единица"));
    // 30 degrees lies in the first of six 60-degree sectors. Outcome 1 is odd and not above four,
    // so the sample's two events stay out and the strip can name just the new one.
    lab->Model().SetAngle(30);
    lab->RunSeries(0);
    lab->Model().RecordSpin();
    EXPECT_EQ(lab->Model().LastEvents(), Win1251("Единица"));
}

TEST_F(Lab11Window, CtrlPressOnTheToolbarWritesTheLabFile) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("lab11-ctrl-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "ball.lab").string();
    // Works on a copy, as the Ctrl press writes over the lab file. A copy left by an earlier run
    // is overwritten instead of making the call fail.
    std::filesystem::copy_file(SamplePath("lab11-ball.lab"), path,
                               std::filesystem::copy_options::overwrite_existing);
    Open(path);
    lab->Run->edCount->setText(QStringLiteral("250"));
    lab->Pages->setCurrentIndex(1);
    // The press goes to the toolbar itself, near its top edge, with Ctrl held; it is not aimed at
    // one of the buttons.
    QTest::mouseClick(lab->Run, Qt::LeftButton, Qt::ControlModifier, QPoint(lab->Run->width() / 2, 5));
    const auto lines = ReadTextLines(path);
    const auto sample = ReadTextLines(SamplePath("lab11-ball.lab"));
    ASSERT_EQ(lines.size(), sample.size());
    EXPECT_EQ(lines[0], sample[0]);
    // The comparison starts at the first space, so the number before it is left out and just the
    // second one, which holds the page, is checked.
    EXPECT_EQ(lines[1].substr(lines[1].find(' ')), " 1211") << "the outcome page is current";
    EXPECT_EQ(lines[16], "250");

    lab->RunSeries(4);
    QUrl opened;
    // Replaces the opening of the exported file, so no spreadsheet program starts. The address is
    // kept for the check, and true reports success to the caller.
    lab->OpenUrl = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    QTest::mouseClick(lab->Run->btExport, Qt::LeftButton);
    // The workbook is placed beside the lab file under the same name, with the extension changed
    // to xlsx.
    EXPECT_EQ(opened.toLocalFile().toStdString(), (dir / "ball.xlsx").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "ball.xlsx"));
    std::filesystem::remove_all(dir);
}

TEST_F(Lab11Window, BadFileKeepsTheLabWorking) {
    Open(SamplePath("lab11-arrow.lab"));
    const auto path =
        std::filesystem::temp_directory_path() /
        ("lab11-bad-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".lab");
    // The sizes 1/2 and 1/3 cover 300 degrees while the bounds claim the full circle, so the file
    // is refused in its sectors.
    WriteTextLines(path.string(), {"11 x", "246 2111", Win1251("Условия эксперимента:"), "2",
                                   "1 0 180 255 1/2", "2 180 360 0 1/3"});
    EXPECT_THROW(lab->LoadLab(path.string()), ELabError);
    std::filesystem::remove(path);
    // The views still show the arrow sample's six outcomes and two events. The series below then
    // shows that the old lab can be run as well as seen.
    EXPECT_EQ(lab->GridOutcomes->model()->rowCount(), 6);
    EXPECT_EQ(lab->Events->cbEvents->count(), 2);
    lab->RunSeries(3);
    EXPECT_EQ(lab->Run->lbCount->text(), QStringLiteral("Опыт 3 из"));
}

} // namespace
