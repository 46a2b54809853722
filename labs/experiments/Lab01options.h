#pragma once
// TfmLab01options, "Условия опыта": the experiment's settings. A preview on
// top, the model kind list choosing one of six pages (coins, pins, dice and
// three box models that share one picker of elements), and the buttons
// "OK", "Отмена", "Применить", "Очистить выбранное".
#include "Lab01Model.h"
#include "Lab01Pictures.h"
#include "PickerGrid.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

class TfmLab01options final : public QDialog {
    Q_OBJECT
public:
    TfmLab01options(const TLab01Pictures& pictures, QWidget* parent = nullptr);

    // Fills the dialog from the lab's experiment.
    void Fill(const TExperiment& e);
    // The experiment the dialog's current page describes.
    TExperiment Current() const;
    // Checks and hands the experiment to OnApply; false when refused.
    bool Apply();

    // Supplied by the lab: applies the experiment (throws ELabError to
    // refuse it with a message).
    std::function<void(const TExperiment&)> OnApply;

    QWidget* PBoxPreview = nullptr;
    QComboBox* cbKind = nullptr;
    QStackedWidget* Pages = nullptr;
    QSpinBox* seCoins = nullptr;
    QCheckBox* cbCoinsOrder = nullptr;
    QSpinBox* sePins = nullptr;
    QLineEdit* edPinP = nullptr;
    QCheckBox* cbPinsOrder = nullptr;
    QSpinBox* seDice = nullptr;
    QCheckBox* cbDiceOrder = nullptr;
    QSpinBox* seDraw = nullptr;
    QComboBox* cbDisplay = nullptr;
    QCheckBox* cbNumbered = nullptr;
    TPickerGrid* Picker = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btClear = nullptr;

private:
    // The pins' probability as the edit was given it, and its rounded text.
    double ShownP = 0;
    QString ShownPText;
    void KindChanged(int kind);
    void DisplayChanged(int kind);
    void UpdateState();
    void Repaint();

    const TLab01Pictures& Pictures;
    int PreviousDisplay = 0;
};
