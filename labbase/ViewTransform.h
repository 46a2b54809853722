#pragma once
// World-to-screen transform of a drawing in world units with y upwards: the
// view centre (a world point) sits at the screen origin, the middle of the
// client area; ScaleX and ScaleY are pixels per world unit. Drawing boards,
// plot views and diagrams pan it by mouse drags and zoom it by buttons, the
// wheel or timers, and round their world points to pixels through it.
//
//   ScreenX(x) = (x - CenterX) * ScaleX + OriginX
//   ScreenY(y) = OriginY - (y - CenterY) * ScaleY
//   ToWorldX(px) = CenterX + (px - OriginX) / ScaleX
//   ToWorldY(py) = CenterY + (OriginY - py) / ScaleY
#include "Canvas.h"

enum class TRounding { HalfToEven, HalfAwayFromZero };

// How a view places its origin, rounds to pixels and bounds its values.
struct TViewRules {
    // The origin: (width div 2, height div 2), or with ExactMiddle the exact
    // halves (half a pixel off for an odd size).
    bool ExactMiddle = false;
    TRounding Rounding = TRounding::HalfToEven;
    // ToScreenX and ToScreenY clamp the exact position to +-LimitX and
    // +-LimitY before rounding (a far point still draws a line that leaves the
    // screen the right way); LimitX at most 2147483647.
    double LimitX = 2147483647, LimitY = 10000;
    // Scales stay within these bounds whatever is set or zoomed.
    double MinScale = 1e-9, MaxScale = 1e12;
};

class TViewTransform final {
public:
    // Centre (0, 0), both scales `scale` (within the rules' bounds), client
    // size 0 x 0.
    explicit TViewTransform(const TViewRules& rules = {}, double scale = 1);

    const TViewRules& Rules() const { return R; }

    // ---- the screen ----
    // Negative sizes count as 0.
    void SetClientSize(int width, int height);
    int ClientWidth() const { return W; }
    int ClientHeight() const { return H; }
    double OriginX() const { return R.ExactMiddle ? W / 2.0 : double(W / 2); }
    double OriginY() const { return R.ExactMiddle ? H / 2.0 : double(H / 2); }

    // ---- the view ----
    double CenterX() const { return CX; }
    double CenterY() const { return CY; }
    double ScaleX() const { return SX; }
    double ScaleY() const { return SY; }
    // Each setter returns whether the view changed, so a caller redraws only
    // then. A value that is not finite is ignored; scales are clamped to the
    // rules' bounds.
    bool SetCenter(double x, double y);
    bool SetScale(double scale); // both axes
    bool SetScaleX(double scale);
    bool SetScaleY(double scale);

    // ---- transforms ----
    double ScreenX(double x) const { return (x - CX) * SX + OriginX(); }
    double ScreenY(double y) const { return OriginY() - (y - CY) * SY; }
    // Clamped to the rules' limits, then rounded by the rules' rounding.
    int ToScreenX(double x) const;
    int ToScreenY(double y) const;
    TPoint ToScreen(double x, double y) const { return {ToScreenX(x), ToScreenY(y)}; }
    double ToWorldX(double px) const { return CX + (px - OriginX()) / SX; }
    double ToWorldY(double py) const { return CY + (OriginY() - py) / SY; }
    // World lengths of a step of pixels; a step down the screen is a
    // negative world step.
    double WorldDX(double pixels) const { return pixels / SX; }
    double WorldDY(double pixels) const { return -pixels / SY; }

    // ---- pan and zoom ----
    // A drag by (dx, dy) pixels: the drawing follows the mouse, so the centre
    // moves the other way.
    bool Pan(double dx, double dy);
    // Multiplies the scales (both, or one) by the factor; the centre stays.
    bool Zoom(double factor);
    bool ZoomX(double factor);
    bool ZoomY(double factor);
    // Multiplies both scales by the factor so that the world point under
    // pixel (px, py) stays under it (a wheel zoom).
    bool ZoomAbout(double factor, double px, double py);

private:
    double ClampScale(double s) const;
    int Round(double v, double limit) const;

    TViewRules R;
    int W = 0, H = 0;
    double CX = 0, CY = 0, SX = 1, SY = 1;
};
