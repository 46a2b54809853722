// The window of lab 08 on the offscreen platform: a sample loaded, the
// table kind switched, the bounds typed, a series ranked through the real
// button and its question, a paste, the clearing button, the export.
#include "Lab08.h"
#include "LabReport.h"
#include "QtText.h"
#include "Report.h"
#include "SampleTablePane.h"
#include "SampleToolBar.h"
#include "WidgetTestHelpers.h"
#include "Workbook.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {
namespace fs = std::filesystem;

// The lab and the data file of the same name are copied into the test's folder, because the tests
// save over the lab and export a workbook beside it.
std::unique_ptr<TfmLab08> Open(const TTestFolder& dir, const std::string& lab) {
    const fs::path from = fs::path(LABPLAYER_SAMPLES_DIR) / lab;
    fs::copy_file(from, dir.Path / lab);
    fs::copy_file(fs::path(from).replace_extension(".txt"), (dir.Path / lab).replace_extension(".txt"));
    SetBatchMode(true);
    auto w = std::make_unique<TfmLab08>();
    w->resize(900, 600);
    w->show();
    w->LoadLab(dir.File(lab));
    // The path is set by hand after loading; the test reads the saved lab back from it, and the
    // workbook is expected in the same folder.
    w->LabFileName = dir.File(lab);
    return w;
}

// Column 1 holds the value of a statistic. The item is not checked for null, so the row must
// exist.
QString Stat(TfmLab08& w, int row) {
    return w.Frame->Pane->Grid3->item(row, 1)->text();
}

// A cell of the frequency table may have no item; it then reads as empty instead of crashing the
// test.
QString Freq(TfmLab08& w, int row, int col) {
    return w.Grid2->item(row, col) ? w.Grid2->item(row, col)->text() : QString();
}

QString Cell(TfmLab08& w, int row, int col) {
    return w.Frame->Pane->Grid->model()->index(row, col).data().toString();
}
} // namespace

TEST(Lab08Window, KindsBoundsAndSelection) {
    TTestFolder dir;
    auto w = Open(dir, "lab08-marks.lab");
    EXPECT_EQ(w->Frame->Pane->Grid3->rowCount(), 9);
    EXPECT_EQ(Stat(*w, 0), "25");
    EXPECT_EQ(Stat(*w, 2), QStringLiteral("4,0000"));
    EXPECT_EQ(w->Grid2->rowCount(), 4);
    EXPECT_EQ(w->Grid2->horizontalHeaderItem(0)->text(), QStringLiteral("Значения"));
    EXPECT_EQ(Freq(*w, 2, 1), "10");
    EXPECT_FALSE(w->pnInterval->isVisibleTo(w.get()));

    // The interval table of the current series: from 1,5 to 5,5 by 4.
    w->cbType->setCurrentIndex(1);
    EXPECT_TRUE(w->pnInterval->isVisibleTo(w.get()));
    // A comma and a point are both taken as the decimal mark. From 1,5 to 5,5 in 4 intervals gives
    // a width of 1, so the first row is 1,50 - 2,50.
    w->edMin->setText("1,5");
    w->edMax->setText("5.5");
    w->edCount->setValue(4);
    EXPECT_EQ(w->Grid2->horizontalHeaderItem(0)->text(), QStringLiteral("Интервал"));
    ASSERT_EQ(w->Grid2->rowCount(), 4);
    EXPECT_EQ(Freq(*w, 0, 0), QStringLiteral("1,50 - 2,50"));
    EXPECT_EQ(Freq(*w, 3, 3), QStringLiteral("1,000"));
    // A bound that does not convert is ignored.
    w->edMax->setText("abc");
    // The edit keeps "abc", but the series keeps the last bound that could be read.
    EXPECT_EQ(w->Model().CurrentSettings().Max, 5.5);

    // The other series has its own kind.
    w->Frame->Pane->Grid->setCurrentIndex(w->Frame->Pane->Grid->model()->index(0, 1));
    EXPECT_EQ(w->cbType->currentIndex(), 0);
    EXPECT_EQ(Stat(*w, 0), "27");
    // The current series is the column of the current cell. Going back to it must restore its kind
    // and its bounds in the controls, not those of the series just left.
    w->Frame->Pane->Grid->setCurrentIndex(w->Frame->Pane->Grid->model()->index(0, 0));
    EXPECT_EQ(w->cbType->currentIndex(), 1);
    EXPECT_EQ(w->edMin->text(), QStringLiteral("1,5"));

    // The Ctrl-press save keeps the settings.
    TSampleToolBar& bar = *w->Frame->ToolBar1;
    // The point is 4 pixels from the right edge, on the bar itself and not on one of its buttons,
    // because the save belongs to the free area.
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::ControlModifier, QPoint(bar.width() - 4, bar.height() / 2));
    // A second model reads the file from disk, so the settings checked are the written ones and
    // not those still in the window.
    TLab08Model saved;
    saved.LoadLabFile(w->LabFileName);
    EXPECT_EQ(saved.CurrentSettings().Kind, lab08::Intervals);
    EXPECT_EQ(saved.CurrentSettings().Count, 4);

    TLabReport report;
    w->Report(report);
    const std::string text = report.Render();
    EXPECT_NE(text.find("1,50 - 2,50"), std::string::npos) << text;
    EXPECT_NE(text.find("Гистограмма частот"), std::string::npos) << text;
}

