#pragma once
// TfmModelLab<TModel>: the window base of a lab whose state is a TLabModel.
// It does once what every such lab does: holds the model (Model()), reads
// the lab file and hands its lines to the model, writes the model's lines
// under TitleLine(), and runs the task check's common steps (no task name:
// "0"; else the task file in TempFolder is read, the lab may prepare, the
// model judges, the verdict goes to the verdict panel). A lab then writes
// only what is its own, through the hooks below.
#include "Lab.h"
#include "LabModel.h"
#include "TextFile.h"

#include <QGuiApplication>

#include <memory>

#ifdef Q_MOC_RUN
template <class TModel> class TfmModelLab : public TfmLab {
#else
template <TLabModel TModel> class TfmModelLab : public TfmLab {
#endif
public:
    explicit TfmModelLab(QWidget* owner = nullptr) : TfmLab(owner), FModel(std::make_unique<TModel>()) {}

    TModel& Model() {
        return *FModel;
    }
    const TModel& Model() const {
        return *FModel;
    }

    // Throws ELabError when the file does not read; AfterLoad(false) has
    // shown what the model kept by then.
    void LoadLab(const std::string& path) override {
        TfmLab::LoadLab(path);
        const auto lines = ReadTextLines(path);
        BeforeLoad(lines);
        // A long file reads under the wait cursor.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            FModel->Load(lines, path);
        } catch (...) {
            QGuiApplication::restoreOverrideCursor();
            AfterLoad(false);
            throw;
        }
        QGuiApplication::restoreOverrideCursor();
        AfterLoad(true);
    }

    void SaveLab(const std::string& path) override {
        WriteTextLines(path, FModel->Save(TitleLine()));
    }

    std::string CheckTask(const std::string& text) override {
        if (TaskFileName.empty()) {
            ShowVerdict("0");
            return "0";
        }
        TLabTask task;
        task.FileName = TaskFilePath();
        task.Lines = ReadTextLines(task.FileName);
        task.Answer = text;
        task.LabFileName = LabFileName;
        PrepareTask(task);
        const std::string verdict = FModel->CheckTask(task);
        ShowVerdict(verdict);
        return verdict;
    }

protected:
    // Before the model reads the lines (a lab stops its series here).
    virtual void BeforeLoad(const std::vector<std::string>& lines) {
        (void)lines;
    }
    // After the model read the lines (loaded) or failed (not loaded): the
    // lab shows the model's state.
    virtual void AfterLoad(bool loaded) {
        (void)loaded;
    }
    // Before the model judges the task: a lab sets task.Prepare here.
    virtual void PrepareTask(TLabTask& task) {
        (void)task;
    }

private:
    std::unique_ptr<TModel> FModel;
};
