#pragma once
// TfmLab03, "Диаграммы Эйлера-Венна": the learner moves and sizes named
// circles, places elements and count boxes, and hatches parts of the diagram
// in seven colours by clicking regions or by a set formula; the lab adds up
// the count boxes of the hatched part. The state lives in TLab03Model; the
// window draws it and turns mouse presses into model edits.
#include "Lab.h"
#include "Lab03Model.h"
#include "Lab03Tools.h"
#include "PaintBox.h"

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QToolBar;
class QToolButton;
class TQorSetFormula;

class TfmLab03 final : public TfmLab {
    Q_OBJECT
public:
    explicit TfmLab03(QWidget* owner = nullptr);

    void ResetResults() override;
    void LoadLab(const std::string& path) override;
    void SaveLab(const std::string& path) override;
    std::string CheckTask(const std::string& text) override;

    TLab03Model& Model() { return FModel; }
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

    // The diagram's tools, over FModel.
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

    TLab03Model FModel;
    int DiagramFontPx = 13;
};
