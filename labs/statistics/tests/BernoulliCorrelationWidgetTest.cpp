// The windows of labs 07 and 09 on the offscreen platform: the samples
// loaded, the real buttons pressed (generation, step buttons, both zoom
// pairs, the zoom's axis choice), an interval end dragged and snapped, the
// tables and labels read back, a paste through the clipboard, the report.
#include "Lab07.h"
#include "Lab09.h"
#include "LabReport.h"
#include "PaintBox.h"
#include "ParameterEdit.h"
#include "QtText.h"
#include "Random.h"
#include "Report.h"
#include "SamplePlot.h"
#include "SamplePlotView.h"
#include "SampleTablePane.h"
#include "SampleToolBar.h"
#include "StatFormat.h"
#include "TestFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {
namespace fs = std::filesystem;

// The sample lab file and its data file copied into the test's folder.
std::string Copy(const TTestFolder& dir, const std::string& lab) {
    const fs::path from = fs::path(LABPLAYER_SAMPLES_DIR) / lab;
    fs::copy_file(from, dir.Path / lab);
    fs::copy_file(fs::path(from).replace_extension(".txt"), (dir.Path / lab).replace_extension(".txt"));
    return dir.File(lab);
}

template <class Lab> std::unique_ptr<Lab> Open(const std::string& path) {
    SetBatchMode(true);
    auto lab = std::make_unique<Lab>();
    lab->resize(900, 600);
    lab->show();
    lab->LoadLab(path);
    lab->LabFileName = path;
    return lab;
}

QString Text(const QTableWidget* grid, int row, int col) {
    return grid->item(row, col) ? grid->item(row, col)->text() : QString();
}

QString Stat(TSampleTablePane& pane, int row) {
    return pane.Grid3->item(row, 1)->text();
}

void Move(QWidget* box, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(box->mapToGlobal(at)), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
}

// Holds a zoom button for `ticks` ticks of the plot's timer.
void HoldZoom(TSamplePlotView& plot, QToolButton* button, int ticks) {
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(plot.Timer1->isActive());
    for (int i = 0; i < ticks; ++i)
        plot.Timer1Timer();
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_FALSE(plot.Timer1->isActive());
}
} // namespace

TEST(Lab07Window, LawTableStepsAndGeneration) {
    TTestFolder dir;
    auto lab = Open<TfmLab07>(Copy(dir, "lab07-coins.lab"));
    TSampleTablePane& pane = *lab->Frame->Pane;
    EXPECT_EQ(Stat(pane, 0), "50");
    EXPECT_EQ(lab->GridP->columnCount(), 12);
    EXPECT_EQ(Text(lab->GridP, 0, 6), "5");
    EXPECT_EQ(Text(lab->GridP, 1, 6), QStringLiteral("0,246"));
    EXPECT_EQ(Text(lab->GridP, 2, 6), QStringLiteral("0,252"));
    EXPECT_EQ(Text(lab->GridP, 3, 6), QStringLiteral("0,175"));
    EXPECT_EQ(Text(lab->GridP, 4, 6), QStringLiteral("0,240"));
    EXPECT_EQ(Text(lab->GridPP, 0, 0), "[4;6]");
    EXPECT_EQ(Text(lab->GridPP, 1, 0), QStringLiteral("0,656"));
    EXPECT_EQ(Text(lab->GridPP, 4, 0), QStringLiteral("0,540"));

    // N steps up: one more column, the view centred on N p.
    QTest::mouseClick(lab->edN->btUp, Qt::LeftButton);
    EXPECT_EQ(lab->edN->Text(), "11");
    EXPECT_EQ(lab->GridP->columnCount(), 13);
    EXPECT_DOUBLE_EQ(lab->Model().Sample.Cx(), 5.5);
    // A text that is no whole number is refused in red; N stays.
    lab->edN->Edit->setText("2,5");
    EXPECT_EQ(lab->Model().N(), 11);
    EXPECT_FALSE(lab->lbError->text().isEmpty());
    lab->edN->Edit->setText("10");
    EXPECT_TRUE(lab->lbError->text().isEmpty());
    // The fraction steps in hundredths.
    lab->edP->Edit->setText("1/6");
    QTest::mouseClick(lab->edP->btUp, Qt::LeftButton);
    EXPECT_EQ(lab->edP->Text(), QStringLiteral("0,18"));
    EXPECT_DOUBLE_EQ(lab->Model().P(), 0.18);

    // Generation draws whole numbers 0 ... N into the current column only.
    RandSeed(3);
    lab->edP->Edit->setText("0,5");
    pane.edRow->setValue(200);
    QTest::mouseClick(lab->Frame->ToolBar1->btPlay, Qt::LeftButton);
    EXPECT_EQ(Stat(pane, 0), "200");
    for (int r = 0; r < 200; ++r) {
        bool whole = false;
        const int v = pane.Grid->model()->index(r, 0).data().toString().toInt(&whole);
        EXPECT_TRUE(whole && v >= 0 && v <= 10) << r;
    }
    EXPECT_EQ(pane.Grid->model()->index(0, 1).data().toString(), "8");
    // The sample's row follows the new sample.
    EXPECT_EQ(Text(lab->GridP, 4, 6), ToQ(FixedText(lab->Model().Frequency(5), 3)));
    // A check box hides its layer.
    lab->Check3->setChecked(false);
    EXPECT_FALSE(lab->Model().ShowPoisson);
    lab->CheckAB->setChecked(false);
    EXPECT_FALSE(lab->edA->isEnabled());
}

