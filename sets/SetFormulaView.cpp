#include "SetFormulaView.h"

#include "QtCanvas.h"
#include "SetFormula.h"

#include <QPainter>

TFont CanvasFontPx(const char* name, int pixelSize, TColor color) {
    TFont f;
    f.Name = name;
    f.Color = color;
    // The Qt canvas takes points at 96 dpi: the smallest size that reaches
    // the pixel height.
    f.Size = 1;
    while ((f.Size * 96 + 36) / 72 < pixelSize)
        ++f.Size;
    return f;
}

void PaintSetFormula(QPainter& painter, const TSetFormula& formula, const TFont& font, int x, int y,
                     bool caret) {
    TQtCanvas canvas(painter);
    canvas.Font = font;
    canvas.Pen.Color = font.Color;
    formula.Draw(canvas, x, y);
    if (caret) formula.DrawCaret(canvas, x, y);
}
