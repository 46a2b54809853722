// The windows of labs 05 and 06 on the offscreen platform: a sample loaded,
// the real buttons pressed (generate, a parameter's step, zoom), the grid
// and the statistics read back; pastes through the clipboard; an interval
// end dragged; the Ctrl-press save; files that do not read.
#include "Cp1251.h"
#include "Errors.h"
#include "Lab05.h"
#include "Lab06.h"
#include "LabReport.h"
#include "PaintBox.h"
#include "ParameterEdit.h"
#include "QtText.h"
#include "Random.h"
#include "RandomVariablePanel.h"
#include "Report.h"
#include "SamplePlot.h"
#include "SamplePlotView.h"
#include "SampleTableModel.h"
#include "SampleTablePane.h"
#include "SampleToolBar.h"
#include "StatFormat.h"
#include "StatTestHelpers.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// A folder of its own with copies of the samples, removed afterwards.
class TTempDir {
public:
    // Must be built inside a running test, since current_test_info() is null outside one. In the
    // tests it is declared before the window, so the folder is removed after the window is gone.
    TTempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test processes running side by side out of each
        // other's folders.
        Path = fs::temp_directory_path() / ("statistics-widgets-" + std::to_string(::getpid()) + "-" +
                                            info->test_suite_name() + "-" + info->name());
        fs::create_directories(Path);
    }
    ~TTempDir() { fs::remove_all(Path); }
    // The sample lab file and its data file copied in; the copy's path.
    std::string Copy(const std::string& lab) const {
        const fs::path from = fs::path(LABPLAYER_SAMPLES_DIR) / lab;
        // copy_file throws if the target is there already, so a sample can be copied once for each
        // folder.
        fs::copy_file(from, Path / lab);
        fs::copy_file(fs::path(from).replace_extension(".txt"), (Path / lab).replace_extension(".txt"));
        return (Path / lab).string();
    }
    std::string File(const std::string& name) const { return (Path / name).string(); }
    fs::path Path;
};

QString Stat(const TSampleTablePane& pane, int row) {
    return pane.Grid3->item(row, 1)->text();
}

QString Cell(const TSampleTablePane& pane, int row, int col) {
    return pane.Grid->model()->index(row, col).data().toString();
}

// Goes through setData with the edit role, as a cell editor does when it commits. A refused edit
// fails the test, but the ASSERT leaves this helper only.
void Edit(const TSampleTablePane& pane, int row, int col, const QString& text) {
    auto* model = pane.Grid->model();
    ASSERT_TRUE(model->setData(model->index(row, col), text, Qt::EditRole));
}

// A move over the box with the given buttons held.
void Move(QWidget* box, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    // The event is built by hand so that the held buttons can be given. In a move the button
    // argument is NoButton, and what is held goes into the argument after it.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(box->mapToGlobal(at)), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
}

void SetClipboard(const QString& text) {
    QApplication::clipboard()->setText(text);
}

// One holder for both labs: it needs only their common parts, the frame with its pane, tool bar
// and plot. The references it hands out are valid while it lives.
template <class Lab> struct TLabWindow {
    explicit TLabWindow(const std::string& path = {}) {
        SetBatchMode(true);
        lab = std::make_unique<Lab>();
        lab->resize(800, 560);
        lab->show();
        if (!path.empty()) {
            // A throw from here would take the window with it, so the tests of unreadable files
            // pass no path and call LoadLab themselves on a finished window.
            lab->LoadLab(path);
            lab->LabFileName = path;
        }
    }
    TSampleTablePane& Pane() { return *lab->Frame->Pane; }
    TSampleToolBar& Bar() { return *lab->Frame->ToolBar1; }
    TSamplePlotView& Plot() { return *lab->Frame->Plot; }
    std::unique_ptr<Lab> lab;
};
} // namespace

