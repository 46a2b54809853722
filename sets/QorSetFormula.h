#pragma once
// TQorSetFormula: shows a set formula in set notation; a click opens the set
// formula editor and OK takes the edited text. In display-only mode it only
// shows the formula.
#include "Canvas.h"
#include "SetFormula.h"

#include <QWidget>

class TQorSetFormula final : public QWidget {
    Q_OBJECT
public:
    explicit TQorSetFormula(QWidget* parent = nullptr);

    TSetFormula& Formula() { return FFormula; }
    const TSetFormula& Formula() const { return FFormula; }
    // Sets the formula's text and repaints.
    void SetText(const std::string& text);
    void SetDisplayOnly(bool displayOnly);
    bool DisplayOnly() const { return FDisplayOnly; }
    // Pixel height of the font the formula is drawn in.
    void SetFormulaFont(const char* name, int pixelSize);

signals:
    // After the editor has closed (whatever its result).
    void clicked();
    // After OK in the editor changed the formula.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TSetFormula FFormula;
    TFont CanvasFont;
    bool FDisplayOnly = false;
};
