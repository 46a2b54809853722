/*
 * Checks the geometry of a die: its 24 ways of lying, the quarter turns between them, random
 * rolls, and the pixel shapes of its unfolded net and its drawn cube. The orientation tests go
 * through Visible, which gives the top, left and right face numbers, and hold the results of Find,
 * Turn and Compose against it. The drawing tests compare rectangles and corner points, so nothing
 * is painted here. Rolls draw from a shared random generator, so RandSeed has to come before a
 * sequence that is to be repeated.
 */
#include "Cube.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string Name(TCubeOrientation o) {
    return "row " + std::to_string(o.Row) + (o.Flag ? " flagged" : "");
}

std::vector<TCubeOrientation> All() {
    std::vector<TCubeOrientation> all;
    for (int i = 0; i < 24; ++i)
        all.push_back(TCubeOrientation::FromIndex(i));
    return all;
}

// Twice the signed area of the triangle a, b, c (positive when clockwise on
// the screen, y growing downwards).
long long Cross(TPoint a, TPoint b, TPoint c) {
    // The cast widens the first factor of each product, so the multiplication runs in 64 bits; the
    // differences themselves are still taken as int.
    return (long long)(b.X - a.X) * (c.Y - a.Y) - (long long)(b.Y - a.Y) * (c.X - a.X);
}

// Strictly inside a convex polygon given in either winding.
bool Inside(const std::vector<TPoint>& polygon, TPoint p) {
    int positive = 0, negative = 0;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        // The modulo joins the last corner back to the first, which closes the polygon.
        const long long c = Cross(polygon[k], polygon[(k + 1) % polygon.size()], p);
        positive += c > 0;
        negative += c < 0;
    }
    // A point on an edge line gives a zero product, which neither counter takes, so both fall
    // short of the corner count and the point is not inside.
    return positive == int(polygon.size()) || negative == int(polygon.size());
}

TPoint Centre(const TRect& r) {
    // Integer division drops a half pixel: edges 5 and 12 give 8. Comparisons with the centre
    // therefore need some tolerance.
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

} // namespace

TEST(Cube, TwentyFourDistinctOrientationsOfAProperDie) {
    std::set<std::tuple<int, int, int>> seen;
    // Seven slots let face numbers 1 to 6 index the array directly; slot 0 stays unused.
    std::array<int, 7> onTop{};
    for (TCubeOrientation o : All()) {
        SCOPED_TRACE(Name(o));
        const TCubeFaces v = TzyCube::Visible(o);
        seen.insert({v.Top, v.Left, v.Right});
        ++onTop[std::size_t(v.Top)];
        // The three faces meet at a corner: no two of them are opposite.
        for (auto [a, b] : {std::pair{v.Top, v.Left}, {v.Top, v.Right}, {v.Left, v.Right}}) {
            EXPECT_NE(a, b);
            EXPECT_NE(TzyCube::Opposite(a), b);
        }
        TCubeOrientation found;
        // Find is the inverse of Visible. It reports failure through its result, so the assertion
        // stops the test before an unset orientation is compared.
        ASSERT_TRUE(TzyCube::Find(v, found));
        EXPECT_EQ(found, o);
        EXPECT_EQ(TCubeOrientation::FromIndex(o.Index()), o);
    }
    // Six faces can be on top and each allows four turns about the vertical axis, 6 * 4 = 24. A
    // repeated triple would make the set smaller.
    EXPECT_EQ(seen.size(), 24u);
    for (int face = 1; face <= 6; ++face)
        EXPECT_EQ(onTop[std::size_t(face)], 4) << "face " << face;
    // A mirror image of a corner is no way of lying.
    TCubeOrientation o;
    // Row 1 shows (1, 2, 3), so swapping left and right gives a corner that exists only on the
    // mirrored die.
    EXPECT_FALSE(TzyCube::Find({1, 3, 2}, o));
    // Faces 1 and 5 lie two cells apart in one column of the net, so they are opposite and cannot
    // be seen together.
    EXPECT_FALSE(TzyCube::Find({1, 5, 2}, o));
}