TEST(Lab07Window, BothZoomPairsAndASnappedEnd) {
    TTestFolder dir;
    auto lab = Open<TfmLab07>(Copy(dir, "lab07-coins.lab"));
    auto& m = lab->Model();
    TSamplePlotView& plot = *lab->Frame->Plot;
    TSampleToolBar& bar = *lab->Frame->ToolBar1;
    EXPECT_EQ(m.Sample.Sx(), 40);
    EXPECT_EQ(m.Sample.Sy(), 400);
    HoldZoom(plot, bar.ToolButton2, 2);
    EXPECT_DOUBLE_EQ(m.Sample.Sy(), 400 * 1.1 * 1.1);
    EXPECT_EQ(m.Sample.Sx(), 40);
    HoldZoom(plot, bar.btMinus, 1);
    EXPECT_DOUBLE_EQ(m.Sample.Sx(), 40 / 1.1);
    HoldZoom(plot, bar.ToolButton5, 2);
    EXPECT_NEAR(m.Sample.Sy(), 400, 1e-9);

    // Drag b from 6 by 1,4 units to the right; on release it snaps to 7.
    TPaintBox* box = plot.PBox;
    const TViewTransform view = TSamplePlot::View(m.Sample, box->width(), box->height());
    const QPoint atB(view.ToScreenX(m.B()), view.ToScreenY(0));
    Move(box, atB + QPoint(1, 0));
    ASSERT_EQ(plot.DragMode(), 2);
    const QPoint to = atB + QPoint(int(1.4 * m.Sample.Sx()), 0);
    QTest::mousePress(box, Qt::LeftButton, {}, atB);
    Move(box, to, Qt::LeftButton);
    EXPECT_GT(m.B(), 7);
    QTest::mouseRelease(box, Qt::LeftButton, {}, to);
    EXPECT_EQ(m.B(), 7);
    EXPECT_EQ(lab->edB->text(), "7");
    EXPECT_EQ(Text(lab->GridPP, 0, 0), "[4;7]");
    EXPECT_EQ(Text(lab->GridPP, 1, 0), QStringLiteral("0,773"));
}

