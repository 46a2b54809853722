#pragma once
// Messages to the user. In batch mode (no window) they go to stderr;
// otherwise into a message box over the given window.
#include <QString>

class QWidget;

void SetBatchMode(bool batch);
void ReportError(QWidget* parent, const QString& message);
void ReportInfo(QWidget* parent, const QString& message);
