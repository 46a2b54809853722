#pragma once
// TSamplePlot: one drawing of a statistics lab's plot view onto a canvas:
// the view of the sample model (centre, scales, the paint box's size) as a
// TViewTransform, the background, the axes with the ticks of the lab's
// variant, point markers and the end markers of the interval [a; b]. The
// lab's picture draws its layers between these (Lab05Picture.h, ...).
//
// Transforms: ToScreenX(x) = nearest((x - cx) sx + W div 2) clamped to the
// int range, ToScreenY(y) = nearest(H div 2 - (y - cy) sy) clamped to
// +-10000; nearest rounds halves to the even neighbour.
//
// Ticks are 7-pixel strokes across an axis, every 1, every 0,1 or every
// power of ten fitting the scale, as the lab's variant says. Horizontal labels hang below
// the axis with their right edge at the tick, vertical ones left of the axis
// with their top at the tick. Where units lie too close on the screen for
// every label (zoomed out), only every 2nd, 5th, 10th, 20th ... unit is
// ticked and labelled, so the labels never overlap and a tick loop never
// runs past a few hundred steps.
#include "Canvas.h"
#include "SampleModel.h"
#include "ViewTransform.h"

#include <utility>

class TSamplePlot final {
public:
    // Least room between two labelled ticks, in pixels.
    static constexpr int kLabelGapX = 36;
    static constexpr int kLabelGapY = 20;

    TSamplePlot(TCanvas& canvas, const TSampleModel& sample, int width, int height);

    static TViewRules Rules();
    // The plot view of a sample model in a paint box of the given size.
    static TViewTransform View(const TSampleModel& sample, int width, int height);

    TCanvas& Canvas() { return C; }
    const TViewTransform& View() const { return V; }
    int Width() const { return V.ClientWidth(); }
    int Height() const { return V.ClientHeight(); }
    // ToScreenY(0): where the horizontal axis lies.
    int AxisY() const { return V.ToScreenY(0); }

    // Fills the picture with the background and sets the plot font
    // ("Tahoma" 13 px, black).
    void Clear(TColor back);
    // The axes x = 0 and y = 0 in black with the variant's ticks.
    void Axes();
    // A filled 5 x 5 square centred on the pixel of (x, y).
    void Marker(double x, double y, TColor color);
    void MarkerAt(TPoint p, TColor color);
    // The squares at a and b on the horizontal axis: black outline, filled.
    void EndMarkers(double a, double b, TColor fill);
    // The pixel columns from ToScreenX(a) to ToScreenX(b), cut to the
    // picture (one column either side kept); first > second when none.
    std::pair<int, int> Columns(double a, double b) const;

    // The step between ticked units: 1, 2, 5, 10, 20, ... times `unit`, the
    // least whose pixels reach `gap` at `scale` pixels per world unit.
    static double TickStride(double unit, double scale, int gap);
    // The power-of-ten spacing of a scale: 10^m world units with m the
    // integer part (toward zero) of lg(100 / scale) (100 -> 1, 2000 -> 0,1,
    // 5 -> 10).
    static double TickStep(double scale);
    // The world spacing of a tick kind at a scale.
    static double TickUnit(TTickKind kind, double scale);

private:
    void HorizontalTicks();
    void VerticalTicks();
    void Tick(int x1, int y1, int x2, int y2);

    TCanvas& C;
    const TSampleVariant& Var;
    TViewTransform V;
};
