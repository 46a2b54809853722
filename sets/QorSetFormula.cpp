/*
 * Shows a formula and lets a left click edit it: the press opens the editor on the current text,
 * and the result is taken back only on OK. In that case changed() goes out first, then clicked(),
 * which also follows a cancel.
 */
#include "QorSetFormula.h"

#include "SetFormulaEditor.h"
#include "SetFormulaView.h"
#include "Widgets.h"

#include <QMouseEvent>
#include <QPainter>

TQorSetFormula::TQorSetFormula(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    SetFormulaFont("Times New Roman", 17);
}

void TQorSetFormula::SetText(const std::string& text) {
    FFormula.SetText(text);
    update();
}

void TQorSetFormula::SetDisplayOnly(bool displayOnly) {
    FDisplayOnly = displayOnly;
    if (displayOnly)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void TQorSetFormula::SetFormulaFont(const char* name, int pixelSize) {
    CanvasFont = CanvasFontPx(name, pixelSize);
    setFont(LabFont(name, pixelSize));
    update();
}

void TQorSetFormula::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    PaintSetFormula(p, FFormula, CanvasFont, 7, 5, false);
}

void TQorSetFormula::mousePressEvent(QMouseEvent* event) {
    // QWidget's own handler ignores the press, so in display-only mode, or with another button, it
    // travels on to the parent widget.
    if (FDisplayOnly || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    {
        TfmSetFormulaEditor editor(this);
        if (editor.OpenWith(FFormula.Text()) == QDialog::Accepted) {
            FFormula.SetText(editor.Formula().Text());
            emit changed();
        }
    }
    update();
    emit clicked();
}
