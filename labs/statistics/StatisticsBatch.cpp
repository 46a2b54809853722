// Labs 05 to 10 held without their windows: the batch operations their
// models answer alone. Their reports read the windows' tables and stay
// with the windows; like their windows they judge no task ("0").
#include "BatchLab.h"
#include "Errors.h"
#include "Lab05Model.h"
#include "Lab06Model.h"
#include "Lab07Model.h"
#include "Lab08Model.h"
#include "Lab09Model.h"
#include "Lab10Captions.h"
#include "Lab10Model.h"
#include "LabModel.h"
#include "StatisticsLabs.h"
#include "TextFile.h"

namespace {

// A lab on the sample table: the lab file, then the data file beside it;
// saved back both under the first line as read; --run N draws a sample of
// N into the current column.
template <class TModel> class TSampleBatch final : public TBatchLab {
public:
    explicit TSampleBatch(const char* caption) : FCaption(caption) {}

    // The report reads the window's tables.
    bool Supports(TBatchOp op) const override { return op != TBatchOp::Report; }

    std::string WindowCaption() const override { return FCaption; }

    void LoadLab(const std::string& path) override {
        Model.Load(ReadTextLines(path), path);
        Model.LoadData(path);
    }

    void RunSeries(int n) override {
        if (!Model.Sample.Variant().Generates) throw ELabError(kNoSeriesMessage);
        Model.SetEdRow(n);
        Model.GenerateSample(std::to_string(n));
    }

    void SaveLab(const std::string& path) override { Model.SaveLabFile(path, Model.Title()); }

private:
    const char* FCaption;
    TModel Model;
};

// The text lab: the lab file and the text it names.
class TLab10Batch final : public TBatchLab {
public:
    // The report reads the window's tables.
    bool Supports(TBatchOp op) const override { return op != TBatchOp::Report; }

    std::string WindowCaption() const override { return lab10::kCaption; }

    void LoadLab(const std::string& path) override { Model.Load(ReadTextLines(path), path); }

    void SaveLab(const std::string& path) override {
        WriteTextLines(path, Model.Save(JoinFirstLine(LabCode, Caption)));
    }

private:
    TLab10Model Model;
};

} // namespace

void RegisterStatisticsBatchLabs() {
    RegisterBatchLab("05", [] {
        return std::make_unique<TSampleBatch<TLab05Model>>("ВЛ \"Дискретные случайные величины\"");
    });
    RegisterBatchLab("06", [] {
        return std::make_unique<TSampleBatch<TLab06Model>>("ВЛ \"Непрерывные случайные величины\"");
    });
    RegisterBatchLab("07",
                     [] { return std::make_unique<TSampleBatch<TLab07Model>>("ВЛ \"Испытания Бернулли\""); });
    RegisterBatchLab(
        "08", [] { return std::make_unique<TSampleBatch<TLab08Model>>("ВЛ \"Анализ случайной выборки\""); });
    RegisterBatchLab(
        "09", [] { return std::make_unique<TSampleBatch<TLab09Model>>("ВЛ \"Корреляция и регрессия\""); });
    RegisterBatchLab("10", [] { return std::make_unique<TLab10Batch>(); });
}
