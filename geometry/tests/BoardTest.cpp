// The board model without a window: undo and redo steps, region codes and
// pieces, the selection helpers and the view's scale.
#include "GeoTestBoard.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace geo {
namespace {

// Two visible points, then a perpendicular-like construction: a hidden
// vector, a hidden point, a visible line; then a visible circle.
struct TSteps : TTestBoard {
    TPoint *A, *B;
    TLine* Line;
    TCircle* Circle;
    // The six objects take list places 0 to 5 in this order: A, B, the vector, the hidden point,
    // the line, the circle. The sizes and step numbers in the tests below count on that order.
    TSteps() {
        A = Pt(0, 0);
        B = Pt(2, 0);
        auto* v = Board.Create<TVector>(A, B);
        v->Flags = 0;
        // Shifts B by the vector from A to B, so the hidden point lies at (4, 0). It depends on B
        // and the vector, not directly on A, which matters where A's dependents are counted.
        TPoint* b2 = TransformedPoint(*B, {tkTranslation, v, 0, nullptr});
        b2->Flags = 0;
        Line = Board.Create<TLine>(A, b2);
        Line->Caption = "step.wav";
        Circle = Board.Create<TCircle>(A, B);
    }
};

// One undo step ends at a visible object and also takes the hidden ones created just before it.
// The sizes run 6, 5 (circle gone), then 2, because the line takes two helpers with it. Redo
// brings the same group back and reports only its last object, once.
TEST(Steps, UndoTakesTheHiddenHelpersWithTheVisibleObject) {
    TSteps s;
    ASSERT_EQ(s.Board.Objects.size(), 6u);
    EXPECT_TRUE(s.Board.Undo());
    EXPECT_EQ(s.Board.Objects.size(), 5u);
    EXPECT_TRUE(s.Board.Undo());
    EXPECT_EQ(s.Board.Objects.size(), 2u); // line, hidden point and hidden vector
    std::vector<std::string> redone;
    s.Board.OnRedo = [&](TGeo& last) { redone.push_back(last.Caption); };
    EXPECT_TRUE(s.Board.Redo());
    EXPECT_EQ(s.Board.Objects.size(), 5u);
    EXPECT_EQ(s.Board.Objects.back().get(), s.Line);
    EXPECT_EQ(redone, std::vector<std::string>{"step.wav"});
    // The result tells whether more is left to redo, not whether something was redone: this call
    // brings the circle back, as the size of 6 below shows, and still returns false.
    EXPECT_FALSE(s.Board.Redo());
    EXPECT_FALSE(s.Board.Redo()); // nothing left
    EXPECT_EQ(s.Board.Objects.size(), 6u);
}

TEST(Steps, UndoToKeepsTheHiddenObjectsBeforeTheCount) {
    TSteps s;
    s.Circle->Flags = 0; // hidden like a piece of another event
    auto* p = s.Board.Create<TPoint>(0, nullptr, nullptr, 1.0, 1.0);
    // UndoTo works by count alone. Of seven objects only the last goes, and the hidden circle in
    // front of it stays, where an undo step would have taken it along.
    s.Board.UndoTo(6);
    ASSERT_EQ(s.Board.Objects.size(), 6u);
    EXPECT_EQ(s.Board.Objects.back().get(), s.Circle);
    ASSERT_EQ(s.Board.RedoStack.size(), 1u);
    EXPECT_EQ(s.Board.RedoStack.back().get(), p);
    s.Board.UndoTo(7); // nothing to take back
    EXPECT_EQ(s.Board.Objects.size(), 6u);
}

// Steps are numbered from 0, so step n shows at least n + 1 objects. Step 3 is the hidden point,
// and a step cannot stop on a helper, so it runs on to the line and shows five.
TEST(Steps, GoToStep) {
    struct Case {
        const char* Name;
        int Step;
        std::size_t Shown;
    };
    const std::vector<Case> cases = {
        {"first object", 0, 1}, {"the two points", 1, 2},       {"through the hidden helpers", 3, 5},
        {"everything", 5, 6},   {"beyond the end stops", 9, 6}, {"below the start stops", -5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSteps s;
        // Starting from two shown objects with four on the redo stack makes the cases cover both
        // directions: step 0 has to undo, step 3 has to redo.
        s.Board.GoToStep(1);
        s.Board.GoToStep(c.Step);
        EXPECT_EQ(s.Board.Objects.size(), c.Shown);
        // Stepping only moves objects between the two lists, so their sizes add up to six wherever
        // it stops.
        EXPECT_EQ(s.Board.Objects.size() + s.Board.RedoStack.size(), 6u);
    }
}

// Undone objects stay linked to the points they were built on, so A still has three dependents
// after two undos. Creating an object discards the redo stack, and those links must go with it:
// only the new segment remains.
TEST(Steps, ANewObjectFreesTheRedoStackAndItsLinks) {
    TSteps s;
    s.Board.Undo();
    s.Board.Undo();
    EXPECT_EQ(s.A->Dependents.size(), 3u); // the vector, the line, the circle are on the redo stack
    s.Board.Create<TSegment>(s.A, s.B);
    EXPECT_TRUE(s.Board.RedoStack.empty());
    EXPECT_EQ(s.A->Dependents.size(), 1u);
    s.A->SetX(1);
    // Recomputing a point reaches its dependents, so a link left behind to a freed object would be
    // followed here.
    s.A->Recompute();
    EXPECT_FALSE(s.Board.Redo());
}

TEST(Steps, ClearKeepsScaleAndColours) {
    TSteps s;
    s.Board.SetScale(80);
    s.Board.SetCenter(3, 4);
    s.Board.StepNumber = 2;
    s.Board.DisabledText = " x ";
    // Puts the circle on the redo stack, so that Clear has both lists to empty.
    s.Board.Undo();
    s.Board.Clear();
    EXPECT_TRUE(s.Board.Objects.empty());
    EXPECT_TRUE(s.Board.RedoStack.empty());
    EXPECT_EQ(s.Board.StepNumber, -1);
    EXPECT_EQ(s.Board.CenterX(), 0);
    EXPECT_EQ(s.Board.Scale(), 80);
    EXPECT_TRUE(s.Board.DisabledText.empty());
}

// A code has one character for each disc or polygon in list order, 1 for inside. At (3, 0) the
// point is 3 from the centre of a disc of radius 2 but within the polygon's x range of 1 to 4,
// hence 01; the segment adds no character.
TEST(Regions, CodesCountEveryDiscAndPolygon) {
    TTestBoard t;
    t.Disc(0, 0, 2);
    t.Straight<TSegment>(0, 0, 5, 5); // not a region
    TPolygon* square = t.Poly({{1, -1}, {4, -1}, {4, 1}, {1, 1}});
    square->Flags = 0; // hidden ones count too
    RandSeed(3);
    EXPECT_EQ(t.Board.RegionCode(0, 0), "10");
    EXPECT_EQ(t.Board.RegionCode(1.5, 0), "11");
    EXPECT_EQ(t.Board.RegionCode(3, 0), "01");
    EXPECT_EQ(t.Board.RegionCode(9, 9), "00");
}

TEST(Regions, DiscCodesAgreeWithNearestPointAtTheRim) {
    // Points on both sides of the rim, down to a hair's breadth: the code
    // says what the disc's nearest point says.
    TTestBoard t;
    auto* disc = t.Board.Create<TKrug>(t.Pt(0.3, -0.2), t.Pt(1.3, 0.4));
    // The rim point lies 1.0 across and 0.6 up from the centre, which gives a radius of about
    // 1.166.
    const double r = std::hypot(1.0, 0.6);
    for (double tolerance : {1e-10, 1e-6, 0.01})
        for (double a = 0; a < 6.3; a += 0.1)
            for (double dr : {-1e-3, -1e-9, -1e-12, 0.0, 1e-12, 5e-11, 2e-10, 1e-9, 1e-7, 2e-6, 1e-3}) {
                const double x = 0.3 + (r + dr) * std::cos(a), y = -0.2 + (r + dr) * std::sin(a);
                // The tolerance widens the disc: with 1e-10 an offset of 5e-11 still counts as
                // inside and 2e-10 does not. The comparison is strict.
                const bool inside = disc->NearestPoint(x, y).Distance < tolerance;
                EXPECT_EQ(t.Board.RegionCode(x, y, tolerance), inside ? "1" : "0")
                    << "tolerance " << tolerance << " angle " << a << " offset " << dr;
            }
}

TEST(Regions, PieceRegionCutsTheBoardByItsCode) {
    // Scale 40 on a 400 x 300 board: world (0, 0) is pixel (200, 150).
    struct Case {
        const char* Name;
        const char* Code;
        std::vector<std::pair<int, int>> In, Out;
    };
    // On row 150 the first disc covers x from 160 to 240 and the second from 200 to 280. So 170 is
    // in the first only, 210 in both and 250 in the second only. Missing characters of a code
    // count as 0, which makes the empty code mean outside both.
    const std::vector<Case> cases = {
        {"first disc outside the second", "10", {{170, 150}}, {{210, 150}, {250, 150}, {10, 10}}},
        {"both", "11", {{210, 150}}, {{170, 150}, {250, 150}}},
        {"outside both, short code", "", {{10, 10}}, {{170, 150}, {210, 150}, {250, 150}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        t.Disc(0, 0, 1);
        t.Disc(1, 0, 1);
        TPieceRegion region = PieceRegion(*t.Board.Create<TPiece>(c.Code));
        for (auto [x, y] : c.In)
            EXPECT_TRUE(region.Contains(x, y)) << x << "," << y;
        for (auto [x, y] : c.Out)
            EXPECT_FALSE(region.Contains(x, y)) << x << "," << y;
    }
}

// The polygon comes after the piece in the list, so the piece's region is built from the disc
// alone. A figure added later therefore leaves existing pieces unchanged.
TEST(Regions, PiecesTakeThePieceColourAndCountOnlyEarlierFigures) {
    TTestBoard t;
    t.Board.PieceColor = 0x123456;
    t.Disc(0, 0, 1);
    TPiece* piece = t.Board.Create<TPiece>("1");
    t.Poly({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(piece->Color, 0x123456u);
    EXPECT_EQ(PieceRegion(*piece).Shapes.size(), 1u);
}

TEST(Regions, HitRegionFigureTakesTheLastVisible) {
    TTestBoard t;
    TKrug* disc = t.Disc(0, 0, 2);
    TPolygon* square = t.Poly({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    EXPECT_EQ(t.Board.HitRegionFigure(200, 150), square);
    // Pixel 270 is world x = 1.75: beyond the square's edge at 1 but still within the disc's
    // radius of 2.
    EXPECT_EQ(t.Board.HitRegionFigure(270, 150), disc);
    square->Flags = 0;
    EXPECT_EQ(t.Board.HitRegionFigure(200, 150), disc);
    EXPECT_EQ(t.Board.HitRegionFigure(0, 0), nullptr);
}

TEST(Selection, MarkingAndTheHelpers) {
    TTestBoard t;
    TPoint* p = t.Pt(0, 0);
    auto* line = t.Straight<TLine>(0, 1, 1, 1);
    TCircle* circle = t.Circle(0, 0, 1);
    std::vector<TGeo*> drawn;
    t.Board.OnObjectChanged = [&](TGeo& g) { drawn.push_back(&g); };
    // SetFlags keeps the board's Selection in the order of marking and reports each real change
    // through OnObjectChanged; assigning Flags directly is how other tests set up a state.
    circle->SetFlags(gfVisible | gfMarked);
    line->SetFlags(gfVisible | gfMarked);
    p->SetFlags(gfVisible | gfMarked);
    p->SetFlags(gfVisible | gfMarked); // unchanged: nothing happens
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(t.Board.Selection, (std::vector<TGeo*>{circle, line, p}));
    // The number counts from 1 among the marked objects of that kind, so the point is number 1
    // although it stands third in Selection.
    EXPECT_EQ(t.Board.SelectedPoint(1), p);
    EXPECT_EQ(t.Board.SelectedPoint(2), nullptr);
    EXPECT_EQ(t.Board.SelectedLine(1), line);
    EXPECT_EQ(t.Board.SelectedCircle(1), circle);
    t.Board.DeselectAll();
    EXPECT_TRUE(t.Board.Selection.empty());
    EXPECT_FALSE(circle->Marked());
    EXPECT_TRUE(circle->Visible());
}

TEST(Hover, PointsBeforeFiguresWithinThePickTolerance) {
    TTestBoard t; // pick tolerance 0.25
    TPoint* a = t.Pt(0, 0);
    TPoint* b = t.Pt(0.2, 0);
    auto* x = t.Straight<TLine>(-5, 1, 5, 1);
    auto* y = t.Straight<TLine>(3, -5, 3, 5);
    TKrug* disc = t.Disc(-3, -3, 1);
    struct Case {
        const char* Name;
        double X, Y;
        TGeo *Point, *Figure, *Second;
    };
    // The tie at (0.1, 0) is 0.1 from both points. At (3.05, 0.9) the vertical line is 0.05 away
    // and the horizontal one 0.1, so the vertical one comes first; at (2.9, 1.02) the distances
    // are 0.1 and 0.02 and the order turns round.
    const std::vector<Case> cases = {
        {"nearest point", 0.05, 0.1, a, nullptr, nullptr},
        {"a tie goes to the later point", 0.1, 0, b, nullptr, nullptr},
        {"one line", 0, 1.1, nullptr, x, nullptr},
        {"near two lines: the nearer first", 3.05, 0.9, nullptr, y, x},
        {"near two lines the other way", 2.9, 1.02, nullptr, x, y},
        {"discs are not hovered", -3.5, -3.2, nullptr, nullptr, nullptr},
        {"nothing near", 1.5, -2, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const THover h = t.Board.FindHover(c.X, c.Y);
        EXPECT_EQ(h.Point, c.Point);
        EXPECT_EQ(h.Figure, c.Figure);
        EXPECT_EQ(h.Second, c.Second);
    }
    EXPECT_EQ(t.Board.RegionUnder(-3.5, -3), disc);
    EXPECT_EQ(t.Board.RegionUnder(0, 0), nullptr);
}

TEST(Hover, MeasureUnderItsLabel) {
    TTestBoard t;
    auto* d = t.Board.Create<TDistance>(t.Pt(0, 0), t.Pt(3, 4));
    // The label is placed by hand, as nothing is drawn here. The spot is the middle of the
    // distance, (1.5, 2), in pixels: 200 + 60 and 150 - 80.
    d->LabelX = 260;
    d->LabelY = 70;
    EXPECT_EQ(t.Board.FindHover(t.Board.ToWorldX(262), t.Board.ToWorldY(68)).Measure, d);
    EXPECT_EQ(t.Board.FindHover(t.Board.ToWorldX(266), t.Board.ToWorldY(70)).Measure, nullptr);
}

TEST(Snap, WhereAPressPutsANewPoint) {
    struct Case {
        const char* Name;
        bool Grid, TwoFigures, OneFigure, Region;
        double X, Y;
        bool OnFirst, OnSecond, Moves;
    };
    // The press at (2.9, 1.1) near the line y = 1 and the circle of radius
    // 3 about (0, 1); the disc under it.
    const std::vector<Case> cases = {
        {"intersection of the two figures", true, true, false, false, 3, 1, true, true, true},
        {"grid node", true, false, true, true, 3, 1, false, false, true},
        {"nearest point of the figure", false, false, true, true, 2.9, 1, true, false, true},
        {"bound to the region", false, false, false, true, 2.9, 1.1, true, false, false},
        {"free", false, false, false, false, 2.9, 1.1, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        t.Board.ShowGrid = c.Grid;
        TCircle* circle = t.Circle(0, 1, 3);
        auto* line = t.Straight<TLine>(-5, 1, 5, 1);
        TKrug* disc = t.Disc(2, 1, 2);
        TFigure* figure = c.TwoFigures ? static_cast<TFigure*>(circle) : c.OneFigure ? line : nullptr;
        // The choices rank as crossing, grid node, nearest point of one figure, region, free. A
        // grid node wins over a single figure and leaves the point unbound, while a region binds
        // the point without moving it, so the pointer stays too.
        const TSnap s =
            t.Board.Snap(2.9, 1.1, figure, c.TwoFigures ? line : nullptr, c.Region ? disc : nullptr);
        EXPECT_NEAR(s.X, c.X, 1e-9);
        EXPECT_NEAR(s.Y, c.Y, 1e-9);
        EXPECT_EQ(s.First != nullptr, c.OnFirst);
        EXPECT_EQ(s.Second != nullptr, c.OnSecond);
        EXPECT_EQ(s.MovesPointer, c.Moves);
        if (c.TwoFigures) {
            EXPECT_EQ(s.First, line); // the circle goes second
            TPoint* p = t.Board.CreateSnapped(s);
            // Centre and rim point both rise by 1, which keeps the radius at 3. On the line y = 1
            // that leaves x² + 1 = 9, so x is √8; a result of -√8 would mean that the point had
            // jumped to the other crossing.
            circle->Center->SetY(2);
            circle->RimPoint->SetY(2);
            circle->Center->Recompute();
            EXPECT_NEAR(p->X, std::sqrt(8.0), 1e-9); // the same crossing, moved
        }
    }
}

TEST(View, ScaleSetsTheGridStep) {
    TGeoBoard b;
    EXPECT_EQ(b.GridStep, 1);
    // Twelve zooms take the scale from 40 to about 125.5, where the step is still 1; the
    // thirteenth reaches about 138.1 and the step drops to 0.1.
    for (int i = 0; i < 12; ++i)
        b.SetScale(b.Scale() * 1.1);
    EXPECT_EQ(b.GridStep, 1);
    b.SetScale(b.Scale() * 1.1);
    EXPECT_NEAR(b.GridStep, 0.1, 1e-15);
    EXPECT_NEAR(b.PickTolerance, 10 / b.Scale(), 1e-15);
    // SetScale returns false for a scale of zero and for the scale already set.
    EXPECT_FALSE(b.SetScale(0));
    EXPECT_FALSE(b.SetScale(b.Scale()));
}

TEST(View, ScreenMappingAndClamps) {
    TGeoBoard b;
    b.SetClientSize(401, 301);
    b.SetCenter(1, 0);
    EXPECT_EQ(b.ToScreenX(1), 200);
    EXPECT_EQ(b.ToScreenX(2), 240);
    EXPECT_EQ(b.ToScreenY(1), 110);
    // The exact value, 150 - 4e10, does not fit an int. Results are held at -10000 on the low
    // side, but here at the largest int on the high side.
    EXPECT_EQ(b.ToScreenY(1e9), -10000);
    EXPECT_EQ(b.ToScreenX(1e300), 2147483647);
    EXPECT_DOUBLE_EQ(b.ToWorldX(240), 2);
    EXPECT_DOUBLE_EQ(b.ToWorldY(110), 1);
}

} // namespace
} // namespace geo
