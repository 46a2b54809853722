/*
 * Derives the workbook's path from the lab's own file name, or from the first file of its save
 * dialog when it has none, then fills, saves and opens the book under a wait cursor. The success
 * path and the catch each restore the cursor once, before a message is shown, so the learner
 * doesn't get the message under an hourglass.
 */
#include "ExperimentExport.h"

#include "Lab.h"
#include "QtText.h"
#include "Report.h"
#include "Workbook.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QUrl>

std::string ExportPathOf(const TfmLab& lab) {
    const std::string path =
        lab.LabFileName.empty() ? FromQ(lab.SaveDlg->selectedFiles().value(0)) : lab.LabFileName;
    return TWorkbook::ExportName(path);
}

void ExportWorkbook(TfmLab& lab, const std::function<void(TWorkbook&)>& fill,
                    const std::function<bool(const QUrl&)>& openUrl) {
    const std::string path = ExportPathOf(lab);
    bool opened = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TWorkbook book;
        fill(book);
        book.Save(path);
        // An empty openUrl counts as not opened: the book is saved and the message below follows.
        opened = openUrl && openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    } catch (const std::exception& e) {
        QGuiApplication::restoreOverrideCursor();
        ReportError(&lab, U8(e.what()));
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    if (!opened)
        ReportError(&lab, QStringLiteral("Результаты записаны в книгу «%1», но не нашлось программы, которая "
                                         "открывает такие книги.")
                              .arg(QString::fromStdString(path)));
}
