#pragma once
// TfmLab02, the geometric probability lab "ВЛ \"Геометрическая
// вероятность\"": the board area (board tool bar, the board, the condition
// strip), a splitter, the run toolbar, a thin strip and the pages of
// trials, the sample space and events. Random points fall into the sample
// space drawn on the board; events are regions filled on the board. The
// window forwards everything to its TLab02Model and repaints from it.
#include "Lab02Model.h"
#include "ModelLab.h"

#include <functional>

class QFrame;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTableView;
class QUrl;
class QVBoxLayout;
class TConditionStrip;
class TEventPane;
class TLab02BoardBar;
class TQorGeo;
class TRunFrame;
class TRunListModel;
class TfmLab02event;

class TfmLab02 final : public TfmModelLab<TLab02Model> {
    Q_OBJECT
public:
    explicit TfmLab02(QWidget* owner = nullptr);
    ~TfmLab02() override;

    void ResetResults() override;
    // The drawing beside the lab file, then the lab file.
    void SaveLab(const std::string& path) override;
    // n trials, the views refreshed once at the end; throws ELabError when
    // the condition cannot be met.
    void RunSeries(int n) override;
    // The counter, the trials, the sample space and the events.
    void Report(TLabReport& report) override;
    std::string TitleLine() const override;

    // One trial; with the blink the step button waits while a ring grows
    // around the point. False when the condition could not be met.
    bool RunTrial(bool blink);
    void ResetRun();
    void OpenOptions();
    void ApplySpace(const lab02::TSampleSpace& space);
    void EditEvent(bool add);
    void DeleteEvent();
    void OpenCondition();
    void NewDrawing();
    void ExportResults();
    std::string ExportPath() const;
    // Rebuilds every view from the model.
    void RefreshAll();

    // Opens a written workbook; replaceable in tests.
    std::function<bool(const QUrl&)> OpenUrl;
    // Runs the event dialog (exec unless a test sets its own).
    std::function<int(TfmLab02event&)> RunEventDialog;
    // The ring blink's pause between drawing and erasing a ring, ms.
    int BlinkPauseMs = 20;

    QWidget* pnBoard = nullptr;
    QVBoxLayout* BoardLayout = nullptr;
    TLab02BoardBar* BoardBar = nullptr;
    TQorGeo* Geo = nullptr;
    TConditionStrip* Strip = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* pnLower = nullptr;
    TRunFrame* Run = nullptr;
    QFrame* ThinStrip = nullptr;
    QStackedWidget* Pages = nullptr;
    QTableView* GridRun = nullptr;
    QLabel* lbSpace = nullptr;
    TEventPane* Events = nullptr;
    TRunListModel* RunListModel = nullptr;

protected:
    void BeforeLoad(const std::vector<std::string>& lines) override;
    void AfterLoad(bool loaded) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Brings the counter, the trial list and the event lines up to the
    // trials made (the run frame calls it after a trial, at once or within
    // a frame while the series runs).
    void ShowTrials();
    void AfterReset();
    void MarkPoint();
    void BlinkRing();
    void SelectionChanged();
    void ShowEventStatus();
    void ShowOptions();
    void PlaceSplitter();
    void PageChanged(int page);
    bool Busy = false;
    int ShownTrials = 0; // trials whose points the event lines have
};
