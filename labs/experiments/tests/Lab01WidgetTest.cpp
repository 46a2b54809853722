// The classical probability lab's window: a sample loaded, the real
// buttons pressed, the counter, grids and chart series read back.
#include "Lab01.h"

#include "ConditionStrip.h"
#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "ExperimentLabs.h"
#include "Lab01Pictures.h"
#include "Lab01condition.h"
#include "Lab01event.h"
#include "Lab01options.h"
#include "LabReport.h"
#include "QtText.h"
#include "Random.h"
#include "RunFrame.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "WidgetTestHelpers.h"
#include "Widgets.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace lab01;

// This has external linkage, unlike everything below it, so a test program's other source files
// can call it before the tests run.
void RegisterLabsForTests() {
    RegisterExperimentLabs();
}

namespace {

// The name may carry a subfolder, as the task file of the last test does. LABPLAYER_SAMPLES_DIR
// has to be defined as a string by the build.
std::string Sample(const char* name) {
    return std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
}

// Reads the text from the model under the default display role, not from painted cells, so it also
// works for a grid on a page that is not in view.
QString Cell(QTableView* grid, int row, int col) {
    return grid->model()->index(row, col).data().toString();
}

// Each test gets a fresh fixture, with no window until Open is called. The expectations on trials
// are mostly taken from the model, so what is tested is that the views agree with it, not what the
// random numbers happen to give.
class Lab01Window : public ::testing::Test {
protected:
    // `showFirst`: shown before the file is read, else after (as the
    // program opens it).
    void Open(const char* sample, bool showFirst = true) {
        // Open may be called twice in one test. The new window is constructed before the old one
        // is destroyed, and pointers to grids or panes of the old window are dangling afterwards.
        lab = std::make_unique<TfmLab01>();
        lab->resize(700, 560);
        if (showFirst) lab->show();
        lab->LoadLab(Sample(sample));
        if (!showFirst) lab->show();
        // Saving and exporting take their file names from this field: the Ctrl+click save is
        // expected to write "lab01-balls.lab", the name set here without its folder.
        lab->LabFileName = Sample(sample);
        // Lets the queued show, resize and layout events run, so that tests can read geometry and
        // visibility straight away.
        QApplication::processEvents();
    }
    // Only the label is read. The target stands in its own edit next to it, which is why the texts
    // compared end with "из".
    QString Counter() const { return lab->Run->lbCount->text(); }
    std::unique_ptr<TfmLab01> lab;
};

TEST_F(Lab01Window, StepAndPlayOnTwoCoins) {
    Open("lab01-coins.lab");
    EXPECT_EQ(lab->Pages->currentIndex(), 2) << "the sample opens on the events page";
    EXPECT_EQ(lab->Events->cbEvents->count(), 3);
    EXPECT_EQ(lab->OutcomeViews().Grid->model()->rowCount(), 4);
    // The last coin changes fastest: rows 0 to 3 are О О, О Р, Р О and Р Р, so row 2 is tails then
    // heads. The mask and formula test further down relies on the same order.
    EXPECT_EQ(Cell(lab->OutcomeViews().Grid, 2, 0), QStringLiteral("Р О"));
    EXPECT_EQ(Cell(lab->OutcomeViews().Grid, 2, 1), QStringLiteral("1/4"));
    EXPECT_EQ(lab->OutcomeViews().BarsProb->count(), 4);
    EXPECT_DOUBLE_EQ(lab->OutcomeViews().BarsProb->at(3), 0.25);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 0 из"));

    // A fixed seed makes the run repeatable. The outcome itself is not written down here but
    // compared with the model's.
    RandSeed(1);
    QTest::mouseClick(lab->Run->btStep, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 1 из"));
    EXPECT_EQ(lab->RunGrid()->model()->rowCount(), 1);
    EXPECT_EQ(Cell(lab->RunGrid(), 0, 1), ToQ(lab->Model().OutcomeText(lab->Model().LastOutcome())));
    // LastRow() counts rows from 1, while grids and bars count from 0.
    const int last = lab->Model().LastRow() - 1;
    EXPECT_EQ(Cell(lab->OutcomeViews().Grid, last, 2), QStringLiteral("1"));
    // After one trial the outcome drawn has frequency 1/1, written with five decimals and a
    // decimal comma.
    EXPECT_EQ(Cell(lab->OutcomeViews().Grid, last, 3), QStringLiteral("1,00000"));
    // Event points are gathered and handed to the lines later, so a flush comes before the points
    // are counted.
    lab->Events->FlushPoints();
    EXPECT_EQ(lab->Events->PointCount(0), 1);

    // The target is the total number of trials, not the number to add. The one already stepped
    // counts, so the series makes 39 more.
    lab->Run->edCount->setText(QStringLiteral("40"));
    QTest::mouseClick(lab->Run->btPlay, Qt::LeftButton);
    EXPECT_TRUE(lab->Run->Running());
    EXPECT_EQ(lab->Run->Series->Interval(), 10);
    // 39 ticks make the trials up to the target; the 40th stops the series.
    EXPECT_EQ(lab->Run->Series->RunToEnd(1000), 40);
    EXPECT_FALSE(lab->Run->Running());
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 40 из"));
    EXPECT_EQ(lab->RunGrid()->model()->rowCount(), 40);
    lab->Events->FlushPoints();
    EXPECT_EQ(lab->Events->PointCount(2), 40);
    lab->FlushOutcomeChart();
    // The four rows cover every outcome, so their frequencies add up to 40/40. The tolerance is
    // only for rounding in the floating-point sum.
    double sum = 0;
    for (int r = 0; r < 4; ++r) {
        sum += lab->FrequencyBar(r);
        EXPECT_DOUBLE_EQ(lab->FrequencyBar(r), lab->Model().RowFrequency(r));
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_EQ(lab->LimeBar(), lab->Model().LastRow() - 1) << "the last outcome is lime";
    EXPECT_EQ(lab->Events->lbStatusFreq->text(),
              ToQ(lab->Model().EventFrequencyText(lab->Events->Selected())));

    // Play after the target was reached doubles it.
    QTest::mouseClick(lab->Run->btPlay, Qt::LeftButton);
    EXPECT_EQ(lab->Run->edCount->text(), QStringLiteral("80"));
    QTest::mouseClick(lab->Run->btPause, Qt::LeftButton);
    EXPECT_FALSE(lab->Run->Running());

    QTest::mouseClick(lab->Run->btReset, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 0 из"));
    EXPECT_EQ(lab->RunGrid()->model()->rowCount(), 0);
    EXPECT_EQ(Cell(lab->OutcomeViews().Grid, 0, 2), QStringLiteral("0"));
    // With no trials a frequency would be 0/0, so its cell is blank, while the count beside it
    // reads 0.
    EXPECT_EQ(Cell(lab->OutcomeViews().Grid, 0, 3), QString());
    EXPECT_EQ(lab->Events->PointCount(0), 0);
}

// The trial list and the outcome page are built when first shown: shown
// only after trials (or after a reset) they show what they would have shown
// had they been there all along.
TEST_F(Lab01Window, PagesShownLateShowTheTrialsMade) {
    // Loading before showing is what puts the pages in the state under test: the trials below are
    // made while the list and the outcome page have not been on screen.
    Open("lab01-coins.lab", false);
    RandSeed(3);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(lab->Run->btStep, Qt::LeftButton);
    // RunSeries adds to the trials already made: 3 steps and 20 more give 23 rows, the last of
    // them with index 22.
    lab->RunSeries(20);
    lab->Run->SetPage(0);
    QApplication::processEvents();
    ASSERT_TRUE(lab->RunGrid()->isVisible());
    EXPECT_EQ(lab->RunGrid()->model()->rowCount(), 23);
    EXPECT_EQ(lab->RunGrid()->currentIndex().row(), 22) << "the list stands on the last trial";
    lab->Run->SetPage(1);
    QApplication::processEvents();
    ASSERT_TRUE(lab->OutcomeViews().Grid->isVisible());
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(Cell(lab->OutcomeViews().Grid, r, 2),
                  QString::number(lab->Model().Rows()[std::size_t(r)].Abs));
        EXPECT_DOUBLE_EQ(lab->FrequencyBar(r), lab->Model().RowFrequency(r));
    }
    EXPECT_EQ(lab->LimeBar(), lab->Model().LastRow() - 1);

    // The second window covers the other order: a trial and a reset both happen before the list is
    // first shown, so it must come up empty rather than with the trial that was dropped.
    Open("lab01-coins.lab", false);
    QTest::mouseClick(lab->Run->btStep, Qt::LeftButton);
    lab->ResetRun();
    lab->Run->SetPage(0);
    EXPECT_EQ(lab->RunGrid()->model()->rowCount(), 0);
    EXPECT_FALSE(lab->RunGrid()->currentIndex().isValid()) << "a reset list has no current row";
}

TEST_F(Lab01Window, TypedProbabilityMovesItsBar) {
    Open("lab01-balls.lab");
    lab->Run->SetPage(1);
    EXPECT_EQ(lab->OutcomeViews().Grid->model()->rowCount(), 4);
    // Column 1 holds the probabilities. Writing through the model takes the path of a cell editor
    // without having to open one, and the bar has to follow at once.
    lab->OutcomeViews().Grid->model()->setData(lab->OutcomeViews().Grid->model()->index(1, 1),
                                               QStringLiteral("0,3"));
    EXPECT_DOUBLE_EQ(lab->OutcomeViews().BarsProb->at(1), 0.3);
    // A text that does not read as a number sets the probability to 0; the earlier 0.3 is not
    // kept.
    lab->OutcomeViews().Grid->model()->setData(lab->OutcomeViews().Grid->model()->index(1, 1),
                                               QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(lab->OutcomeViews().BarsProb->at(1), 0.0);
}

// Each frequency bar stands over its row's probability bar, 90 % as wide:
// both halves of a category are frequency-green below the lower of the two
// heights, and the probability bar shows beside the frequency bar.
TEST_F(Lab01Window, FrequencyBarsStandOverProbabilityBars) {
    Open("lab01-balls.lab");
    lab->Run->SetPage(1);
    RandSeed(4);
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(lab->RunTrial(false));
    lab->FlushOutcomeChart();
    QTest::qWait(50);
    const QImage image = lab->OutcomeViews().ChartView->grab().toImage();
    // Turns chart values into a pixel of the grabbed image in three steps: values to a position in
    // the chart item, that to the scene, and the scene to the view. On the category axis, category
    // r is centred on x = r and reaches half a unit to either side.
    auto colorAt = [&](double x, double y) {
        const QPointF scene = lab->OutcomeViews().Chart->mapToScene(
            lab->OutcomeViews().Chart->mapToPosition({x, y}, lab->OutcomeViews().SeriesProb));
        return image.pixelColor(lab->OutcomeViews().ChartView->mapFromScene(scene));
    };
    const QColor green(0x00, 0x80, 0x00), lime(0x00, 0xFF, 0x00),
        prob = lab->OutcomeViews().BarsProb->color();
    const int last = lab->Model().LastRow() - 1;
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const double p = lab->OutcomeViews().BarsProb->at(r), f = lab->Model().RowFrequency(r);
        // Guards the colour checks below, which need a bar tall enough to hit. With 60 trials one
        // occurrence gives 1/60, about 0.017, and fails; two give about 0.033 and pass.
        ASSERT_GT(f, 0.02);
        const QColor bar = r == last ? lime : green;
        // Half the lower of the two heights lies inside both bars, so the colour found there tells
        // which bar is on top. Looking 0.3 to the left and to the right checks both halves of the
        // category.
        EXPECT_EQ(colorAt(r - 0.3, std::min(p, f) / 2), bar);
        EXPECT_EQ(colorAt(r + 0.3, std::min(p, f) / 2), bar);
        // A frequency bar 90 % as wide as a full category ends at 0.45 from the centre, so 0.48
        // falls in the narrow strip where only the probability bar can show.
        EXPECT_EQ(colorAt(r - 0.48, p / 2), prob);
    }
}

// The table of the setup view sits centred under its row for every count,
// none included.
TEST_F(Lab01Window, SetupTableIsCentred) {
    Open("lab01-coins.lab");
    for (int n : {0, 1, 2, 5}) {
        SCOPED_TRACE(n);
        lab->ApplyExperiment(CoinExperiment(mkCoin, n, true));
        const QImage image = lab->findChild<QWidget*>("PBoxSetup")->grab().toImage();
        // Scans one pixel row 15 above the bottom edge, where the table is expected, and takes the
        // leftmost pixel as the background colour.
        const int y = image.height() - 15, background = image.pixel(0, y);
        int left = -1, right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (int(image.pixel(x, y)) != background) {
                if (left < 0) left = x;
                right = x;
            }
        // left stays -1 when the whole row is background, so a missing table fails here instead of
        // passing as centred.
        ASSERT_GE(left, 0) << "a table is drawn";
        // A centred span has left + right = width - 1: in an image 200 wide, 50 to 149 adds up to
        // 199. The sum is off by twice the shift, so a tolerance of 3 allows a pixel and a half.
        EXPECT_NEAR(left + right, image.width() - 1, 3);
    }
}

// Both charts write their axis numbers with the decimal comma.
// Every outcome of the chart has its label: flat for a few, upright for
// two dice, every k-th for longer lists; each bar's tool tip names its
// outcome in full.
TEST_F(Lab01Window, OutcomeChartLabelsEveryBar) {
    Open("lab01-coins.lab");
    // The rows are the powers of six: 6, 36 and 216 outcomes. With every fifth one labelled, three
    // dice show labels at rows 0, 5 and so on up to 215, which makes 44; the others must be blank.
    struct Case {
        const char* name;
        int dice, rows, angle, every;
    } cases[] = {{"one die", 1, 6, 0, 1}, {"two dice", 2, 36, -90, 1}, {"three dice", 3, 216, -90, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lab->ApplyExperiment(CoinExperiment(mkDie, c.dice, true));
        const QStringList shown = lab->OutcomeViews().AxisOutcomes->categories();
        ASSERT_EQ(shown.size(), c.rows);
        EXPECT_TRUE(lab->OutcomeViews().AxisOutcomes->labelsVisible());
        EXPECT_EQ(lab->OutcomeViews().AxisOutcomes->labelsAngle(), c.angle);
        for (int r = 0; r < c.rows; ++r) {
            const QString outcome = ToQ(lab->Model().OutcomeText(lab->Model().Outcomes()[std::size_t(r)]));
            QString label = shown[r];
            // QBarCategoryAxis does not take the same category twice, so blank labels cannot all
            // be the same empty string. Zero-width spaces (U+200B) do not show on the axis and are
            // removed before comparing.
            label.remove(QChar(0x200B));
            EXPECT_EQ(label, r % c.every == 0 ? outcome : QString()) << r;
            // Checked for every row, also those with a blank label, since the tool tip is then the
            // way to tell which outcome a bar stands for.
            EXPECT_TRUE(lab->BarToolTip(r).startsWith(outcome + ": P = ")) << r;
        }
    }
}

// The highlighted item of the event selector is drawn in the highlighted
// text colour on the highlight (a line colour on the selection blue does not
// read), with its line colour as a swatch; other items keep the line colour.
TEST_F(Lab01Window, HighlightedEventItemReads) {
    Open("lab01-coins.lab");
    QComboBox* box = lab->Events->cbEvents;
    const QColor line = ToQColor(lab->Model().Event(0).Color);
    // Paints the first item through the box's own delegate into a small image, so no drop-down
    // list has to be opened. State_Selected is the only difference between the two pictures.
    const auto render = [&](bool highlighted) {
        QImage image(160, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette = box->palette();
        option.font = box->font();
        option.state = QStyle::State_Enabled | (highlighted ? QStyle::State_Selected : QStyle::State_None);
        box->itemDelegate()->paint(&painter, option, box->model()->index(0, 0));
        // The painter has to be finished before the image it draws on is handed out.
        painter.end();
        return image;
    };
    // Counts pixels of exactly this colour from column fromX on. Blended edge pixels of the
    // letters do not match, so a count above 0 means that some pixels have the full colour.
    const auto count = [](const QImage& image, const QColor& c, int fromX) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = fromX; x < image.width(); ++x)
                n += image.pixelColor(x, y) == c;
        return n;
    };
    const QImage plain = render(false), highlighted = render(true);
    const QColor text = box->palette().color(QPalette::HighlightedText);
    EXPECT_GT(count(plain, line, 0), 0);
    EXPECT_GT(count(highlighted, text, 6), 0) << "the text is in the highlighted text colour";
    // Together with the next check this places the swatch: line colour occurs in the picture, but
    // not from column 6 on, so it lies wholly in columns 0 to 5.
    EXPECT_EQ(count(highlighted, line, 6), 0) << "no line colour on the highlight but the swatch";
    EXPECT_GT(count(highlighted, line, 0), 0) << "the swatch";
    EXPECT_EQ(EventItemTextColor(line, true, box->palette()), text);
    EXPECT_EQ(EventItemTextColor(line, false, box->palette()), line);
}

// The counter keeps clear of its edit, and the counts of a series up to its
// target do not grow the tool bar's minimum width.
TEST_F(Lab01Window, CounterWidthIsReservedOnce) {
    Open("lab01-coins.lab");
    // The target goes in before the width is measured, because the room reserved for the counter
    // is for counts up to this target.
    lab->Run->edCount->setText(QStringLiteral("20000"));
    lab->resize(lab->PreferredWidth, lab->PreferredHeight);
    QApplication::processEvents();
    const int before = lab->Run->minimumSizeHint().width();
    for (const int count : {0, 7, 12345, 20000}) {
        SCOPED_TRACE(count);
        // The counts are put up directly, from one digit to five, so that no trials have to be run
        // to see the longest text.
        lab->Run->ShowCount(count);
        QApplication::processEvents();
        EXPECT_EQ(lab->Run->minimumSizeHint().width(), before);
        const QLabel* label = lab->Run->lbCount;
        const int textRight = label->geometry().right();
        EXPECT_GE(label->fontMetrics().horizontalAdvance(label->text()), 1);
        // A text wider than its label would be cut off, so the minimum width staying the same is
        // not enough on its own.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        // QRect::right() is the last column inside the label, so neighbours that touch differ by 1
        // and a difference of 3 leaves two free columns between them.
        EXPECT_GE(lab->Run->edCount->geometry().left() - textRight, 3) << "the counter touches its edit";
    }
}

TEST_F(Lab01Window, ChartNumbersUseTheDecimalComma) {
    Open("lab01-balls.lab");
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        lab->Run->SetPage(page);
        lab->FlushOutcomeChart();
        QTest::qWait(50);
        QChart* chart = page == 1 ? lab->OutcomeViews().Chart : lab->Events->Chart;
        QStringList numbers;
        // The axis labels are text items in the chart's scene. Texts that begin with a digit are
        // picked out, which leaves titles and event names aside.
        for (QGraphicsItem* item : chart->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) {
                const QString t = text->toPlainText();
                if (!t.isEmpty() && t[0].isDigit()) numbers << t;
            }
        ASSERT_FALSE(numbers.isEmpty());
        // Asking for one known label makes sure that numbers with decimals were found. Without it,
        // a chart with whole numbers only would pass the search for dots below.
        EXPECT_TRUE(numbers.contains(page == 1 ? QStringLiteral("0,10") : QStringLiteral("0,5")))
            << numbers.join(' ').toStdString();
        for (const QString& t : numbers)
            EXPECT_FALSE(t.contains('.')) << t.toStdString();
    }
}

// Long outcomes widen "Исход" and the table's side so that they read whole;
// short ones bring both back.
TEST_F(Lab01Window, OutcomeColumnFitsLongOutcomes) {
    Open("lab01-coins.lab");
    lab->Run->SetPage(1);
    QTest::qWait(20);
    // Kept to check at the end that the splitter returns to this very width.
    const int side = lab->OutcomeViews().Splitter->sizes()[0];
    EXPECT_EQ(lab->OutcomeViews().Grid->columnWidth(0), 79);
    // Twelve coins in order give 2^12 = 4096 outcomes of twelve letters each, which makes the
    // texts long and also calls for a vertical scroll bar.
    lab->ApplyExperiment(CoinExperiment(mkCoin, 12, true));
    QTest::qWait(20);
    const QFontMetrics fm(lab->OutcomeViews().Grid->font());
    EXPECT_GT(lab->OutcomeViews().Grid->columnWidth(0),
              fm.horizontalAdvance(Cell(lab->OutcomeViews().Grid, 5, 0)));
    int columns = 0;
    for (int c = 0; c < 4; ++c)
        columns += lab->OutcomeViews().Grid->columnWidth(c);
    // The viewport's width already leaves out the vertical scroll bar, so it is the room the four
    // columns really have.
    EXPECT_GE(lab->OutcomeViews().Grid->viewport()->width(), columns)
        << "no column hides behind a scroll bar";
    lab->ApplyExperiment(CoinExperiment(mkCoin, 2, true));
    QTest::qWait(20);
    EXPECT_EQ(lab->OutcomeViews().Grid->columnWidth(0), 79);
    EXPECT_EQ(lab->OutcomeViews().Splitter->sizes()[0], side);
}

TEST_F(Lab01Window, ConditionSampleNeverLeavesTheCondition) {
    Open("lab01-dice.lab");
    // isVisibleTo asks whether the widget would show if the window does, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(lab->Run->btCondition->isVisibleTo(lab.get()));
    EXPECT_TRUE(lab->Strip->isVisibleTo(lab.get()));
    EXPECT_TRUE(lab->Strip->cbCondition->text().startsWith(QStringLiteral("Условие: На первом")));
    RandSeed(3);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(lab->RunTrial(false));
    for (int r = 0; r < 36; ++r) {
        // With the second die changing fastest, the first die shows r / 6 + 1: rows 0 to 5 have 1,
        // rows 6 to 11 have 2. The condition asks for an even first die, so rows with an odd one
        // must never be counted.
        if ((r / 6 + 1) % 2 != 0) {
            ASSERT_EQ(lab->Model().Rows()[std::size_t(r)].Abs, 0) << r;
        }
    }
    // The second event is the condition itself.
    EXPECT_EQ(lab->Model().EvaluateQuery("FreqEvent(1)"), 1.0);
}

TEST_F(Lab01Window, ImpossibleConditionStopsTheSeries) {
    Open("lab01-pins.lab");
    // The experiment is changed in a copy and handed back through ApplyExperiment, so that the
    // model and the views are both brought up to date.
    TExperiment e = lab->Model().Experiment();
    e.P = 1;
    lab->ApplyExperiment(e);
    // Set after ApplyExperiment, which puts a new experiment in place. The condition is a single
    // outcome in which each of the three pins has code 2, and with P = 1 that never comes up.
    lab->Model().SetCondition("side", {std::string("\2\2\2", 3)});
    lab->Run->edCount->setText(QStringLiteral("10"));
    // The learner is told in a message box; close it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = QApplication::activeModalWidget()) box->close();
    });
    closer.start(20);
    QTest::mouseClick(lab->Run->btPlay, Qt::LeftButton);
    // The tick is made by hand, so the test need not wait for the series' own timer.
    EXPECT_EQ(lab->Run->Series->Tick(), TSeriesTick::StepFailed);
    EXPECT_FALSE(lab->Run->Running());
    EXPECT_EQ(lab->Model().TrialCount(), 0);
}

