/*
 * Lays out the fixed-size shell of a dialog from top to bottom: a coloured title, the element
 * strip and an empty button row. The strip comes back through the reference parameter and the row
 * as the result, so that the caller can connect the one and fill the other. The dialog owns all
 * the widgets built here through Qt parenting.
 */
#include "Lab04DialogFrame.h"

#include "Lab04Model.h"
#include "Lab04Strip.h"
#include "QtText.h"
#include "Widgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr TColor kDialogColor = clr::LabBack;
constexpr TColor kHeaderColor = 10252871;
} // namespace

QHBoxLayout* BuildLab04DialogFrame(QDialog& dialog, const QString& caption, const QString& header,
                                   TLab04Strip*& strip, const TLab04Model& model) {
    dialog.setWindowTitle(caption);
    dialog.setFont(LabFont("Tahoma", 13));
    // The style sheet below selects by this name, so the two must stay equal; the selector keeps
    // the background from spreading to the child widgets.
    dialog.setObjectName("fmLab04dialog");
    dialog.setStyleSheet(
        QStringLiteral("QDialog#fmLab04dialog { background: %1; }").arg(CssColor(kDialogColor)));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    auto* title = new QLabel(header, &dialog);
    title->setFont(LabFont("Tahoma", 13, true));
    title->setStyleSheet(
        QStringLiteral("background: %1; color: white; padding: 2px 6px;").arg(CssColor(kHeaderColor)));
    layout->addWidget(title);
    strip = new TLab04Strip(&dialog);
    strip->setObjectName("PBox");
    strip->setFixedHeight(60);
    strip->setFont(LabFont("Tahoma", 20));
    strip->setCursor(Qt::PointingHandCursor);
    strip->SetBoxColor(kDialogColor);
    strip->SetElements(model.ElementValues(), model.View);
    layout->addWidget(strip);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(buttons);
    dialog.setFixedSize(700, 127);
    return buttons;
}

std::string NoLab04Marks() {
    return std::string(255, ' ');
}
