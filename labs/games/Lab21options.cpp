#include "Lab21options.h"

#include "Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfmLab21options::TfmLab21options(QWidget* parent) : QDialog(parent) {
    setObjectName("fmLab21options");
    setWindowTitle(QStringLiteral("Параметры:"));
    setFont(LabFont("Tahoma", 13));
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral(" Стратегия :"), this);
    group->setObjectName("rgStrategy");
    auto* radios = new QVBoxLayout(group);
    rbRandom = new QRadioButton(QStringLiteral("Выбирать случайно"), group);
    rbStay = new QRadioButton(QStringLiteral("Стоять на своем"), group);
    rbSwitch = new QRadioButton(QStringLiteral("Всегда изменять"), group);
    for (auto* r : {rbRandom, rbStay, rbSwitch})
        radios->addWidget(r);
    rbRandom->setChecked(true);
    column->addWidget(group);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(btOK);
    row->addStretch(1);
    column->addLayout(row);
    setMinimumWidth(220);
}

TStrategy TfmLab21options::Strategy() const {
    if (rbStay->isChecked()) return TStrategy::Stay;
    if (rbSwitch->isChecked()) return TStrategy::Switch;
    return TStrategy::Random;
}
