/*
 * Draws the model's figures back to front, so where the two lines coincide the learner's thicker
 * one covers the regression line.
 */
#include "Lab09Picture.h"

#include "Lab09Model.h"
#include "SamplePlot.h"

#include <vector>

using namespace lab09;

namespace {
void StraightLine(TSamplePlot& plot, double k, double b, TColor color, int width) {
    const TViewTransform& v = plot.View();
    std::vector<TPoint> points;
    // One point per pixel column, taken to world x and back to screen y, so the line spans the
    // plot's width.
    for (int i = 0; i < plot.Width(); ++i)
        points.push_back({i, v.ToScreenY(k * v.ToWorldX(i) + b)});
    TCanvas& c = plot.Canvas();
    c.Pen = TPen{};
    c.Pen.Color = color;
    c.Pen.Width = width;
    if (points.size() > 1) c.Polyline(points);
}
} // namespace

void DrawLab09Picture(TSamplePlot& plot, const TLab09Model& model) {
    plot.Axes();
    for (const auto& [x, y] : model.Points())
        plot.Marker(x, y, kPointColor);
    if (model.HasResult()) StraightLine(plot, model.Slope(), model.Intercept(), kRegressionColor, 1);
    StraightLine(plot, model.LineA, model.LineB, kLearnerColor, 2);
}
