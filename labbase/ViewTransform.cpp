/*
 * Converts world points to pixels and back and pans and zooms the view, with later changes of
 * centre and scale going through SetCenter, SetScaleX and SetScaleY, which drop non-finite values
 * and keep the scales within the rules' bounds.
 */
#include "ViewTransform.h"

#include <algorithm>
#include <cmath>

TViewTransform::TViewTransform(const TViewRules& rules, double scale) : R(rules) {
    // 2147483647 is the largest int, so the conversion at the end of Round cannot overflow.
    R.LimitX = std::min(R.LimitX, 2147483647.0);
    R.LimitY = std::min(R.LimitY, 2147483647.0);
    SX = SY = ClampScale(std::isfinite(scale) ? scale : 1);
}

double TViewTransform::ClampScale(double s) const {
    return std::clamp(s, R.MinScale, R.MaxScale);
}

int TViewTransform::Round(double v, double limit) const {
    if (std::isnan(v)) return 0;
    v = std::clamp(v, -limit, limit);
    double r = std::round(v); // halves away from zero
    // Halving first picks the even neighbour: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 *
    // round(1.75) = 4.
    if (R.Rounding == TRounding::HalfToEven && std::fabs(v - std::trunc(v)) == 0.5) r = 2 * std::round(v / 2);
    return int(r);
}

void TViewTransform::SetClientSize(int width, int height) {
    W = std::max(width, 0);
    H = std::max(height, 0);
}

bool TViewTransform::SetCenter(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y) || (x == CX && y == CY)) return false;
    CX = x;
    CY = y;
    return true;
}

bool TViewTransform::SetScaleX(double scale) {
    if (!std::isfinite(scale)) return false;
    const double s = ClampScale(scale);
    if (s == SX) return false;
    SX = s;
    return true;
}

bool TViewTransform::SetScaleY(double scale) {
    if (!std::isfinite(scale)) return false;
    const double s = ClampScale(scale);
    if (s == SY) return false;
    SY = s;
    return true;
}

bool TViewTransform::SetScale(double scale) {
    // Both axes are set before the results are joined; calls placed inside the || would skip Y
    // whenever X changed.
    const bool x = SetScaleX(scale);
    const bool y = SetScaleY(scale);
    return x || y;
}

int TViewTransform::ToScreenX(double x) const {
    return Round(ScreenX(x), R.LimitX);
}

int TViewTransform::ToScreenY(double y) const {
    return Round(ScreenY(y), R.LimitY);
}

bool TViewTransform::Pan(double dx, double dy) {
    return SetCenter(CX - dx / SX, CY + dy / SY);
}

bool TViewTransform::Zoom(double factor) {
    const bool x = ZoomX(factor);
    const bool y = ZoomY(factor);
    return x || y;
}

bool TViewTransform::ZoomX(double factor) {
    return SetScaleX(SX * factor);
}

bool TViewTransform::ZoomY(double factor) {
    return SetScaleY(SY * factor);
}

bool TViewTransform::ZoomAbout(double factor, double px, double py) {
    const double wx = ToWorldX(px), wy = ToWorldY(py);
    if (!Zoom(factor)) return false;
    // Solves ToWorldX and ToWorldY for the centre at the new scale. With scale 1, centre 0 and
    // origin 100, zooming by 2 about pixel 150 keeps wx = 50, so the centre becomes 50 - 50 / 2 =
    // 25.
    SetCenter(wx - (px - OriginX()) / SX, wy - (OriginY() - py) / SY);
    return true;
}
