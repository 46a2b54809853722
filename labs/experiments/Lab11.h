#pragma once
// TfmLab11, the roulette lab "Рулетка": the wheel view above a splitter,
// the run toolbar, the strip naming the events of the last trial, and the
// pages "Испытания" (trial list), "Исходы" (outcome table and histogram)
// and "События" (the event pane). A step spins the wheel for two seconds
// on a timer, so the window stays responsive; the series goes straight to
// each result. The window forwards everything to its TLab11Model.
#include "Lab11Model.h"
#include "ModelLab.h"

#include <QElapsedTimer>

#include <functional>

class QBarCategoryAxis;
class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QSplitter;
class QStackedBarSeries;
class QTabWidget;
class QTableView;
class QTimer;
class QUrl;
class QValueAxis;
class TEventPane;
class TOutcomeTableModel;
class TPaintBox;
class TRunFrame;
class TRunListModel;

class TfmLab11 final : public TfmModelLab<TLab11Model> {
    Q_OBJECT
public:
    explicit TfmLab11(QWidget* owner = nullptr);
    ~TfmLab11() override;

    void ResetResults() override;
    void SaveLab(const std::string& path) override;
    // n trials as the series makes them; the views refreshed once.
    void RunSeries(int n) override;
    // The trial list, the outcome table, the events and the counter.
    void Report(TLabReport& report) override;
    std::string TitleLine() const override;

    // The step: starts the spin (the step button is disabled meanwhile).
    void Step();
    // One frame of the spin at the spin clock's time; at the stop the
    // trial is recorded. The spin timer calls it; tests call it directly.
    void SpinTick();
    bool Spinning() const { return IsSpinning; }
    // Ends a running spin at once (it is recorded), before anything that
    // changes the run.
    void FinishSpin();
    // Seconds since the spin started; replaceable in tests.
    std::function<double()> SpinClock;
    // The angle the view shows.
    int ShownAngle() const { return Shown; }

    void ResetRun();
    void OpenOptions();
    void ApplyOptions(const std::vector<TSectorRow>& rows, bool numbered, int type);
    void EditEvent(bool add);
    void DeleteEvent();
    void ExportResults();
    std::string ExportPath() const;
    // Opens a written workbook; replaceable in tests.
    std::function<bool(const QUrl&)> OpenUrl;
    // The histogram's bar of row r.
    double HistogramBar(int row) const;

    TPaintBox* PBoxWheel = nullptr;
    QSplitter* Splitter = nullptr;
    TRunFrame* Run = nullptr;
    QLabel* lbLastEvents = nullptr;
    QTabWidget* Pages = nullptr;
    QTableView* GridRun = nullptr;
    QTableView* GridOutcomes = nullptr;
    QLineEdit* edOutcomeCount = nullptr;
    QChartView* ChartHistView = nullptr;
    QChart* ChartHist = nullptr;
    QStackedBarSeries* SeriesHist = nullptr;
    QBarCategoryAxis* AxisHist = nullptr;
    TEventPane* Events = nullptr;
    QTimer* SpinTimer = nullptr;

    void RefreshAll();

protected:
    void BeforeLoad(const std::vector<std::string>& lines) override;
    void AfterLoad(bool loaded) override;

private:
    bool SeriesTrial();
    // Brings the counter, the trial list, the outcome table and histogram,
    // the event lines and the wheel up to the trials made (the run frame
    // calls it after a trial, at once or within a frame while the series
    // runs).
    void ShowTrials();
    void RebuildHistogram();
    void UpdateHistogram();
    void ApplyWindowState();
    void SyncWindowState();
    void SelectionChanged();
    void PaintFavourable(QPainter& p, QWidget& box);

    TRunListModel* RunListModel = nullptr;
    TOutcomeTableModel* OutcomeModel = nullptr;
    std::vector<QBarSet*> Bars;
    TSpin Spin;
    bool IsSpinning = false;
    int Shown = 0;
    int ShownTrials = 0; // trials whose points the event lines have
    QElapsedTimer SpinStarted;
};
