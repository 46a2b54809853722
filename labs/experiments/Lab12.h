#pragma once
// TfmLab12, the notebook-sheet lab "ВЛ \"Опыты с тетрадным листом\"": the
// ruled sheet with the last dropped coin or figure of needles (a click
// drops one more), the run toolbar with the page buttons, and the pages of
// trials (x, a), the outcome space and events given as formulas f(x, a)
// compared with 0. The window forwards everything to its TLab12Model.
#include "Lab12Model.h"
#include "ModelLab.h"

#include <functional>

class QLabel;
class QSplitter;
class QStackedWidget;
class QTableView;
class QUrl;
class TCanvas;
class TEventPane;
class TPaintBox;
class TRunFrame;
class TRunListModel;

class TfmLab12 final : public TfmModelLab<TLab12Model> {
    Q_OBJECT
public:
    explicit TfmLab12(QWidget* owner = nullptr);
    ~TfmLab12() override;

    // The run is reset; the events stay.
    void ResetResults() override;
    void SaveLab(const std::string& path) override;
    // Throws ELabError while the sheet has no line distance.
    void RunSeries(int n) override;
    // The trial list, the outcome space, the events and the counter.
    void Report(TLabReport& report) override;
    std::string TitleLine() const override;

    // One trial; false (the learner told why) while there is no sheet.
    bool RunTrial();
    void ResetRun();
    void OpenOptions();
    void ApplyOptions(double d, int kind, std::vector<TSheetPoint> points);
    void EditEvent(bool add);
    void DeleteEvent();
    void ExportResults();
    std::string ExportPath() const;
    std::function<bool(const QUrl&)> OpenUrl;

    TPaintBox* PBoxSheet = nullptr;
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
    void DrawSheet(TCanvas& c);
    void SetSamplingBox();
    // Brings the counter, the trial list, the event lines and the picture
    // up to the trials made (the run frame calls it after a trial, at once
    // or within a frame while the series runs).
    void ShowTrials();
    void SelectionChanged();
    void ShowEventStatus();
    void PaintFormula(QPainter& p, QWidget& box);

    TRunListModel* RunListModel = nullptr;
    int ShownTrials = 0; // trials whose points the event lines have
};
