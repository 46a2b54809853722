/*
 * Extends the three-choice dialog with a typed answer and a named pointer to each of the base's
 * radio buttons.
 */
#pragma once
// TfmLab23options: the strategy dialog of lab 23.
#include "Lab23Model.h"
#include "StrategyDialog.h"

class TfmLab23options final : public TStrategyDialog {
    Q_OBJECT
public:
    explicit TfmLab23options(QWidget* parent = nullptr);

    TCardStrategy Strategy() const;

    QRadioButton* rbRandom = nullptr;
    QRadioButton* rbSame = nullptr;
    QRadioButton* rbOpposite = nullptr;
};