TEST(Lab09Window, ResultsSeriesAxisChoiceAndPaste) {
    TTestFolder dir;
    auto lab = Open<TfmLab09>(Copy(dir, "lab09-homework.lab"));
    auto& m = lab->Model();
    TSampleTablePane& pane = *lab->Frame->Pane;
    EXPECT_EQ(pane.Grid->model()->index(0, 0).data().toString(), "A");
    EXPECT_EQ(pane.Grid->model()->index(1, 1).data().toString(), "2");
    EXPECT_EQ(lab->lbR->text(), QStringLiteral("0,775"));
    EXPECT_EQ(lab->lbRkr->text(), QStringLiteral("0,878"));
    EXPECT_EQ(lab->lbLine->text(), QStringLiteral("y = 0,600x + 2,200"));
    EXPECT_EQ(lab->edA->Text(), QStringLiteral("0,50"));
    EXPECT_EQ(lab->CBoxX->count(), 2);
    EXPECT_EQ(lab->CBoxXY->currentText(), "Oxy");

    // The level: a step down, a level outside (0; 1) ignored.
    QTest::mouseClick(lab->edP->btDown, Qt::LeftButton);
    EXPECT_EQ(lab->edP->Text(), QStringLiteral("0,04"));
    EXPECT_DOUBLE_EQ(m.Alpha(), 0.04);
    const QString rkr = lab->lbRkr->text();
    EXPECT_NE(rkr, QStringLiteral("0,878"));
    lab->edP->Edit->setText("2");
    EXPECT_DOUBLE_EQ(m.Alpha(), 0.04);
    EXPECT_EQ(lab->lbRkr->text(), rkr);
    // The learner's line steps in hundredths.
    QTest::mouseClick(lab->edA->btUp, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m.LineA, 0.51);

    // Zoom: both axes, then Ox only, then Oy only.
    TSamplePlotView& plot = *lab->Frame->Plot;
    TSampleToolBar& bar = *lab->Frame->ToolBar1;
    HoldZoom(plot, bar.btPlus, 1);
    EXPECT_DOUBLE_EQ(m.Sample.Sx(), 66);
    EXPECT_DOUBLE_EQ(m.Sample.Sy(), 66);
    lab->CBoxXY->setCurrentIndex(1);
    HoldZoom(plot, bar.btMinus, 1);
    EXPECT_DOUBLE_EQ(m.Sample.Sx(), 60);
    EXPECT_DOUBLE_EQ(m.Sample.Sy(), 66);
    lab->CBoxXY->setCurrentIndex(2);
    HoldZoom(plot, bar.btMinus, 1);
    EXPECT_DOUBLE_EQ(m.Sample.Sx(), 60);
    EXPECT_DOUBLE_EQ(m.Sample.Sy(), 60);

    // The same series twice: r = 1.
    lab->CBoxY->setCurrentIndex(0);
    EXPECT_EQ(lab->lbR->text(), QStringLiteral("1,000"));

    // A paste fills the rows under the letter row; the lists follow the
    // columns.
    QApplication::clipboard()->setText(QStringLiteral("1\t5\t0\r\n2\t3\t0\r\n3\t1\t0\r\n4\t-1\t0"));
    QTest::mouseClick(bar.btPaste, Qt::LeftButton);
    EXPECT_EQ(pane.Grid->model()->rowCount(), 5);
    EXPECT_EQ(pane.Grid->model()->index(0, 2).data().toString(), "C");
    EXPECT_EQ(pane.Grid->model()->index(1, 1).data().toString(), "5");
    EXPECT_EQ(lab->CBoxX->count(), 3);
    lab->CBoxY->setCurrentIndex(1);
    EXPECT_EQ(lab->lbR->text(), QStringLiteral("-1,000"));
    EXPECT_EQ(lab->lbLine->text(), QStringLiteral("y = -2,000x + 7,000"));
    // A constant series: r is 0, the line horizontal.
    lab->CBoxY->setCurrentIndex(2);
    EXPECT_EQ(lab->lbR->text(), QStringLiteral("0,000"));
    EXPECT_EQ(lab->lbLine->text(), QStringLiteral("y = 0,000x + 0,000"));
    // Copy puts only the data rows on the clipboard.
    QTest::mouseClick(bar.btCopy, Qt::LeftButton);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("1\t5\t0\r\n"));

    TLabReport report;
    lab->Report(report);
    const std::string text = report.Render();
    EXPECT_NE(text.find("r =\t0,000"), std::string::npos) << text;
}
