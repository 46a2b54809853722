#pragma once
// TfmLab03, "Диаграммы Эйлера-Венна": the learner moves and sizes named
// circles, places elements and count boxes, and hatches parts of the diagram
// in seven colours by clicking regions or by a set formula; the lab adds up
// the count boxes of the hatched part. The state lives in TLab03Model; the
// window draws it and turns mouse presses into model edits.
#include "Lab03Model.h"
#include "ModelLab.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QToolBar;
class QToolButton;
class TQorSetFormula;
class TfmLab03;

// The diagram: a paint box that hands its paint and mouse events to the lab.
class TLab03Diagram final : public QWidget {
public:
    explicit TLab03Diagram(TfmLab03& lab, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TfmLab03& Lab;
};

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
    int Tool() const { return FTool; }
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
    TLab03Diagram* PBox = nullptr;
    QLineEdit* edSum = nullptr;
    QLineEdit* edName = nullptr;

    // Diagram events (called by TLab03Diagram).
    void PaintDiagram(QPainter& p);
    void DiagramResized(int width, int height);
    void DiagramPress(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void DiagramMove(int x, int y, Qt::MouseButtons buttons);
    void DiagramRelease();

private:
    void btRestartClick();
    void btFormulaClick();
    void ColorChanged();
    void UpdateFillPicture();
    void UpdateSum();
    void TrackMouse(int x, int y);
    void UseToolAt(int x, int y);
    void EditLabel(int element);

    void AfterLoad(bool loaded) override;

    int FTool = 0;
    int DiagramFontPx = 13;
    // Under the mouse: element, set (indices or -1) and region code.
    int ElementUnder = -1;
    int SetUnder = -1;
    std::string CodeUnder;
    bool Dragging = false;
};
