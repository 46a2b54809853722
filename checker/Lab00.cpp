/*
 * Joins the answer-checking model to a window holding a single label. The key path is built from
 * the temp folder and LabFileName, the model judges the answers, and the label turns red or blue
 * by the number of wrong ones. Saving writes what the last check left in the model.
 */
#include "Lab00.h"

#include "TempFolder.h"
#include "Widgets.h"

#include <QLabel>
#include <QVBoxLayout>

TfmLab00::TfmLab00(QWidget* owner) : TfmLab(owner), FModel(std::make_unique<TLab00Model>()) {
    setWindowTitle(QStringLiteral("Проверка ответов"));
    PreferredWidth = 1;
    PreferredHeight = 1;

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QLabel(Body());
    Panel1->setObjectName("Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setFont(LabFont("Tahoma", 17));
    layout->addWidget(Panel1);
}

std::string TfmLab00::KeyFile() const {
    return TLab00Model::KeyFilePath(TempFolder(), LabFileName);
}

std::string TfmLab00::QueryText(int) {
    return TLab00Model::QueryText(TLab00Model::ReadKey(KeyFile()));
}

void TfmLab00::SaveLab(const std::string& path) {
    Model().Save(path);
}

std::string TfmLab00::CheckTask(const std::string& text) {
    // ReadKey runs before Check, so a missing key throws while the label, Answers and WrongCount
    // still hold the previous result.
    const std::string verdict = Model().Check(text, TLab00Model::ReadKey(KeyFile()));
    if (Model().WrongCount > 0) {
        Panel1->setStyleSheet(QStringLiteral("color: #ff0000;"));
        Panel1->setText(QStringLiteral("Подумайте еще..."));
    } else {
        Panel1->setStyleSheet(QStringLiteral("color: #0000ff;"));
        Panel1->setText(QStringLiteral("Отлично!"));
    }
    return verdict;
}
