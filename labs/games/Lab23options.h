#pragma once
// TfmLab23options: the strategy dialog of lab 23, "Параметры:". The window
// creates it on first use and keeps it, so the choice stays between uses.
#include "Lab23Model.h"

#include <QDialog>

class QRadioButton;
class QPushButton;

class TfmLab23options final : public QDialog {
    Q_OBJECT
public:
    explicit TfmLab23options(QWidget* parent = nullptr);

    TCardStrategy Strategy() const;

    QRadioButton* rbRandom = nullptr;
    QRadioButton* rbSame = nullptr;
    QRadioButton* rbOpposite = nullptr;
    QPushButton* btOK = nullptr;
};
