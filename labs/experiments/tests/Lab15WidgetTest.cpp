// The Bertrand paradox lab's window: a sample loaded, the real buttons
// pressed, the dialogs driven, the trial list and the status read back.
#include "Lab15.h"

#include "Cp1251.h"
#include "EventPane.h"
#include "ExperimentWidgetTest.h"
#include "FormulaEvent.h"
#include "Lab15Options.h"
#include "QorFormula.h"
#include "QtText.h"
#include "Random.h"
#include "RunFrame.h"
#include "TextFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace lab15;

namespace {

// A window is opened on a lab file, worked through its buttons and dialogs, and its list, labels
// and model are compared after each stage. The fixture owns the window and gives each test a new
// one, so no trials or events carry over. Expected texts are formatted by the model itself, and
// seeds make the chords repeatable. Answers to modal dialogs are queued before the click that
// opens them, since the click waits until the dialog is closed.
std::string Sample15() {
    return SamplePath("lab15-bertrand.lab");
}

// Binary reading keeps the comparison exact to the byte. A missing file reads as an empty string
// and so cannot equal the sample.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// LoadLab is followed by setting LabFileName, the path at which the Ctrl-press test expects the
// file to be written. Events are processed once so that the window is laid out before a test
// clicks on it.
class Lab15Window : public ::testing::Test {
protected:
    void Open(const std::string& path) {
        lab = std::make_unique<TfmLab15>();
        lab->resize(640, 480);
        lab->show();
        lab->LoadLab(path);
        lab->LabFileName = path;
        QApplication::processEvents();
    }
    QString Counter() const { return lab->Run->lbCount->text(); }
    std::unique_ptr<TfmLab15> lab;
};

TEST_F(Lab15Window, StepsAndSeriesFillTheTrialListAndTheStatus) {
    Open(Sample15());
    EXPECT_EQ(lab->Run->Page(), 2) << "the sample opens on the events page";
    EXPECT_EQ(lab->Events->cbEvents->count(), 1);
    RandSeed(6);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(lab->Run->btStep, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 3 из"));
    ASSERT_EQ(lab->GridRun->model()->rowCount(), 3);
    // Row 2 is the third trial, as rows count from 0. Column 2 holds the angle of the chord's
    // second end, after the trial number and the first angle.
    EXPECT_EQ(lab->GridRun->model()->index(2, 2).data().toString(),
              ToQ(TLab15Model::AngleText(lab->Model().Chord(2).B)));
    EXPECT_EQ(lab->Events->lbStatusFreq->text(), ToQ(lab->Model().EventFrequencyText(0)));
    EXPECT_EQ(lab->Events->lbStatusFreq->font().underline(), lab->Model().Event(0).Occurred);

    // The number is the total for the run, so the three steps already made do not bring it to 203.
    lab->Run->edCount->setText(QStringLiteral("200"));
    QTest::mouseClick(lab->Run->btPlay, Qt::LeftButton);
    lab->Run->Series->RunToEnd(1000);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 200 из"));
    // The event's frequency line has one point for each trial, those made before the series or by
    // it alike.
    EXPECT_EQ(lab->Events->PointCount(0), 200);
    QTest::mouseClick(lab->Run->PageButtons[1], Qt::LeftButton);
    EXPECT_EQ(lab->Pages->currentWidget(), lab->lbOutcomes);
    // Clearing the run empties the list but leaves the event from the sample.
    QTest::mouseClick(lab->Run->btReset, Qt::LeftButton);
    EXPECT_EQ(lab->GridRun->model()->rowCount(), 0);
    EXPECT_EQ(lab->Model().EventCount(), 1);
}

// A series at full speed shows its trials a frame at a time and ends with
// every view showing every trial.
TEST_F(Lab15Window, FastSeriesShowsEveryTrialOnEveryPage) {
    Open(Sample15());
    ASSERT_GT(lab->Model().EventCount(), 0);
    // The outcomes page, number 1, is passed over. The seed is set again for each page, so both
    // runs begin from the same state.
    for (int page : {0, 2}) {
        RandSeed(7);
        ExpectFastSeriesShownWhole(*lab, page, 800);
        EXPECT_EQ(lab->GridRun->model()->index(799, 2).data().toString(),
                  ToQ(TLab15Model::AngleText(lab->Model().Chord(799).B)));
    }
}

TEST_F(Lab15Window, MethodTakesEffectAtOnceAndTheRadiusOnApply) {
    Open(Sample15());
    lab->RunSeries(5);
    OnNextModal<TfmLab15options>([](TfmLab15options& dlg) {
        EXPECT_EQ(dlg.edRadius->text(), QStringLiteral("16"));
        // The method goes to the model as soon as the box changes, so Cancel does not take it
        // back. The five trials made before also stay, as the checks after the click show.
        dlg.cbMethod->setCurrentIndex(cmMiddle);
        QTest::mouseClick(dlg.btCancel, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Run->btOptions, Qt::LeftButton);
    EXPECT_EQ(lab->Model().Method, cmMiddle) << "a cancelled dialog still switched the method";
    EXPECT_EQ(lab->Model().TrialCount(), 5);

    OnNextModal<TfmLab15options>([](TfmLab15options& dlg) {
        dlg.edRadius->setText(QStringLiteral("шесть"));
        // Apply shows a message box for the unreadable radius and waits for it, so the closer has
        // to be queued first. The dialog then stays open for a second attempt.
        CloseNextMessage();
        QTest::mouseClick(dlg.btApply, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        dlg.edRadius->setText(QStringLiteral("6,5"));
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Run->btOptions, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(lab->Model().R, 6.5);
    // The trials survived the cancelled dialog, but not the applied one: the run goes from 5 to 0.
    EXPECT_EQ(lab->Model().TrialCount(), 0);
    EXPECT_EQ(lab->Model().EventCount(), 1) << "new options keep the events";
}

TEST_F(Lab15Window, EventDialogTakesAFormulaAndRefusesOneThatDoesNotRead) {
    Open(Sample15());
    OnNextModal<TfmFormulaEvent>([](TfmFormulaEvent& dlg) {
        // One event is loaded, so the next letter offered is B.
        EXPECT_EQ(dlg.lbName->text(), QStringLiteral("Событие B"));
        dlg.Formula->Formula().SetFormulaText("[a+*b]");
        CloseNextMessage();
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible()) << "a formula that does not read keeps the dialog open";
        dlg.Formula->Formula().SetFormulaText("[a-b]");
        // Relation 1 adds ">0", which makes the stored formula [a-b]>0.
        dlg.cbRelation->setCurrentIndex(1);
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Events->btAdd, Qt::LeftButton);
    ASSERT_EQ(lab->Model().EventCount(), 2);
    // The name field was never filled in, so the label's text is used. The model keeps it in
    // Windows-1251, hence the conversion of the expected text.
    EXPECT_EQ(lab->Model().Event(1).Name, Win1251("Событие B")) << "a blank name takes the label's";
    EXPECT_EQ(lab->Model().Event(1).Formula.FormulaText(), "[a-b]>0");
    EXPECT_EQ(lab->Events->Selected(), 1);
    // For a = 2 and b = 1 the difference is 1 and the event occurs; with the values swapped it is
    // -1 and it does not.
    EXPECT_TRUE(lab->Model().Occurs(1, {2, 1}));
    EXPECT_FALSE(lab->Model().Occurs(1, {1, 2}));
}

TEST_F(Lab15Window, CtrlPressWritesTheLabFileBackUnchanged) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("lab15-ctrl-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // A folder left over from an earlier run is no obstacle: this call accepts an existing one and
    // the copy below overwrites the file in it.
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bertrand.lab").string();
    std::filesystem::copy_file(Sample15(), path, std::filesystem::copy_options::overwrite_existing);
    Open(path);
    lab->RunSeries(10);
    // With the copy gone, the bytes read at the end must come from the save. They match the
    // sample, so the ten trials have left no trace in the file.
    std::filesystem::remove(path);
    QTest::mouseClick(lab->Run, Qt::LeftButton, Qt::ControlModifier, QPoint(lab->Run->width() / 2, 5));
    EXPECT_EQ(Bytes(path), Bytes(Sample15()));
    // The comparison above is an EXPECT and not an ASSERT, so the folder is removed even after a
    // mismatch.
    std::filesystem::remove_all(dir);
}

} // namespace
