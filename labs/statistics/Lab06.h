#pragma once
// Lab 06, "Непрерывные случайные величины": a continuous law (uniform,
// normal, exponential, triangular) with its density, expectation, variance
// and the probability of [a; b]; samples of it drawn into the sample table;
// the density and the sample's density histogram in one plot.
#include "Lab06Model.h"
#include "SampleLab.h"

class QSpinBox;
class TRandomVariablePanel;

class TfmLab06 final : public TfmSampleLab<TLab06Model> {
    Q_OBJECT
public:
    explicit TfmLab06(QWidget* owner = nullptr);

    // The statistics block, the theoretical values and the
    // interval's probability as shown.
    void Report(TLabReport& report) override;

    // The number of histogram bars (1 ... 100).
    QSpinBox* edHist = nullptr;
    TRandomVariablePanel* Law = nullptr;

protected:
    void ShowLab() override;
};
