/*
 * Connects the lab's window with its files, its report and its workbook export. BeforeLoad and
 * AfterLoad enclose the reading of a lab file: the first stops the run and shows the title, the
 * second brings the window in line with the model. The report and the export both take their
 * trials from the model, so each first settles the run frame, by showing waiting trials or by
 * pausing.
 */
#include "Lab01.h"

#include "ConditionStrip.h"
#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "Lab01condition.h"
#include "Lab01event.h"
#include "Lab01options.h"
#include "LabReport.h"
#include "Locale.h"
#include "OutcomeTableModel.h"
#include "PaintBox.h"
#include "QorSetFormula.h"
#include "QtText.h"
#include "Report.h"
#include "RunFrame.h"
#include "RunListModel.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "WaitCursor.h"
#include "Widgets.h"
#include "Workbook.h"

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace lab01;

// ---------------------------------------------------------------- files

void TfmLab01::BeforeLoad(const std::vector<std::string>& lines) {
    if (!lines.empty()) lbTitle->setText(ToQ(lines.front()));
    Run->Pause();
}

void TfmLab01::AfterLoad(bool loaded) {
    RefreshAll();
    Run->SetPage(Model().Page);
    // The refresh is done whether or not the load succeeded, but an event is selected only after a
    // success.
    if (loaded) Events->Select(0);
}

std::string TfmLab01::TitleLine() const {
    return KeptFirstLine(LabCode.empty() ? "01" : LabCode, FromQ(lbTitle->text()), Model().Title());
}

void TfmLab01::PrepareTask(TLabTask& task) {
    // The callback holds this window's pointer, so the task must not call it after the window is
    // gone.
    task.Prepare = [this](int kind) {
        Run->Pause();
        if (kind == 4) RunTrial(true);
    };
}

void TfmLab01::Report(TLabReport& report) {
    Run->ShowWaitingTrials();
    report.AddFigure(Utf8ToCp1251("Опыт"), std::to_string(Model().TrialCount()));
    AddModelTable(report, Utf8ToCp1251("Опыты"), *RunListModel, false);
    AddModelTable(report, Utf8ToCp1251("Исходы"), *OutcomeModel);
    auto& events =
        report.AddTable(Utf8ToCp1251("События"), {Utf8ToCp1251("Событие"), Utf8ToCp1251("Частота")});
    for (int i = 0; i < Model().EventCount(); ++i)
        events.Rows.push_back({Model().Event(i).Name, Model().EventFrequencyText(i)});
}

std::string TfmLab01::ExportPath() const {
    // Without a lab file name the save dialog's first choice serves, and value(0) gives an empty
    // string when there is none.
    const std::string path = LabFileName.empty() ? FromQ(SaveDlg->selectedFiles().value(0)) : LabFileName;
    return TWorkbook::ExportName(path);
}

void TfmLab01::ExportResults() {
    Run->Pause();
    const std::string path = ExportPath();
    bool opened = false;
    try {
        // The wait cursor's scope ends with the try block, before either message below is shown.
        const TWaitCursor wait;
        // The trials go over the workbook already there, so the teacher's
        // other sheets and cells stay; a file that is no workbook stops here.
        TWorkbook book;
        book.Open(path);
        Model().ExportTrials(book);
        book.Save(path);
        opened = OpenUrl && OpenUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    } catch (const std::exception& e) {
        ReportError(this, U8(e.what()));
        return;
    }
    // Reached only once the book has been saved, hence the wording that the results are written.
    if (!opened)
        ReportError(this, QStringLiteral("Результаты записаны в книгу «%1», но не нашлось программы, которая "
                                         "открывает такие книги.")
                              .arg(QString::fromStdString(path)));
}
