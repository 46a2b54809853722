#pragma once
// TfmFormulaEvent, "Случайное событие": an event of the labs whose events
// are relations of a formula over the trial's outcome (the notebook sheet's
// x and a, the chords' a and b). The label "Событие A", the name edit, a
// note naming the variables, the relation box ("<0", ">0", "=0") and the
// formula control, which opens the formula editor on a click and shows the
// formula followed by the relation; "OK", "Отменить".
#include "Errors.h"
#include "EventFrequencies.h"
#include "EventPane.h"
#include "FormulaEvents.h"
#include "QtText.h"
#include "Report.h"

#include <QDialog>

#include <algorithm>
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

// Adds an event (`add`) or edits the selected one through the dialog, in the
// lab's model and in its event pane; `first` and `second` name the outcome's
// variables. A refused formula is shown to the learner. True when the pane's
// selection must be shown again (an edit, or a refusal); false when the
// dialog was cancelled or a new event was added and selected. `accepted`,
// when given, runs once the dialog is accepted, before anything changes.
template <class TModel>
bool EditFormulaEvent(QWidget* parent, TEventPane& events, TModel& model, bool add, const std::string& first,
                      const std::string& second, const std::function<void()>& accepted = {}) {
    const int count = model.EventCount();
    if (!add && count == 0) return false;
    const int index = add ? count : std::max(0, events.Selected());
    TfmFormulaEvent dlg(first, second, parent);
    if (add)
        dlg.Fill(EventLetter(index), {}, kFormulaRelations[0]);
    else
        dlg.Fill(EventLetter(index), model.Event(index).Name, model.Event(index).Formula.FormulaText());
    dlg.Problem = [](const std::string& text) {
        TFormula f;
        f.SetFormulaText(text);
        return FormulaProblem(f);
    };
    if (dlg.exec() != QDialog::Accepted) return false;
    if (accepted) accepted();
    const std::string name = dlg.EventName();
    try {
        if (add) {
            const int k = model.AddEvent(name, dlg.FormulaText());
            events.AddEvent(ToQ(name), ToQColor(model.Event(k).Color));
            events.SetTrialRange(model.TrialCount());
            events.Select(k);
            return false;
        }
        model.EditEvent(index, name, dlg.FormulaText());
        events.RenameEvent(index, ToQ(name));
    } catch (const ELabError& e) {
        ReportError(parent, U8(e.what()));
    }
    return true;
}
