/*
 * Builds a dialog with an event name and a list of outcomes to tick, and converts between outcome
 * texts and ticks. SetOutcomes must come first: it fills the list and keeps the same texts in
 * Texts, in the same order, and SetChecked and Checked then find an item's text there by its row.
 */
#include "Lab11event.h"

#include "Lab11Model.h"
#include "QtText.h"
#include "Widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

TfmLab11event::TfmLab11event(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("fmLab11event");
    setWindowTitle(QStringLiteral("Случайное событие"));
    resize(300, 360);
    auto* column = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout();
    nameRow->addWidget(new QLabel(QStringLiteral("Название:"), this));
    edName = new QLineEdit(this);
    edName->setObjectName("edName");
    nameRow->addWidget(edName, 1);
    column->addLayout(nameRow);
    column->addWidget(new QLabel(QStringLiteral("Отметьте благоприятные исходы:"), this));
    lbOutcomes = new QListWidget(this);
    lbOutcomes->setObjectName("lbOutcomes");
    lbOutcomes->setIconSize(QSize(30, 16));
    column->addWidget(lbOutcomes, 1);
    column->addLayout(OkCancelRow(*this, btOK, btCancel));
}

void TfmLab11event::SetOutcomes(const std::vector<std::string>& texts, bool numbered) {
    Texts = texts;
    lbOutcomes->clear();
    for (const auto& t : texts) {
        auto* item = new QListWidgetItem(lbOutcomes);
        // Without the selectable flag a row can be ticked but not highlighted.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, 24));
        TColor c = clr::Red;
        // A text that does not read as a colour is shown as plain text. A swatch item carries no
        // text of its own, which is why Checked reads Texts and not the item.
        if (!numbered && ReadColorText(t, c)) {
            QPixmap swatch(30, 16);
            swatch.fill(ToQColor(c));
            QPainter p(&swatch);
            p.setPen(Qt::black);
            p.drawRect(0, 0, 29, 15);
            item->setIcon(QIcon(swatch));
            item->setToolTip(ToQ(t));
        } else {
            item->setText(ToQ(t));
        }
    }
}

void TfmLab11event::SetChecked(const std::vector<std::string>& texts) {
    for (int i = 0; i < lbOutcomes->count(); ++i) {
        // Outcomes are matched by text, so equal texts are ticked together, and a text missing
        // from the list is ignored.
        const bool on = std::find(texts.begin(), texts.end(), Texts[std::size_t(i)]) != texts.end();
        lbOutcomes->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<std::string> TfmLab11event::Checked() const {
    std::vector<std::string> out;
    for (int i = 0; i < lbOutcomes->count(); ++i)
        if (lbOutcomes->item(i)->checkState() == Qt::Checked) out.push_back(Texts[std::size_t(i)]);
    return out;
}