TEST(Cube, FlagTurnsTheRowUpsideDown) {
    // In each pair the flag puts the opposite face on top and swaps left and right: row 1 goes
    // from (1, 2, 3) to (5, 3, 2), row 6 from (2, 6, 5) to (4, 5, 6).
    struct Case {
        TCubeOrientation o;
        TCubeFaces faces;
    } cases[] = {
        {{1, false}, {1, 2, 3}}, {{1, true}, {5, 3, 2}},   {{6, false}, {2, 6, 5}},
        {{6, true}, {4, 5, 6}},  {{12, false}, {3, 4, 1}}, {{12, true}, {6, 1, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.o));
        EXPECT_EQ(TzyCube::Visible(c.o), c.faces);
    }
}

TEST(Cube, QuarterTurnsComposeAsRotations) {
    const auto all = All();
    const TCubeTurn turns[] = {TCubeTurn::Vertical, TCubeTurn::LeftAxis, TCubeTurn::RightAxis};
    for (TCubeOrientation o : all) {
        SCOPED_TRACE(Name(o));
        const TCubeFaces v = TzyCube::Visible(o);
        for (TCubeTurn t : turns) {
            TCubeOrientation q = o;
            for (int k = 0; k < 4; ++k) {
                q = TzyCube::Turn(q, t);
                // One, two or three quarter turns must not lead back to the start; the fourth
                // must, which is checked after the loop.
                if (k < 3) {
                    EXPECT_NE(q, o);
                }
            }
            EXPECT_EQ(q, o);
            // A turn applied to o equals o composed with the same turn of the default orientation.
            // The turn is the second argument; rotations do not commute, so the order matters.
            EXPECT_EQ(TzyCube::Turn(o, t), TzyCube::Compose(o, TzyCube::Turn({}, t)));
        }
        // Each turn keeps the face on its axis where it is.
        EXPECT_EQ(TzyCube::Visible(TzyCube::Turn(o, TCubeTurn::Vertical)).Top, v.Top);
        EXPECT_EQ(TzyCube::Visible(TzyCube::Turn(o, TCubeTurn::LeftAxis)).Left, v.Left);
        EXPECT_EQ(TzyCube::Visible(TzyCube::Turn(o, TCubeTurn::RightAxis)).Right, v.Right);
        // A quarter turn about the vertical axis, then about the left face's
        // axis, is the third of a turn about the corner in view.
        const TCubeFaces corner =
            TzyCube::Visible(TzyCube::Turn(TzyCube::Turn(o, TCubeTurn::Vertical), TCubeTurn::LeftAxis));
        // From row 1 this takes (1, 2, 3) to (2, 3, 1): the three visible faces change places in a
        // cycle.
        EXPECT_EQ(corner, (TCubeFaces{v.Left, v.Right, v.Top}));
        EXPECT_EQ(TzyCube::Compose(o, TCubeOrientation{}), o);
    }
    // The motions compose associatively, and every way of lying is reached
    // from row 1 by quarter turns.
    for (TCubeOrientation a : all)
        for (TCubeOrientation b : all)
            for (TCubeOrientation c : all)
                ASSERT_EQ(TzyCube::Compose(TzyCube::Compose(a, b), c),
                          TzyCube::Compose(a, TzyCube::Compose(b, c)));
    // Index 0 stands for the default orientation that starts the search. The vector serves as a
    // stack of orientations whose turns are still to be tried.
    std::set<int> reached = {0};
    std::vector<TCubeOrientation> front = {TCubeOrientation{}};
    while (!front.empty()) {
        const TCubeOrientation o = front.back();
        front.pop_back();
        for (TCubeTurn t : turns) {
            const TCubeOrientation q = TzyCube::Turn(o, t);
            // An orientation is pushed only when its index is new, so each enters the stack at
            // most once and the loop ends.
            if (reached.insert(q.Index()).second) front.push_back(q);
        }
    }
    EXPECT_EQ(reached.size(), 24u);
}

