/*
 * Pushes and pops Qt's override cursor stack, so these objects can nest.
 */
#include "WaitCursor.h"

#include <QApplication>

TWaitCursor::TWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor() {
    QApplication::restoreOverrideCursor();
}
