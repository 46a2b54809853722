/*
 * Paints a roulette from back to front: background, sector slices, a disc in the background colour
 * that turns them into a ring, boundary lines, numbers and last the marker. The order matters,
 * since later shapes cover earlier ones. WheelGeometry derives the sizes from the view, At turns
 * an angle and a radius into pixels, and nothing is kept between calls, so a spin is shown by
 * calling DrawRoulette again with another angle.
 */
#include "Lab11Wheel.h"

#include "Cp1251.h"
#include "Lab11Model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using namespace lab11;

// The sine is subtracted because y grows downwards in the view: with Left = Top = 0 and R = 100,
// At(90, 50) gives (100, 50), straight above the centre.
TPoint TWheelGeometry::At(double angle, int radius) const {
    const double t = angle * std::numbers::pi / 180;
    return {Left + R + int(std::lround(std::cos(t) * radius)),
            Top + R - int(std::lround(std::sin(t) * radius))};
}

TWheelGeometry WheelGeometry(int viewWidth, int viewHeight) {
    TWheelGeometry g;
    const int side = std::max(0, viewHeight - 10);
    g.R = side / 2;
    g.Left = (viewWidth - side) / 2;
    g.Top = (viewHeight - side) / 2;
    g.Inner = g.R * 50 / 100;
    g.Track = g.R * 75 / 100;
    g.Ball = std::max(2, g.R * 8 / 100);
    g.FontHeight = g.R * 16 / 100;
    return g;
}

namespace {

void DrawWheel(TCanvas& c, const TLab11Model& m, const TWheelGeometry& g, int rotation) {
    const int x1 = g.Left, y1 = g.Top, x2 = g.Left + 2 * g.R, y2 = g.Top + 2 * g.R;
    c.Pen = TPen{clr::Black, 1};
    for (const TSector& s : m.Sectors()) {
        if (s.End <= s.Start) continue;
        c.Brush = TBrush{s.Color, TBrushStyle::Solid};
        // The two ends of a full circle fall on the same point and would not describe a slice, so
        // a lone sector is drawn as an ellipse.
        if (s.End - s.Start >= 360) {
            c.Ellipse(x1, y1, x2, y2);
            continue;
        }
        // The end points only give directions; at twice the radius, rounding to whole pixels turns
        // the edges less than it would at the rim.
        const TPoint from = g.At(s.Start - rotation, 2 * g.R), to = g.At(s.End - rotation, 2 * g.R);
        c.Pie(x1, y1, x2, y2, from.X, from.Y, to.X, to.Y);
    }
    c.Brush = TBrush{clr::LabBack, TBrushStyle::Solid};
    const int cx = g.Left + g.R, cy = g.Top + g.R;
    c.Ellipse(cx - g.Inner, cy - g.Inner, cx + g.Inner, cy + g.Inner);
    // The boundary lines, from just inside the inner circle to the rim.
    for (const TSector& s : m.Sectors()) {
        if (m.Sectors().size() < 2) break;
        const TPoint a = g.At(s.Start - rotation, g.Inner - 1), b = g.At(s.Start - rotation, g.R + 1);
        c.MoveTo(a.X, a.Y);
        c.LineTo(b.X, b.Y);
    }
    if (!m.Numbered() || g.FontHeight < 4) return;
    // Pixels become points at 96 per inch: a height of 16 gives size 12.
    c.Font = TFont{"Tahoma", std::max(1, g.FontHeight * 72 / 96), fsBold, clr::White};
    for (const TSector& s : m.Sectors()) {
        const std::string text = std::to_string(s.Number);
        const TPoint p = g.At((s.Start + s.End) / 2 - rotation, g.Track);
        c.Brush = TBrush{s.Color, TBrushStyle::Clear};
        c.TextOut(p.X - c.TextWidth(text) / 2, p.Y - c.TextHeight(text) / 2, text);
    }
}

} // namespace

void DrawRoulette(TCanvas& c, const TLab11Model& m, int viewWidth, int viewHeight, int angle) {
    const TWheelGeometry g = WheelGeometry(viewWidth, viewHeight);
    c.Brush = TBrush{clr::LabBack, TBrushStyle::Solid};
    c.FillRect({0, 0, viewWidth, viewHeight});
    if (g.R < 4) return;
    const bool drum = m.Type() == rtDrum;
    // Only the drum turns the wheel itself; for the ball and the arrow the wheel stands still and
    // the angle moves the marker.
    DrawWheel(c, m, g, drum ? angle : 0);
    const TPoint centre = g.At(0, 0);
    switch (m.Type()) {
    case rtBall: {
        const TPoint p = g.At(angle, g.Track);
        c.Pen = TPen{clr::Black, 1};
        c.Brush = TBrush{clr::White, TBrushStyle::Solid};
        c.Ellipse(p.X - g.Ball, p.Y - g.Ball, p.X + g.Ball, p.Y + g.Ball);
        break;
    }
    case rtArrow: {
        const TPoint p = g.At(angle, g.Track);
        c.Pen = TPen{clr::White, 3};
        c.MoveTo(centre.X, centre.Y);
        c.LineTo(p.X, p.Y);
        break;
    }
    default: {
        // The fixed pointer at angle 0, over the turned wheel.
        c.Pen = TPen{clr::White, 3};
        c.MoveTo(centre.X, centre.Y);
        c.LineTo(centre.X + g.Track, centre.Y);
        break;
    }
    }
}
