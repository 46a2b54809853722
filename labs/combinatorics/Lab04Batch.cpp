// Lab 04 held without its window: the batch operations its model answers,
// with the texts the window shows.
#include "BatchLab.h"
#include "CombinatoricsLabs.h"
#include "Cp1251.h"
#include "Formula.h"
#include "Lab04Display.h"
#include "Lab04Model.h"
#include "LabModel.h"
#include "LabReport.h"
#include "TextFile.h"
#include "TextHelpers.h"

using namespace lab04;

namespace {

// One model lives as long as this object: LoadLab replaces its contents, and CheckTask, SaveLab
// and Report only read it, so a load has to come first for them to see a file.
class TLab04Batch final : public TBatchLab {
public:
    bool Supports(TBatchOp) const override { return true; }

    std::string WindowCaption() const override { return "Комбинаторика"; }

    void LoadLab(const std::string& path) override { Model.Load(ReadTextLines(path), path); }

    // The answer is "0" when no task file is set, and the text is then not read. Otherwise the
    // model's answer passes through: "1" for a match, "2" for a difference, empty for a task
    // number other than 1.
    std::string CheckTask(const std::string& text) override {
        if (TaskFileName.empty()) return "0";
        TLabTask task = ReadTask(text);
        return Model.CheckTask(task);
    }

    void SaveLab(const std::string& path) override {
        WriteTextLines(path, Model.Save(JoinFirstLine(LabCode, Caption)));
    }

    void Report(TLabReport& report) override {
        AddCombinationsTable(Model, report);
        if (Model.FormulaPanelVisible)
            report.AddFigure(Utf8ToCp1251("Количество комбинаций:"), FormulaValue());
    }

private:
    // The value the formula panel shows after its " = ", empty when the
    // formula has parameters or does not calculate.
    std::string FormulaValue() const {
        TFormula formula;
        formula.SetFormulaText(Model.FormulaText);
        if (!formula.ParamNames.empty()) return {};
        try {
            return Utf8ToCp1251(FormatGeneral(formula.Calculate(), ',', 15));
        } catch (const std::exception&) {
            return {};
        }
    }

    TLab04Model Model;
};

} // namespace

// Rows are numbered by their index; the text of column 0 serves only to recognise the dot row.
void AddCombinationsTable(const TLab04Model& m, TLabReport& report) {
    auto& table = report.AddTable(Utf8ToCp1251(m.Stopped ? "Комбинации (начало):" : "Комбинации:"), {});
    for (int row = 0; row < m.Grid.RowCount(); ++row) {
        std::vector<std::string> cells;
        cells.push_back(m.Grid.IsMarkerRow(row) ? std::string(".") : std::to_string(row + 1));
        for (int col = 1; col < m.Grid.ColCount(); ++col) {
            const std::string& text = m.Grid.Cell(row, col);
            // A cell holds a position, so with the elements 7 and 4 the cell "2" prints the text
            // of 4. Text that is no position from 1 to n gives an empty cell, which keeps the
            // columns aligned. Pictures cannot go into a text table, so their letter codes are
            // printed.
            const int value = m.ElementOfText(text);
            cells.push_back(text == "." ? text
                            : value < 0 ? std::string()
                                        : ElementText(m.View == kViewPictures ? kViewCodes : m.View, value));
        }
        table.Rows.push_back(std::move(cells));
    }
}

void RegisterCombinatoricsBatchLabs() {
    RegisterBatchLab("04", [] { return std::make_unique<TLab04Batch>(); });
}
