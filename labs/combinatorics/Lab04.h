#pragma once
// Lab 04, "Комбинаторика": an element set, a kind of combinations and the
// size k; every combination listed in a grid and as a tree of choices, with
// the counting formula and its value. In the kind "Не определен" the learner
// builds the combinations by hand.
#include "Lab04Model.h"
#include "ModelLab.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QSplitter;
class QToolButton;
class TLab04GridView;
class TLab04Strip;
class TLab04TreeView;
class TQorFormula;
struct TLab04Node;

class TfmLab04 final : public TfmModelLab<TLab04Model> {
    Q_OBJECT
public:
    explicit TfmLab04(QWidget* owner = nullptr);
    ~TfmLab04() override;

    void ResetResults() override;
    // The combinations as the grid shows them and the number of them.
    void Report(TLabReport& report) override;
    // The counting formula's code and its shown value ("" when none).
    std::string FormulaCode() const;
    QString FormulaValue() const;

    // Actions of the controls, callable without the mouse.
    void ChangeKind(int kind);
    void ChangeK(int k);
    void ChangeView(int view);
    void ShowTree(bool shown);
    void ApplyElements(const std::vector<int>& values, int view);
    void AddLevel();
    void DeleteLevel();
    void AddCombination();
    void DeleteCombination();

    // Controls; owned by the window through Qt parenting.
    TLab04Strip* PBox = nullptr;
    QFrame* ToolBar1 = nullptr;
    QToolButton* btTree = nullptr;
    QToolButton* btOptions = nullptr;
    QFrame* pnKind = nullptr;
    QComboBox* cbKind = nullptr;
    QLabel* lbN = nullptr;
    QLabel* lbK = nullptr;
    QSpinBox* edK = nullptr;
    QFrame* pnRegim = nullptr;
    QComboBox* cbRegim = nullptr;
    QSplitter* Splitter = nullptr;
    QFrame* pnTree = nullptr;
    QLabel* lbTree = nullptr;
    QPushButton* btAddLevel = nullptr;
    QPushButton* btDelLevel = nullptr;
    TLab04TreeView* Tree1 = nullptr;
    QLabel* lbCombinations = nullptr;
    QPushButton* btAddComb = nullptr;
    QPushButton* btDelComb = nullptr;
    TLab04GridView* Grid = nullptr;
    QFrame* pnFormula = nullptr;
    TQorFormula* Frm = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void AfterLoad(bool loaded) override;

private:
    void BuildControls();
    // Reads every control from the model.
    void ShowState();
    void UpdateVisibility();
    void FitTreePanel();
    void ShowFormula();
    void FitFormula();
    void ShowHeaders();
    void GridChanged();
    void TreeChanged();
    void ListCombinations();
    bool HandEditing();
    void GridPressed(int row, int col, QPoint globalPos);
    void NodePressed(TLab04Node* node);
    void SaveGesture(bool chooseFile);
};