TEST_F(Lab01Window, OptionsDialogBuildsABox) {
    Open("lab01-coins.lab");
    // The handler is set before the button is pressed, because the click returns only when the
    // dialog has been closed.
    OnNextDialog<TfmLab01options>([](TfmLab01options& dlg) {
        EXPECT_EQ(dlg.cbKind->currentIndex(), 0);
        EXPECT_TRUE(dlg.cbCoinsOrder->isChecked());
        // The positions in this box are the values of the model kinds, so a kind can be used as
        // the index.
        dlg.cbKind->setCurrentIndex(mkSimultaneous);
        EXPECT_TRUE(dlg.btClear->isVisible());
        TPickerGrid* g = dlg.Picker;
        QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(2).center());
        // A Shift+click takes in everything from the last pick up to this cell: 2 was picked, so
        // 3, 4 and 5 are added.
        QTest::mouseClick(g, Qt::LeftButton, Qt::ShiftModifier, g->CellRect(5).center());
        EXPECT_EQ(g->Codes, (std::vector<std::uint8_t>{2, 3, 4, 5}));
        // The same element may be picked more than once, so this click adds a second 5 and the
        // right click after it takes one away, leaving the four codes as they were.
        QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(5).center());
        QTest::mouseClick(g, Qt::RightButton, {}, g->CellRect(5).center());
        EXPECT_EQ(g->Codes, (std::vector<std::uint8_t>{2, 3, 4, 5}));
        dlg.seDraw->setValue(5);
        // Five of four elements: refused with a message box, closed here.
        QTimer::singleShot(0, [] {
            if (auto* box = QApplication::activeModalWidget()) box->close();
        });
        QTest::mouseClick(dlg.btApply, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        // After the refusal the same dialog is still open and can be corrected. Drawing 2 of 4 at
        // once gives 4 * 3 / 2 = 6 outcomes, the row count expected below.
        dlg.seDraw->setValue(2);
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Run->btOptions, Qt::LeftButton);
    EXPECT_EQ(lab->Model().Experiment().ModelKind, mkSimultaneous);
    EXPECT_EQ(lab->OutcomeViews().Grid->model()->rowCount(), 6);
    EXPECT_EQ(lab->Events->cbEvents->count(), 0) << "new options delete the events";
    EXPECT_EQ(Cell(lab->OutcomeViews().Grid, 0, 0), QStringLiteral("1 2"));
}

