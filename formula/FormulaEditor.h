#pragma once
// The formula editor: a modal tool window in which the learner builds a
// formula with buttons and keys. It edits its own copy of the formula
// (edit mode on, empty slots shown as black boxes); Edit returns true on OK.
#include "Formula.h"

#include <QDialog>
#include <memory>

class QTextEdit;
class QToolBar;
class QToolButton;
class QPushButton;
class TFormulaArea;

class TfmFormulaEditor final : public QDialog {
    Q_OBJECT
public:
    explicit TfmFormulaEditor(QWidget* parent = nullptr);
    ~TfmFormulaEditor() override;

    // Copies code, prefix and suffix of formula, shows the editor modally.
    bool Edit(const TFormula& formula);
    TFormula& Formula() { return *FFormula; }

    // Adds a button that types a letter (cp1251); the letter bar is shown
    // only when it has buttons.
    void AddLetterButton(char letter);

    // The editor that is shown now, or nullptr (one at a time).
    static TfmFormulaEditor* OpenEditor();

    // Top of the formula drawing in the window: the tool bar and the letter
    // bar as created, plus the margin.
    static constexpr int kFormulaLeft = 10;
    static constexpr int kFormulaTop = 29 + 30 + 10;

    QToolBar* tbUpper = nullptr;
    QToolBar* tbLetters = nullptr;
    QTextEdit* mmHelp = nullptr;
    QToolButton* btHelp = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    TFormulaArea* pbFormula = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void TypeText(const QString& text);
    void ShowHelp(bool show);

    std::unique_ptr<TFormula> FFormula;
    int LetterCount = 0;
};
