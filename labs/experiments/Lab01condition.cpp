/*
 * Builds the dialog that offers the event names in a combo box under an empty first item, and
 * turns the chosen item back into an event index.
 */
#include "Lab01condition.h"

#include "Widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmLab01condition::TfmLab01condition(const QStringList& eventNames, QWidget* parent)
    : QDialog(parent, Qt::Tool) {
    setObjectName("fmLab01condition");
    setWindowTitle(QStringLiteral("Условная вероятность"));
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("Условие:"), this));
    cbCondition = new QComboBox(this);
    cbCondition->setObjectName("cbCondition");
    cbCondition->addItem(QString());
    cbCondition->addItems(eventNames);
    cbCondition->setMinimumWidth(200);
    row->addWidget(cbCondition, 1);
    column->addLayout(row);
    column->addLayout(OkCancelRow(*this, btOK, btCancel));
}

int TfmLab01condition::ChosenEvent() const {
    // Undoes the shift caused by the empty item: item 3 is event 2.
    return cbCondition->currentIndex() - 1;
}
