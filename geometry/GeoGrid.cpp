/*
 * Draws the board's grid and its numbered axes onto a canvas. The visible world range is first
 * turned into whole multiples k of the grid step; grid lines and ticks then walk the same k
 * ranges, so ticks fall on grid lines. The board maps each k * step to pixels, and TickEvery thins
 * out the numbers according to the zoom.
 */
#include "GeoGrid.h"

#include "Canvas.h"
#include "GeoBoard.h"
#include "TextHelpers.h"

#include <cmath>

namespace geo {

namespace {
// Far more lines than any screen holds: a grid step far below the scale
// (a drawing file read with a tiny step) draws no grid rather than hang.
constexpr long long kMaxLines = 4000;

// Turns rounding dust and minus zero into a plain 0 before the value is placed or printed.
double Snapped(double v) {
    return std::fabs(v) < 1e-10 ? 0 : v;
}
} // namespace

// A step of 0.5 at scale 30 is 15 pixels, so every fifth line is numbered, 75 pixels apart. Below
// 10 pixels the answer stays 10, however close the lines come.
int TickEvery(double gridStep, double scale) {
    const double pixels = gridStep * scale;
    if (pixels >= 40) return 1;
    if (pixels >= 20) return 2;
    if (pixels >= 10) return 5;
    return 10;
}

void DrawGridAndAxes(const TGeoBoard& b, TCanvas& c) {
    if (!b.ShowGrid && !b.ShowAxes) return;
    const int keptWidth = c.Pen.Width;
    const TBrush keptBrush = c.Brush;
    c.Pen.Width = 1;
    c.Pen.Mode = TPenMode::Copy;
    c.Pen.Style = TPenStyle::Solid;
    c.Brush.Style = TBrushStyle::Clear;
    const double step = b.GridStep;
    const bool usable = step > 0 && std::isfinite(step);
    // The first and last multiples of the step on the board.
    long long kx0 = 0, kx1 = -1, ky0 = 0, ky1 = -1;
    // With an unusable step or too many lines the ranges stay empty (0 to -1): the loops draw
    // nothing, yet the axis lines and the "0" still appear.
    if (usable) {
        const double left = b.ToWorldX(0), right = b.ToWorldX(b.Width());
        const double top = b.ToWorldY(0), bottom = b.ToWorldY(b.Height());
        if ((right - left) / step < kMaxLines && (top - bottom) / step < kMaxLines) {
            // Rounding loses no line at the left edge: -7.4 gives -7, the first line inside, and
            // -7.6 gives -8, just outside.
            kx0 = std::llround(left / step);
            kx1 = (long long)std::ceil(right / step);
            ky1 = std::llround(top / step);
            ky0 = (long long)std::floor(bottom / step);
        }
    }
    if (b.ShowGrid) {
        c.Pen.Color = b.GridColor;
        for (long long k = kx0; k <= kx1; ++k) {
            const int x = b.ToScreenX(Snapped(k * step));
            c.MoveTo(x, 0);
            c.LineTo(x, b.Height());
        }
        for (long long k = ky1; k >= ky0; --k) {
            const int y = b.ToScreenY(Snapped(k * step));
            c.MoveTo(0, y);
            c.LineTo(b.Width(), y);
        }
    }
    if (b.ShowAxes) {
        c.Pen.Color = clr::Black;
        c.Font.Color = clr::Black;
        const int ox = b.ToScreenX(0), oy = b.ToScreenY(0);
        c.MoveTo(0, oy);
        c.LineTo(b.Width(), oy);
        c.MoveTo(ox, 0);
        c.LineTo(ox, b.Height());
        c.TextOut(ox - 10, oy + 2, "0");
        const int every = TickEvery(step, b.Scale());
        for (long long k = kx0; k <= kx1; ++k) {
            // The origin already has its "0". Negative k needs no special case, as -10 % 5 is also
            // 0.
            if (k == 0 || k % every != 0) continue;
            const double v = Snapped(k * step);
            const int x = b.ToScreenX(v);
            c.MoveTo(x, oy - 3);
            c.LineTo(x, oy + 4);
            const std::string text = FormatGeneral(v, ',');
            c.TextOut(x - c.TextWidth(text) / 2, oy + 2, text);
        }
        for (long long k = ky1; k >= ky0; --k) {
            if (k == 0 || k % every != 0) continue;
            const double v = Snapped(k * step);
            const int y = b.ToScreenY(v);
            c.MoveTo(ox - 3, y);
            c.LineTo(ox + 4, y);
            const std::string text = FormatGeneral(v, ',');
            c.TextOut(ox - 5 - c.TextWidth(text), y - 8, text);
        }
    }
    c.Pen.Width = keptWidth;
    c.Brush = keptBrush;
}

} // namespace geo
