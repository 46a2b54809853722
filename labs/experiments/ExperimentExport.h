#pragma once
// The export button of the experiment labs: the lab fills a workbook with
// its trials; it is written beside the lab file (the path with its last
// three characters replaced by "xlsx") and handed to the desktop's
// spreadsheet program. A failure, or no program to open the book, is told
// in Russian over the lab.
#include <functional>
#include <string>

class QUrl;
class TWorkbook;
class TfmLab;

// The workbook's path for the lab's file (or the save dialog's, without one).
std::string ExportPathOf(const TfmLab& lab);
void ExportWorkbook(TfmLab& lab, const std::function<void(TWorkbook&)>& fill,
                    const std::function<bool(const QUrl&)>& openUrl);
