/*
 * Bridges Qt fonts and images to the TCanvas that formulas draw on. Painting code and measuring
 * code both take their font through CanvasFontOf, so sizes measured off screen agree with the
 * drawing.
 */
#include "FormulaCanvas.h"

#include "Formula.h"
#include "QtCanvas.h"
#include "QtText.h"

TFont CanvasFontOf(const QFont& font) {
    TFont f;
    f.Name = WindowsFontName(font.family().toStdString());
    // Pixels become points at 96 dpi, rounded to nearest: 23 pixels give (23 * 72 + 48) / 96 = 17.
    // A font set in points has pixelSize() -1 and takes the other branch.
    if (font.pixelSize() > 0)
        f.Size = (font.pixelSize() * 72 + 48) / 96;
    else
        f.Size = int(font.pointSizeF() + 0.5);
    f.Style = (font.bold() ? unsigned(fsBold) : 0u) | (font.italic() ? unsigned(fsItalic) : 0u);
    return f;
}

// The painter opens on Image, so Image has to stay declared before Painter, and C, which draws
// through the painter, after both.
TMeasureCanvas::TMeasureCanvas() : Image(4, 4, QImage::Format_ARGB32), Painter(&Image) {
    C = std::make_unique<TQtCanvas>(Painter);
}

TMeasureCanvas::~TMeasureCanvas() = default;

TCanvas& TMeasureCanvas::Canvas() {
    return *C;
}

QPixmap FormulaPicture(const std::string& code, int w, int h, int fontSize) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        TQtCanvas c(p);
        c.Font.Name = "Times New Roman";
        c.Font.Size = fontSize;
        TFormula f;
        f.SetFormulaText(code);
        f.Measure(c);
        f.Paint(c, (w - f.Width()) / 2, (h - f.Height()) / 2);
    }
    return QPixmap::fromImage(image);
}