TEST(Cube, RollsShowEachFaceEquallyOften) {
    const TzyCube die({1, 2, 3, 4, 5, 6}, clr::Red);
    RandSeed(2024);
    std::array<int, 7> shown{};
    // With 60000 rolls the standard deviation of a share is sqrt(1/6 * 5/6 / 60000), about 0.0015,
    // so the tolerance of 0.01 is more than six deviations wide.
    const int rolls = 60000;
    for (int i = 0; i < rolls; ++i)
        ++shown[std::size_t(die.Top(TzyCube::Roll()))];
    for (int v = 1; v <= 6; ++v)
        EXPECT_NEAR(double(shown[std::size_t(v)]) / rolls, 1.0 / 6, 0.01) << "value " << v;
    EXPECT_EQ(shown[0], 0);

    // A roll draws the row, then the flag.
    RandSeed(17);
    // Two statements fix the order of the draws. Seeding again with 17 then replays the same
    // numbers inside Roll.
    const int row = 1 + Random(12);
    const bool flag = Random(2) == 1;
    RandSeed(17);
    EXPECT_EQ(TzyCube::Roll(), (TCubeOrientation{row, flag}));
}

TEST(Cube, FacesOfTheNet) {
    struct Case {
        const char* name;
        int x, y, size, pips;
        TRect square;
        int corner;
        std::vector<TRect> pips_;
    };
    // Pip centres lie at quarters of the cell and a pip is a fifth of it wide. At cell 60 the
    // first pip of the six is centred at (10 + 15, 20 + 45) = (25, 65) and reaches 6 pixels each
    // way. The order of the pips counts, because whole vectors are compared.
    const std::vector<Case> cases = {
        {"six at cell 60",
         10,
         20,
         60,
         6,
         {10, 20, 70, 80},
         12,
         {{19, 59, 31, 71},
          {49, 29, 61, 41},
          {19, 29, 31, 41},
          {49, 59, 61, 71},
          {19, 44, 31, 56},
          {49, 44, 61, 56}}},
        // 37 / 2 = 18.5 rounds to the even 18; 37 / 4 = 9.25 and 27.75.
        {"one at cell 37", 0, 0, 37, 1, {0, 0, 37, 37}, 7, {{14, 14, 22, 22}}},
        {"two at cell 37", 0, 0, 37, 2, {0, 0, 37, 37}, 7, {{5, 5, 13, 13}, {24, 24, 32, 32}}},
        {"blank", 0, 0, 60, 0, {0, 0, 60, 60}, 12, {}},
        {"beyond six", 0, 0, 60, 8, {0, 0, 60, 60}, 12, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TNetFace face = TzyCube::FaceShape(c.x, c.y, c.size, c.pips);
        EXPECT_EQ(face.Square, c.square);
        EXPECT_EQ(face.Corner, c.corner);
        EXPECT_EQ(face.Pips, c.pips_);
        // A value without a pattern, such as 8, yields no pips but is still reported unchanged.
        EXPECT_EQ(face.Value, c.pips);
    }

    // The sixth face holds 9, a value without pips, so the loop below meets both a patterned and a
    // plain face.
    const TzyCube die({1, 2, 3, 4, 5, 9}, clr::Blue);
    const auto net = die.Net(5, 7, 37);
    // Column and row of faces 1 to 6 in the net: a cross three cells wide and four high.
    const TPoint cells[] = {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {1, 3}};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(net[std::size_t(k)].Face, k + 1);
        EXPECT_EQ(net[std::size_t(k)].Value, die.Faces[std::size_t(k)]);
        EXPECT_EQ(net[std::size_t(k)].Square.Left, 5 + 37 * cells[k].X);
        EXPECT_EQ(net[std::size_t(k)].Square.Top, 7 + 37 * cells[k].Y);
        EXPECT_EQ(net[std::size_t(k)].Pips.size(), k < 5 ? std::size_t(k + 1) : 0u);
    }
}

