#pragma once
// TfmSetFormulaEditor, "Редактор формул": the learner builds a set formula
// from the button bar and the keys while it is drawn in set notation with a
// blue caret after its end. Created for one editing, shown modally by
// OpenWith, read and freed by the caller.
#include "Canvas.h"
#include "SetFormula.h"

#include <QDialog>

class QFrame;
class QToolBar;
class QToolButton;
class QPushButton;

class TfmSetFormulaEditor final : public QDialog {
    Q_OBJECT
public:
    explicit TfmSetFormulaEditor(QWidget* parent = nullptr);

    // SetText of the formula, then the modal run; the result is Accepted
    // (OK) or Rejected, the text Formula().Text().
    int OpenWith(const std::string& text);
    TSetFormula& Formula() { return FFormula; }
    // One typed character (cp1251), as the keyboard or a button sends it.
    void PressKey(char key);
    // The button of the bar with this caption (trimmed), for tests.
    QToolButton* Button(const QString& caption) const;

    QFrame* pnTop = nullptr;
    QToolBar* ToolBar = nullptr;
    QFrame* pnBottom = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SendCaption(const std::string& caption);

    TSetFormula FFormula;
    TFont CanvasFont;
    int LeftMargin = 0;
    int TopOffset = 0;
};
