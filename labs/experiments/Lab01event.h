#pragma once
// TfmLab01event, "Случайное событие": the learner names an event and marks
// its favourable outcomes in the list of all outcomes, by hand (Ctrl and
// Shift extend the selection), by a mask or by a set formula over the
// events defined before.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TQorSetFormula;

class TfmLab01event final : public QDialog {
    Q_OBJECT
public:
    explicit TfmLab01event(QWidget* parent = nullptr);

    // One item per outcome table row, in order.
    void SetOutcomes(const QStringList& texts);
    void SetSelectedRows(const std::vector<int>& rows);
    std::vector<int> SelectedRows() const;

    void ClearSelection();
    void InvertSelection();
    // Selects the rows the lab's mask rule picks; others keep their state.
    void SelectMask(const std::string& mask);
    // Takes the formula (cp1251) and selects exactly the rows the lab's
    // formula rule picks.
    void ApplyFormula(const std::string& text);

    // Supplied by the lab: rows a mask or a formula selects.
    std::function<std::vector<bool>(const std::string&)> MaskRows;
    std::function<std::vector<bool>(const std::string&)> FormulaRows;

    QLabel* lbName = nullptr;
    QLineEdit* edName = nullptr;
    QToolButton* btClear = nullptr;
    QToolButton* btMask = nullptr;
    QToolButton* btInvert = nullptr;
    QToolButton* btFormula = nullptr;
    TQorSetFormula* Formula = nullptr;
    QListWidget* lbOutcomes = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
};
