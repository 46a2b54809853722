// The world-to-screen transform: its origin rules, round trips, rounding,
// clamps, pan and zoom.
#include "ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The scales are set one by one so that a test can give each axis its own. The setters' results
// are ignored, because false only tells that the value was already there or was not accepted.
TViewTransform View(const TViewRules& rules, int w, int h, double cx, double cy, double sx, double sy) {
    TViewTransform v(rules);
    v.SetClientSize(w, h);
    v.SetCenter(cx, cy);
    v.SetScaleX(sx);
    v.SetScaleY(sy);
    return v;
}

// With these rules the origin keeps the half pixel of an odd client size, where the default rules
// drop it.
TViewRules ExactMiddle() {
    TViewRules r;
    r.ExactMiddle = true;
    r.Rounding = TRounding::HalfAwayFromZero;
    return r;
}

TEST(ViewTransform, OriginIsTheMiddleByTheRules) {
    const TViewTransform board = View({}, 101, 51, 1, 2, 40, 40);
    // The default rules halve in whole pixels: 101 gives 50 and 51 gives 25.
    EXPECT_EQ(board.OriginX(), 50);
    EXPECT_EQ(board.OriginY(), 25);
    EXPECT_EQ(board.ToScreen(1, 2), (TPoint{50, 25}));
    // Worked through: x is 50 + (1.5 - 1) * 40 = 70, y is 25 + (2 - 1) * 40 = 65.
    EXPECT_EQ(board.ToScreen(1.5, 1), (TPoint{70, 65})) << "y grows upwards";
    const TViewTransform diagram = View(ExactMiddle(), 101, 51, 0, 0, 25, 25);
    EXPECT_EQ(diagram.OriginX(), 50.5);
    EXPECT_EQ(diagram.ToScreen(0, 0), (TPoint{51, 26})) << "half a pixel rounds away from zero";
}

