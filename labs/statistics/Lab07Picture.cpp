/*
 * Paints the plot from back to front, so each layer covers the ones before it. The model supplies
 * the heights and the plot's view turns them into pixels; nothing is kept between calls, so a
 * repaint follows the current settings.
 */
#include "Lab07Picture.h"

#include "Lab07Model.h"
#include "SamplePlot.h"

#include <vector>

using namespace lab07;

namespace {
// The points (k, law(k)) for k = 0 ... N, up to the first one beyond the
// right edge.
template <class F> std::vector<TPoint> LawPoints(const TSamplePlot& plot, int n, F&& law) {
    std::vector<TPoint> points;
    for (int k = 0; k <= n; ++k) {
        const TPoint p = plot.View().ToScreen(k, law(k));
        points.push_back(p);
        // The point past the edge is already stored, so the line runs on to the border instead of
        // stopping short of it.
        if (p.X >= plot.Width()) break;
    }
    return points;
}

void Line(TCanvas& c, const std::vector<TPoint>& points, TColor color, int width) {
    c.Pen = TPen{};
    c.Pen.Color = color;
    c.Pen.Width = width;
    // With N = 0 there is a single point and no line; the callers' markers still show it.
    if (points.size() > 1) c.Polyline(points);
}
} // namespace

void DrawLab07Picture(TSamplePlot& plot, const TLab07Model& model) {
    TCanvas& c = plot.Canvas();
    const TViewTransform& v = plot.View();
    const int n = model.N();
    if (model.ShowInterval) {
        const auto [first, last] = plot.Columns(model.A(), model.B());
        // The same mapping is used for the ends and compared by pixel, so an end outside the
        // visible columns gets no black line.
        const int ends[] = {v.ToScreenX(model.A()), v.ToScreenX(model.B())};
        for (int i = first; i <= last; ++i) {
            c.Pen = TPen{};
            c.Pen.Color = (i == ends[0] || i == ends[1]) ? clr::Black : kAreaColor;
            c.MoveTo(i, 0);
            c.LineTo(i, plot.Height());
        }
    }
    if (model.ShowSample) {
        std::vector<TPoint> points;
        for (int k = 0; k <= n; ++k)
            points.push_back(v.ToScreen(k, model.Frequency(k)));
        Line(c, points, kSampleColor, 1);
        for (const TPoint& p : points)
            plot.MarkerAt(p, kSampleColor);
    }
    plot.Axes();
    if (model.ShowPoisson) {
        const auto points = LawPoints(plot, n, [&](int k) { return model.PoissonProbability(k); });
        Line(c, points, kPoissonColor, 2);
        // Only k = 0 is marked here, whereas the Bernoulli layer marks each of its points.
        if (!points.empty()) plot.MarkerAt(points.front(), kPoissonColor);
    }
    if (model.ShowGauss) {
        std::vector<TPoint> curve;
        // The density is taken once per pixel column, not per k, so the curve stays smooth at any
        // zoom.
        for (int i = 0; i < plot.Width(); ++i)
            curve.push_back({i, v.ToScreenY(model.GaussDensity(v.ToWorldX(i)))});
        Line(c, curve, kGaussColor, 2);
    }
    if (model.ShowBernoulli) {
        const auto points = LawPoints(plot, n, [&](int k) { return model.BernoulliProbability(k); });
        Line(c, points, kBernoulliColor, 2);
        for (const TPoint& p : points)
            plot.MarkerAt(p, kBernoulliColor);
    }
    if (model.ShowInterval) plot.EndMarkers(model.A(), model.B(), kEndColor);
}
