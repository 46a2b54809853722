/*
 * Keeps the window's views in step with the model. RefreshAll rebuilds everything after the model
 * changed as a whole, ShowTrials adds what new trials brought, and AfterReset empties the counts
 * while outcomes and events stay. The outcome chart has two stages: RebuildOutcomeChart sets
 * labels and probability bars, and UpdateOutcomeChart draws frequencies, the lime bar and the
 * scale. Trials request the second stage through a timer, and opening the outcome page runs it at
 * once. FreqShown and SelectedBar remember what is drawn, so unchanged shapes are not replaced.
 */
#include "Lab01.h"

#include "ConditionStrip.h"
#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "Lab01Layout.h"
#include "Lab01condition.h"
#include "Lab01event.h"
#include "Lab01options.h"
#include "LabReport.h"
#include "Locale.h"
#include "OutcomeTableModel.h"
#include "PaintBox.h"
#include "QorSetFormula.h"
#include "QtText.h"
#include "Report.h"
#include "RunFrame.h"
#include "RunListModel.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "WaitCursor.h"
#include "Widgets.h"
#include "Workbook.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QLineEdit>
#include <QLineSeries>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace lab01;

namespace {

// The outline of bars of the given heights, the first centred on `first`.
QList<QPointF> BarOutline(const std::vector<double>& heights, int first) {
    // Each bar gives four points: up its left side, across, and down its right side. Neighbours
    // are joined along zero, where the line encloses no area. Heights {0.5, 0.25} with first = 0
    // give eight points around x = 0 and x = 1; a single height with first = 3 draws just bar 3.
    QList<QPointF> pts;
    pts.reserve(qsizetype(heights.size()) * 4);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const double x = double(first) + double(i), h = heights[i];
        pts << QPointF(x - kFreqHalfWidth, 0) << QPointF(x - kFreqHalfWidth, h)
            << QPointF(x + kFreqHalfWidth, h) << QPointF(x + kFreqHalfWidth, 0);
    }
    return pts;
}
} // namespace

// ---------------------------------------------------------------- refresh

void TfmLab01::RefreshAll() {
    Run->TrialsShown();
    ShownTrials = Model().TrialCount(); // the event lines are refilled whole
    OutcomeModel->Reset();
    RunListModel->Reset();
    RunListAtLast = false;
    // An outcome page not built yet is filled when it is.
    if (Outcome.Splitter) {
        FitOutcomeColumn();
        RebuildOutcomeChart();
    }
    Events->ShowEvents(Model());
    Run->ShowCount(Model().TrialCount());
    ShowConditionControls();
    SelectionChanged();
    PBoxSetup->update();
    PBoxResult->update();
}

void TfmLab01::FitOutcomeColumn() {
    // "Исход" keeps its 79 pixels unless the outcome texts need more: long
    // outcomes (many coins or dice) would otherwise all read "О О О О ...".
    const QFontMetrics fm(Outcome.Grid->font());
    int text = 0;
    // At most kChartRows outcomes are measured, which bounds the cost of a long table; longer
    // texts further down do not widen the column.
    const int rows = std::min(Model().RowCount(), kChartRows);
    for (int r = 0; r < rows; ++r)
        text = std::max(text,
                        fm.horizontalAdvance(ToQ(Model().OutcomeText(Model().Outcomes()[std::size_t(r)]))));
    // Twelve pixels are added around the widest text before the limits apply: a text of 100 pixels
    // asks for 112.
    const int width = std::clamp(text + 12, kOutcomeColumn, kOutcomeColumnMax);
    Outcome.Grid->setColumnWidth(0, width);
    FitOutcomeSide();
}

void TfmLab01::FitOutcomeSide() {
    // Only a splitter on screen has sizes worth keeping.
    if (!Outcome.Splitter || !Outcome.Splitter->isVisible()) return;
    // Widen the table's side so that the four columns show.
    int columns = 0;
    for (int c = 0; c < 4; ++c)
        columns += Outcome.Grid->columnWidth(c);
    // Room for the scroll bar is counted even when none shows, so its appearance does not cover
    // the last column.
    const int wanted =
        columns + Outcome.Grid->verticalScrollBar()->sizeHint().width() + 2 * Outcome.Grid->frameWidth();
    QList<int> sizes = Outcome.Splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.size() != 2 || total <= 0) return;
    // Widened for long outcomes, the side goes back to its own width after.
    const int side = std::max(wanted, WidenedTable ? kOutcomeSide : sizes[0]);
    // A table that was not widened here is never narrowed: wanted 200 at a width of 250 keeps 250.
    // After a widening the side may shrink again, down to the larger of wanted and kOutcomeSide.
    if (side == sizes[0] || (!WidenedTable && side < sizes[0])) return;
    // The table takes at most three fifths: of 700 pixels, a wish for 500 gets 420 and leaves the
    // chart 280.
    sizes[0] = std::min(side, total * 3 / 5);
    sizes[1] = total - sizes[0];
    Outcome.Splitter->setSizes(sizes);
    WidenedTable = wanted > kOutcomeSide;
}

