#pragma once
// Lab 05, "Дискретные случайные величины": a discrete law (uniform on whole
// numbers, binomial, Poisson, or typed into the law table) with its table,
// expectation, variance and the probability of [a; b]; samples of it drawn
// into the sample table; the law and the sample's frequency polygon in one
// plot.
#include "Lab05Model.h"
#include "SampleLab.h"

class QTableWidget;
class TRandomVariablePanel;

class TfmLab05 final : public TfmSampleLab<TLab05Model> {
    Q_OBJECT
public:
    explicit TfmLab05(QWidget* owner = nullptr);

    // The statistics block, the law table, the theoretical values and the
    // interval's probability as shown.
    void Report(TLabReport& report) override;

    // The law table GridP: editable for the typed law only.
    QTableWidget* GridP = nullptr;
    TRandomVariablePanel* Law = nullptr;

protected:
    void ShowLab() override;

private:
    void ShowLawTable();
    void GridPSetEditText(int row, int col);
};
