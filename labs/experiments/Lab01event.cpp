/*
 * Builds the dialog in which an event gets its name and its favourable outcomes. The selection in
 * the outcome list is the result: the buttons, mask and formula only change it, and SelectedRows()
 * reads it back. The owner fills the list with SetOutcomes() before SetSelectedRows(), and
 * supplies MaskRows and FormulaRows, which turn text into one flag per row.
 */
#include "Lab01event.h"

#include "QorSetFormula.h"
#include "QtText.h"
#include "RunFrame.h"
#include "SetFormulaEditor.h"
#include "Widgets.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfmLab01event::TfmLab01event(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("fmLab01event");
    setWindowTitle(QStringLiteral("Случайное событие"));
    resize(360, 420);
    auto* column = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout();
    lbName = new QLabel(QStringLiteral("Название:"), this);
    lbName->setObjectName("lbName");
    edName = new QLineEdit(this);
    edName->setObjectName("edName");
    nameRow->addWidget(lbName);
    nameRow->addWidget(edName, 1);
    column->addLayout(nameRow);
    column->addWidget(new QLabel(QStringLiteral("Отметьте благоприятные исходы или введите формулу:\n"
                                                "(для выделения используйте мышь + клавиши Ctrl и Shift)"),
                                 this));

    auto* tools = new QHBoxLayout();
    btClear = MakeToolButton(this, TToolIcon::Clear, QStringLiteral("Очистить все"), "btClear", 20);
    btMask = MakeToolButton(this, TToolIcon::Mask, QStringLiteral("Выделить по маске"), "btMask", 20);
    btInvert = MakeToolButton(this, TToolIcon::Invert, QStringLiteral("Обратить выделение"), "btInvert", 20);
    btFormula = MakeToolButton(this, TToolIcon::Formula, QStringLiteral("Ввести формулу"), "btFormula", 20);
    Formula = new TQorSetFormula(this);
    Formula->setObjectName("Formula");
    Formula->setToolTip(QStringLiteral("Формула"));
    // The field only shows the formula; a new one is entered in the separate editor opened by
    // btFormula.
    Formula->SetDisplayOnly(true);
    Formula->SetText("");
    Formula->setCursor(Qt::ArrowCursor);
    Formula->setMinimumHeight(30);
    for (auto* b : {btClear, btMask, btInvert, btFormula})
        tools->addWidget(b);
    tools->addWidget(Formula, 1);
    column->addLayout(tools);

    lbOutcomes = new QListWidget(this);
    lbOutcomes->setObjectName("lbOutcomes");
    lbOutcomes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Equal item heights spare the list from measuring each row, which matters when there are many
    // outcomes.
    lbOutcomes->setUniformItemSizes(true);
    column->addWidget(lbOutcomes, 1);

    column->addLayout(OkCancelRow(*this, btOK, btCancel));

    connect(btClear, &QToolButton::clicked, this, &TfmLab01event::ClearSelection);
    connect(btInvert, &QToolButton::clicked, this, &TfmLab01event::InvertSelection);
    connect(btMask, &QToolButton::clicked, this, [this] {
        QInputDialog ask(this);
        ask.setWindowTitle(QStringLiteral("Введите маску для выделения:"));
        ask.setLabelText(QString());
        ask.setOkButtonText(QStringLiteral("OK"));
        ask.setCancelButtonText(QStringLiteral("Отмена"));
        // Cancelling leaves the selection as it was.
        if (ask.exec() == QDialog::Accepted) SelectMask(FromQ(ask.textValue()));
    });
    connect(btFormula, &QToolButton::clicked, this, [this] {
        TfmSetFormulaEditor editor(this);
        // The editor starts empty, not with the formula shown, and the old formula stays unless
        // the new one is accepted.
        if (editor.OpenWith("") == QDialog::Accepted) ApplyFormula(editor.Formula().Text());
    });
}

void TfmLab01event::SetOutcomes(const QStringList& texts) {
    lbOutcomes->clear();
    lbOutcomes->addItems(texts);
}

// Adds to the selection and does not clear it first. item() returns null for a row outside the
// list, so such rows are ignored.
void TfmLab01event::SetSelectedRows(const std::vector<int>& rows) {
    for (int r : rows)
        if (QListWidgetItem* item = lbOutcomes->item(r)) item->setSelected(true);
}

// Walks the list from top to bottom, so the rows come out in ascending order whatever order they
// were clicked in.
std::vector<int> TfmLab01event::SelectedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < lbOutcomes->count(); ++r)
        if (lbOutcomes->item(r)->isSelected()) rows.push_back(r);
    return rows;
}

void TfmLab01event::ClearSelection() {
    lbOutcomes->clearSelection();
}

// Each row is read and flipped once: with row 1 of four selected, rows 0, 2 and 3 are selected
// afterwards.
void TfmLab01event::InvertSelection() {
    for (int r = 0; r < lbOutcomes->count(); ++r) {
        QListWidgetItem* item = lbOutcomes->item(r);
        item->setSelected(!item->isSelected());
    }
}

// Matching rows join the present selection, so several masks can be applied one after another.
// Without the callback nothing happens, and the shorter of list and flags limits the loop.
void TfmLab01event::SelectMask(const std::string& mask) {
    if (!MaskRows) return;
    const auto rows = MaskRows(mask);
    for (int r = 0; r < lbOutcomes->count() && r < int(rows.size()); ++r)
        if (rows[std::size_t(r)]) lbOutcomes->item(r)->setSelected(true);
}

// Replaces the selection, unlike SelectMask(): a row whose flag is false or missing is deselected.
// The text is shown first, so it appears even when no FormulaRows callback is set.
void TfmLab01event::ApplyFormula(const std::string& text) {
    Formula->SetText(text);
    if (!FormulaRows) return;
    const auto rows = FormulaRows(text);
    for (int r = 0; r < lbOutcomes->count(); ++r)
        lbOutcomes->item(r)->setSelected(r < int(rows.size()) && rows[std::size_t(r)]);
}
