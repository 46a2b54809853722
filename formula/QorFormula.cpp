/*
 * Shows a formula with its optional value and lets a click edit it. Each paint measures the
 * formula before drawing, as the value is placed by the measured size. Editing works on the
 * editor's copy, and only the text comes back.
 */
#include "QorFormula.h"

#include "FormulaCanvas.h"
#include "FormulaEditor.h"
#include "QtCanvas.h"
#include "QtText.h"
#include "TextHelpers.h"
#include "Widgets.h"

#include <QMouseEvent>
#include <QPainter>

TQorFormula::TQorFormula(QWidget* parent) : QWidget(parent), FFormula(std::make_unique<TFormula>()) {
    setCursor(Qt::PointingHandCursor);
    setFont(LabFont("Times New Roman", 23));
    setAutoFillBackground(false);
}

TQorFormula::~TQorFormula() = default;

void TQorFormula::SetShowValue(bool show) {
    FShowValue = show;
    update();
}

QString TQorFormula::ValueText() {
    // Any parameter rules out a value, since its number would rest on the default of 1.
    if (!FShowValue || !FFormula->ParamNames.empty()) return {};
    try {
        return U8(" = " + FormatGeneral(FFormula->Calculate(), ',', 15));
    } catch (const std::exception&) {
        // A formula that cannot be calculated is simply drawn without a value.
        return {};
    }
}

QSize TQorFormula::FormulaSize() {
    TMeasureCanvas measure;
    TCanvas& c = measure.Canvas();
    c.Font = CanvasFontOf(font());
    FFormula->Measure(c);
    // The 4 and 2 are the offsets at which paintEvent draws.
    return {4 + FFormula->Width(), 2 + FFormula->Height()};
}

void TQorFormula::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(backgroundRole()));
    TQtCanvas c(p);
    c.Font = CanvasFontOf(font());
    FFormula->Measure(c);
    FFormula->Paint(c, 4, 2);
    const QString value = ValueText();
    if (value.isEmpty()) return;
    c.Font.Color = kValueColor;
    c.Brush.Style = TBrushStyle::Clear;
    const std::string text = value.toUtf8().toStdString();
    // After the whole formula, prefix and suffix included.
    c.TextOut(FFormula->Width() + 5, (FFormula->Height() - c.TextHeight(text)) / 2 + 2, text);
}

void TQorFormula::EditFormula() {
    if (FEditable) {
        auto editor = std::make_unique<TfmFormulaEditor>(this);
        if (editor->Edit(*FFormula)) FFormula->SetFormulaText(editor->Formula().FormulaText());
        editor.reset();
        update();
    }
    // Raised after Cancel and for display-only controls as well, so it does not mean that the
    // formula changed.
    emit clicked();
}

void TQorFormula::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing the button outside the control cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) EditFormula();
}
