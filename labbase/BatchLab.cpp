/*
 * Supplies the fallback behaviour of a lab run without a window and the registry that makes such
 * labs by code. A derived lab overrides the operations it supports; the others throw or give a
 * neutral result. Registration must come before creation, since both work on the one map behind
 * Factories().
 */
#include "BatchLab.h"

#include "Cp1251.h"
#include "Errors.h"
#include "TempFolder.h"
#include "TextFile.h"

#include <map>

namespace {
// Built on first call, so a registration during another file's static initialisation finds the map
// ready.
std::map<std::string, TBatchLabFactory>& Factories() {
    static std::map<std::string, TBatchLabFactory> factories;
    return factories;
}
} // namespace

const char* const kNoSeriesMessage =
    "В этой лабораторной работе нет серии опытов или игр: параметр --run к ней не применим";

void TBatchLab::SetTitle(const std::string& text) {
    // As the window: a line break in the title would cut the saved file's
    // first line, so each one shows as a blank.
    TitleText = text;
    // Byte for byte, so the length is kept: "A\r\nB" becomes A, two blanks, B.
    for (char& c : TitleText)
        if (c == '\r' || c == '\n') c = ' ';
    // Writing TitleText directly would leave Caption stale.
    Caption = ShownText(TitleText);
}

void TBatchLab::SetParameter(const std::string&) {
    throw EAbstractError();
}

void TBatchLab::RunSeries(int) {
    throw ELabError(kNoSeriesMessage);
}

std::string TBatchLab::CheckTask(const std::string&) {
    return "0";
}

std::string TBatchLab::QueryText(int) {
    return {};
}

void TBatchLab::SaveLab(const std::string&) {
    throw EAbstractError();
}

void TBatchLab::Report(TLabReport&) {}

std::string TBatchLab::TaskFilePath() const {
    return TempFolder() + Cp1251ToUtf8(TaskFileName);
}

TLabTask TBatchLab::ReadTask(const std::string& text) const {
    TLabTask task;
    task.FileName = TaskFilePath();
    task.Lines = ReadTextLines(task.FileName);
    task.Answer = text;
    task.LabFileName = LabFileName;
    return task;
}

std::string ShownText(const std::string& cp1251) {
    return Utf8ToCp1251(Cp1251ToUtf8(cp1251));
}

// Registering a code again replaces its earlier factory.
void RegisterBatchLab(const std::string& code, TBatchLabFactory factory) {
    Factories()[code] = std::move(factory);
}

std::unique_ptr<TBatchLab> CreateBatchLab(const std::string& code) {
    // Indexing with [] instead would insert an empty factory for an unknown code, and calling that
    // throws.
    const auto it = Factories().find(code);
    return it == Factories().end() ? nullptr : it->second();
}