TEST(Lab08Window, RankPasteClearAndExport) {
    TTestFolder dir;
    auto w = Open(dir, "lab08-marks.lab");
    TSampleToolBar& bar = *w->Frame->ToolBar1;
    QApplication::clipboard()->setText(QStringLiteral("3\ta\r\nx\tb\r\n1\tc\r\n2\td"));
    QTest::mouseClick(bar.btPaste, Qt::LeftButton);
    // Four rows are pasted, but "x" is no number and is left out of the count.
    EXPECT_EQ(Stat(*w, 0), "3");
    EXPECT_EQ(w->Frame->Pane->Grid->model()->rowCount(), 4);

    // "No": only the current series is ranked.
    OnNextDialog<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("Сортировать все ряды вместе?"));
        box.button(QMessageBox::No)->click();
    });
    // The answer is prepared before the click, because the click does not return until the
    // question is closed.
    QTest::mouseClick(w->btSort, Qt::LeftButton);
    // Column 0 becomes 1, 2, 3, x: numbers ascending, then text. The second column still starts
    // with "a", so it was not moved along.
    EXPECT_EQ(Cell(*w, 0, 0) + Cell(*w, 3, 0) + Cell(*w, 0, 1), "1xa");
    // "Yes" moves whole rows; closing the question ranks nothing.
    w->Frame->Pane->Grid->setCurrentIndex(w->Frame->Pane->Grid->model()->index(0, 1));
    OnNextDialog<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
    QApplication::clipboard()->setText(QStringLiteral("2\t9\r\n1\t8"));
    QTest::mouseClick(bar.btPaste, Qt::LeftButton);
    QTest::mouseClick(w->btSort, Qt::LeftButton);
    // After Cancel the rows stand as pasted, with 9 above 8.
    EXPECT_EQ(Cell(*w, 0, 1), "9");
    OnNextDialog<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    QTest::mouseClick(w->btSort, Qt::LeftButton);
    // The rows (2, 9) and (1, 8) have changed places as wholes, so the top row reads 1 and 8.
    EXPECT_EQ(Cell(*w, 0, 0) + Cell(*w, 0, 1), "18");

    // The export writes the table into lab08-marks.xlsx and opens it.
    QUrl opened;
    // The opener is replaced so that no spreadsheet program starts; it notes the address and
    // reports success.
    w->OpenUrl = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    QTest::mouseClick(w->btExcel, Qt::LeftButton);
    EXPECT_EQ(opened.toLocalFile().toStdString(), dir.File("lab08-marks.xlsx"));
    EXPECT_TRUE(fs::exists(dir.File("lab08-marks.xlsx")));

    // Clearing leaves one empty cell.
    QTest::mouseClick(w->btClear, Qt::LeftButton);
    EXPECT_EQ(Stat(*w, 0), "0");
    // With no numbers the count is 0, but this statistic is left blank and not shown as a zero.
    EXPECT_EQ(Stat(*w, 1), "");
    EXPECT_EQ(w->Grid2->rowCount(), 0);
    EXPECT_EQ(w->Frame->Pane->Grid->model()->rowCount(), 1);
}
