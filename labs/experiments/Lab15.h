#pragma once
// TfmLab15, the Bertrand paradox lab "ВЛ \"Парадокс Бертрана\"": the
// circle with the last chord (a click draws one more), the run toolbar with
// the page buttons, and the pages of trials (a, b), the outcome space and
// events given as formulas f(a, b) compared with 0. The window forwards
// everything to its TLab15Model.
#include "Lab15Model.h"
#include "ModelLab.h"

#include <functional>

class QLabel;
class QSplitter;
class QStackedWidget;
class QTableView;
class QUrl;
class TEventPane;
class TPaintBox;
class TRunFrame;
class TRunListModel;

class TfmLab15 final : public TfmModelLab<TLab15Model> {
    Q_OBJECT
public:
    explicit TfmLab15(QWidget* owner = nullptr);
    ~TfmLab15() override;

    // The run is reset; the events stay.
    void ResetResults() override;
    void SaveLab(const std::string& path) override;
    void RunSeries(int n) override;
    // The trial list, the outcome space, the events and the counter.
    void Report(TLabReport& report) override;
    std::string TitleLine() const override;

    void RunTrial();
    void ResetRun();
    void OpenOptions();
    void SetMethod(int method);
    void ApplyRadius(double radius);
    void EditEvent(bool add);
    void DeleteEvent();
    void ExportResults();
    std::string ExportPath() const;
    std::function<bool(const QUrl&)> OpenUrl;

    TPaintBox* PBoxView = nullptr;
    QSplitter* Splitter = nullptr;
    TRunFrame* Run = nullptr;
    QStackedWidget* Pages = nullptr;
    QTableView* GridRun = nullptr;
    QLabel* lbOutcomes = nullptr;
    TEventPane* Events = nullptr;

    void RefreshAll();

protected:
    void BeforeLoad(const std::vector<std::string>& lines) override;
    void AfterLoad(bool loaded) override;

private:
    // Brings the counter, the trial list, the event lines and the picture
    // up to the trials made (the run frame calls it after a trial, at once
    // or within a frame while the series runs).
    void ShowTrials();
    void SelectionChanged();
    void ShowEventStatus();
    void PaintFormula(QPainter& p, QWidget& box);
    void PageChanged(int page);

    TRunListModel* RunListModel = nullptr;
    int ShownTrials = 0; // trials whose points the event lines have
};
