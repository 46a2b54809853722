/*
 * Builds a modal-ready dialog from a caption and three choices, and reports the checked one by
 * index. Derived dialogs give the indexes their meaning, so the order of the choices is part of
 * the contract.
 */
#include "StrategyDialog.h"

#include "Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TStrategyDialog::TStrategyDialog(const char* objectName, const QString& groupCaption,
                                 const std::array<QString, 3>& choices, int minimumWidth, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Параметры:"));
    setFont(LabFont("Tahoma", 13));
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(groupCaption, this);
    group->setObjectName("rgStrategy");
    auto* radios = new QVBoxLayout(group);
    for (std::size_t i = 0; i < Radio.size(); ++i) {
        // The shared parent makes the radio buttons exclusive: checking one clears the others.
        Radio[i] = new QRadioButton(choices[i], group);
        radios->addWidget(Radio[i]);
    }
    Radio[0]->setChecked(true);
    column->addWidget(group);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(btOK);
    row->addStretch(1);
    column->addLayout(row);
    setMinimumWidth(minimumWidth);
}

int TStrategyDialog::Choice() const {
    // The search starts at 1 because 0 is the fallback, so the result is always a valid index.
    for (std::size_t i = 1; i < Radio.size(); ++i)
        if (Radio[i]->isChecked()) return int(i);
    return 0;
}
