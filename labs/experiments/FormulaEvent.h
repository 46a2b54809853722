#pragma once
// TfmFormulaEvent, "Случайное событие": an event of the labs whose events
// are relations of a formula over the trial's outcome (the notebook sheet's
// x and a, the chords' a and b). The label "Событие A", the name edit, a
// note naming the variables, the relation box ("<0", ">0", "=0") and the
// formula control, which opens the formula editor on a click and shows the
// formula followed by the relation; "OK", "Отменить".
#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TQorFormula;

class TfmFormulaEvent final : public QDialog {
    Q_OBJECT
public:
    // variables: the two outcome variables the note names (cp1251, "a", "b").
    TfmFormulaEvent(const std::string& first, const std::string& second, QWidget* parent = nullptr);

    // The letter's label, the name and the formula text (code + relation).
    void Fill(const std::string& letter, const std::string& name, const std::string& formulaText);
    // The name edit's text when it holds a non-blank character, else the
    // label's text (cp1251).
    std::string EventName() const;
    // Code + relation.
    std::string FormulaText() const;
    void SetRelation(int index);

    // Supplied by the lab: what is wrong with a formula text (UTF-8), empty
    // when it reads. OK then shows the problem and keeps the dialog open.
    std::function<std::string(const std::string& formulaText)> Problem;

    QLabel* lbName = nullptr;
    QLineEdit* edName = nullptr;
    QComboBox* cbRelation = nullptr;
    TQorFormula* Formula = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
};
