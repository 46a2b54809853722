#pragma once
// Helpers of the formula views: the canvas font of a widget font, a canvas
// for measuring outside a paint event, and a small picture of a formula
// (the tool button images).
#include "Canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <memory>
#include <string>

class TQtCanvas;

// Windows-style font of a Qt font: family as named, size in points at 96 dpi.
TFont CanvasFontOf(const QFont& font);

// A canvas over a small image, for measuring and mouse hits.
class TMeasureCanvas {
public:
    TMeasureCanvas();
    ~TMeasureCanvas();
    TCanvas& Canvas();

private:
    QImage Image;
    QPainter Painter;
    std::unique_ptr<TQtCanvas> C;
};

// A picture of the formula code (cp1251), centred in w x h.
QPixmap FormulaPicture(const std::string& code, int w, int h, int fontSize);