TEST(ViewTransform, RoundTripsWorldAndScreen) {
    struct Case {
        const char* name;
        TViewTransform view;
    } cases[] = {
        {"board", View({}, 640, 480, 0, 0, 40, 40)},
        {"plot with its own vertical scale", View({}, 317, 251, -3.25, 0.5, 100, 1000)},
        {"diagram with an odd size", View(ExactMiddle(), 641, 483, 0, 0, 241.5, 241.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TViewTransform& v = c.view;
        // ScreenX and ScreenY do not round, so the way back is exact up to floating-point error.
        for (double x : {-7.125, 0.0, 0.3, 12.5}) {
            EXPECT_NEAR(v.ToWorldX(v.ScreenX(x)), x, 1e-12);
            EXPECT_NEAR(v.ToWorldY(v.ScreenY(x)), x, 1e-12);
        }
        // A whole pixel must come back as itself even after rounding, also when it lies outside
        // the client area, as -40 does.
        for (int p : {-40, 0, 1, 150, 317}) {
            EXPECT_EQ(v.ToScreenX(v.ToWorldX(p)), p);
            EXPECT_EQ(v.ToScreenY(v.ToWorldY(p)), p);
        }
        EXPECT_DOUBLE_EQ(v.WorldDX(10), 10 / v.ScaleX());
        // A distance ignores origin and centre; ten pixels down is a negative step in the world.
        EXPECT_DOUBLE_EQ(v.WorldDY(10), -10 / v.ScaleY());
    }
}

TEST(ViewTransform, RoundsHalvesByTheRuleAndClampsFarPoints) {
    TViewRules away;
    away.Rounding = TRounding::HalfAwayFromZero;
    // An empty client area, a zero centre and a scale of 1 make the screen x equal to the world x,
    // so only the rounding rule can change the result.
    const TViewTransform even = View({}, 0, 0, 0, 0, 1, 1), odd = View(away, 0, 0, 0, 0, 1, 1);
    struct Case {
        double x;
        int halfToEven, halfAway;
    } cases[] = {{2.5, 2, 3}, {3.5, 4, 4}, {-2.5, -2, -3}, {2.4999, 2, 2}, {-0.5, 0, -1}, {7, 7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(even.ToScreenX(c.x), c.halfToEven);
        EXPECT_EQ(odd.ToScreenX(c.x), c.halfAway);
    }
    const TViewTransform board = View({}, 640, 480, 0, 0, 40, 40);
    // The horizontal clamp is symmetric, so its lower end is one above the least int.
    EXPECT_EQ(board.ToScreenX(1e12), 2147483647);
    EXPECT_EQ(board.ToScreenX(-1e300), -2147483647);
    // Vertically the default limit is much tighter: 240 - 1e6 * 40 lies far above the window and
    // is cut to -10000.
    EXPECT_EQ(board.ToScreenY(1e6), -10000);
    EXPECT_EQ(board.ToScreenY(-1e6), 10000);
    // Converting NaN to int is undefined in C++, so the transform has to catch it before the cast.
    EXPECT_EQ(board.ToScreenX(std::nan("")), 0);
    TViewRules wide;
    wide.LimitY = 1e30; // at most the integer range
    EXPECT_EQ(View(wide, 640, 480, 0, 0, 40, 40).ToScreenY(-1e12), 2147483647);
}

TEST(ViewTransform, SettersTellChangesAndKeepScalesInBounds) {
    TViewRules rules;
    rules.MinScale = 1;
    rules.MaxScale = 1000;
    TViewTransform v(rules, 40);
    EXPECT_FALSE(v.SetScale(40));
    // The result compares the clamped value with the old one: 0.25 becomes 1, which differs from
    // 40.
    EXPECT_TRUE(v.SetScale(0.25));
    EXPECT_EQ(v.ScaleX(), 1);
    EXPECT_FALSE(v.SetScale(0.5)) << "clamped to the same bound";
    EXPECT_FALSE(v.SetScale(std::nan("")));
    EXPECT_TRUE(v.SetScaleY(5));
    EXPECT_EQ(v.ScaleX(), 1);
    EXPECT_FALSE(v.SetCenter(0, 0));
    EXPECT_TRUE(v.SetCenter(0, 1));
    // One coordinate that is not finite rejects the whole call, and the centre stays at (0, 1).
    EXPECT_FALSE(v.SetCenter(INFINITY, 1));
    EXPECT_EQ(v.CenterY(), 1);
    EXPECT_TRUE(v.Zoom(1e9));
    EXPECT_EQ(v.ScaleX(), 1000);
    // False needs both axes at the bound; the zoom before took x from 1 and y from 5 up to 1000.
    EXPECT_FALSE(v.Zoom(2)) << "at the bound";
    v.SetClientSize(-5, 20);
    EXPECT_EQ(v.ClientWidth(), 0);
}

TEST(ViewTransform, PanFollowsTheMouseAndZoomKeepsItsPoint) {
    TViewTransform v = View({}, 400, 300, 1.5, -2, 100, 1000);
    // The world point under pixel (120, 80) is remembered; after the pan it must lie at (135, 73).
    const double wx = v.ToWorldX(120), wy = v.ToWorldY(80);
    EXPECT_TRUE(v.Pan(15, -7));
    EXPECT_NEAR(v.ScreenX(wx), 135, 1e-9);
    EXPECT_NEAR(v.ScreenY(wy), 73, 1e-9);
    // The centre moves against the drag by pixels over scale: 15 / 100 = 0.15, and 7 / 1000 =
    // 0.007 vertically.
    EXPECT_DOUBLE_EQ(v.CenterX(), 1.5 - 0.15);
    EXPECT_DOUBLE_EQ(v.CenterY(), -2 - 0.007);
    EXPECT_FALSE(v.Pan(0, 0));

    const double cx = v.CenterX(), cy = v.CenterY();
    EXPECT_TRUE(v.ZoomX(1.1));
    EXPECT_DOUBLE_EQ(v.ScaleX(), 110);
    EXPECT_DOUBLE_EQ(v.ScaleY(), 1000);
    EXPECT_TRUE(v.Zoom(1 / 1.1));
    // A plain zoom keeps the world point in the middle, so the centre must not move, whichever
    // axes were scaled.
    EXPECT_DOUBLE_EQ(v.CenterX(), cx);
    EXPECT_DOUBLE_EQ(v.CenterY(), cy);

    const double px = 37, py = 250, ux = v.ToWorldX(px), uy = v.ToWorldY(py);
    const double sx = v.ScaleX(), sy = v.ScaleY();
    // Here the centre has to shift along with the scales, or the world point under (37, 250) would
    // slide away.
    EXPECT_TRUE(v.ZoomAbout(2, px, py));
    EXPECT_DOUBLE_EQ(v.ScaleX(), 2 * sx);
    EXPECT_DOUBLE_EQ(v.ScaleY(), 2 * sy);
    EXPECT_NEAR(v.ScreenX(ux), px, 1e-9);
    EXPECT_NEAR(v.ScreenY(uy), py, 1e-9);
}

} // namespace
