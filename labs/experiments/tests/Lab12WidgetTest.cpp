// The notebook-sheet lab's window: the sample loaded, the real buttons and
// the series timer driven, the options dialog with its board, the event
// dialog, the trial list and the status read back, the Ctrl-press save.
#include "Lab12.h"

#include "Circle.h"
#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "ExperimentWidgetTest.h"
#include "FigureLine.h"
#include "FormulaEvent.h"
#include "Lab12options.h"
#include "PaintBox.h"
#include "Point.h"
#include "QorFormula.h"
#include "QorGeo.h"
#include "QtText.h"
#include "Random.h"
#include "RunFrame.h"
#include "TestFolder.h"
#include "TextFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace lab12;

namespace {

// These tests drive a real lab window through its own controls and then compare what the widgets
// show with what the model holds. A fixture builds the window, loads a lab file into it and
// remembers the path, which the saving and exporting tests rely on. Mouse clicks run trials, open
// dialogs and start the series, while seeds fix the random drops. Handlers for modal dialogs and
// messages are registered before the click that opens them, because that click does not return
// until the dialog closes.
std::string Sample12() {
    return SamplePath("lab12-buffon.lab");
}

// Reads in binary so that line ends and Windows-1251 text are compared as stored. A file that
// cannot be opened gives an empty string, so a save that wrote nothing shows up as a mismatch with
// the sample.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Open gives a test a new window, shown before the file is loaded. LabFileName is set here by hand
// after LoadLab; the Ctrl-press and the export tests expect their output at or beside that path.
// The event loop is run once so that pending layout and paint work is done before sizes are read.
class Lab12Window : public ::testing::Test {
protected:
    void Open(const std::string& path) {
        lab = std::make_unique<TfmLab12>();
        lab->resize(606, 400);
        lab->show();
        lab->LoadLab(path);
        lab->LabFileName = path;
        QApplication::processEvents();
    }
    QString Counter() const { return lab->Run->lbCount->text(); }
    std::unique_ptr<TfmLab12> lab;
};

TEST_F(Lab12Window, StepsClicksAndSeriesFillTheTrialListAndTheStatus) {
    Open(Sample12());
    EXPECT_EQ(lab->Run->Page(), 2) << "the sample opens on the events page";
    EXPECT_EQ(lab->Events->cbEvents->count(), 2);
    EXPECT_EQ(lab->Model().ViewWidth(), lab->PBoxSheet->width()) << "the box follows the sheet on screen";
    RandSeed(6);
    QTest::mouseClick(lab->Run->btStep, Qt::LeftButton);
    QTest::mouseClick(lab->Run->btStep, Qt::LeftButton);
    QTest::mouseClick(lab->PBoxSheet, Qt::LeftButton, {}, QPoint(20, 20)); // a click drops one more
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 3 из"));
    ASSERT_EQ(lab->GridRun->model()->rowCount(), 3);
    // Rows count from 0 and column 0 holds the trial number, so row 2 is the third trial, with the
    // distance in column 1 and the angle in column 2. The expected text goes through the model's
    // own NumberText, so the check does not depend on the drawn values.
    EXPECT_EQ(lab->GridRun->model()->index(2, 1).data().toString(),
              ToQ(TLab12Model::NumberText(lab->Model().Drop(2).XDist)));
    EXPECT_EQ(lab->GridRun->model()->index(2, 2).data().toString(),
              ToQ(TLab12Model::NumberText(lab->Model().Drop(2).A)));
    EXPECT_EQ(lab->Events->lbStatusFreq->text(), ToQ(lab->Model().EventFrequencyText(0)));
    // The underline marks that the event occurred in the latest trial, so it must agree with the
    // model's flag whichever way the drop fell.
    EXPECT_EQ(lab->Events->lbStatusFreq->font().underline(), lab->Model().Event(0).Occurred);

    // The count is the length of the whole run: after the three trials above the counter ends at
    // 300, not at 303.
    lab->Run->edCount->setText(QStringLiteral("300"));
    QTest::mouseClick(lab->Run->btPlay, Qt::LeftButton);
    lab->Run->Series->RunToEnd(1000);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 300 из"));
    EXPECT_EQ(lab->GridRun->model()->rowCount(), 300);
    EXPECT_EQ(lab->Events->PointCount(1), 300);
    QTest::mouseClick(lab->Run->PageButtons[1], Qt::LeftButton);
    EXPECT_EQ(lab->Pages->currentWidget(), lab->lbOutcomes);
    // The upper bound of x is half the distance between the lines: 8 / 2 = 4 for the sample. The
    // angle runs to 2 pi, cut to 6,28.
    EXPECT_TRUE(lab->lbOutcomes->text().startsWith(
        QStringLiteral("Расстояние x из [0; 4] и угол a из [0; 6,28...]")));
    // A reset drops the trials and keeps the events, hence zero rows but still two events.
    QTest::mouseClick(lab->Run->btReset, Qt::LeftButton);
    EXPECT_EQ(lab->GridRun->model()->rowCount(), 0);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 0 из"));
    EXPECT_EQ(lab->Model().EventCount(), 2);
}

// A series at full speed shows its trials a frame at a time and ends with
// every view showing every trial.
TEST_F(Lab12Window, FastSeriesShowsEveryTrialOnEveryPage) {
    Open(Sample12());
    ASSERT_EQ(lab->Model().EventCount(), 2);
    // Both passes start from the same seed. Page 1 is left out: it holds the text of the outcomes,
    // which the first test reads.
    for (int page : {0, 2}) {
        RandSeed(7);
        ExpectFastSeriesShownWhole(*lab, page, 800);
        // With 800 trials the last row has index 799, so this checks that the end of the series
        // reached the list.
        EXPECT_EQ(lab->GridRun->model()->index(799, 1).data().toString(),
                  ToQ(TLab12Model::NumberText(lab->Model().Drop(799).XDist)));
    }
}

TEST_F(Lab12Window, OptionsShowTheFigureOnTheBoardAndApplyACoinDrawnThere) {
    Open(Sample12());
    // Five trials are made first so that the zero count after the dialog proves that applying
    // options clears the run.
    lab->RunSeries(5);
    // The handler runs while the click on btOptions further down is still waiting for the dialog,
    // so the checks after that click see the options already applied.
    OnNextModal<TfmLab12options>([](TfmLab12options& dlg) {
        EXPECT_EQ(dlg.edDistance->text(), QStringLiteral("8"));
        EXPECT_EQ(dlg.cbKind->currentIndex(), int(okSegments));
        const auto& objects = dlg.Board->Board.Objects;
        ASSERT_EQ(objects.size(), 3u) << "two ends and the needle";
        EXPECT_EQ(objects[2]->Kind(), geo::TGeoKind::Segment);
        EXPECT_EQ(dlg.Board->Board.Scale(), 5);
        EXPECT_EQ(dlg.Board->Mode(), 2);
        // An unreadable distance is told and applies nothing but the reset.
        dlg.edDistance->setText(QStringLiteral("восемь"));
        // Registered before the click, since the message box would otherwise hold the Apply click
        // with nobody to close it.
        CloseNextMessage();
        QTest::mouseClick(dlg.btApply, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        // A coin of radius 3 about (1, 1), drawn on the cleared board.
        QTest::mouseClick(dlg.btClear, Qt::LeftButton);
        EXPECT_TRUE(dlg.Board->Board.Objects.empty());
        dlg.cbKind->setCurrentIndex(okCoin);
        // The drawing mode of the board follows the chosen kind: it was 2 for segments and becomes
        // 7 for a coin.
        EXPECT_EQ(dlg.Board->Mode(), 7);
        geo::TGeoBoard& b = dlg.Board->Board;
        // The first point is the centre and the second lies on the rim, so the radius is 4 - 1 =
        // 3.
        auto* c = b.Create<geo::TPoint>(0, nullptr, nullptr, 1.0, 1.0);
        auto* r = b.Create<geo::TPoint>(0, nullptr, nullptr, 4.0, 1.0);
        b.Create<geo::TCircle>(c, r);
        // The field takes a decimal comma: 6,5 reaches the model as 6.5.
        dlg.edDistance->setText(QStringLiteral("6,5"));
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Run->btOptions, Qt::LeftButton);
    EXPECT_EQ(lab->Model().TrialCount(), 0);
    EXPECT_DOUBLE_EQ(lab->Model().D, 6.5);
    EXPECT_EQ(lab->Model().Kind, okCoin);
    // The model keeps the figure relative to the centre of the coin: (1, 1) becomes (0, 0) and the
    // rim point (4, 1) becomes (3, 0).
    EXPECT_EQ(lab->Model().Points, (std::vector<TSheetPoint>{{0, 0}, {3, 0}}));
    EXPECT_EQ(lab->Model().EventCount(), 2) << "new options keep the events";
    // Half of the new distance: 6,5 / 2 = 3,25.
    EXPECT_TRUE(lab->lbOutcomes->text().startsWith(QStringLiteral("Расстояние x из [0; 3,25]")));
}

TEST_F(Lab12Window, EventDialogTakesAFormulaOverXAndA) {
    Open(Sample12());
    OnNextModal<TfmFormulaEvent>([](TfmFormulaEvent& dlg) {
        // The sample brings two events, so the label offers the third letter.
        EXPECT_EQ(dlg.lbName->text(), QStringLiteral("Событие C"));
        dlg.edName->setText(QStringLiteral("Монета касается линии"));
        dlg.Formula->Formula().SetFormulaText("[x-3]");
        // Relation 0 adds "<0" to the formula, which is why the stored text reads [x-3]<0.
        dlg.cbRelation->setCurrentIndex(0);
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Events->btAdd, Qt::LeftButton);
    ASSERT_EQ(lab->Model().EventCount(), 3);
    EXPECT_EQ(lab->Model().Event(2).Formula.FormulaText(), "[x-3]<0");
    // The new event becomes the selected one, and the Delete click at the end of the test relies
    // on that to remove it and not one from the sample.
    EXPECT_EQ(lab->Events->Selected(), 2);
    // The third value of the drop is x: 2 - 3 is below zero, so the event occurs, while 3.5 - 3 is
    // above zero and it does not.
    EXPECT_TRUE(lab->Model().Occurs(2, {0, 0, 2, 0}));
    EXPECT_FALSE(lab->Model().Occurs(2, {0, 0, 3.5, 0}));
    QTest::mouseClick(lab->Events->btDelete, Qt::LeftButton);
    EXPECT_EQ(lab->Model().EventCount(), 2);
}

TEST_F(Lab12Window, NoSheetNoTrialAndTheLearnerIsTold) {
    TTestFolder folder;
    const std::string path = folder.File("empty.lab");
    WriteTextLines(path, {"12 t", "0 0 0"});
    Open(path);
    // The button reports the missing sheet in a message box, while the direct call to RunSeries
    // below throws ELabError.
    CloseNextMessage();
    QTest::mouseClick(lab->Run->btStep, Qt::LeftButton);
    EXPECT_EQ(lab->Model().TrialCount(), 0);
    EXPECT_THROW(lab->RunSeries(3), ELabError);
    // The options offer the usual 8 mm; OK on them makes the sheet.
    OnNextModal<TfmLab12options>([](TfmLab12options& dlg) {
        EXPECT_EQ(dlg.edDistance->text(), QStringLiteral("8"));
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Run->btOptions, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(lab->Model().D, 8);
    // No message is awaited this time: with a sheet in place the step must run straight through.
    QTest::mouseClick(lab->Run->btStep, Qt::LeftButton);
    EXPECT_EQ(lab->Model().TrialCount(), 1);
}

TEST_F(Lab12Window, CtrlPressWritesTheLabFileBackUnchanged) {
    TTestFolder folder;
    const std::string path = folder.File("buffon.lab");
    std::filesystem::copy_file(Sample12(), path);
    Open(path);
    lab->RunSeries(10);
    // The copy is deleted after loading, so a file found at this path later can only come from the
    // Ctrl-press. It must equal the sample although ten trials were run, which shows that trials
    // are not written to the lab file.
    std::filesystem::remove(path);
    QTest::mouseClick(lab->Run, Qt::LeftButton, Qt::ControlModifier, QPoint(lab->Run->width() / 2, 5));
    EXPECT_EQ(Bytes(path), Bytes(Sample12()));
}

TEST_F(Lab12Window, ExportWritesTheWorkbookBesideTheLabFileAndOpensIt) {
    TTestFolder folder;
    const std::string path = folder.File("buffon.lab");
    std::filesystem::copy_file(Sample12(), path);
    Open(path);
    lab->RunSeries(4);
    QUrl opened;
    // Opening is replaced by a recorder that reports success, so the test starts no spreadsheet
    // program and can read the address. It has to be in place before the export click.
    lab->OpenUrl = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    QTest::mouseClick(lab->Run->btExport, Qt::LeftButton);
    EXPECT_EQ(opened.toLocalFile().toStdString(), folder.File("buffon.xlsx"));
    EXPECT_TRUE(std::filesystem::exists(folder.File("buffon.xlsx")));
}

} // namespace
