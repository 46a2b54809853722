/*
 * Sets the window title and adds nothing else to TfmLab.
 */
#include "Lab24.h"

TfmLab24::TfmLab24(QWidget* owner) : TfmLab(owner) {
    setWindowTitle(QStringLiteral("Диски"));
}