void TfmLab01::ShowConditionControls() {
    Run->btCondition->setVisible(Model().ConditionButtonVisible);
    Strip->setVisible(Model().ConditionStripVisible);
    Strip->SetName(ToQ(Model().ConditionName()));
}

void TfmLab01::PageChanged(int page) {
    BuildPage(page);
    Pages->setCurrentIndex(page);
    Model().Page = page;
    // ShowTrials does not schedule the chart while another page is open, so it may be behind by
    // now and is brought up to date at once.
    if (page == 1) FlushOutcomeChart();
}

void TfmLab01::RebuildOutcomeChart() {
    const int rows = std::min(Model().RowCount(), kChartRows);
    QStringList labels;
    QList<qreal> probs;
    labels.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        labels << ToQ(Model().OutcomeText(Model().Outcomes()[std::size_t(r)]));
        probs << Model().RowProbValue(r);
    }
    BarLabels = labels;
    // Thinned: every k-th label shows, the others are blank (told apart by
    // their count of zero-width spaces, as the axis drops empty ones).
    const int every = rows <= kUprightLabels ? 1 : (rows + kUprightLabels - 1) / kUprightLabels;
    // Row 0 keeps its label. With one row more than kUprightLabels, every is 2 and the odd rows go
    // blank, row 3 as three zero-width spaces. BarLabels was copied before this and keeps the full
    // texts.
    for (int r = 0; r < labels.size(); ++r)
        if (r % every != 0) labels[r] = QString(r, QChar(0x200B));
    // Repeated labels would merge categories; a row's label stays its own.
    for (int r = 0; r < labels.size(); ++r)
        if (labels.indexOf(labels[r]) != r) labels[r] += QString(r, QChar(0x200B));
    // The old bars go before the categories are cleared and the new ones come after the labels, so
    // the set at no time has more bars than the axis has categories.
    Outcome.BarsProb->remove(0, Outcome.BarsProb->count());
    Outcome.AxisOutcomes->clear();
    Outcome.AxisOutcomes->append(labels);
    Outcome.AxisOutcomes->setLabelsVisible(true);
    FitOutcomeLabels();
    Outcome.BarsProb->append(probs);
    // No frequency equals -1, so the next update finds each row changed and redraws. The size set
    // here is also the row count that UpdateOutcomeChart works with.
    FreqShown.assign(std::size_t(rows), -1.0); // redrawn at the next flush
    SelectedBar = -1;
    Outcome.SeriesLast->upperSeries()->clear();
    ScheduleOutcomeChart();
}

// Flat while a few labels fit side by side, upright otherwise; never cut.
// Decided again whenever the chart changes its width.
void TfmLab01::FitOutcomeLabels() {
    const int rows = int(BarLabels.size());
    const QFontMetrics fm(Outcome.AxisOutcomes->labelsFont());
    int widest = 0;
    for (const QString& label : BarLabels)
        widest = std::max(widest, fm.horizontalAdvance(label));
    // The floor of 100 covers a view that has no real width yet. A view 480 wide leaves 400: five
    // labels of 50 need 5 * 56 = 280 and may lie flat, five of 80 need 430 and stand upright.
    const int plot = std::max(100, Outcome.ChartView->width() - 80);
    const bool flat = rows <= kFlatLabels && (widest + 6) * std::max(rows, 1) <= plot;
    const int angle = flat ? 0 : -90;
    if (Outcome.AxisOutcomes->labelsAngle() != angle) Outcome.AxisOutcomes->setLabelsAngle(angle);
}

QString TfmLab01::BarToolTip(int row) const {
    if (row < 0 || row >= BarLabels.size()) return {};
    return BarLabels[row] + QStringLiteral(": P = ") + ToQ(Model().Rows()[std::size_t(row)].Prob);
}

