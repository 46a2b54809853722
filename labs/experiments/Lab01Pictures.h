#pragma once
// Pictures and drawings of the classical probability lab: the 65 element
// pictures (the shared object drawings for codes 0 .. 22, digit and letter
// cards for 23 .. 64, each drawn when first asked for, so that a window
// that never shows them never draws them), the setup view that
// also serves as the options dialog's preview, and the result view.
#include "Lab01Model.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <array>

class QPainter;

class TLab01Pictures final {
public:
    // The cards are drawn in the given font (the setup view's).
    explicit TLab01Pictures(const QFont& cardFont);
    // Picture of a code; a transparent picture outside 0 .. 64.
    const QPixmap& Picture(int code) const;
    const QPixmap& Table(lab01::TModelKind kind) const;

private:
    QFont CardFont;
    mutable std::array<QPixmap, lab01::kAlphabetSize> Pictures;
    mutable std::array<QPixmap, 3> TablePictures;
    QPixmap Empty;
};

// Box colours of the display kinds 1 .. 3 (white, #D8F7F8, #FCFBC7).
QColor DisplayBoxColor(int displayKind);
// The font `font` lowered, pixel size by pixel size, until `text` fits in
// `width` pixels (codes of three digits in a 32-pixel box); 6 at least.
QFont FittedFont(QFont font, const QString& text, int width);

// What the setup view shows: the experiment and, when there is one, the
// last draw (element numbers from 1).
struct TSetupScene {
    const TExperiment* Exp = nullptr;
    const std::string* LastDraw = nullptr;
};

// The setup view: a row of coins, pins or dice on a table, or the box's
// elements on a tray; "Задайте условия опыта" without elements.
void DrawSetup(QPainter& p, const QSize& size, const TLab01Pictures& pictures, const TSetupScene& scene);
// The result view: the last draw's elements, in draw order, centred.
// Nothing when `blank`.
void DrawResult(QPainter& p, const QSize& size, const TLab01Pictures& pictures, const TSetupScene& scene);
