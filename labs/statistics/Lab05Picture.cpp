#include "Lab05Picture.h"

#include "Lab05Model.h"
#include "SamplePlot.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace lab05;

void DrawLab05Picture(TSamplePlot& plot, const TLab05Model& model) {
    TCanvas& c = plot.Canvas();
    const TViewTransform& v = plot.View();
    if (model.ShowInterval) {
        const auto [first, last] = plot.Columns(model.A(), model.B());
        const int ends[] = {v.ToScreenX(model.A()), v.ToScreenX(model.B())};
        for (int i = first; i <= last; ++i) {
            c.Pen = TPen{};
            c.Pen.Color = (i == ends[0] || i == ends[1]) ? clr::Black : kIntervalColor;
            c.MoveTo(i, 0);
            c.LineTo(i, plot.Height());
        }
    }
    if (model.ShowSampleLayer && !model.Polygon().empty()) {
        std::vector<TPoint> points;
        for (const auto& [x, f] : model.Polygon())
            points.push_back(v.ToScreen(x, f));
        c.Pen = TPen{};
        c.Pen.Color = kPolygonColor;
        c.Polyline(points);
        for (const TPoint& p : points)
            plot.MarkerAt(p, kPolygonColor);
    }
    plot.Axes();
    // The law's points from lo to hi; those far left of the picture are
    // left out (one is kept, for the line into it), and the drawing stops
    // after the first point beyond the right edge.
    std::vector<TPoint> law;
    const double left = std::floor(v.ToWorldX(0)) - 1;
    const long long from = std::max<long long>(model.Lo(), (long long)std::max(left, -2e9));
    for (long long k = from; k <= model.Hi(); ++k) {
        const TPoint p = v.ToScreen(double(k), model.LawProbability(k));
        law.push_back(p);
        if (p.X > plot.Width()) break;
    }
    if (!law.empty()) {
        c.Pen = TPen{};
        c.Pen.Color = kLawColor;
        c.Pen.Width = 2;
        c.Polyline(law);
        for (const TPoint& p : law)
            plot.MarkerAt(p, kLawColor);
    }
    if (model.ShowInterval) plot.EndMarkers(model.A(), model.B(), kEndColor);
}
