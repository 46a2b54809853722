/*
 * Puts off building the file dialog: names chosen early wait in Pending, and the first call that
 * needs a dialog goes through Get(), which builds it and replays them.
 */
#include "SaveDialog.h"

#include <QFileDialog>

void TSaveDialog::selectFile(const QString& file) {
    if (Dialog)
        Dialog->selectFile(file);
    else
        Pending.push_back(file);
}

QStringList TSaveDialog::selectedFiles() {
    return Get().selectedFiles();
}

int TSaveDialog::exec() {
    return Get().exec();
}

QFileDialog& TSaveDialog::Get() {
    if (!Dialog) {
        Dialog = new QFileDialog(Parent);
        Dialog->setAcceptMode(QFileDialog::AcceptSave);
        for (const QString& file : Pending)
            Dialog->selectFile(file);
        Pending.clear();
    }
    return *Dialog;
}
