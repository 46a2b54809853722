#pragma once
// TfmLab03, "Диаграммы Эйлера-Венна": the learner moves and sizes named
// circles, places elements and count boxes, and hatches parts of the diagram
// in seven colours by clicking regions or by a set formula; the lab adds up
// the count boxes of the hatched part. The state lives in TLab03Model; the
// window draws it and turns mouse presses into model edits.
#include "Lab03Model.h"
#include "Lab03Tools.h"
#include "ModelLab.h"
#include "PaintBox.h"

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QToolBar;
class QToolButton;
class TQorSetFormula;

class TfmLab03 final : public TfmModelLab<TLab03Model> {
    Q_OBJECT
public:
    explicit TfmLab03(QWidget* owner = nullptr);

    void ResetResults() override;
    // The line read, or "03" for a diagram that was never loaded.
    std::string TitleLine() const override;
    // The current part's colour, its count and its name, as the selector
    // and the status bar show them.
    void Report(TLabReport& report) override;
    int Tool() const { return Tools->Current(); }
    void SetTool(int tool);
    void SetCurrentColor(int index);

    // One-line input: the caption and the text to edit; false on cancel.
    // Replaceable so that tests drive the tools without a modal dialog.
    std::function<bool(const QString& caption, QString& text)> AskText;
    // The file chosen in the save dialog, empty on cancel.
    std::function<QString()> AskSaveFile;

    // Controls, owned through Qt parenting.
    QToolBar* ToolBar = nullptr;
    QToolButton* btRestart = nullptr;
    QToolButton* btTools[6] = {}; // by tool number
    QComboBox* cbColor = nullptr;
    QToolButton* btFormula = nullptr;
    TQorSetFormula* qsfFormula = nullptr;
    QToolButton* btHelp = nullptr;
    TPaintBox* PBox = nullptr;
    QLineEdit* edSum = nullptr;
    QLineEdit* edName = nullptr;

    // The diagram's tools, over the model.
    std::unique_ptr<TLab03Tools> Tools;

    // Diagram events (from PBox).
    void PaintDiagram(QPainter& p);
    void DiagramResized(int width, int height);
    void DiagramPress(const TMouse& m);
    void DiagramMove(const TMouse& m);
    void DiagramRelease(const TMouse& m);

private:
    void btRestartClick();
    void btFormulaClick();
    void ColorChanged();
    void UpdateFillPicture();
    void UpdateSum();

    void AfterLoad(bool loaded) override;
    int DiagramFontPx = 13;
};
