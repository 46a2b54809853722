/*
 * Sends each message to one of two places by a process-wide flag that SetBatchMode sets, so
 * callers need not know whether a window exists.
 */
#include "Report.h"

#include <QMessageBox>
#include <cstdio>

namespace {
bool gBatch = false;
}

void SetBatchMode(bool batch) {
    gBatch = batch;
}

void ReportError(QWidget* parent, const QString& message) {
    if (gBatch) {
        // The temporary UTF-8 bytes live until the call ends.
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
        return;
    }
    QMessageBox::warning(parent, QStringLiteral("Ошибка"), message);
}

void ReportInfo(QWidget* parent, const QString& message) {
    if (gBatch) {
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
        return;
    }
    QMessageBox::information(parent, QStringLiteral("Информация"), message);
}