TEST(Lab05Window, SampleGenerateStepAndZoom) {
    TTempDir dir;
    TLabWindow<TfmLab05> w(dir.Copy("lab05-binomial.lab"));
    auto& pane = w.Pane();
    EXPECT_EQ(pane.Grid3->item(0, 0)->text(), QStringLiteral("Объем"));
    EXPECT_EQ(Stat(pane, 0), "100");
    EXPECT_EQ(Stat(pane, 1), QStringLiteral("5,0400"));
    // N is 10, so there are eleven outcomes, 0 to 10, and one more column. With N at 11 the count
    // becomes 13.
    EXPECT_EQ(w.lab->GridP->columnCount(), 12);
    EXPECT_EQ(w.lab->Law->Grid1->item(0, 1)->text(), QStringLiteral("5,000"));

    // Twenty draws into the current column: the rest of it is emptied.
    pane.edRow->setValue(20);
    // The row edit sets how many values are drawn. The 100 of the sample give way to 20, so none
    // of the old values may be left below.
    QTest::mouseClick(w.Bar().btPlay, Qt::LeftButton);
    EXPECT_EQ(Stat(pane, 0), "20");
    EXPECT_EQ(pane.Grid->model()->rowCount(), 20);
    for (int r = 0; r < 20; ++r) {
        const int v = Cell(pane, r, 0).toInt();
        EXPECT_TRUE(v >= 0 && v <= 10) << v;
    }

    // N steps from 10 to 11: the law table and the expectation follow.
    QTest::mouseClick(w.lab->Law->Edit1->btUp, Qt::LeftButton);
    EXPECT_EQ(w.lab->Law->Edit1->Text(), "11");
    EXPECT_EQ(w.lab->GridP->columnCount(), 13);
    // The expectation is N times p: 10 * 0,5 = 5,000 before the step and 11 * 0,5 = 5,500 after
    // it.
    EXPECT_EQ(w.lab->Law->Grid1->item(0, 1)->text(), QStringLiteral("5,500"));
    // p steps in hundredths of its last decimal place.
    w.lab->Law->Edit2->Edit->setText("0,45");
    QTest::mouseClick(w.lab->Law->Edit2->btDown, Qt::LeftButton);
    EXPECT_EQ(w.lab->Law->Edit2->Text(), QStringLiteral("0,44"));

    // Zoom in while btPlus is held: each tick of the timer multiplies sx.
    const double sx = w.lab->Model().Sample.Sx();
    // Press and release are sent separately, because the zoom lasts as long as the button is held.
    QTest::mousePress(w.Bar().btPlus, Qt::LeftButton);
    EXPECT_TRUE(w.Plot().Timer1->isActive());
    EXPECT_EQ(w.Plot().Timer1->interval(), 100);
    // The ticks are called by hand, so the zoom takes exactly two steps, 1.1 * 1.1 = 1.21, however
    // fast the machine is.
    w.Plot().Timer1Timer();
    w.Plot().Timer1Timer();
    QTest::mouseRelease(w.Bar().btPlus, Qt::LeftButton);
    EXPECT_FALSE(w.Plot().Timer1->isActive());
    EXPECT_DOUBLE_EQ(w.lab->Model().Sample.Sx(), sx * 1.1 * 1.1);
    QTest::mousePress(w.Bar().btMinus, Qt::LeftButton);
    w.Plot().Timer1Timer();
    QTest::mouseRelease(w.Bar().btMinus, Qt::LeftButton);
    // Zooming out divides by 1.1, so one step out undoes one step in exactly; a factor of 0.9
    // would give 1.089 here and not 1.1.
    EXPECT_DOUBLE_EQ(w.lab->Model().Sample.Sx(), sx * 1.1 * 1.1 / 1.1);
}

