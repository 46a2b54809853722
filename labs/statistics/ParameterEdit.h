#pragma once
// TParameterEdit: a parameter's label, its edit and the small up/down
// buttons beside it. A button press steps the text by one unit of its last
// decimal place ("2" -> "3", "0,05" -> "0,06"; with fractions "1/3" ->
// "0,34"); a text that is no number is refused with a Russian message and
// kept. Setting the text runs the edit's textChanged, on which the lab reads
// the value.
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

class TParameterEdit final : public QWidget {
    Q_OBJECT
public:
    // `name` names the controls: lb<name>, Edit<name> ("Edit1"), btUp<name>,
    // btDown<name>.
    TParameterEdit(const QString& name, QWidget* parent, bool fractions = false);

    // The label's text; a "l =" or "s =" with `greek` shows λ or σ.
    void SetLabel(const QString& text, bool greek = false);
    // The edit's text without running textChanged.
    void ShowText(const QString& text);
    QString Text() const;
    // One press of a step button.
    void StepParameter(bool up);

    QLabel* Label = nullptr;
    QLineEdit* Edit = nullptr;
    QToolButton* btUp = nullptr;
    QToolButton* btDown = nullptr;

private:
    bool Fractions;
};
