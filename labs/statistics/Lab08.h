#pragma once
// Lab 08, "Анализ случайной выборки": a table of up to ten series; for the
// selected one the nine numerical characteristics, the frequency table of
// its values or of equal intervals, and its polygon or histogram. The tool
// bar clears the table, pastes one from the clipboard, ranks the current
// series and exports the table to a workbook; a Ctrl-press on its free area
// saves the lab.
#include "Lab08Model.h"
#include "SampleLab.h"

#include <functional>

class QComboBox;
class QFrame;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QToolButton;
class QUrl;
class TPaintBox;

class TfmLab08 final : public TfmSampleLab<TLab08Model> {
    Q_OBJECT
public:
    explicit TfmLab08(QWidget* owner = nullptr);

    // The statistics block, the frequency table and the chart's title as
    // shown.
    void Report(TLabReport& report) override;

    // The handlers, callable without the mouse.
    void btClearClick();
    // Asks whether all series move together (not with one column).
    void btSortClick();
    void btExcelClick();
    void cbTypeChange(int kind);
    void edCountChange(int k);
    void edMinChange();
    void edMaxChange();

    QToolButton* btClear = nullptr; // the pattern's btCopy, here "Очистить"
    QToolButton* btSort = nullptr;
    QToolButton* btExcel = nullptr;
    QComboBox* cbType = nullptr;
    QFrame* pnInterval = nullptr;
    QLineEdit* edMin = nullptr;
    QLineEdit* edMax = nullptr;
    QSpinBox* edCount = nullptr;
    QTableWidget* Grid2 = nullptr;
    TPaintBox* Chart = nullptr;
    // Opens the exported workbook (tests replace it).
    std::function<bool(const QUrl&)> OpenUrl;

protected:
    void ShowLab() override;

private:
    void ShowColumn();
    void ShowFrequencies();
};
