#pragma once
// Small view helpers shared by the set formula widgets.
#include "Canvas.h"

class QPainter;
class TSetFormula;

// Canvas font of the given Windows font name whose pixel height on the Qt
// canvas is `pixelSize`.
TFont CanvasFontPx(const char* name, int pixelSize, TColor color = clr::Black);
// Paints the formula (and the caret, when asked) at (x, y) with the font.
void PaintSetFormula(QPainter& painter, const TSetFormula& formula, const TFont& font, int x, int y,
                     bool caret);
