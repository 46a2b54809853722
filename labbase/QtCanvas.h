#pragma once
// TCanvas over a QPainter. The painter is borrowed, not owned. Windows font
// names map to the Debian fonts of the same metrics (Tahoma, MS Sans Serif,
// Arial -> Liberation Sans / DejaVu Sans; Times New Roman -> Liberation
// Serif); sizes are points at 96 dpi, whatever the screen's resolution.
#include "Canvas.h"

#include <QFont>

class QPainter;
class QPainterPath;
class QRegion;

class TQtCanvas final : public TCanvas {
public:
    explicit TQtCanvas(QPainter& painter);

    static QFont ToQFont(const TFont& font);
    // The region in pixels, as the region's own pixel rule gives it (edge
    // pixels of ellipses as Qt rasterises them).
    static QRegion ToQRegion(const TRegion& region);
    // The region as a path, for antialiased outlines and fills.
    static QPainterPath ToPainterPath(const TRegion& region);

    int TextWidth(const std::string& utf8) override;
    int TextHeight(const std::string& utf8) override;
    void TextOut(int x, int y, const std::string& utf8) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& r) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void SetPixel(int x, int y, TColor color) override;
    void FillRegion(const TRegion& region) override;
    void SetClip(const TRegion& region) override;
    void ResetClip() override;

    QPainter& Painter() { return P; }

private:
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    enum class TArcKind { Arc, Pie, Chord };
    void ArcShape(TArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    QPainter& P;
};
