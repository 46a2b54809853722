#include "Lab23options.h"

#include "Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfmLab23options::TfmLab23options(QWidget* parent) : QDialog(parent) {
    setObjectName("fmLab23options");
    setWindowTitle(QStringLiteral("Параметры:"));
    setFont(LabFont("Tahoma", 13));
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral(" Стратегия "), this);
    group->setObjectName("rgStrategy");
    auto* radios = new QVBoxLayout(group);
    rbRandom = new QRadioButton(QStringLiteral("Выбирать случайно"), group);
    rbSame = new QRadioButton(QStringLiteral("Выбирать тот же цвет"), group);
    rbOpposite = new QRadioButton(QStringLiteral("Выбирать противоположный"), group);
    for (auto* r : {rbRandom, rbSame, rbOpposite})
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
    setMinimumWidth(240);
}

TCardStrategy TfmLab23options::Strategy() const {
    if (rbSame->isChecked()) return TCardStrategy::Same;
    if (rbOpposite->isChecked()) return TCardStrategy::Opposite;
    return TCardStrategy::Random;
}
