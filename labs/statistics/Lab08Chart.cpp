/*
 * Paints the frequency chart from the model's rows: title, framed area, vertical scale, x labels,
 * then bars or a polygon. One mapping, toY, serves ticks, bars and points, and the x positions
 * found for the labels are used again for the shapes, so marks and figures line up. It keeps no
 * state, and the caller passes the current size each time.
 */
#include "Lab08Chart.h"

#include "Cp1251.h"
#include "Lab08Model.h"
#include "StatFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace lab08;

namespace {
constexpr int kLeft = 48, kRight = 16, kTop = 26, kBottom = 22;

// The least of 0,01, 0,02, 0,05, 0,1, ... whose ticks lie `gap` pixels apart.
double LabelStep(double top, int pixels, int gap) {
    static constexpr double kSteps[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1};
    // With top 0.44 over 200 pixels, 0.02 puts ticks 9 pixels apart and 0.05 puts them 22 apart,
    // so a gap of 20 selects 0.05.
    for (double s : kSteps)
        if (pixels * s / top >= gap) return s;
    return 1;
}
} // namespace

void DrawLab08Chart(TCanvas& c, int width, int height, const TLab08Model& model, const std::string& minText) {
    c.Brush = {kChartBack, TBrushStyle::Solid};
    c.FillRect({0, 0, width, height});
    c.Font = TFont{};
    c.Font.Name = "Tahoma";
    c.Font.Size = 9;
    c.Font.Color = clr::Black;
    c.Brush.Style = TBrushStyle::Clear;
    const std::string title = Cp1251ToUtf8(model.ChartTitle());
    c.TextOut((width - c.TextWidth(title)) / 2, 4, title);

    const int x0 = kLeft, x1 = width - kRight, y0 = height - kBottom, y1 = kTop;
    // Too small an area gets the title alone; this also keeps the scale arithmetic below away from
    // zero or negative sizes.
    if (x1 - x0 < 20 || y0 - y1 < 20) return;
    c.Brush = {clr::White, TBrushStyle::Solid};
    c.Pen = TPen{};
    c.Pen.Color = clr::Gray;
    c.Rectangle(x0, y1, x1 + 1, y0 + 1);

    const auto& rows = model.FrequencyRows();
    double top = 0;
    for (const auto& r : rows)
        top = std::max(top, r.Relative);
    // A tenth of headroom above the tallest row. With no rows, or only zeros, 1 stands in so that
    // toY never divides by 0.
    top = top > 0 ? top * 1.1 : 1;
    const double step = LabelStep(top, y0 - y1, 20);
    auto toY = [&](double v) { return y0 - int(std::lround(v / top * (y0 - y1))); };
    c.Brush.Style = TBrushStyle::Clear;
    // The small tolerance keeps a tick that should equal top from being lost to rounding.
    for (int i = 0; i * step <= top + 1e-12 && i < 200; ++i) {
        const int y = toY(i * step);
        c.Pen.Color = clr::Gray;
        c.MoveTo(x0 - 3, y);
        c.LineTo(x0, y);
        const std::string label = Cp1251ToUtf8(FixedText(i * step, 2));
        c.TextOut(x0 - 5 - c.TextWidth(label), y - c.TextHeight(label) / 2, label);
    }

    const bool histogram = model.CurrentSettings().Kind == Intervals;
    // The x positions: values for the polygon, interval bounds for the bars.
    std::vector<std::string> labels;
    std::vector<int> xs;
    if (histogram) {
        const int k = std::max<int>(int(rows.size()), 1);
        // Bars share the width equally, and each bound is rounded from x0 rather than from its
        // neighbour: 3 bars over 100 pixels end at 33, 67 and 100, with no drift.
        const double w = double(x1 - x0) / k;
        labels.push_back(minText);
        // The left bound goes in first, so xs has one entry more than rows and bar j spans xs[j]
        // to xs[j + 1].
        xs.push_back(x0);
        for (std::size_t j = 0; j < rows.size(); ++j) {
            labels.push_back(Cp1251ToUtf8(FixedText(rows[j].To, 2)));
            xs.push_back(x0 + int(std::lround(w * double(j + 1))));
        }
    } else if (!rows.empty()) {
        // Relies on the rows being in ascending order, the first holding the least value and the
        // last the greatest.
        const double lo = rows.front().From, hi = rows.back().From;
        const double span = hi > lo ? hi - lo : 1;
        const int margin = 12;
        for (const auto& r : rows) {
            // A single distinct value has no span to scale by and goes in the middle.
            const double t = hi > lo ? (r.From - lo) / span : 0.5;
            xs.push_back(x0 + margin + int(std::lround(t * (x1 - x0 - 2 * margin))));
            labels.push_back(Cp1251ToUtf8(FixedText(r.From, 2)));
        }
    }
    // Far enough left that the first label is always drawn. Later ones that would touch the last
    // drawn label are skipped, but their ticks remain.
    int lastRight = -1000;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        c.Pen.Color = clr::Gray;
        c.MoveTo(xs[i], y0);
        c.LineTo(xs[i], y0 + 3);
        const int w = c.TextWidth(labels[i]);
        // Labels at the ends stay inside the chart.
        const int left = std::clamp(xs[i] - w / 2, 0, std::max(width - w - 1, 0));
        if (left > lastRight + 4) {
            c.TextOut(left, y0 + 4, labels[i]);
            lastRight = left + w;
        }
    }

    c.Pen = TPen{};
    c.Pen.Color = kSeriesColor;
    if (histogram) {
        c.Brush = {kSeriesColor, TBrushStyle::Solid};
        c.Pen.Color = kBarEdge;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            const int top_ = toY(rows[j].Relative);
            // A bar that rounds to no height is left out, and the 1 pixel shift leaves a gap
            // between neighbours.
            if (top_ < y0) c.Rectangle(xs[j] + 1, top_, xs[j + 1], y0);
        }
        return;
    }
    std::vector<TPoint> points;
    for (std::size_t i = 0; i < rows.size(); ++i)
        points.push_back({xs[i], toY(rows[i].Relative)});
    c.Pen.Width = 2;
    // A lone point has no line and shows only as its 5 pixel square.
    if (points.size() > 1) c.Polyline(points);
    c.Brush = {kSeriesColor, TBrushStyle::Solid};
    for (const TPoint& p : points)
        c.FillRect({p.X - 2, p.Y - 2, p.X + 3, p.Y + 3});
}
