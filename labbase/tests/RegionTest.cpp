// The region algebra: which pixels each shape and combination holds, the
// bounds a canvas fills within, and the trace a fixed canvas records.
#include "Region.h"
#include "FixedCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The region's pixels in a w x h grid, one row per string: '#' inside.
std::vector<std::string> Pixels(const TRegion& r, int w, int h) {
    // Read as rows[y][x], with y growing downwards, so the expected pictures below look like the
    // shapes themselves.
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += r.Contains(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The two overlap in columns 2 and 3 of rows 1 and 2, so each operation gives a different picture.
const TRegion kLeft = TRegion::Rect({0, 0, 4, 4});
const TRegion kRight = TRegion::Rect({2, 1, 6, 3});

// Two cases worked out. The ellipse has its centre at (3, 2) and radii 3 and 2: pixel (0, 0) has
// its centre at (0.5, 0.5), giving 0.69 + 0.56 > 1, outside, while pixel (1, 0) gives 0.25 + 0.56,
// inside. The triangle's slanted edge is at x = 6 - 1.5y: row 2 ends at x = 3, and pixel 3 is left
// out because it lies on a right edge.
TEST(Region, ShapesAndOperationsHoldTheirPixels) {
    struct Case {
        const char* name;
        TRegion region;
        // In the self-crossing polygon the overlap is enclosed twice: an even count is outside by
        // the alternate rule, but a winding number of 2 is inside.
        std::vector<std::string> pixels;
    } cases[] = {
        {"empty", TRegion(), {"......", "......", "......", "......"}},
        {"rectangle, right and bottom edges excluded", kRight, {"......", "..####", "..####", "......"}},
        {"union", kLeft | kRight, {"####..", "######", "######", "####.."}},
        {"intersection", kLeft & kRight, {"......", "..##..", "..##..", "......"}},
        {"difference", kLeft - kRight, {"####..", "##....", "##....", "####.."}},
        {"xor", kLeft ^ kRight, {"####..", "##..##", "##..##", "####.."}},
        {"ellipse by pixel centres",
         TRegion::Ellipse({0, 0, 6, 4}),
         {".####.", "######", "######", ".####."}},
        {"triangle by pixel corners, its slanted edge a right edge",
         TRegion::Polygon({{0, 0}, {6, 0}, {0, 4}}),
         {"######", "#####.", "###...", "##...."}},
        {"self-crossing polygon, alternate rule leaves the overlap out",
         TRegion::Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 1}, {6, 1}, {6, 3}, {0, 3}}),
         {"####..", "....##", "....##", "####.."}},
        {"the same polygon, winding rule fills it",
         TRegion::Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 1}, {6, 1}, {6, 3}, {0, 3}},
                          TFillRule::Winding),
         {"####..", "######", "######", "####.."}},
        {"empty operands drop out",
         ((TRegion() | kRight) & kLeft) - TRegion(),
         {"......", "..##..", "..##..", "......"}},
        {"intersection with the empty region", kLeft & TRegion(), {"......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 6 x 4 grid is just the bounds of the union, so the pictures cover both rectangles
        // whole.
        EXPECT_EQ(Pixels(c.region, 6, 4), c.pixels);
    }
}

TEST(Region, BoundsHoldEveryPixelAndEmptinessIsAPixelTest) {
    EXPECT_EQ((kLeft | kRight).Bounds(), (TRect{0, 0, 6, 4}));
    EXPECT_EQ((kLeft & kRight).Bounds(), (TRect{2, 1, 4, 3}));
    EXPECT_EQ((kLeft - kRight).Bounds(), kLeft.Box());
    // The smallest and largest vertex coordinates, whatever order the vertices come in.
    EXPECT_EQ(TRegion::Polygon({{5, 1}, {1, 7}, {3, 2}}).Bounds(), (TRect{1, 1, 5, 7}));
    const TRegion apart = TRegion::Rect({0, 0, 2, 2}) & TRegion::Rect({3, 3, 5, 5});
    EXPECT_EQ(apart.Bounds().Width(), 0);
    // Emptiness is asked for an area: this one holds both rectangles whole, so a shared pixel
    // could not be missed.
    EXPECT_TRUE(apart.IsEmpty({0, 0, 10, 10}));
    EXPECT_FALSE(apart.IsNull()) << "an empty intersection is still a tree";
    EXPECT_TRUE((kLeft - TRegion::Rect({-1, -1, 5, 5})).IsEmpty({0, 0, 10, 10}));
    EXPECT_FALSE(kRight.IsEmpty({0, 0, 10, 10}));
    // The region starts at column 2 and the area ends before it, so they share no pixel.
    EXPECT_TRUE(kRight.IsEmpty({0, 0, 2, 10})) << "only pixels inside the area count";
}

TEST(Region, FixedCanvasRecordsFillsAndClips) {
    TFixedCanvas c;
    c.Brush = {clr::Red, TBrushStyle::BDiagonal};
    // The recorded text keeps the tree as it was built, with brackets around the nested
    // difference, and does not simplify it.
    c.FillRegion((kLeft - TRegion::Ellipse({1, 1, 3, 3})) ^ TRegion::Polygon({{0, 0}, {2, 0}, {0, 2}}));
    c.SetClip(TRegion::Rect({0, 0, 10, 5}));
    // Only the style changes: the next record shows the new hatch with the old colour, so the
    // brush is read at the moment of each fill.
    c.Brush.Style = TBrushStyle::DiagCross;
    // A fill of nothing is still recorded, as the word empty.
    c.FillRegion(TRegion());
    c.ResetClip();
    EXPECT_EQ(c.Calls,
              (std::vector<std::string>{
                  "FillRegion ((rect(0,0,4,4) - ellipse(1,1,3,3)) ^ polygon(0,0 2,0 0,2)) #255 bdiagonal",
                  "SetClip rect(0,0,10,5)",
                  "FillRegion empty #255 diagcross",
                  "ResetClip",
              }));
}

} // namespace