TEST(Lab05Window, SeededGenerationRepeats) {
    auto draw = [] {
        // Each run gets a window of its own, so nothing from the first table can make the second
        // look the same.
        TLabWindow<TfmLab05> w;
        w.lab->Law->CBox->setCurrentIndex(0);
        w.lab->Law->Edit2->Edit->setText("6");
        w.lab->Law->Edit1->Edit->setText("1");
        w.Pane().edRow->setValue(30);
        // Seeded last, right before the click, so that nothing done while the window is set up
        // uses up random numbers.
        RandSeed(77);
        QTest::mouseClick(w.Bar().btPlay, Qt::LeftButton);
        return w.lab->Model().Sample.CopyTable();
    };
    const std::string first = draw();
    EXPECT_EQ(draw(), first);
    // The upper end, 6, is itself drawn: the range includes both of its ends.
    EXPECT_NE(first.find('6'), std::string::npos);
}

TEST(Lab05Window, RefusedParameterIsShownAndKept) {
    TLabWindow<TfmLab05> w;
    w.lab->Law->CBox->setCurrentIndex(1);
    w.lab->Law->Edit1->Edit->setText("10");
    w.lab->Law->Edit1->Edit->setText("5000");
    // The refused 5000 stays in the edit with its message, while the model goes on with the last
    // good value.
    EXPECT_EQ(w.lab->Model().First(1), 10);
    EXPECT_TRUE(w.lab->Law->lbError->text().contains(QStringLiteral("Параметр N")));
    EXPECT_EQ(w.lab->Law->Grid1->item(0, 1)->text(), QStringLiteral("0,000"));
    w.lab->Law->Edit1->Edit->setText("8");
    EXPECT_TRUE(w.lab->Law->lbError->text().isEmpty());
    // A uniform pair typed one edit at a time: a above the old b first.
    w.lab->Law->CBox->setCurrentIndex(0);
    w.lab->Law->Edit2->Edit->setText("2");
    // 10 is above the b of 2, so the pair is refused for the time being.
    w.lab->Law->Edit1->Edit->setText("10");
    EXPECT_FALSE(w.lab->Law->lbError->text().isEmpty());
    w.lab->Law->Edit2->Edit->setText("20");
    EXPECT_TRUE(w.lab->Law->lbError->text().isEmpty());
    // a was refused when it was typed, yet it is in the model now: a change of b takes both edits
    // again, not b alone.
    EXPECT_EQ(w.lab->Model().First(0), 10);
    EXPECT_EQ(w.lab->Model().Second(0), 20);
    // A text that is no number cannot be stepped; it stays.
    w.lab->Law->Edit1->Edit->setText("x");
    // In batch mode the message is printed to stderr, so the capture has to start before the
    // click.
    testing::internal::CaptureStderr();
    QTest::mouseClick(w.lab->Law->Edit1->btUp, Qt::LeftButton);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("не является числом"), std::string::npos);
    EXPECT_EQ(w.lab->Law->Edit1->Text(), "x");
}

