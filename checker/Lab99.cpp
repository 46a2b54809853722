#include "Lab99.h"

#include <QCoreApplication>

TfmLab99::TfmLab99(QWidget* owner) : TfmLab(owner), FModel(std::make_unique<TLab99Model>()) {
    setWindowTitle(QStringLiteral("Поиск"));
    PreferredWidth = 1;
    PreferredHeight = 1;
    // A long walk lets the window repaint and answer between files.
    Model().OnStep = [] { QCoreApplication::processEvents(); };
}

std::string TfmLab99::CheckTask(const std::string& text) {
    return Model().SearchText(TLab99Model::SearchRoot(LabFileName), text);
}
