#pragma once
// Lab 07, "Испытания Бернулли": N trials with success probability p. The
// law table shows for every k the binomial probability, its local Gauss and
// Poisson approximations and the sample's relative frequency; the interval
// column the probability of [a; b] by each; the plot draws them over the
// interval, whose ends snap to whole numbers when released. Its own
// vertical zoom (ToolButton2, ToolButton5).
#include "Lab07Model.h"
#include "SampleLab.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TParameterEdit;

class TfmLab07 final : public TfmSampleLab<TLab07Model> {
    Q_OBJECT
public:
    explicit TfmLab07(QWidget* owner = nullptr);

    // The statistics block, the law table and the interval column as shown.
    void Report(TLabReport& report) override;

    // The handlers, callable without the mouse.
    void edNChange();
    void edPChange();
    void edAChange();
    void edBChange();

    TParameterEdit* edN = nullptr;
    TParameterEdit* edP = nullptr;
    QCheckBox* CheckAB = nullptr;
    QLineEdit* edA = nullptr;
    QLineEdit* edB = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check0 = nullptr;
    QTableWidget* GridP = nullptr;
    QTableWidget* GridPP = nullptr;
    QLabel* lbError = nullptr;

protected:
    void ShowLab() override;

private:
    void FillTables();
    void ShowEnds();
    void Refresh();
};
