// Lab 01 held without its window: the batch operations its model answers,
// with the texts the window shows.
#include "BatchLab.h"
#include "Cp1251.h"
#include "Errors.h"
#include "ExperimentLabs.h"
#include "Lab01Model.h"
#include "LabModel.h"
#include "LabReport.h"
#include "TextFile.h"

#include <cstdio>

namespace {

// Holds one TLab01Model and answers each operation from it, so that loading, running, checking,
// saving and reporting all see the same trials. The model's failure codes are turned into an
// exception or a message here.
class TLab01Batch final : public TBatchLab {
public:
    bool Supports(TBatchOp) const override { return true; }

    std::string WindowCaption() const override { return "ВЛ \"Классическая вероятность\""; }

    void LoadLab(const std::string& path) override { Model.Load(ReadTextLines(path), path); }

    void RunSeries(int n) override {
        // Starting from Done lets n = 0 pass without an error. The loop stops at the first failure
        // and the trials made before it stay in the model: if the third of five fails, two were
        // made and ELabError is thrown.
        TTrialResult result = TTrialResult::Done;
        for (int i = 0; i < n && result == TTrialResult::Done; ++i)
            result = Model.RunTrial();
        if (result != TTrialResult::Done) throw ELabError(TrialFailureText(result));
    }

    std::string CheckTask(const std::string& text) override {
        // Without a task file the answer is "0" and the text is not read at all.
        if (TaskFileName.empty()) return "0";
        TLabTask task = ReadTask(text);
        // A task on the next outcome makes one more trial first; when none
        // can be made the learner is told why and the check goes on.
        task.Prepare = [this](int kind) {
            if (kind != 4) return;
            const TTrialResult result = Model.RunTrial();
            // The reason goes to stderr, apart from the answer that CheckTask returns.
            if (result != TTrialResult::Done) std::fprintf(stderr, "%s\n", TrialFailureText(result));
        };
        return Model.CheckTask(task);
    }

    void SaveLab(const std::string& path) override {
        // An empty lab code falls back to "01", the code this lab is registered under.
        WriteTextLines(path,
                       Model.Save(KeptFirstLine(LabCode.empty() ? "01" : LabCode, Caption, Model.Title())));
    }

    void Report(TLabReport& report) override {
        // The literals here are UTF-8 and are converted to CP1251 for the report.
        report.AddFigure(Utf8ToCp1251("Опыт"), std::to_string(Model.TrialCount()));
        auto& trials = report.AddTable(Utf8ToCp1251("Опыты"), {});
        // Trials are numbered from 1 in the report, so index 0 appears as "1". Each table is
        // filled before the next one is added, so its reference is not needed after a later
        // AddTable.
        for (int r = 0; r < Model.TrialCount(); ++r)
            trials.Rows.push_back({std::to_string(r + 1), ShownText(Model.OutcomeText(Model.RunOutcome(r)))});
        auto& outcomes =
            report.AddTable(Utf8ToCp1251("Исходы"), {Utf8ToCp1251("Исход"), Utf8ToCp1251("Вер-ть"),
                                                     Utf8ToCp1251("Абс.ч."), Utf8ToCp1251("Отн.ч.")});
        for (int r = 0; r < Model.RowCount(); ++r) {
            // Row r and outcome r describe the same outcome, so one index serves both lists.
            const TOutcomeRow& row = Model.Rows()[std::size_t(r)];
            outcomes.Rows.push_back({ShownText(Model.OutcomeText(Model.Outcomes()[std::size_t(r)])),
                                     ShownText(row.Prob), std::to_string(row.Abs),
                                     ShownText(Model.RowFrequencyText(r))});
        }
        auto& events =
            report.AddTable(Utf8ToCp1251("События"), {Utf8ToCp1251("Событие"), Utf8ToCp1251("Частота")});
        for (int i = 0; i < Model.EventCount(); ++i)
            events.Rows.push_back({Model.Event(i).Name, Model.EventFrequencyText(i)});
    }

private:
    TLab01Model Model;
};

} // namespace

void RegisterExperimentBatchLabs() {
    // The factory makes a new object at each call, so no two labs share a model.
    RegisterBatchLab("01", [] { return std::make_unique<TLab01Batch>(); });
}
