/*
 * Builds the event dialog and keeps the relation in step in two places: the index of the relation
 * box and the suffix of the formula control. A choice in the box goes through SetRelation to the
 * suffix, while Fill goes the other way, from the suffix of the given text to the box. OK passes
 * the text from FormulaText to Problem and accepts only when an empty answer comes back.
 */
#include "FormulaEvent.h"

#include "FormulaEvents.h"
#include "QorFormula.h"
#include "QtText.h"
#include "Report.h"
#include "TextHelpers.h"
#include "Widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TfmFormulaEvent::TfmFormulaEvent(const std::string& first, const std::string& second, QWidget* parent)
    : QDialog(parent, Qt::Tool) {
    setObjectName("fmFormulaEvent");
    setWindowTitle(QStringLiteral("Случайное событие"));
    resize(460, 220);
    auto* column = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout();
    lbName = new QLabel(QStringLiteral("Событие А:"), this);
    lbName->setObjectName("lbName");
    edName = new QLineEdit(this);
    edName->setObjectName("edName");
    nameRow->addWidget(lbName);
    nameRow->addWidget(edName, 1);
    column->addLayout(nameRow);
    // The note is rich text, so the variable names put into this markup are escaped first; a "<"
    // in a name would otherwise start a tag.
    const QString var = QStringLiteral("<i style=\"color:#0000FF\">%1</i>");
    auto* note =
        new QLabel(QStringLiteral("Событие должно быть описано некоторым соотношением на переменные %1 и %2. "
                                  "Выберите знак этого отношения и введите формулу:")
                       .arg(var.arg(ToQ(first).toHtmlEscaped()), var.arg(ToQ(second).toHtmlEscaped())),
                   this);
    note->setWordWrap(true);
    note->setTextFormat(Qt::RichText);
    column->addWidget(note);
    auto* formulaRow = new QHBoxLayout();
    cbRelation = new QComboBox(this);
    cbRelation->setObjectName("cbRelation");
    for (const char* r : kFormulaRelations)
        cbRelation->addItem(QString::fromLatin1(r));
    Formula = new TQorFormula(this);
    Formula->setObjectName("Formula");
    Formula->setFont(LabFont("Times New Roman", 17));
    Formula->setCursor(Qt::PointingHandCursor);
    Formula->setToolTip(QStringLiteral("Щёлкните, чтобы ввести формулу"));
    Formula->setAutoFillBackground(true);
    QPalette pal = Formula->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Formula->setPalette(pal);
    Formula->setMinimumHeight(60);
    // The box already stands at index 0 after its first item was added, before its signal is
    // connected, so the matching suffix has to be set here by hand.
    Formula->Formula().SetSuffix(kFormulaRelations[0]);
    formulaRow->addWidget(Formula, 1);
    formulaRow->addWidget(cbRelation, 0, Qt::AlignTop);
    column->addLayout(formulaRow, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName("btOK");
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отменить"), this);
    btCancel->setObjectName("btCancel");
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    column->addLayout(buttons);

    connect(cbRelation, &QComboBox::currentIndexChanged, this, &TfmFormulaEvent::SetRelation);
    // The editor gives the formula back; the relation stays the box's.
    connect(Formula, &TQorFormula::clicked, this, [this] { SetRelation(cbRelation->currentIndex()); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btOK, &QPushButton::clicked, this, [this] {
        // Without a Problem function any text is accepted.
        const std::string problem = Problem ? Problem(FormulaText()) : std::string();
        if (!problem.empty()) {
            ReportError(this, QStringLiteral("Формула не читается: ") + U8(problem));
            return;
        }
        accept();
    });
}

void TfmFormulaEvent::Fill(const std::string& letter, const std::string& name,
                           const std::string& formulaText) {
    lbName->setText(QStringLiteral("Событие ") + ToQ(letter));
    edName->setText(ToQ(name));
    Formula->Formula().SetFormulaText(formulaText);
    // A suffix that is no relation gives 0, and SetRelation then writes "<0" over it; ">0" gives 1
    // for both the control and the box.
    const int relation = FormulaRelationIndex(Formula->Formula().Suffix());
    SetRelation(relation);
    // The suffix is already set, so the box moves silently; the blocker lasts until the end of the
    // function.
    const QSignalBlocker block(cbRelation);
    cbRelation->setCurrentIndex(relation);
}

void TfmFormulaEvent::SetRelation(int index) {
    // The box reports -1 when it has no current item, and the relations array has just three
    // entries.
    if (index < 0 || index > 2) return;
    Formula->Formula().SetSuffix(kFormulaRelations[index]);
    Formula->update();
}

std::string TfmFormulaEvent::EventName() const {
    const std::string name = FromQ(edName->text());
    // Trim serves only to detect a blank name: a name with outer spaces is returned with them.
    return Trim(name).empty() ? FromQ(lbName->text()) : name;
}

std::string TfmFormulaEvent::FormulaText() const {
    // The relation comes from the box, not from the suffix: code "x-a" at index 1 gives "x-a>0",
    // and an index of -1 falls back to "<0".
    return Formula->Formula().Code() + kFormulaRelations[std::max(0, cbRelation->currentIndex())];
}
