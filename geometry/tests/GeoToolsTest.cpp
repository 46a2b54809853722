// The board's tools driven by synthetic mouse events on a 400 x 300 board at
// scale 40: world (x, y) lies at pixel (200 + 40x, 150 - 40y).
#include "GeoTools.h"
#include "GeoTestBoard.h"

#include <cmath>
#include <gtest/gtest.h>

namespace geo {
namespace {

// Simulates a user's clicks on a small board and checks the objects, messages and pointer moves
// that result. Click turns world coordinates into pixels and sends a move, a press and a release
// to Tools, which changes the board B that the test then inspects. Tools reports back through the
// two callbacks from Host, which append to Messages and Pointer; these lists grow through a whole
// test. SetMode chooses the tool before the clicks, and the order of clicks is part of what is
// tested.
struct TToolsFixture : ::testing::Test {
    TTestBoard T;
    TGeoBoard& B = T.Board;
    std::vector<std::string> Messages;
    std::vector<std::pair<int, int>> Pointer;
    // Declared last because members are initialised in order of declaration: it needs the board
    // behind B, and its callbacks write to the two lists above.
    TGeoTools Tools{B, Host()};

    TGeoTools::THost Host() {
        TGeoTools::THost h;
        h.Message = [this](const char* m) { Messages.push_back(m); };
        h.MovePointer = [this](int x, int y) { Pointer.push_back({x, y}); };
        return h;
    }
    // Rounds to the nearest pixel where a plain cast would cut towards zero. For example x = 0.5
    // gives 220, and below y = 2 gives 70, since pixel y grows downwards.
    static int PX(double x) { return int(std::lround(200 + 40 * x)); }
    static int PY(double y) { return int(std::lround(150 - 40 * y)); }
    void Click(double x, double y, int dx = 0, int dy = 0) {
        const TMouse m{PX(x) + dx, PY(y) + dy, TMouseButton::Left, ssLeft};
        // The move comes first so that the tool has seen the pointer at this place before the
        // button goes down. dx and dy are pixel offsets for hitting a figure slightly off its
        // exact position.
        Tools.Move({m.X, m.Y});
        Tools.Press(m);
        Tools.Release({m.X, m.Y, TMouseButton::Left});
    }
    // Gives null if the newest object is of another class. The list must not be empty, as back()
    // is undefined then.
    template <class K> K* Last() { return dynamic_cast<K*>(B.Objects.back().get()); }
    std::size_t Count() const { return B.Objects.size(); }
};

TEST_F(TToolsFixture, PointAtTheCrossingOfTwoLinesLiesOnBoth) {
    auto* l1 = T.Straight<TLine>(-2, -2, 2, 2);
    auto* l2 = T.Straight<TLine>(-2, 2, 2, -2);
    Tools.SetMode(2);
    // Lands at pixel (203, 148), which is world (0.075, 0.05), so the exact crossing has to come
    // from snapping, and the pointer is then moved to (200, 150).
    Click(0, 0, 3, -2);
    auto* p = Last<TPoint>();
    ASSERT_TRUE(p);
    EXPECT_TRUE((p->OnFigure == l1 && p->OnFigure2 == l2) || (p->OnFigure == l2 && p->OnFigure2 == l1));
    EXPECT_NEAR(p->X, 0, 1e-12);
    EXPECT_NEAR(p->Y, 0, 1e-12);
    ASSERT_EQ(Pointer.size(), 1u);
    EXPECT_EQ(Pointer[0], std::make_pair(200, 150));
    EXPECT_EQ(Tools.DragState, 2);
}

TEST_F(TToolsFixture, PolygonActsOnPointsOnlyAndClosesAtItsFirstVertex) {
    T.Pt(0, 0), T.Pt(2, 0), T.Pt(0, 2);
    Tools.SetMode(10);
    // (1, 1) is about 1.41 away from all three points, far outside the picking distance.
    Click(1, 1); // beside every point: nothing
    EXPECT_EQ(Count(), 3u);
    Click(0, 0);
    Click(2, 0);
    Click(0, 2);
    auto* poly = Last<TPolygon>();
    ASSERT_TRUE(poly);
    EXPECT_TRUE(poly->Vertices.front()->Marked());
    // Clicking the first vertex again ends the polygon without adding it twice, so three vertices
    // remain and the mark on the first is removed.
    Click(0, 0);
    EXPECT_EQ(poly->Vertices.size(), 3u);
    EXPECT_FALSE(poly->Vertices.front()->Marked());
    EXPECT_EQ(Tools.Building, nullptr);
    EXPECT_DOUBLE_EQ(poly->Area(), 2);
}

TEST_F(TToolsFixture, FillingARegionRecoloursItsVisiblePieceOrMakesANewOne) {
    T.Disc(0, 0, 2);
    B.PieceColor = 255;
    Tools.SetMode(253);
    Click(0.5, 0.5);
    auto* first = Last<TPiece>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Code, "1");
    B.PieceColor = 65280;
    // Same region as the first click, inside the one disc with code "1", so the existing piece
    // takes the new colour.
    Click(-0.5, 0.5);
    EXPECT_EQ(Last<TPiece>(), first);
    EXPECT_EQ(first->Color, 65280u);
    Tools.SetMode(252);
    Click(0, -1);
    EXPECT_FALSE(first->Visible());
    Tools.SetMode(253);
    // The earlier piece is hidden now and is not reused, although its code matches.
    Click(0, -1);
    EXPECT_NE(Last<TPiece>(), first);
    EXPECT_EQ(Last<TPiece>()->Code, "1");
}

TEST_F(TToolsFixture, ConstructionsThatCannotBeMadeSaySo) {
    auto* ab = T.Straight<TLine>(-2, 0, 2, 0);
    Tools.SetMode(222);
    Click(-2, 0); // A defines the line
    // The point chosen first lies on the line itself, so no separate parallel exists; the tool
    // must report this and drop the selection.
    Click(1, 0, 0, 1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Точка лежит на прямой");
    EXPECT_TRUE(B.Selection.empty());
    (void)ab;

    T.Circle(0, 3, 1);
    T.Pt(1, 3);
    T.Pt(0, 5);
    Tools.SetMode(9);
    Click(0, 2, 0, 0); // on the circle
    Click(1, 3);
    // (0, 5) is 2 away from the centre (0, 3) while the radius is 1. The message is the second in
    // the list because the first refusal is still there.
    Click(0, 5);
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1], "Точки не лежат на окружности");
    EXPECT_TRUE(B.Selection.empty());
}

