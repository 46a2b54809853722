/*
 * Narrows the general strategy dialog to the three-door game by returning its choice as a
 * TStrategy.
 */
#pragma once
// TfmLab21options: the strategy dialog of lab 21.
#include "Lab21Model.h"
#include "StrategyDialog.h"

class TfmLab21options final : public TStrategyDialog {
    Q_OBJECT
public:
    explicit TfmLab21options(QWidget* parent = nullptr);

    TStrategy Strategy() const;

    // Shortcuts to the base dialog's Radio entries 0 to 2.
    QRadioButton* rbRandom = nullptr;
    QRadioButton* rbStay = nullptr;
    QRadioButton* rbSwitch = nullptr;
};
