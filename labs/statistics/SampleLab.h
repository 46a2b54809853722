#pragma once
// TfmSampleLab<TModel>: the window base of a lab on the sample table; TModel
// is a TSampleLabModel with the lab shape. It puts the common layout
// (TSampleLabFrame) into the window and does what every such lab does with
// its files: LoadLab reads the lab file into the model, then the data file
// beside it; when either does not read, the table stays usable with what
// was read and the Russian message goes to the caller. SaveLab writes the
// lab file and the data file. A press with Ctrl held on the tool bar's free
// area saves to the lab file. The holder's series (--run N) draws a sample
// of N. A lab shows its own controls in ShowLab.
#include "ModelLab.h"
#include "SampleLabFrame.h"

#include <QVBoxLayout>

#include <string>

template <class TModel> class TfmSampleLab : public TfmModelLab<TModel> {
public:
    explicit TfmSampleLab(QWidget* owner = nullptr) : TfmModelLab<TModel>(owner) {
        auto* column = new QVBoxLayout(this->Body());
        column->setContentsMargins(0, 0, 0, 0);
        Frame = new TSampleLabFrame(this->Model(), this->Body());
        column->addWidget(Frame);
        Frame->OnSave = [this] {
            if (!this->LabFileName.empty()) this->SaveShowingError(this->LabFileName);
        };
    }

    // The frame's views read the model until they go: they go first (an
    // open cell editor is asked for its cell while the window is torn down).
    ~TfmSampleLab() override { delete Frame; }

    void LoadLab(const std::string& path) override {
        try {
            TfmModelLab<TModel>::LoadLab(path);
            this->Model().LoadData(path);
        } catch (...) {
            ShowModel();
            throw;
        }
        ShowModel();
        this->PreferredWidth = 640;
        this->PreferredHeight = 400;
    }

    void SaveLab(const std::string& path) override { this->Model().SaveLabFile(path, TitleLine()); }

    void ResetResults() override {
        this->Model().ResetResults();
        ShowModel();
    }

    // A series of n is one sample of n values drawn into the current column,
    // as btPlay with edRow n draws it (a lab that does not generate refuses).
    void RunSeries(int n) override {
        if (!this->Model().Sample.Variant().Generates) TfmLab::RunSeries(n);
        this->Model().SetEdRow(n);
        try {
            this->Model().GenerateSample(std::to_string(n));
        } catch (...) {
            ShowModel();
            throw;
        }
        ShowModel();
    }

    // The labs judge no task: the base's "0".
    std::string CheckTask(const std::string& text) override { return TfmLab::CheckTask(text); }

    // The first line as the lab file had it.
    std::string TitleLine() const override { return this->Model().Title(); }

    TSampleLabFrame* Frame = nullptr;

protected:
    // Shows the whole model: the sample and the lab's own controls, then
    // redraws.
    void ShowModel() {
        ShowLab();
        Frame->ShowSample();
    }
    virtual void ShowLab() {}
};