TEST_F(TToolsFixture, ParallelBisectorAndMidpoint) {
    auto* base = T.Straight<TSegment>(-2, -2, 2, -2);
    auto* p = T.Pt(0, 1);
    Tools.SetMode(222);
    Click(0, 1);
    Click(1, -2, 0, 1);
    auto* parallel = Last<TLine>();
    ASSERT_TRUE(parallel);
    EXPECT_NEAR(parallel->P2->Y - parallel->P1->Y, 0, 1e-12);
    EXPECT_EQ(parallel->P1, p);

    // The bisector at A of the angle between AB and AP.
    Tools.SetMode(223);
    Click(-2, -2);
    Click(2, -2);
    Click(0, 1);
    auto* bisector = Last<TLine>();
    ASSERT_TRUE(bisector);
    // AB points along (1, 0) and AP along (2, 3), so the angle is atan2(3, 2), about 0.983, and
    // its half about 0.491 radians.
    const double half = std::atan2(3, 2) / 2;
    EXPECT_NEAR(std::atan2(bisector->P2->Y - bisector->P1->Y, bisector->P2->X - bisector->P1->X), half,
                1e-12);
    EXPECT_TRUE(bisector->Visible());
    // The object created just before the bisector is a hidden helper; only the line is meant to be
    // seen.
    EXPECT_FALSE(B.Objects[B.Objects.size() - 2]->Visible());

    Tools.SetMode(220);
    Click(1, -2, 0, 1); // the segment marks both ends
    auto* mid = Last<TPoint>();
    ASSERT_TRUE(mid && mid->Source == base->P2);
    EXPECT_DOUBLE_EQ(mid->X, 0);
    EXPECT_DOUBLE_EQ(mid->Y, -2);
}

// The copy of an angle stays tied to it: turning a side of the first angle
// turns the copy.
TEST_F(TToolsFixture, AngleCopyFollowsTheAngle) {
    auto* v = T.Pt(0, 0);
    T.Pt(2, 0);
    auto* s2 = T.Pt(0, 2);
    T.Pt(-3, -3);
    T.Pt(-1, -3);
    Tools.SetMode(224);
    Click(0, 0);
    Click(2, 0);
    Click(0, 2);
    ASSERT_TRUE(B.CopiedAngle);
    Click(-3, -3);
    Click(-1, -3);
    EXPECT_EQ(B.CopiedAngle, nullptr);
    auto* ray = Last<TLuch>();
    ASSERT_TRUE(ray);
    TPoint* turned = ray->P2;
    // The side from (-3, -3) to (-1, -3) has length 2 and is turned by 90 degrees, which ends at
    // (-3, -1).
    EXPECT_NEAR(turned->X, -3, 1e-12);
    EXPECT_NEAR(turned->Y, -1, 1e-12);
    // The side point goes to (2, 2), so the angle becomes 45 degrees and the copy ends at -3 + 2
    // cos 45° in both coordinates.
    s2->SetX(2);
    s2->Recompute();
    (void)v;
    EXPECT_NEAR(turned->X, -3 + std::sqrt(2), 1e-12);
    EXPECT_NEAR(turned->Y, -3 + std::sqrt(2), 1e-12);
}

TEST_F(TToolsFixture, EraserHidesWhatIsUnderTheMouseAndMarkerToggles) {
    auto* s = T.Straight<TSegment>(-2, 0, 2, 0);
    s->P1->Name = "A";
    Tools.SetMode(254);
    Click(0, 0, 0, 2);
    EXPECT_TRUE(s->Marked());
    Click(0, 0, 0, 2);
    EXPECT_FALSE(s->Marked());
    Tools.SetMode(255);
    // At the segment's end the point is hit before the segment, and erasing it clears its name
    // too.
    Click(-2, 0);
    EXPECT_FALSE(s->P1->Visible());
    EXPECT_TRUE(s->P1->Name.empty());
    Click(1, 0, 0, 2);
    EXPECT_FALSE(s->Visible());
    // A hidden figure must not stay behind as the one under the mouse.
    EXPECT_EQ(B.HoverFigure, nullptr);
}

TEST_F(TToolsFixture, RightButtonPansInEveryTool) {
    Tools.SetMode(1);
    Tools.Press({100, 100, TMouseButton::Right, ssRight});
    Tools.Move({140, 60, TMouseButton::None, ssRight});
    Tools.Release({140, 60, TMouseButton::Right});
    EXPECT_EQ(Count(), 0u);
    // The drag goes 40 pixels right and 40 up, one world unit each way at scale 40. The picture
    // follows the mouse, so the centre moves the opposite way, to (-1, -1).
    EXPECT_DOUBLE_EQ(B.CenterX(), -1);
    EXPECT_DOUBLE_EQ(B.CenterY(), -1);
}

} // namespace
} // namespace geo
