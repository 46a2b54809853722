/*
 * Paints the plot in an order that decides what covers what: interval area, histogram, axes,
 * density curve, end markers. The area and the curve take their heights from the same per-column
 * function, so their edges match at every zoom.
 */
#include "Lab06Picture.h"

#include "Lab06Model.h"
#include "SamplePlot.h"

#include <algorithm>
#include <vector>

using namespace lab06;

void DrawLab06Picture(TSamplePlot& plot, const TLab06Model& model) {
    TCanvas& c = plot.Canvas();
    const TViewTransform& v = plot.View();
    const int y0 = plot.AxisY();
    auto curveY = [&](int column) { return v.ToScreenY(model.DensityValue(v.ToWorldX(column))); };
    if (model.ShowInterval) {
        const auto [first, last] = plot.Columns(model.A(), model.B());
        const int ends[] = {v.ToScreenX(model.A()), v.ToScreenX(model.B())};
        for (int i = first; i <= last; ++i) {
            c.Pen = TPen{};
            c.Pen.Color = (i == ends[0] || i == ends[1]) ? clr::Black : kAreaColor;
            c.MoveTo(i, y0 - 1);
            c.LineTo(i, curveY(i) + 1);
        }
    }
    if (model.ShowSampleLayer) {
        const auto& bars = model.Histogram();
        const double x1 = model.HistogramStart(), h = model.HistogramStep();
        c.Pen = TPen{};
        c.Pen.Color = kHistogramColor;
        c.Brush = {kHistogramColor, TBrushStyle::BDiagonal};
        for (std::size_t j = 0; j < bars.size(); ++j) {
            // Both edges come from the same formula, so the right edge of bar j equals the left
            // edge of bar j + 1 and rounding leaves no gaps.
            const int left = v.ToScreenX(x1 + double(j) * h), right = v.ToScreenX(x1 + double(j + 1) * h);
            const int top = v.ToScreenY(bars[j]);
            c.Rectangle(left, std::min(top, y0), right + 1, std::max(top, y0) + 1);
        }
        // The brush belongs to the canvas and outlives this block, so the hatching is switched off
        // before later layers.
        c.Brush.Style = TBrushStyle::Solid;
    }
    plot.Axes();
    std::vector<TPoint> curve;
    // A negative width cast to an unsigned size would request a huge buffer, hence the floor of 0.
    curve.reserve(std::size_t(std::max(plot.Width(), 0)));
    for (int i = 0; i < plot.Width(); ++i)
        curve.push_back({i, curveY(i)});
    c.Pen = TPen{};
    c.Pen.Color = kDensityColor;
    c.Pen.Width = 2;
    if (curve.size() > 1) c.Polyline(curve);
    if (model.ShowInterval) plot.EndMarkers(model.A(), model.B(), kEndColor);
}
