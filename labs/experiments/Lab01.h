#pragma once
// TfmLab01, the classical probability lab "ВЛ \"Классическая вероятность\"":
// the setup and result views, the condition strip, the run toolbar and the
// pages of trials, outcomes (table and chart) and events. The window
// forwards everything to its TLab01Model and repaints from it.
#include "Lab01Model.h"
#include "Lab01Pictures.h"
#include "ModelLab.h"

#include <functional>
#include <memory>
#include <vector>

class QAreaSeries;
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QLineSeries;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTimer;
class QUrl;
class TConditionStrip;
class TEventPane;
class TOutcomeTableModel;
class TPaintBox;
class TRunFrame;
class TRunListModel;
class QValueAxis;

class TfmLab01 final : public TfmModelLab<TLab01Model> {
    Q_OBJECT
public:
    explicit TfmLab01(QWidget* owner = nullptr);
    ~TfmLab01() override;

    void ResetResults() override;
    // n trials as the series makes them, the views refreshed once at the
    // end; throws ELabError when a trial cannot be made.
    void RunSeries(int n) override;
    // The trials, the outcome table, the events and the trial count.
    void Report(TLabReport& report) override;
    // The first line SaveLab writes: the line read while the caption still
    // shows its title, else the lab code and the caption.
    std::string TitleLine() const override;

    // Takes a new experiment (throws ELabError to refuse it) and rebuilds.
    void ApplyExperiment(const TExperiment& e);
    // One trial; with the blink the result view is painted empty for 100 ms
    // first. False when no trial could be made (the learner is told why).
    bool RunTrial(bool blink);
    void ResetRun();
    void OpenOptions();
    void EditEvent(bool add);
    void DeleteEvent();
    void OpenCondition();
    // Writes the trials to the workbook beside the lab file and opens it.
    void ExportResults();
    std::string ExportPath() const;
    // Brings the outcome chart up to the model now instead of at its next
    // turn (building the outcome page first if need be).
    void FlushOutcomeChart();
    // What the outcome chart shows: the frequency bar of row r, and the row
    // whose bar is lime (-1 for none).
    double FrequencyBar(int row) const;
    int LimeBar() const { return SelectedBar; }
    // The tool tip of bar r: the outcome in full and its probability.
    QString BarToolTip(int row) const;

    // Opens a written workbook; replaceable in tests.
    std::function<bool(const QUrl&)> OpenUrl;

    std::unique_ptr<TLab01Pictures> Pictures;
    TPaintBox* PBoxSetup = nullptr;
    TPaintBox* PBoxResult = nullptr;
    TConditionStrip* Strip = nullptr;
    TRunFrame* Run = nullptr;
    QStackedWidget* Pages = nullptr;
    // The pages "Испытания:" and "Исходы:" are built when first shown or
    // asked for through these.
    QTableView* RunGrid();
    struct TOutcomeViews {
        QSplitter* Splitter = nullptr;
        QTableView* Grid = nullptr;
        QChartView* ChartView = nullptr;
        QChart* Chart = nullptr;
        // The probabilities are the chart's only bar series: bar series of
        // one chart stand side by side, so the frequency bars, drawn over
        // them, are the shapes of two area series (green, and lime for the
        // last outcome).
        QBarSeries* SeriesProb = nullptr;
        QBarSet* BarsProb = nullptr;
        QAreaSeries* SeriesFreq = nullptr;
        QAreaSeries* SeriesLast = nullptr;
        QBarCategoryAxis* AxisOutcomes = nullptr;
        QValueAxis* AxisFreq = nullptr;
    };
    const TOutcomeViews& OutcomeViews();
    TEventPane* Events = nullptr;

    // Rebuilds every view from the model (after the model was changed
    // directly).
    void RefreshAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void BeforeLoad(const std::vector<std::string>& lines) override;
    void AfterLoad(bool loaded) override;
    void PrepareTask(TLabTask& task) override;

private:
    // Brings the counter, the trial list, the outcome table, the event lines
    // and the pictures up to the trials made (the run frame calls it after a
    // trial, at once or within a frame while the series runs).
    void ShowTrials();
    void AfterReset();
    void BuildPage(int page);
    // The outcome chart brought up to the model, once it is built.
    void UpdateOutcomeChart();
    void RebuildOutcomeChart();
    void FitOutcomeLabels();
    void FitOutcomeColumn();
    void FitOutcomeSide();
    void ScheduleOutcomeChart();
    void SetProbabilityBar(int row);
    void SelectionChanged();
    void ShowEventStatus();
    void ShowConditionControls();
    void PageChanged(int page);

    // The pages' views, null until built.
    QTableView* GridRun = nullptr;
    TOutcomeViews Outcome; // the outcome page, null until built
    // The trial list's current row is its last trial (the list follows the
    // trials until it is reset).
    bool RunListAtLast = false;
    TRunListModel* RunListModel = nullptr;
    TOutcomeTableModel* OutcomeModel = nullptr;
    QTimer* ChartTimer = nullptr;
    int ShownTrials = 0; // trials whose points the event lines have
    bool ResultBlank = false;
    bool Busy = false;
    int SelectedBar = -1;
    QStringList BarLabels;         // every outcome's label in full, for the tool tips
    bool WidenedTable = false;     // the splitter was moved for long outcomes
    std::vector<double> FreqShown; // the frequency bars as drawn
};