TEST(SampleWindows, PasteThroughTheClipboard) {
    // Count is the shown count of the first column, which takes in numbers only and can therefore
    // be less than Rows.
    struct Case {
        const char* Name;
        QString Text;
        int Rows, Cols;
        std::vector<std::pair<QPoint, QString>> Cells; // (col, row) -> text
        const char* Count;
    };
    // 12000 lines for a table that stops at 10000. The last one kept is i = 10000, at row 9999,
    // with the value 10000 % 7 = 4.
    const QString column = [] {
        QString s;
        for (int i = 1; i <= 12000; ++i)
            s += QString::number(i % 7) + "\r\n";
        return s;
    }();
    // The line end after the last value adds no row. The widest line sets the number of columns
    // and shorter ones are filled with empty cells; an eleventh field is dropped. An empty line in
    // the middle keeps its row, so "1, два, empty, 3" makes four rows and two numbers.
    const Case cases[] = {
        {"spreadsheet column", "1,5\r\n2\r\n3\r\n", 3, 1, {{{0, 0}, "1,5"}, {{0, 2}, "3"}}, "3"},
        {"ragged lines",
         "1\t2\t3\n4\n5\t\t6",
         3,
         3,
         {{{2, 0}, "3"}, {{1, 1}, ""}, {{1, 2}, ""}, {{2, 2}, "6"}},
         "3"},
        {"eleven fields", "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11", 1, 10, {{{9, 0}, "10"}}, "1"},
        {"beyond the row limit", column, 10000, 1, {{{0, 9999}, QString::number(10000 % 7)}}, "10000"},
        {"words among numbers", "1\nдва\n\n3", 4, 1, {{{0, 1}, QStringLiteral("два")}}, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new window for each case, so that the sizes found are those of this paste and not left
        // from a larger one.
        TLabWindow<TfmLab06> w;
        SetClipboard(c.Text);
        QTest::mouseClick(w.Bar().btPaste, Qt::LeftButton);
        EXPECT_EQ(w.Pane().edRow->value(), c.Rows);
        EXPECT_EQ(w.Pane().edCol->value(), c.Cols);
        EXPECT_EQ(w.Pane().Grid->model()->rowCount(), c.Rows);
        for (const auto& [at, text] : c.Cells)
            EXPECT_EQ(Cell(w.Pane(), at.y(), at.x()), text);
        EXPECT_EQ(Stat(w.Pane(), 0), c.Count);
    }

    // An empty clipboard (or blanks only) changes nothing; copy and paste
    // give the table back.
    TLabWindow<TfmLab05> w;
    SetClipboard("1\t2\r\n3\t4\r\n5\t6\r\n");
    QTest::mouseClick(w.Bar().btPaste, Qt::LeftButton);
    // Blanks that would make cells if taken literally count as an empty clipboard, so the 3 x 2
    // table has to survive both.
    for (const QString& empty : {QString(), QStringLiteral(" \r\n\t")}) {
        SetClipboard(empty);
        QTest::mouseClick(w.Bar().btPaste, Qt::LeftButton);
        EXPECT_EQ(w.Pane().edRow->value(), 3);
        EXPECT_EQ(Cell(w.Pane(), 2, 1), "6");
    }
    QTest::mouseClick(w.Bar().btCopy, Qt::LeftButton);
    // Copying gives back the very text that was pasted: tabs between cells and CR LF after each
    // row, the last one included.
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\r\n3\t4\r\n5\t6\r\n");
}

TEST(SampleWindows, EditsSelectionAndSizes) {
    TLabWindow<TfmLab06> w;
    auto& pane = w.Pane();
    pane.edCol->setValue(2);
    pane.edRow->setValue(5);
    Edit(pane, 0, 0, "1");
    Edit(pane, 1, 0, "2");
    // The word here and the empty cell in the row below it are both left out, so three numbers
    // remain: 1, 2 and 3.
    Edit(pane, 2, 0, QStringLiteral("слово"));
    Edit(pane, 4, 0, "3");
    EXPECT_EQ(Stat(pane, 0), "3");
    EXPECT_EQ(Stat(pane, 1), QStringLiteral("2,0000"));
    // The squares are divided by the count, not by the count less one: (1 + 0 + 1) / 3 = 0,6667,
    // and its root is 0,8165.
    EXPECT_EQ(Stat(pane, 2), QStringLiteral("0,6667"));
    EXPECT_EQ(Stat(pane, 3), QStringLiteral("0,8165"));
    // Selecting a cell of the empty column makes it current.
    pane.Grid->setCurrentIndex(pane.Grid->model()->index(3, 1));
    EXPECT_EQ(w.lab->Model().Sample.CurrentColumn(), 1);
    EXPECT_EQ(Stat(pane, 0), "0");
    // An empty column has a count of 0 and no mean, so the field is blank.
    EXPECT_TRUE(Stat(pane, 1).isEmpty());
    // The size edits stop at their limits.
    pane.edRow->setValue(20000);
    EXPECT_EQ(pane.edRow->value(), 10000);
    EXPECT_EQ(pane.Grid->model()->rowCount(), 10000);
    pane.edCol->setValue(15);
    EXPECT_EQ(pane.Grid->model()->columnCount(), 10);
    // One row is the least a table can have, so 0 becomes 1.
    pane.edRow->setValue(0);
    EXPECT_EQ(pane.Grid->model()->rowCount(), 1);
}

TEST(Lab05Window, DraggingAnIntervalEnd) {
    TTempDir dir;
    TLabWindow<TfmLab05> w(dir.Copy("lab05-uniform.lab"));
    auto& m = w.lab->Model();
    TPaintBox* box = w.Plot().PBox;
    // Built from the same model and box size as the plot, this view turns a value into the pixel
    // where the mouse has to go.
    const TViewTransform view = TSamplePlot::View(m.Sample, box->width(), box->height());
    const QPoint atA(view.ToScreenX(m.A()), view.ToScreenY(0));
    // A move without the button over a's marker makes it grabbable.
    Move(box, atA + QPoint(1, 1));
    // The move over the marker decides what a press will drag, so it has to come before the press.
    ASSERT_EQ(w.Plot().DragMode(), 1);
    QTest::mousePress(box, Qt::LeftButton, {}, atA);
    Move(box, atA + QPoint(-50, 0), Qt::LeftButton);
    QTest::mouseRelease(box, Qt::LeftButton, {}, atA + QPoint(-50, 0));
    // a starts at 2, and 50 pixels to the left are 50 / Sx units. At 50 pixels to a unit it would
    // end at 1.
    const double a = 2 - 50 / m.Sample.Sx();
    EXPECT_EQ(w.lab->Law->edA->text(), ToQ(FixedText(a, 3)));
    // The model takes the value rounded to three decimals, as the edit shows it, so the comparison
    // goes through the same text.
    EXPECT_DOUBLE_EQ(m.A(), ParseNumber(FixedText(a, 3)));
    EXPECT_EQ(w.lab->Law->lbIntegral->text(), QStringLiteral("0,500"));
    // Dragged past b, a stops at b.
    m.DragEnd(1, 100);
    EXPECT_EQ(m.A(), m.B());
    // Dragging the free plot pans it.
    const QPoint free(20, 20);
    // A new move over free ground is needed to let go of a's marker; without it the next press
    // would be set to drag a again.
    Move(box, free);
    ASSERT_EQ(w.Plot().DragMode(), 0);
    const double cx = m.Sample.Cx();
    QTest::mousePress(box, Qt::LeftButton, {}, free);
    Move(box, free + QPoint(40, 0), Qt::LeftButton);
    QTest::mouseRelease(box, Qt::LeftButton, {}, free + QPoint(40, 0));
    // Pulled 40 pixels to the right, the picture follows the pointer, so the centre of the view
    // goes 40 / Sx to the left.
    EXPECT_DOUBLE_EQ(m.Sample.Cx(), cx - 40 / m.Sample.Sx());
}

TEST(Lab06Window, HistogramEditAndCtrlPressSave) {
    TTempDir dir;
    const std::string path = dir.Copy("lab06-normal.lab");
    TLabWindow<TfmLab06> w(path);
    EXPECT_EQ(w.lab->Law->CBox->currentText(), QStringLiteral("Нормальное"));
    EXPECT_EQ(w.lab->Law->Edit2->Label->text(), QStringLiteral("σ ="));
    // 0,683 is the share of a normal law within one σ of its mean.
    EXPECT_EQ(w.lab->Law->lbIntegral->text(), QStringLiteral("0,683"));
    w.lab->edHist->setValue(4);
    EXPECT_EQ(w.lab->Model().Histogram().size(), 4u);
    // The exponential law hides the second parameter.
    w.lab->Law->CBox->setCurrentIndex(2);
    EXPECT_FALSE(w.lab->Law->Edit2->isVisibleTo(w.lab.get()));
    EXPECT_EQ(w.lab->Law->Edit1->Label->text(), QStringLiteral("λ ="));
    // A press with Ctrl on the tool bar's free area writes the lab file and
    // the data file.
    const QPoint freeArea(w.Bar().width() - 4, w.Bar().height() / 2);
    QTest::mouseClick(&w.Bar(), Qt::LeftButton, Qt::ControlModifier, freeArea);
    // A separate model reads both files back, so what is checked is what reached the disk.
    TLab06Model saved;
    saved.LoadLabFile(path);
    EXPECT_EQ(saved.Kind(), 2);
    EXPECT_EQ(saved.HistCount(), 4);
    EXPECT_EQ(saved.Sample.Statistics().Count(), 200);
    EXPECT_EQ(ReadTextLines(path).front(), w.lab->Model().Title());
}

TEST(SampleWindows, FilesThatDoNotReadKeepTheTableUsable) {
    TTempDir dir;
    // The fourth line of the lab file begins with a word where a number belongs, and the message
    // must name that line, counted from 1.
    WriteTextLines(dir.File("bad.lab"), Win1251Lines({"05 x", "bad.txt", "3 1 1 1", "один 2", "1 6", "0 0",
                                                      "0 0", "0 0", " ", " ", "0", "0 0 100"}));
    // This lab file is sound and describes a table of 4 rows and 2 columns; only the data file it
    // names is absent.
    WriteTextLines(dir.File("nodata.lab"), Win1251Lines({"06 x", "none.txt", "4 2 1 1", "0 1 5", "0 2", "0 1",
                                                         "1 0", "0 2", "0", "0 0 100"}));
    {
        TLabWindow<TfmLab05> w;
        try {
            w.lab->LoadLab(dir.File("bad.lab"));
            ADD_FAILURE() << "read";
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find("строка 4: ожидалось число"), std::string::npos) << e.what();
        }
        // The half-read lab must leave a table that takes edits. The one number typed is the one
        // counted, so no value of the file got in.
        Edit(w.Pane(), 0, 0, "4");
        EXPECT_EQ(Stat(w.Pane(), 0), "1");
    }
    {
        TLabWindow<TfmLab06> w;
        try {
            w.lab->LoadLab(dir.File("nodata.lab"));
            ADD_FAILURE() << "read";
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find("Не удалось открыть файл"), std::string::npos) << e.what();
        }
        // The lab file's state is shown: a 4 x 2 table, the law, the interval.
        EXPECT_EQ(w.Pane().edRow->value(), 4);
        EXPECT_EQ(w.Pane().Grid->model()->columnCount(), 2);
        EXPECT_EQ(w.lab->Law->lbIntegral->text(), QStringLiteral("0,500"));
        // Generating fills the four rows the lab file asked for, so the law read before the
        // failure is in working order.
        QTest::mouseClick(w.Bar().btPlay, Qt::LeftButton);
        EXPECT_EQ(Stat(w.Pane(), 0), "4");
    }
}

TEST(SampleWindows, ReportAsShown) {
    TTempDir dir;
    TLabWindow<TfmLab05> w(dir.Copy("lab05-other.lab"));
    TLabReport report;
    w.lab->Report(report);
    const std::string text = report.Render();
    EXPECT_NE(text.find("Объем\t60\n"), std::string::npos) << text;
    EXPECT_NE(text.find("x = \t0\t1\t3\nP = \t1/2\t1/4\t1/4\n"), std::string::npos) << text;
    // The mean is 0/2 + 1/4 + 3/4 = 1 and the mean square 1/4 + 9/4 = 2,5, so the variance is 2,5
    // - 1 = 1,500.
    EXPECT_NE(text.find("Дисперсия = \t1,500\n"), std::string::npos) << text;
    // Both ends of the interval belong to it: 1/4 for 1 and 1/4 for 3 make 0,500.
    EXPECT_NE(text.find("P {1; 3} =\t0,500\n"), std::string::npos) << text;
}
