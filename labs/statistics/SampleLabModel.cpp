/*
 * Wraps the operations of the sample so that a successful change is followed by the lab's own
 * update. Table changes pass through RecomputeStatistics, which ends in the virtual SampleChanged;
 * interval changes end in IntervalChanged. Loading and saving pair the lab file with a data file
 * found through DataFileName.
 */
#include "SampleLabModel.h"

#include "Errors.h"
#include "StatLabFile.h"
#include "TextFile.h"

#include <filesystem>

TSampleLabModel::TSampleLabModel(const char* labCode) : Sample(SampleVariant(labCode)) {}

// The statistics come first, so that SampleChanged already sees the new figures.
void TSampleLabModel::RecomputeStatistics() {
    Sample.RecomputeStatistics();
    SampleChanged();
}

int TSampleLabModel::SetEdRow(long long value) {
    const int shown = Sample.SetEdRow(value);
    RecomputeStatistics();
    return shown;
}

int TSampleLabModel::SetEdCol(long long value) {
    const int shown = Sample.SetEdCol(value);
    RecomputeStatistics();
    return shown;
}

bool TSampleLabModel::PasteTable(std::string_view text) {
    if (!Sample.PasteTable(text)) return false;
    RecomputeStatistics();
    return true;
}

void TSampleLabModel::SetCell(int col, int row, std::string text) {
    Sample.SetCell(col, row, std::move(text));
    RecomputeStatistics();
}

bool TSampleLabModel::SelectCell(int col, int row) {
    // Selecting the current column again returns false, which spares a needless recompute.
    if (!Sample.SelectCell(col, row)) return false;
    RecomputeStatistics();
    return true;
}

void TSampleLabModel::ResetResults() {
    Sample.ResetResults();
    RecomputeStatistics();
}

std::function<double()> TSampleLabModel::Drawer() const {
    throw ELabError("В этой лаборатории выборка не генерируется");
}

bool TSampleLabModel::GenerateSample(std::string_view rowText) {
    // Drawer() is evaluated as an argument, before rowText is parsed. A lab that cannot generate
    // therefore throws even when the text is no number.
    if (!Sample.GenerateSample(rowText, Drawer())) return false;
    RecomputeStatistics();
    return true;
}

void TSampleLabModel::SetA(double a) {
    Sample.SetA(a);
    IntervalChanged();
}

void TSampleLabModel::SetB(double b) {
    Sample.SetB(b);
    IntervalChanged();
}

void TSampleLabModel::DragEnd(int mode, double dx) {
    Sample.DragEnd(mode, dx);
    IntervalChanged();
}

void TSampleLabModel::BeforeReadData(const std::vector<std::string>&) {}

int TSampleLabModel::StatisticsRowCount() const {
    return TSampleStatistics::kRowCount;
}

std::string TSampleLabModel::StatisticsRowName(int row) const {
    return TSampleStatistics::RowName(row);
}

std::string TSampleLabModel::StatisticsValueText(int row) const {
    return Sample.Statistics().ValueText(row);
}

std::string TSampleLabModel::CheckTask(const TLabTask&) const {
    return {};
}

void TSampleLabModel::LoadLabFile(const std::string& path) {
    // Load has to come first, since LoadData finds its file through DataFileName, which belongs to
    // the lab file.
    Load(ReadTextLines(path), std::filesystem::path(path).filename().string());
    LoadData(path);
}

void TSampleLabModel::LoadData(const std::string& path) {
    try {
        const std::vector<std::string> lines = ReadTextLines(DataFilePath(path, DataFileName));
        // The lab may resize the table here; ReadData fills only rows that already exist.
        BeforeReadData(lines);
        Sample.ReadData(lines);
    } catch (const ELabError&) {
        // The follow-up runs on failure too, so the lab's results match whatever the table now
        // holds before the caller gets the error.
        RecomputeStatistics();
        throw;
    }
    RecomputeStatistics();
}

void TSampleLabModel::SaveLabFile(const std::string& path) {
    SaveLabFile(path, TitleText);
}

void TSampleLabModel::SaveLabFile(const std::string& path, const std::string& titleLine) {
    // The name is settled before anything is written, as both files depend on it, and it is kept
    // for later saves.
    if (DataFileName.empty()) DataFileName = DefaultDataFileName(path);
    WriteTextLines(path, Save(titleLine));
    WriteTextLines(DataFilePath(path, DataFileName), Sample.DataLines());
}
