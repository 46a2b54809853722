// Regions on the Qt canvas: a fill covers exactly the region's pixels, the
// hatches run the way their names say and leave the gaps alone, and a clip
// keeps drawing inside it.
#include "QtCanvas.h"
#include "Region.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Large enough for the shapes below: the rightmost vertex is at x = 62 and the lowest at y = 46,
// so no edge is cut off by the picture.
constexpr int kW = 64, kH = 48;

// A new QImage holds undefined pixels, so it is filled with white first; Inked relies on that
// background. The painter is ended before the image is returned, because a QImage must not be
// handed on while it is still being painted.
QImage Paint(const std::function<void(TCanvas&)>& draw) {
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TQtCanvas c(p);
    draw(c);
    p.end();
    return img;
}

bool Inked(const QImage& img, int x, int y) {
    return img.pixel(x, y) != QColor(Qt::white).rgb();
}

// A disc with a square hole, xor a triangle over its edge.
TRegion Sample() {
    // The hole stays white at (24, 22): at that height the triangle's left edge is near x = 32.7,
    // so the xor does not fill the hole again.
    return (TRegion::Ellipse({4, 4, 44, 40}) - TRegion::Rect({18, 16, 30, 28})) ^
           TRegion::Polygon({{30, 2}, {62, 10}, {36, 46}});
}

// Whether pixel (x, y) lies on the region's edge: a neighbour's membership
// differs from its own.
bool OnEdge(const TRegion& r, int x, int y) {
    // The square covers the eight neighbours and the pixel itself, whose own comparison can never
    // differ.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (r.Contains(x + dx, y + dy) != r.Contains(x, y)) return true;
    return false;
}

TEST(QtCanvasRegion, SolidFillCoversTheRegionsPixels) {
    struct Case {
        const char* name;
        TRegion region;
        bool exact; // the model's pixels are the screen's
    } cases[] = {
        {"rectangles and polygons",
         (TRegion::Rect({4, 4, 44, 40}) - TRegion::Rect({18, 16, 30, 28})) ^
             TRegion::Polygon({{30, 2}, {62, 10}, {36, 46}}),
         true},
        {"with an ellipse", Sample(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage img = Paint([&](TCanvas& canvas) {
            // Only the brush is set, so the picture shows the fill alone.
            canvas.Brush = {clr::Navy, TBrushStyle::Solid};
            canvas.FillRegion(c.region);
        });
        const QRegion qt = TQtCanvas::ToQRegion(c.region);
        const QPainterPath path = TQtCanvas::ToPainterPath(c.region);
        int inked = 0, pathMisses = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                // The fill and ToQRegion must agree on each pixel, ellipse or not; only the region
                // model gets leeway below.
                ASSERT_EQ(Inked(img, x, y), qt.contains(QPoint(x, y)));
                inked += Inked(img, x, y);
                // A difference from the model is allowed for the ellipse case alone, and there
                // only within one pixel of the edge.
                if (Inked(img, x, y) != c.region.Contains(x, y)) {
                    EXPECT_FALSE(c.exact);
                    EXPECT_TRUE(OnEdge(c.region, x, y));
                }
                // The path is asked about the point (x, y), the corner of a pixel and not its
                // centre, so edge pixels may differ; they are counted, not refused one by one.
                if (path.contains(QPointF(x, y)) != Inked(img, x, y)) ++pathMisses;
            }
        EXPECT_GT(inked, 1000);
        // Integer division: 1001 inked pixels give a limit of 50, so up to 49 misses pass.
        EXPECT_LT(pathMisses, inked / 20) << "the path is the same shape, its edges sampled otherwise";
        EXPECT_EQ(img.pixel(24, 22), QColor(Qt::white).rgb()) << "the hole";
        EXPECT_EQ(img.pixel(10, 22), QColor(0, 0, 0x80).rgb());
    }
}

TEST(QtCanvasRegion, HatchesRunAsNamedAndLeaveTheGaps) {
    struct Case {
        const char* name;
        TBrushStyle style;
        int dx, dy; // a step along the lines
    } cases[] = {
        {"horizontal", TBrushStyle::Horizontal, 1, 0},
        {"vertical", TBrushStyle::Vertical, 0, 1},
        {"falling to the right", TBrushStyle::FDiagonal, 1, 1},
        {"rising to the right", TBrushStyle::BDiagonal, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage img = Paint([&](TCanvas& canvas) {
            canvas.Brush = {clr::Red, c.style};
            canvas.FillRegion(TRegion::Rect({0, 0, kW, kH}));
        });
        int inked = 0;
        // The border is skipped so that a step of one in either direction, such as y - 1 for the
        // rising lines, still reads a pixel inside the image.
        for (int y = 1; y + 1 < kH; ++y)
            for (int x = 1; x + 1 < kW; ++x)
                if (Inked(img, x, y)) {
                    ++inked;
                    // An inked pixel must have an inked follower along the named direction, which
                    // thin lines running another way would not give.
                    EXPECT_TRUE(Inked(img, x + c.dx, y + c.dy)) << x << "," << y;
                    EXPECT_EQ(img.pixel(x, y), QColor(255, 0, 0).rgb());
                }
        // The limits are 192 and 768 of 3072 pixels. A blank picture falls below the first, and a
        // solid one, with 62 * 46 = 2852 pixels counted, goes over the second.
        EXPECT_GT(inked, kW * kH / 16);
        EXPECT_LT(inked, kW * kH / 4);
    }
}

TEST(QtCanvasRegion, FillFollowsThePenMode) {
    const QImage img = Paint([](TCanvas& c) {
        c.Brush = {clr::Black, TBrushStyle::Solid};
        c.FillRegion(TRegion::Rect({0, 0, kW / 2, kH}));
        c.Brush.Color = clr::Red;
        c.Pen.Mode = TPenMode::Mask; // the colour ANDed with what lies below
        // Red goes over both halves: ANDed with black it stays black, ANDed with the white
        // background it stays red.
        c.FillRegion(TRegion::Rect({0, 0, kW, kH}));
    });
    EXPECT_EQ(img.pixel(5, 5), QColor(0, 0, 0).rgb());
    EXPECT_EQ(img.pixel(kW - 5, 5), QColor(255, 0, 0).rgb());
}

TEST(QtCanvasRegion, ClipKeepsDrawingInside) {
    const QImage img = Paint([](TCanvas& c) {
        c.SetClip(TRegion::Rect({0, 0, kW, kH}) - TRegion::Rect({10, 10, 20, 40}));
        c.Brush = {clr::Black, TBrushStyle::Solid};
        c.FillRect({0, 0, kW, kH / 2});
        c.ResetClip();
        // The lower half includes rows 24 to 39 of the clip's hole, so (15, 30) is inked only if
        // the clip is really gone.
        c.FillRect({0, kH / 2, kW, kH});
    });
    EXPECT_TRUE(Inked(img, 5, 5));
    EXPECT_FALSE(Inked(img, 15, 15)) << "outside the clip";
    EXPECT_TRUE(Inked(img, 15, 30)) << "after the clip was reset";
}

} // namespace
