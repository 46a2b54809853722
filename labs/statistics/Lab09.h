#pragma once
// Lab 09, "Корреляция и регрессия": a table of paired observations under a
// letter header row; the first and second series chosen in CBoxX and CBoxY;
// the scatter plot with power-of-ten ticks, the correlation coefficient r,
// its critical value for the level alpha, the least-squares line and the
// learner's own line y = a x + b. CBoxXY chooses the axes the zoom buttons
// stretch.
#include "Lab09Model.h"
#include "SampleLab.h"

class QComboBox;
class QLabel;
class TParameterEdit;

class TfmLab09 final : public TfmSampleLab<TLab09Model> {
    Q_OBJECT
public:
    explicit TfmLab09(QWidget* owner = nullptr);

    // The statistics block, r, the level, r_cr and both lines as shown.
    void Report(TLabReport& report) override;

    // The handlers, callable without the mouse.
    void CBoxXChange();
    void edPChange();
    void edAChange();
    void edBChange();

    QComboBox* CBoxXY = nullptr;
    QComboBox* CBoxX = nullptr;
    QComboBox* CBoxY = nullptr;
    QLabel* lbR = nullptr;
    TParameterEdit* edP = nullptr;
    QLabel* lbRkr = nullptr;
    TParameterEdit* edA = nullptr;
    TParameterEdit* edB = nullptr;
    QLabel* lbLine = nullptr;

protected:
    void ShowLab() override;

private:
    void FillSeriesLists();
    void ShowResults();
};