TEST_F(Lab01Window, OptionsDialogRefusesAPinProbabilityItCannotRead) {
    Open("lab01-pins.lab");
    int messages = 0;
    OnNextDialog<TfmLab01options>([&messages](TfmLab01options& dlg) {
        EXPECT_EQ(dlg.edPinP->text(), QStringLiteral("0,6"));
        // Three kinds of bad input: a text with a percent sign, a number above 1 and an empty
        // text. Each must bring up its own message and leave the dialog open.
        for (const char* text : {"60%", "1,5", ""}) {
            SCOPED_TRACE(text);
            dlg.edPinP->setText(QString::fromUtf8(text));
            // Queued before the click, because the click does not return while the message box is
            // open; the box's event loop then runs this and closes it.
            QTimer::singleShot(0, [&messages] {
                if (auto* box = QApplication::activeModalWidget()) {
                    ++messages;
                    box->close();
                }
            });
            QTest::mouseClick(dlg.btApply, Qt::LeftButton);
            EXPECT_TRUE(dlg.isVisible());
        }
        // A fraction is accepted as well as a decimal, and OK on the same dialog goes through once
        // the text can be read.
        dlg.edPinP->setText(QStringLiteral("3/4"));
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Run->btOptions, Qt::LeftButton);
    EXPECT_EQ(messages, 3);
    EXPECT_DOUBLE_EQ(lab->Model().Experiment().P, 0.75);
}

// A probability of 1/3 shows rounded to what the edit holds, and the
// experiment keeps 1/3 itself while the text stays as shown.
TEST_F(Lab01Window, PinProbabilityShowsRoundedAndStaysExact) {
    Open("lab01-pins.lab");
    TExperiment e = lab->Model().Experiment();
    e.P = 1.0 / 3;
    lab->ApplyExperiment(e);
    OnNextDialog<TfmLab01options>([](TfmLab01options& dlg) {
        EXPECT_EQ(dlg.edPinP->text(), QStringLiteral("0,333333"));
        EXPECT_LE(dlg.edPinP->fontMetrics().horizontalAdvance(dlg.edPinP->text()), dlg.edPinP->width());
        // Compared exactly on purpose: 0.333333 read back from the edit would be off by about
        // 0.00000033, so equality shows that the text was not read again.
        EXPECT_EQ(dlg.Current().P, 1.0 / 3);
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Run->btOptions, Qt::LeftButton);
    EXPECT_EQ(lab->Model().Experiment().P, 1.0 / 3);
}

// Codes of three digits fit their 32-pixel boxes.
TEST(Lab01Pictures, CodesFitTheirBoxes) {
    QFont bold = QApplication::font();
    // Sizes are in pixels, not points, so the result does not change with the screen's resolution.
    bold.setPixelSize(18);
    bold.setBold(true);
    for (const char* text : {"7", "100", "255"}) {
        SCOPED_TRACE(text);
        // The limit of 30 leaves two pixels of the 32-pixel box free.
        const QFont f = FittedFont(bold, QString::fromUtf8(text), 30);
        EXPECT_LE(QFontMetrics(f).horizontalAdvance(QString::fromUtf8(text)), 30);
        EXPECT_GE(f.pixelSize(), 6);
    }
    EXPECT_EQ(FittedFont(bold, QStringLiteral("7"), 30).pixelSize(), 18) << "what fits keeps its size";
}

TEST_F(Lab01Window, PickerDisplayKindsAndLimit) {
    TLab01Pictures pictures(QApplication::font());
    TPickerGrid g(pictures);
    struct Case {
        int Kind, Rows, Columns, Cell;
    };
    // The expected size is columns and rows times the cell, plus 2: kind 0 gives 402 by 162 and
    // kind 3 gives 602 by 362.
    for (const Case& c : {Case{0, 4, 10, 40}, Case{1, 4, 10, 40}, Case{2, 7, 16, 40}, Case{3, 12, 20, 30}}) {
        SCOPED_TRACE(c.Kind);
        g.SetDisplayKind(c.Kind);
        EXPECT_EQ(g.size(), QSize(c.Columns * c.Cell + 2, c.Rows * c.Cell + 2));
        // Goes from code to cell and back. With cells numbered row by row, Columns + 1 is the
        // second cell of the second row, so an exchange of rows and columns would show.
        EXPECT_EQ(g.CodeAt(g.CellRect(c.Columns + 1).center()), c.Columns + 1);
    }
    // The same code is picked over and over, since repeats count towards the limit like any other
    // pick. The pick after the last allowed one returns false and leaves the list unchanged.
    for (int i = 0; i < kMaxElements; ++i)
        ASSERT_TRUE(g.Pick(7));
    EXPECT_FALSE(g.Pick(7));
    EXPECT_EQ(int(g.Codes.size()), kMaxElements);
}

// The dialog grows with a larger picker and shrinks back with a smaller one.
TEST_F(Lab01Window, OptionsDialogFollowsThePickerSize) {
    TLab01Pictures pictures(QApplication::font());
    TfmLab01options dlg(pictures);
    dlg.Fill(BoxExperiment(mkWithoutReturn, {10, 11}, 1, false, dkPictures));
    dlg.show();
    QTest::qWait(20);
    const QSize small = dlg.size();
    // The picker's lower edge is mapped into the dialog's coordinates before it is compared,
    // because a widget's own position is relative to its parent.
    auto gridClearOfButtons = [&] {
        const int bottom = dlg.Picker->mapTo(&dlg, QPoint(0, dlg.Picker->height())).y();
        return bottom <= dlg.btClear->y();
    };
    EXPECT_TRUE(gridClearOfButtons());
    for (int kind : {dkNumbers, dkCharacters}) {
        SCOPED_TRACE(kind);
        dlg.cbDisplay->setCurrentIndex(kind);
        EXPECT_GT(dlg.height(), small.height());
        EXPECT_TRUE(gridClearOfButtons());
    }
    dlg.cbDisplay->setCurrentIndex(dkPictures);
    EXPECT_EQ(dlg.size(), small);
}

TEST_F(Lab01Window, EventDialogMaskFormulaAndDelete) {
    Open("lab01-coins.lab");
    // A new event by the formula A*B over the sample's events.
    OnNextDialog<TfmLab01event>([](TfmLab01event& dlg) {
        // The sample has three events, so the fourth is offered the next letter as its name.
        EXPECT_EQ(dlg.lbName->text(), QStringLiteral("Событие D"));
        EXPECT_EQ(dlg.lbOutcomes->count(), 4);
        // The mask is matched against cp1251 text, hence the conversion. It asks for outcomes that
        // end in tails, rows 1 and 3, and inverting leaves rows 0 and 2.
        dlg.SelectMask(Win1251("*Р"));
        EXPECT_EQ(dlg.SelectedRows(), (std::vector<int>{1, 3}));
        dlg.InvertSelection();
        EXPECT_EQ(dlg.SelectedRows(), (std::vector<int>{0, 2}));
        // A formula replaces the selection rather than adding to it: rows 0 and 2 were selected,
        // and only row 0, where both events happen, remains.
        dlg.ApplyFormula("A*B");
        EXPECT_EQ(dlg.SelectedRows(), (std::vector<int>{0}));
        // A name made of spaces counts as none: the event is expected below under the name it was
        // offered.
        dlg.edName->setText(QStringLiteral("   "));
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Events->btAdd, Qt::LeftButton);
    ASSERT_EQ(lab->Model().EventCount(), 4);
    EXPECT_EQ(Cp1251ToUtf8(lab->Model().Event(3).Name), "Событие D");
    EXPECT_EQ(lab->Model().Event(3).FormulaText, "A*B");
    EXPECT_EQ(lab->Events->Selected(), 3);
    EXPECT_EQ(lab->Events->FavourableText(), QStringLiteral("= {О О}"));
    // LineColor counts from 1, so the event with index 3 has colour 4.
    EXPECT_EQ(lab->Events->Line(3)->pen().color(), ToQColor(TLab01Model::LineColor(4)));

    // Editing keeps the selection of favourable outcomes.
    OnNextDialog<TfmLab01event>([](TfmLab01event& dlg) {
        EXPECT_EQ(dlg.SelectedRows(), (std::vector<int>{0}));
        dlg.ClearSelection();
        dlg.SetSelectedRows({3});
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Events->btEdit, Qt::LeftButton);
    EXPECT_EQ(lab->Events->FavourableText(), QStringLiteral("= {Р Р}"));

    // Remembered before the deletion: the second event moves up to index 0 and must bring its
    // colour along instead of taking that of the deleted one.
    const QColor second = lab->Events->Line(1)->pen().color();
    lab->Events->Select(0);
    QTest::mouseClick(lab->Events->btDelete, Qt::LeftButton);
    EXPECT_EQ(lab->Model().EventCount(), 3);
    EXPECT_EQ(lab->Events->Selected(), 0);
    EXPECT_EQ(lab->Events->Line(0)->pen().color(), second) << "line colours stay";
}

TEST_F(Lab01Window, ConditionDialogTakesASnapshot) {
    Open("lab01-coins.lab");
    // One trial is made first, otherwise the count of 0 checked below would say nothing about a
    // reset.
    lab->RunTrial(false);
    OnNextDialog<TfmLab01condition>([](TfmLab01condition& dlg) {
        EXPECT_EQ(dlg.cbCondition->count(), 4);
        dlg.cbCondition->setCurrentIndex(1);
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    lab->Run->btCondition->show();
    QTest::mouseClick(lab->Run->btCondition, Qt::LeftButton);
    EXPECT_EQ(lab->Model().TrialCount(), 0) << "a new condition resets the run";
    // Of the four outcomes of two coins only Р Р has no heads, so the condition "at least one
    // heads" leaves three.
    EXPECT_EQ(lab->Model().ConditionOutcomes().size(), 3u);
    EXPECT_EQ(lab->Strip->cbCondition->text(), QStringLiteral("Условие: Выпал хотя бы один орёл"));
    // Opened again, the dialog shows that event: OK keeps the condition.
    OnNextDialog<TfmLab01condition>([](TfmLab01condition& dlg) {
        EXPECT_EQ(dlg.cbCondition->currentIndex(), 1);
        QTest::mouseClick(dlg.btOK, Qt::LeftButton);
    });
    QTest::mouseClick(lab->Run->btCondition, Qt::LeftButton);
    EXPECT_EQ(lab->Model().ConditionOutcomes().size(), 3u);
    // Clearing the check box on the strip switches the condition off without going through the
    // dialog.
    lab->Strip->cbCondition->setChecked(false);
    EXPECT_FALSE(lab->Model().ConditionActive());
}

TEST_F(Lab01Window, ProbabilityLineFollowsEditAndDrag) {
    Open("lab01-coins.lab");
    TEventPane* pane = lab->Events;
    QTest::qWait(20);
    // The two ends of the scale are measured first, at probabilities 1 and 0; the positions tested
    // below are worked out from them.
    pane->edP->setText(QStringLiteral("1"));
    const int top = pane->ProbabilityLineTop();
    pane->edP->setText(QStringLiteral("0"));
    const int bottom = pane->ProbabilityLineTop();
    // Pixel rows grow downwards, so 0 lies below 1. A scale longer than 100 pixels makes one pixel
    // less than 0.01, which is the tolerance used for the drag.
    ASSERT_GT(bottom - top, 100);
    pane->edP->setText(QStringLiteral("1/2"));
    EXPECT_NEAR(pane->ProbabilityLineTop(), (top + bottom) / 2, 1);
    pane->edP->setText(QStringLiteral("junk"));
    EXPECT_NEAR(pane->ProbabilityLineTop(), (top + bottom) / 2, 1) << "a text that does not read is ignored";
    EXPECT_EQ(pane->lbP->y() + pane->lbP->height() / 2, pane->ProbabilityLineTop());

    // Drag the label a quarter of the way up.
    const QPoint start(10, pane->lbP->height() / 2);
    QTest::mousePress(pane->lbP, Qt::LeftButton, {}, start);
    // The move event is built by hand so that it carries the left button as held down, which is
    // what makes it a drag. Starting at 1/2 and going up a quarter of the scale ends at 0.75.
    QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(0, (bottom - top) / 4)),
                     pane->lbP->mapToGlobal(QPointF(start - QPoint(0, (bottom - top) / 4))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(pane->lbP, &move);
    QTest::mouseRelease(pane->lbP, Qt::LeftButton);
    EXPECT_NEAR(pane->edP->text().replace(',', '.').toDouble(), 0.75, 0.01);
}

TEST_F(Lab01Window, LongLinesAreDrawnThroughEvenlySpacedPoints) {
    // The pane is used on its own, without the lab's window, so the points can be made up freely.
    TEventPane pane;
    pane.AddEvent(QStringLiteral("Очень длинное название"), Qt::red);
    // Names are cut after ten characters, the space included, and three dots are added.
    EXPECT_EQ(pane.Line(0)->name(), QStringLiteral("Очень длин..."));
    std::vector<double> points(5000);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = double(i % 7) / 7;
    pane.SetPoints(0, points);
    pane.SetTrialRange(5000);
    // The pane keeps all the points but draws only kShownPoints of them. The first and the last
    // must be among those drawn, so that the line covers the whole range.
    ASSERT_EQ(pane.Line(0)->count(), TEventPane::kShownPoints);
    EXPECT_EQ(pane.Line(0)->at(0), QPointF(0, 0));
    EXPECT_EQ(pane.Line(0)->points().back(), QPointF(4999, points.back()));
    // One value for each event, followed by the new number of trials. The x of a point counts from
    // 0, so trial 5001 is drawn at 5000.
    pane.AppendPoints({0.5}, 5001);
    pane.FlushPoints();
    EXPECT_EQ(pane.PointCount(0), 5001);
    EXPECT_EQ(pane.Line(0)->points().back(), QPointF(5000, 0.5));
}

TEST_F(Lab01Window, SavesToTempAndExports) {
    Open("lab01-balls.lab");
    const auto dir = std::filesystem::path(LABPLAYER_TEST_BUILD_DIR) / "lab01-window-test";
    std::filesystem::create_directories(dir);
    SetTempFolder(dir.string());
    lab->LabCode = "01";
    // A click on the counter with Ctrl held saves the lab into the temporary folder.
    QTest::mouseClick(lab->Run->lbCount, Qt::LeftButton, Qt::ControlModifier);
    const auto saved = ReadTextLines((dir / "lab01-balls.lab").string());
    auto original = ReadTextLines(Sample("lab01-balls.lab"));
    original.resize(original.size() - 2); // "Probs:" is not saved
    EXPECT_EQ(saved, original);

    // The export goes beside the lab file under the same name with the extension changed:
    // balls.lab gives balls.xlsx.
    lab->LabFileName = (dir / "balls.lab").string();
    for (int i = 0; i < 3; ++i)
        lab->RunTrial(false);
    QUrl opened;
    // Stands in for opening the exported file, so the test starts no other program and can look at
    // the address passed on. Returning true reports success.
    lab->OpenUrl = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    QTest::mouseClick(lab->Run->btExport, Qt::LeftButton);
    EXPECT_EQ(opened.toLocalFile().toStdString(), (dir / "balls.xlsx").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "balls.xlsx"));
    std::filesystem::remove_all(dir);
}

// A series at full speed (its timer at 0 ms) shows its trials a frame at a
// time: while it runs the views lag behind by less than a frame, and once it
// ends every view shows every trial, each event line with each trial's point.
TEST_F(Lab01Window, FastSeriesShowsEveryTrialOnEveryPage) {
    Open("lab01-coins.lab");
    // The series keeps its timer as a child object. At 0 ms it fires each time the event loop is
    // free, so trials come faster than the views are refreshed.
    lab->Run->Series->findChild<QTimer*>()->setInterval(0);
    for (int page : {0, 1, 2}) {
        SCOPED_TRACE(page);
        lab->Run->SetPage(page);
        // The window is shared by the three pages, so the trials of the page before are dropped
        // first, and the same seed makes each page see the same series.
        lab->ResetRun();
        RandSeed(7);
        const int target = 3000;
        lab->Run->edCount->setText(QString::number(target));
        lab->Run->Play();
        int seenBehind = 0; // ticks after which the counter showed fewer trials than made
        // The series moves on only while events are processed, so this loop drives it and looks at
        // the counter in between.
        while (lab->Run->Running()) {
            QApplication::processEvents();
            if (Counter() != QStringLiteral("Опыт %1 из").arg(lab->Model().TrialCount())) ++seenBehind;
        }
        EXPECT_EQ(lab->Model().TrialCount(), target);
        EXPECT_EQ(Counter(), QStringLiteral("Опыт %1 из").arg(target)) << "the last trial is shown at once";
        EXPECT_EQ(lab->RunGrid()->model()->rowCount(), target);
        EXPECT_EQ(Cell(lab->RunGrid(), target - 1, 1),
                  ToQ(lab->Model().OutcomeText(lab->Model().LastOutcome())));
        const int last = lab->Model().LastRow() - 1;
        EXPECT_EQ(Cell(lab->OutcomeViews().Grid, last, 2),
                  QString::number(lab->Model().Rows()[std::size_t(last)].Abs));
        lab->Events->FlushPoints();
        // The check covers every event on every page, including the pages where the event chart is
        // out of view. A drawn point's x is the index of its trial in the model's line.
        for (int i = 0; i < lab->Model().EventCount(); ++i) {
            ASSERT_EQ(lab->Events->PointCount(i), target) << "event " << i;
            // The pane draws a long line through some of its points; the
            // ones it draws are the model's.
            for (const QPointF& p : lab->Events->Line(i)->points())
                ASSERT_EQ(p.y(), lab->Model().Event(i).Line[std::size_t(p.x())])
                    << "event " << i << " at " << p.x();
        }
        // Makes sure the fast case was really met: if the counter had kept up with each trial, the
        // checks above would not have tested the catching up.
        EXPECT_GT(seenBehind, 0) << "the views did not wait for a frame";
    }
}

TEST_F(Lab01Window, BadFileKeepsTheLabWorking) {
    Open("lab01-coins.lab");
    const auto path = std::filesystem::path(LABPLAYER_TEST_BUILD_DIR) / "lab01-bad.lab";
    // The experiment part of this file can be read, but its event names 99, which is not among the
    // six outcomes.
    WriteTextLines(path.string(),
                   {"01 x", "2 0", "110", "6 1", "2 3 4 5 6 7", "", "Events:", "1", "A", " 99"});
    EXPECT_THROW(lab->LoadLab(path.string()), ELabError);
    std::filesystem::remove(path);
    // The error leaves a usable state behind: the new experiment with its six outcomes is in
    // place, the events are gone and trials can be made.
    EXPECT_EQ(lab->OutcomeViews().Grid->model()->rowCount(), 6);
    EXPECT_EQ(lab->Events->cbEvents->count(), 0);
    EXPECT_TRUE(lab->RunTrial(false));
    EXPECT_EQ(lab->RunGrid()->model()->rowCount(), 1);
}

// The holder's series: n trials at once record what n trials of the
// series record, and the views show them.
TEST_F(Lab01Window, RunSeriesRecordsWhatTheSeriesRecords) {
    Open("lab01-coins.lab");
    RandSeed(31);
    lab->RunSeries(300);
    TLabReport atOnce;
    lab->Report(atOnce);
    EXPECT_EQ(Counter(), QStringLiteral("Опыт 300 из"));
    EXPECT_EQ(lab->RunGrid()->model()->rowCount(), 300);

    // A new window, seeded again after loading, so that both runs draw the same random numbers
    // from the same starting state.
    Open("lab01-coins.lab");
    RandSeed(31);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(lab->RunTrial(false));
    TLabReport stepped;
    lab->Report(stepped);
    // The rendered reports are compared as a whole, so any difference in what the two ways record
    // and report shows up.
    EXPECT_EQ(atOnce.Render(), stepped.Render());
    EXPECT_EQ(lab->Model().Event(0).Line.size(), 300u);
}

TEST_F(Lab01Window, RunSeriesStopsWhereATrialCannotBeMade) {
    Open("lab01-pins.lab");
    TExperiment e = lab->Model().Experiment();
    e.P = 1; // the pins always land on their heads: the condition never holds
    lab->ApplyExperiment(e);
    lab->Model().SetCondition("side", {std::string("\2\2\2", 3)});
    // Here the failure arrives as an exception for the caller, where the series started from the
    // button tells the learner in a message box.
    try {
        lab->RunSeries(10);
        ADD_FAILURE() << "no error";
    } catch (const ELabError& e) {
        EXPECT_NE(std::string(e.what()).find("Условие не может выполниться"), std::string::npos) << e.what();
    }
    EXPECT_EQ(lab->Model().TrialCount(), 0);
}

// The task file is found by its name in the temporary folder, Cyrillic
// letters and all (the name is cp1251, the file system's is not).
TEST_F(Lab01Window, TaskFileWithCyrillicName) {
    Open("lab01-coins.lab");
    const auto dir = std::filesystem::current_path() / "lab01-cyrillic-task";
    std::filesystem::create_directories(dir);
    SetTempFolder(dir.string() + "/");
    // The literal is UTF-8 and names the file on disk. The lab gets the same name in cp1251 and
    // has to convert it to find the file.
    const std::string name = "задание события.txt";
    WriteTextLines((dir / name).string(), ReadTextLines(Sample("tasks/lab01-coins-events.txt")));
    lab->TaskFileName = Utf8ToCp1251(name);
    EXPECT_EQ(lab->CheckTask(""), "11");
    EXPECT_EQ(lab->pnCheck->text(), QStringLiteral("Хорошо!"));
    // Without a task file there is nothing to check: the result is "0" and the panel with the
    // verdict is hidden.
    lab->TaskFileName.clear();
    EXPECT_EQ(lab->CheckTask(""), "0");
    EXPECT_TRUE(lab->pnCheck->isHidden());
    // The temporary folder is a setting for the whole program, so it is put back before this
    // directory is deleted; later tests would otherwise be pointed at a folder that is gone.
    SetTempFolder(SystemTempFolder());
    std::filesystem::remove_all(dir);
}

} // namespace
