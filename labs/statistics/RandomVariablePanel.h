#pragma once
// TRandomVariablePanel: the controls the random-variable labs (05, 06)
// share around the sample frame. In the tool bar's strip: "Распределение:"
// with the kind list CBox and the parameter edits Edit1 and Edit2 with their
// step buttons. In the lab's top panel: the theoretical values Grid1, the
// interval row "P { a ; b } =" (Check2, edA, edB, lbIntegral), the row of
// the sample's picture (Check1, which the lab captions and may extend) and
// a line for a refused parameter (lbError, red). Every change goes to the
// model (a TRandomVariableModel); the panel then shows the theoretical
// values again and emits lawChanged, on which the lab refreshes its law
// and redraws.
#include <QObject>

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class TLabReport;
class TParameterEdit;
class TRandomVariableModel;
class TSampleLabFrame;

class TRandomVariablePanel final : public QObject {
    Q_OBJECT
public:
    // Builds the controls into the frame's strip and top panel (after the
    // lab's own widgets placed there before). Model and frame are not owned.
    TRandomVariablePanel(TRandomVariableModel& model, TSampleLabFrame& frame, const QString& sampleCaption);

    // Shows the whole law from the model: kind, parameters, labels,
    // interval, check boxes, theoretical values.
    void ShowLaw();
    void ShowTheory();
    // The theoretical values and the interval's probability as shown.
    void Report(TLabReport& report) const;

    // The handlers, callable without the mouse.
    void SelectDistribution(int kind);
    void Edit1Change();
    void Edit2Change();
    void edAChange();
    void edBChange();

    QComboBox* CBox = nullptr;
    TParameterEdit* Edit1 = nullptr;
    TParameterEdit* Edit2 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLineEdit* edA = nullptr;
    QLineEdit* edB = nullptr;
    QLabel* lbIntegral = nullptr;
    QCheckBox* Check1 = nullptr;
    // The row of Check1, for what the lab adds after it.
    QHBoxLayout* SampleRow = nullptr;
    QLabel* lbError = nullptr;

signals:
    void lawChanged();

private:
    // Applies a typed value; a refused one is shown in lbError.
    template <class F> void Apply(F&& set);
    void ApplyParameters();
    void IntervalDragged(int mode);

    TRandomVariableModel& M; // not owned
    TSampleLabFrame& Frame;  // not owned
};
