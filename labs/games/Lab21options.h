#pragma once
// TfmLab21options: the strategy dialog of lab 21, "Параметры:". The window
// creates it on first use and keeps it, so the choice stays between uses.
#include "Lab21Model.h"

#include <QDialog>

class QRadioButton;
class QPushButton;

class TfmLab21options final : public QDialog {
    Q_OBJECT
public:
    explicit TfmLab21options(QWidget* parent = nullptr);

    TStrategy Strategy() const;

    QRadioButton* rbRandom = nullptr;
    QRadioButton* rbStay = nullptr;
    QRadioButton* rbSwitch = nullptr;
    QPushButton* btOK = nullptr;
};