TEST(Cube, CubeOutlineAndPipsAtSize75) {
    const TzyCube die({1, 2, 3, 4, 5, 6}, clr::Red);
    // Row 1: face 1 on top, 2 on the left, 3 on the right.
    const auto cube = die.Cube(148, 11, 75, {1, false});
    // f = 75 / sqrt 2 = 53.03: p = 60, g = 27.
    EXPECT_EQ(cube[0].Corners, (std::vector<TPoint>{{148, 38}, {208, 65}, {268, 38}, {208, 11}}));
    // The side faces hang from the front edges of the top, 75 pixels down: 38 becomes 113 and 65
    // becomes 140.
    EXPECT_EQ(cube[1].Corners, (std::vector<TPoint>{{148, 38}, {208, 65}, {208, 140}, {148, 113}}));
    EXPECT_EQ(cube[2].Corners, (std::vector<TPoint>{{208, 140}, {208, 65}, {268, 38}, {268, 113}}));
    // The extent is 2p by 2g + size, here 2 * 60 = 120 and 2 * 27 + 75 = 129, which matches the
    // corners from (148, 11) to (268, 140).
    EXPECT_EQ(TzyCube::CubeExtent(75), (TSize{120, 129}));
    EXPECT_EQ((std::vector<int>{cube[0].Face, cube[1].Face, cube[2].Face}), (std::vector<int>{1, 2, 3}));
    // One pip in the middle of the top, narrowed vertically by 75 / 25.
    EXPECT_EQ(cube[0].Pips, (std::vector<TRect>{{200, 33, 216, 43}}));
    // Two pips on the left face at (1, 1) and (3, 3), narrowed horizontally;
    // 25.5 and 76.5 round to the even 26 and 76.
    EXPECT_EQ(cube[1].Pips, (std::vector<TRect>{{158, 56, 168, 72}, {188, 106, 198, 122}}));
    // The middle pip of three on the right face.
    EXPECT_EQ(cube[2].Pips[2], (TRect{233, 81, 243, 97}));
}

TEST(Cube, EveryPipLiesOnItsFace) {
    // The values run against the face numbers, so code that mixes up a face's number and its value
    // fails here.
    const TzyCube die({6, 5, 4, 3, 2, 1}, clr::Lime);
    for (int size : {30, 37, 60, 75, 121})
        for (TCubeOrientation o : All()) {
            SCOPED_TRACE(std::to_string(size) + " " + Name(o));
            const auto cube = die.Cube(3, 4, size, o);
            int pips = 0;
            for (const TFaceShape& face : cube) {
                EXPECT_EQ(face.Value, die.Value(face.Face));
                EXPECT_EQ(face.Pips.size(), std::size_t(face.Value));
                const auto patterns = TzyCube::PipPattern(face.Value);
                // Quad[0] is the origin of the pip pattern, and Quad[1] and Quad[3] are its
                // neighbours along the two pattern axes. Corners holds the same four points,
                // possibly in another order.
                const TPoint q0 = face.Quad[0], q1 = face.Quad[1], q3 = face.Quad[3];
                EXPECT_TRUE(std::is_permutation(face.Quad.begin(), face.Quad.end(), face.Corners.begin()));
                for (std::size_t k = 0; k < face.Pips.size(); ++k) {
                    const TRect& pip = face.Pips[k];
                    EXPECT_TRUE(Inside(face.Corners, Centre(pip)));
                    // The pip stands at its pattern place mapped onto the face.
                    const double i = patterns[k].X / 4.0, j = patterns[k].Y / 4.0;
                    // Pattern coordinates count quarters of an edge, so (1, 3) lies a quarter
                    // along the first edge and three quarters along the second. The 1.5 pixels
                    // absorb rounding of the corners, the pip and its centre.
                    EXPECT_NEAR(Centre(pip).X, q0.X + i * (q1.X - q0.X) + j * (q3.X - q0.X), 1.5);
                    EXPECT_NEAR(Centre(pip).Y, q0.Y + i * (q1.Y - q0.Y) + j * (q3.Y - q0.Y), 1.5);
                    EXPECT_GT(pip.Width(), 0);
                    EXPECT_GT(pip.Height(), 0);
                }
                pips += int(face.Pips.size());
            }
            EXPECT_EQ(pips, die.Value(TzyCube::Visible(o).Top) + die.Value(TzyCube::Visible(o).Left) +
                                die.Value(TzyCube::Visible(o).Right));
            EXPECT_EQ(die.Top(o), cube[0].Value);
        }
}