void TfmLab01::ScheduleOutcomeChart() {
    // Starting an active timer would restart its wait, and a fast series could then put off the
    // redraw for as long as it runs.
    if (Outcome.Splitter && !ChartTimer->isActive()) ChartTimer->start();
}

void TfmLab01::FlushOutcomeChart() {
    OutcomeViews();
    UpdateOutcomeChart();
}

void TfmLab01::UpdateOutcomeChart() {
    // This update covers any pending request, so the timer is stopped to spare a second redraw.
    ChartTimer->stop();
    if (!Outcome.Splitter) return;
    const int rows = int(FreqShown.size());
    double top = 0;
    std::vector<double> freqs(std::size_t(rows), 0.0);
    bool changed = false;
    for (int r = 0; r < rows; ++r) {
        const double f = Model().RowFrequency(r);
        freqs[std::size_t(r)] = f;
        changed = changed || FreqShown[std::size_t(r)] != f;
        // The scale must hold the probability bars as well as the frequencies.
        top = std::max({top, f, double(Outcome.BarsProb->at(r))});
    }
    if (changed) {
        FreqShown = freqs;
        Outcome.SeriesFreq->upperSeries()->replace(BarOutline(FreqShown, 0));
    }
    // LastRow counts from 1: a value of 3 means bar 2, and 0 gives -1, no bar. A row past the
    // charted ones has no lime bar either.
    const int last = Model().LastRow() - 1;
    if (changed || last != SelectedBar) {
        SelectedBar = last >= 0 && last < rows ? last : -1;
        if (SelectedBar < 0)
            Outcome.SeriesLast->upperSeries()->clear();
        else
            Outcome.SeriesLast->upperSeries()->replace(
                BarOutline({FreqShown[std::size_t(SelectedBar)]}, SelectedBar));
    }
    // Automatic maximum; ticks in steps of 0.01 or a multiple giving at most ten.
    const double max = std::max(0.01, top * 1.05);
    double step = 0.01;
    // A top of 0.4 gives a maximum of 0.42. Steps 0.01 and 0.02 would need more than ten ticks,
    // 0.05 needs 8.4, so it is taken and the range is rounded up to 0.45.
    for (double s : {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0})
        if (max / s <= 10) {
            step = s;
            break;
        }
    Outcome.AxisFreq->setRange(0, std::ceil(max / step) * step);
    Outcome.AxisFreq->setTickInterval(step);
}

double TfmLab01::FrequencyBar(int row) const {
    if (row < 0 || row >= int(FreqShown.size())) return 0;
    // The -1 that marks a bar not yet drawn is reported as 0.
    return std::max(0.0, FreqShown[std::size_t(row)]);
}

void TfmLab01::SetProbabilityBar(int row) {
    // The set is null until the page is built, and rows past the charted ones have no bar. The
    // update scheduled below fits the scale to the new probability.
    if (Outcome.BarsProb && row >= 0 && row < Outcome.BarsProb->count())
        Outcome.BarsProb->replace(row, Model().RowProbValue(row));
    ScheduleOutcomeChart();
}

void TfmLab01::ShowTrials() {
    Run->TrialsShown();
    const int trials = Model().TrialCount();
    Run->ShowCount(trials);
    RunListModel->Sync();
    if (trials > 0) {
        // Noted even without a table, so that RunGrid can select the last trial when it builds
        // one.
        RunListAtLast = true;
        if (GridRun) GridRun->setCurrentIndex(RunListModel->index(trials - 1, 1));
    }
    OutcomeModel->CountsChanged();
    if (Pages->currentIndex() == 1) ScheduleOutcomeChart();
    // ShownTrials must still hold the old count here: with 10 shown and 13 made, the event lines
    // lack three trials. Setting it earlier would lose their points.
    Events->AppendTrials(Model(), ShownTrials);
    ShownTrials = trials;
    ShowEventStatus();
    PBoxSetup->update();
    PBoxResult->update();
}

void TfmLab01::AfterReset() {
    Run->TrialsShown();
    ShownTrials = 0;
    Run->ShowCount(0);
    RunListModel->Reset();
    RunListAtLast = false;
    OutcomeModel->CountsChanged();
    // Outcomes and probabilities survive a reset, so the labels and bars are kept and just the
    // frequency shapes and the scale are redrawn.
    UpdateOutcomeChart();
    for (int i = 0; i < Model().EventCount(); ++i)
        Events->SetPoints(i, {});
    Events->SetTrialRange(0);
    SelectionChanged();
    PBoxSetup->update();
    PBoxResult->update();
}
