// Geometry of the objects without a window: intersections, nearest points,
// transformations, measures, areas and the recomputation of constructions.
#include "GeoMath.h"
#include "GeoTestBoard.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace geo {
namespace {

// Builds small constructions with known coordinates and compares computed positions, distances and
// measures with values worked out by hand. Tables hold factories instead of figures, because a
// figure belongs to a board and each case gets a fresh TTestBoard. Tests of dependent objects set
// coordinates first and then call Recompute on a moved point, which carries the change to whatever
// is built on it. The polygon tests share one global random sequence, so they seed it before they
// rely on its draws.
constexpr double kEps = 1e-9;

TEST(Intersect, StraightFiguresWithTheirRanges) {
    struct Case {
        const char* Name;
        // The factories run only once the case has its board; the figures they return live as long
        // as that board.
        std::function<TFigure*(TTestBoard&)> First, Second;
        bool Exists;
        int Branch;
        double X, Y;
    };
    const auto vertical = [](double x) {
        // x is captured by value because the inner lambda outlives this call.
        return [x](TTestBoard& t) -> TFigure* { return t.Straight<TLine>(x, -1, x, 1); };
    };
    const auto segment = [](TTestBoard& t) -> TFigure* { return t.Straight<TSegment>(0, 0, 1, 0); };
    const auto ray = [](TTestBoard& t) -> TFigure* { return t.Straight<TLuch>(0, 0, 1, 0); };
    const std::vector<Case> cases = {
        {"segment crossed inside", segment, vertical(0.5), true, 0, 0.5, 0},
        {"segment crossed beyond its end", segment, vertical(2), false, -1, 2, 0},
        {"segment crossed before its start", segment, vertical(-0.5), false, -1, -0.5, 0},
        {"ray crossed ahead", ray, vertical(5), true, 0, 5, 0},
        {"ray crossed behind", ray, vertical(-1), false, -1, -1, 0},
        {"second figure a segment out of reach", vertical(3),
         [](TTestBoard& t) -> TFigure* { return t.Straight<TSegment>(0, 1, 2, 1); }, false, -1, 3, 1},
        {"vector as a segment", [](TTestBoard& t) -> TFigure* { return t.Straight<TVector>(0, 0, 2, 2); },
         [](TTestBoard& t) -> TFigure* { return t.Straight<TLine>(0, 2, 2, 0); }, true, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        // C++ does not fix which of the two factories runs first, so neither may count on the
        // other's objects being there.
        TPoint* p = t.Cross(c.First(t), c.Second(t), 0, 0);
        EXPECT_EQ(p->Exists(), c.Exists);
        // Straight figures have a single crossing: the branch is 0 if it exists and -1 if it falls
        // outside a figure's range.
        EXPECT_EQ(p->Branch, c.Branch);
        // The position is computed even for a crossing that does not exist: a segment from 0 to 1
        // cut by x = 2 still gives (2, 0). Code that uses the point has to ask Exists() and not
        // look at the coordinates.
        EXPECT_NEAR(p->X, c.X, kEps);
        EXPECT_NEAR(p->Y, c.Y, kEps);
    }
}

TEST(Intersect, ParallelLinesDoNotMeet) {
    TTestBoard t;
    TPoint* p = t.Cross(t.Straight<TLine>(0, 0, 1, 0), t.Straight<TLine>(0, 1, 1, 1), 0, 0);
    EXPECT_FALSE(p->Exists());
    EXPECT_GT(std::fabs(p->X), 1e9); // far off the board
}

TEST(Intersect, HiddenBeyondTheSegmentAndBackWhenItReaches) {
    TTestBoard t;
    auto* ab = t.Straight<TSegment>(0, 0, 1, 0);
    TPoint* p = t.Cross(ab, t.Straight<TLine>(2, -1, 2, 1), 0, 0);
    // The image is built while its source does not exist, and it must take over that state instead
    // of appearing alone.
    TPoint* image = TransformedPoint(*p, {tkHomothety, ab->P1, 2, nullptr});
    EXPECT_FALSE(p->Exists());
    EXPECT_FALSE(image->Exists());
    // The segment now runs from 0 to 3 and reaches the line x = 2. The crossing appears at 2 and
    // its image, scaled by 2 from the origin, at 4.
    ab->P2->SetX(3);
    ab->P2->Recompute();
    EXPECT_TRUE(p->Exists());
    EXPECT_TRUE(image->Exists());
    EXPECT_NEAR(p->X, 2, kEps);
    EXPECT_NEAR(image->X, 4, kEps);
}

TEST(Intersect, CircleBranchIsChosenOnceByTheClick) {
    struct Case {
        const char* Name;
        double ClickX, ClickY;
        bool CircleFirst;
        // Branch 1 is the crossing on the left and branch 2 the one on the right, whichever figure
        // is given first.
        int Branch;
        double X, XAfterMove;
    };
    const std::vector<Case> cases = {
        {"click near the right crossing", 1.5, 0.1, false, 2, 2, 3},
        {"click near the left crossing", -1.9, 0, false, 1, -2, -1},
        {"circle given first", 1.5, 0.1, true, 2, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        auto* line = t.Straight<TLine>(-5, 0, 5, 0);
        TCircle* circle = t.Circle(0, 0, 2);
        TPoint* p = c.CircleFirst ? t.Cross(circle, line, c.ClickX, c.ClickY)
                                  : t.Cross(line, circle, c.ClickX, c.ClickY);
        EXPECT_TRUE(p->Exists());
        EXPECT_EQ(p->Branch, c.Branch);
        EXPECT_NEAR(p->X, c.X, kEps);
        // Moving the circle keeps the branch.
        circle->Center->SetX(1);
        // The rim moves along with the centre to keep the radius at 2; with the rim left at 2 the
        // radius would become 1. The crossings are then -1 and 3. One Recompute after both changes
        // is enough.
        circle->RimPoint->SetX(3);
        circle->Center->Recompute();
        EXPECT_EQ(p->Branch, c.Branch);
        EXPECT_NEAR(p->X, c.XAfterMove, kEps);
    }
}

TEST(Intersect, TwoCircles) {
    struct Case {
        const char* Name;
        double C2x, R2, ClickY;
        bool Exists;
        double X, Y;
    };
    // Circles of radius 5 around (0, 0) and (8, 0) meet at x = 4 and y = ±√(25 - 16) = ±3, and the
    // click picks the sign. For concentric circles the distance between centres, a divisor in the
    // usual formula, is zero.
    const std::vector<Case> cases = {
        {"upper crossing", 8, 5, 2.5, true, 4, 3}, {"lower crossing", 8, 5, -2.5, true, 4, -3},
        {"touching", 10, 5, 1, true, 5, 0},        {"apart", 20, 5, 0, false, 0, 0},
        {"concentric", 0, 3, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        TPoint* p = t.Cross(t.Circle(0, 0, 5), t.Circle(c.C2x, 0, c.R2), 4, c.ClickY);
        EXPECT_EQ(p->Exists(), c.Exists);
        // A crossing that does not exist has no agreed position here, so the zeros in those rows
        // are placeholders.
        if (c.Exists) {
            // The tolerance is wider than kEps because of the touching case: a rounding error of
            // 1e-14 under a square root near zero becomes about 1e-7.
            EXPECT_NEAR(p->X, c.X, 1e-6);
            EXPECT_NEAR(p->Y, c.Y, 1e-6);
        }
    }
}

TEST(Intersect, LineMissingTheCircleAndOtherKinds) {
    TTestBoard t;
    TPoint* miss = t.Cross(t.Straight<TLine>(-5, 5, 5, 5), t.Circle(0, 0, 2), 0, 0);
    EXPECT_FALSE(miss->Exists());
    TPolygon* poly = t.Poly({{0, 0}, {1, 0}, {0, 1}});
    // A line and a polygon have no intersection rule, so the point does not exist and keeps its
    // starting coordinates.
    TPoint* none = t.Cross(t.Straight<TLine>(-5, 0, 5, 0), poly, 0.25, 0.25);
    EXPECT_FALSE(none->Exists());
    EXPECT_DOUBLE_EQ(none->X, 0.25); // left where it was
}

TEST(NearestPoint, EveryKind) {
    struct Case {
        const char* Name;
        std::function<TFigure*(TTestBoard&)> Make;
        double X, Y;
        // Expected nearest point and the distance to it. At a circle's centre no direction is
        // preferred, so the centre itself comes back with the radius as distance; that point is
        // not on the circle.
        double NX, NY, Distance;
    };
    const auto line = [](TTestBoard& t) -> TFigure* { return t.Straight<TLine>(0, 0, 2, 0); };
    const auto ray = [](TTestBoard& t) -> TFigure* { return t.Straight<TLuch>(0, 0, 2, 0); };
    const auto segment = [](TTestBoard& t) -> TFigure* { return t.Straight<TSegment>(0, 0, 2, 0); };
    const auto vector = [](TTestBoard& t) -> TFigure* { return t.Straight<TVector>(0, 0, 2, 0); };
    const auto circle = [](TTestBoard& t) -> TFigure* { return t.Circle(0, 0, 2); };
    const auto circle1 = [](TTestBoard& t) -> TFigure* { return t.Board.Create<TCircle1>(2.0, t.Pt(0, 0)); };
    // Quarter arc from (2, 0) counterclockwise to (0, 2).
    const auto arc = [](TTestBoard& t) -> TFigure* {
        return t.Board.Create<TArc>(t.Pt(0, 0), t.Pt(2, 0), t.Pt(0, 2));
    };
    const auto disc = [](TTestBoard& t) -> TFigure* { return t.Disc(0, 0, 2); };
    const auto square = [](TTestBoard& t) -> TFigure* { return t.Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}}); };
    // Off the arc the nearer end wins: (3, -1) is √2 from (2, 0) but √18 from (0, 2). From (-1,
    // -1) both ends are √10 away and the second is taken. Inside a disc or polygon the result is
    // the asked point itself with distance 0. The polygon's closing edge runs from the last vertex
    // back to the first.
    const std::vector<Case> cases = {
        {"line: projection beyond the points", line, 5, 3, 5, 0, 3},
        {"ray: projection ahead", ray, 5, 3, 5, 0, 3},
        {"ray: behind its start", ray, -3, 4, 0, 0, 5},
        {"segment: past its end", segment, 5, 4, 2, 0, 5},
        {"segment: before its start", segment, -3, -4, 0, 0, 5},
        {"segment: inside", segment, 1, -1, 1, 0, 1},
        {"vector: as its segment", vector, 5, 4, 2, 0, 5},
        {"circle: outside", circle, 0, 5, 0, 2, 3},
        {"circle: inside", circle, 0, 1, 0, 2, 1},
        {"circle: at the centre", circle, 0, 0, 0, 0, 2},
        {"circle by radius", circle1, 4, 0, 2, 0, 2},
        {"arc: on the arc", arc, 3, 3, std::sqrt(2.0), std::sqrt(2.0), 3 * std::sqrt(2.0) - 2},
        {"arc: off it, nearer the start", arc, 3, -1, 2, 0, std::sqrt(2.0)},
        {"arc: off it, nearer the end", arc, -1, 3, 0, 2, std::sqrt(2.0)},
        {"arc: both ends equally near gives the end", arc, -1, -1, 0, 2, std::sqrt(10.0)},
        {"disc: inside", disc, 1, 0.5, 1, 0.5, 0},
        {"disc: outside", disc, 0, -5, 0, -2, 3},
        {"polygon: inside", square, 1, 1.5, 1, 1.5, 0},
        {"polygon: outside, nearest edge", square, 3, 1, 2, 1, 1},
        {"polygon: the closing edge", square, -1, 1, 0, 1, 1},
    };
    // The polygon's inside test draws a random number, so a fixed seed makes the run repeatable.
    RandSeed(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        const TNearest n = c.Make(t)->NearestPoint(c.X, c.Y);
        EXPECT_NEAR(n.X, c.NX, kEps);
        EXPECT_NEAR(n.Y, c.NY, kEps);
        EXPECT_NEAR(n.Distance, c.Distance, kEps);
    }
}

TEST(NearestPoint, APieceIsNeverPicked) {
    TTestBoard t;
    // The distance is the largest 32-bit integer, far beyond any picking tolerance, so a search
    // for the nearest figure passes the piece over.
    EXPECT_EQ(t.Board.Create<TPiece>("1")->NearestPoint(0, 0).Distance, 2147483647.0);
}

TEST(Polygon, ContainsTakesOneRandomDrawPerCall) {
    TTestBoard t;
    TPolygon* square = t.Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    RandSeed(5);
    (void)Random();
    // The first draw is thrown away as the one Contains will use. If Contains takes exactly one,
    // the next Random() after it equals this value, whether the point is inside or not.
    const double second = Random();
    RandSeed(5);
    EXPECT_TRUE(square->Contains(1, 1));
    EXPECT_EQ(Random(), second);
    RandSeed(5);
    EXPECT_FALSE(square->Contains(3, 1));
    EXPECT_EQ(Random(), second);
    // A concave polygon: the notch is outside, whatever the ray.
    TPolygon* u = t.Poly({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    // Twenty seeds give different rays, and the answer must not depend on which one is drawn.
    for (int seed = 0; seed < 20; ++seed) {
        RandSeed(seed);
        EXPECT_FALSE(u->Contains(1.5, 2));
        EXPECT_TRUE(u->Contains(0.5, 2));
    }
}

TEST(Measures, AreasLengthsAndValues) {
    struct Case {
        const char* Name;
        std::function<double(TTestBoard&)> Value;
        double Expected;
    };
    const double pi = 3.14159265358979323846;
    // Area has no sign: the clockwise triangle with legs 3 and 4 gives 6, not -6. With radius 2
    // the circumference 2π·2 and the disc area π·2² are both 4π. The quarter arc of radius 1
    // reports 2π, not its own length π/2.
    const std::vector<Case> cases = {
        {"rectangle area",
         [](TTestBoard& t) {
             return t.Poly({{0, 0}, {2, 0}, {2, 1}, {0, 1}})->Area();
         },
         2},
        {"clockwise triangle area",
         [](TTestBoard& t) {
             return t.Poly({{0, 0}, {0, 3}, {4, 0}})->Area();
         },
         6},
        {"two vertices have no area",
         [](TTestBoard& t) {
             return t.Poly({{0, 0}, {1, 1}})->Area();
         },
         0},
        {"segment length", [](TTestBoard& t) { return t.Straight<TSegment>(0, 0, 3, 4)->MeasureValue(); }, 5},
        {"circumference", [](TTestBoard& t) { return t.Circle(1, 1, 2)->MeasureValue(); }, 4 * pi},
        {"disc area", [](TTestBoard& t) { return t.Disc(1, 1, 2)->MeasureValue(); }, 4 * pi},
        {"arc reports its full circle",
         [](TTestBoard& t) {
             return t.Board.Create<TArc>(t.Pt(0, 0), t.Pt(1, 0), t.Pt(0, 1))->MeasureValue();
         },
         2 * pi},
        {"distance", [](TTestBoard& t) { return t.Board.Create<TDistance>(t.Pt(0, 0), t.Pt(3, 4))->Value(); },
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        EXPECT_NEAR(c.Value(t), c.Expected, 1e-12);
    }
}

TEST(Measures, AngleSigns) {
    struct Case {
        const char* Name;
        double S1x, S1y, S2x, S2y, Degrees;
    };
    // The angle is measured from the first side to the second, positive counterclockwise. A
    // straight angle gives 180 and not -180. A side of length 1e-7 has no usable direction, and
    // the value is then 0.
    const std::vector<Case> cases = {
        {"counterclockwise quarter", 1, 0, 0, 1, 90}, {"clockwise quarter", 0, 1, 1, 0, -90},
        {"straight angle", 1, 0, -2, 0, 180},         {"clockwise eighth", 1, 1, 1, 0, -45},
        {"side too short", 1e-7, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        // The vertex is the middle argument.
        TAngle* a = t.Board.Create<TAngle>(t.Pt(c.S1x, c.S1y), t.Pt(0, 0), t.Pt(c.S2x, c.S2y));
        EXPECT_NEAR(a->Value(), c.Degrees, 1e-9);
    }
}

TEST(Measures, NamesFallBackToThePoints) {
    TTestBoard t;
    TPoint *a = t.Pt(0, 0), *b = t.Pt(1, 0), *c = t.Pt(0, 1);
    a->Name = "A";
    b->Name = "B";
    c->Name = "C";
    TDistance* d = t.Board.Create<TDistance>(a, b);
    TAngle* angle = t.Board.Create<TAngle>(b, a, c);
    // Without a name of its own a measure joins the names of its points in the order of
    // construction, so the vertex A stands in the middle of "BAC". A name that has been set takes
    // precedence.
    EXPECT_EQ(d->GetName(), "AB");
    EXPECT_EQ(angle->GetName(), "BAC");
    angle->SetName("x");
    EXPECT_EQ(angle->GetName(), "x");
}

TEST(Transform, EveryKindOfPoint) {
    struct Case {
        const char* Name;
        std::function<TTransform(TTestBoard&)> Make;
        double X, Y; // image of (2, 1)
    };
    // Worked on (2, 1): about (1, 1) the offset (1, 0) turns to (0, 1), giving (1, 2). The
    // homothety from (0, 1) takes the offset (2, 0) times -2 to (-4, 0), giving (-4, 1). The
    // translation adds (1, 2) and gives (3, 3).
    const std::vector<Case> cases = {
        {"rotation by 90 about (1, 1)",
         [](TTestBoard& t) {
             return TTransform{tkRotation, t.Pt(1, 1), 90, nullptr};
         },
         1, 2},
        {"rotation by an angle measure",
         [](TTestBoard& t) {
             auto* m = t.Board.Create<TAngle>(t.Pt(1, 0), t.Pt(0, 0), t.Pt(0, -1)); // -90
             // With both a number and a measure present the measure decides: turning by -90 takes
             // (2, 1) to (1, -2), and the 45 is not used.
             return TTransform{tkRotation, t.Pt(0, 0), 45, m};
         },
         1, -2},
        {"reflection in y = x",
         [](TTestBoard& t) {
             return TTransform{tkReflection, t.Straight<TLine>(0, 0, 1, 1), 0, nullptr};
         },
         1, 2},
        {"homothety",
         [](TTestBoard& t) {
             return TTransform{tkHomothety, t.Pt(0, 1), -2, nullptr};
         },
         -4, 1},
        {"translation",
         [](TTestBoard& t) {
             return TTransform{tkTranslation, t.Straight<TVector>(1, 1, 2, 3), 0, nullptr};
         },
         3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        TPoint* p = t.Pt(2, 1);
        TPoint* image = TransformedPoint(*p, c.Make(t));
        EXPECT_EQ(image->Source, p);
        EXPECT_TRUE(image->Exists());
        EXPECT_NEAR(image->X, c.X, 1e-12);
        EXPECT_NEAR(image->Y, c.Y, 1e-12);
    }
}

TEST(Transform, ReflectionInADegenerateLineDoesNotExist) {
    TTestBoard t;
    // Both points of the axis coincide, so it has no direction to reflect in.
    TPoint* image = TransformedPoint(*t.Pt(2, 1), {tkReflection, t.Straight<TLine>(1, 1, 1, 1), 0, nullptr});
    EXPECT_FALSE(image->Exists());
}

TEST(Transform, VectorArrowStrokes) {
    const TArrow a = VectorArrow(0, 0, 1, 0);
    // Each stroke ends about 0.4743 behind the tip (1, 0) and 0.1581 to the side, which is a
    // length of 0.5 at a slope of one third.
    EXPECT_NEAR(a.X1, 0.5257, 1e-4);
    EXPECT_NEAR(a.X2, 0.5257, 1e-4);
    // Which stroke lies above the vector is left open; the two must only be mirror images.
    EXPECT_NEAR(std::fabs(a.Y1), 0.1581, 1e-4);
    EXPECT_NEAR(a.Y1, -a.Y2, 1e-12);
}

TEST(Transform, FiguresKeepTheirClassAndArcsTheirSense) {
    TTestBoard t;
    auto* axis = t.Straight<TLine>(0, 0, 1, 0);
    const TTransform reflect{tkReflection, axis, 0, nullptr};
    // Quarter arc in the first quadrant; its mirror lies in the fourth.
    auto* arc = t.Board.Create<TArc>(t.Pt(0, 0), t.Pt(1, 0), t.Pt(0, 1));
    auto* image = dynamic_cast<TArc*>(arc->Transformed(reflect));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->OnArc(0.7, -0.7));
    EXPECT_FALSE(image->OnArc(0.7, 0.7));
    // Arcs run counterclockwise from rim point to end point, and a reflection reverses the sense,
    // so the two swap: the image of (0, 1) becomes the start at (0, -1) and (1, 0) the end.
    // Without the swap the arc would cover the other three quarters.
    EXPECT_NEAR(image->RimPoint->Y, -1, 1e-12);
    EXPECT_NEAR(image->EndPoint->X, 1, 1e-12);

    auto* v = t.Straight<TVector>(0, 1, 1, 2)->Transformed(reflect);
    EXPECT_EQ(v->Kind(), TGeoKind::Vector);
    EXPECT_EQ(t.Disc(0, 3, 1)->Transformed(reflect)->Kind(), TGeoKind::Circle);
    auto* c1 = t.Board.Create<TCircle1>(1.5, t.Pt(0, 0));
    auto* scaled = dynamic_cast<TCircle1*>(c1->Transformed({tkHomothety, t.Pt(1, 0), -2, nullptr}));
    ASSERT_NE(scaled, nullptr);
    // The radius is scaled by the absolute value of the factor: 1.5 times 2 is 3.
    EXPECT_DOUBLE_EQ(scaled->Radius(), 3);
    // Polygons have no image, so code that transforms figures has to expect null.
    EXPECT_EQ(t.Poly({{0, 0}, {1, 0}, {0, 1}})->Transformed(reflect), nullptr);
}

TEST(Recompute, ConstructionsFollowAFreePoint) {
    TTestBoard t;
    TPoint *a = t.Pt(0, 0), *b = t.Pt(2, 0);
    auto* ab = t.Board.Create<TSegment>(a, b);
    TPoint* mid = TransformedPoint(*b, {tkHomothety, a, 0.5, nullptr});
    TPoint* on = t.Board.Create<TPoint>(0, nullptr, ab, 1.5, 0.0);
    // A chain of 200 translations of the midpoint by the segment's vector.
    auto* v = t.Board.Create<TVector>(a, b);
    TPoint* last = mid;
    // Each link depends both on the link before it and on v, and v depends on b, so one move of b
    // reaches the last point along many paths.
    for (int i = 0; i < 200; ++i)
        last = TransformedPoint(*last, {tkTranslation, v, 0, nullptr});
    b->SetX(4);
    b->SetY(2);
    // Both coordinates are set before one recomputation, so no dependent is placed from a
    // half-moved point.
    b->Recompute();
    EXPECT_NEAR(mid->X, 2, kEps);
    EXPECT_NEAR(mid->Y, 1, kEps);
    // The midpoint is now (2, 1) and the vector (4, 2), so 200 steps end at (802, 401). The looser
    // tolerance leaves room for rounding summed over the chain.
    EXPECT_NEAR(last->X, 2 + 200 * 4, 1e-6);
    EXPECT_NEAR(last->Y, 1 + 200 * 2, 1e-6);
    // The point on the segment slides onto it again.
    EXPECT_NEAR(on->Y * 4 - on->X * 2, 0, kEps);
}

TEST(Recompute, PointsOnRegionsStayInsideAndComeBackToTheEdge) {
    TTestBoard t;
    TKrug* disc = t.Disc(0, 0, 2);
    TPoint* p = t.Board.Create<TPoint>(0, nullptr, disc, 0.5, 0.5);
    p->Recompute();
    // A disc counts as a region, so a point inside it is left alone and not pulled to the rim.
    EXPECT_DOUBLE_EQ(p->X, 0.5);
    // (5, 0) is outside, and the nearest point of the disc is (2, 0).
    p->SetX(5);
    p->SetY(0);
    p->Recompute();
    EXPECT_NEAR(p->X, 2, kEps);
    EXPECT_NEAR(p->Y, 0, kEps);
}

TEST(Recompute, CyclesEnd) {
    // P lies on a circle through P itself; Q and R lie on circles through
    // each other.
    TTestBoard t;
    TPoint *a = t.Pt(0, 0), *p = t.Pt(1, 0);
    auto* c = t.Board.Create<TCircle>(a, p);
    // Set directly, because the circle needs p to exist before it can be built and so cannot be
    // passed when p is created.
    p->OnFigure = c;
    p->Recompute();
    EXPECT_NEAR(p->X, 1, kEps);
    TPoint *q = t.Pt(0, 3), *r = t.Pt(4, 0);
    auto* cq = t.Board.Create<TCircle>(a, q);
    auto* cr = t.Board.Create<TCircle>(a, r);
    q->OnFigure = cr;
    r->OnFigure = cq;
    q->Recompute();
    // Guard entries belong to a recomputation in progress; none may be left once the outermost
    // call returns.
    EXPECT_TRUE(t.Board.RecomputeGuard.empty());
    // q starts 3 from the centre and r starts 4 from it. Recomputing q puts it on r's circle, so
    // its distance becomes 4.
    EXPECT_NEAR(std::hypot(q->X, q->Y), 4, kEps);
}

TEST(Recompute, RotationByAMeasureFollowsTheAngle) {
    TTestBoard t;
    TPoint *s1 = t.Pt(1, 0), *v = t.Pt(0, 0), *s2 = t.Pt(0, 1);
    auto* angle = t.Board.Create<TAngle>(s1, v, s2);
    TPoint* image = TransformedPoint(*t.Pt(2, 0), {tkRotation, t.Pt(0, 0), 0, angle});
    // The transformation's own number is 0, so the image at (0, 2) can come only from the measured
    // 90 degrees.
    EXPECT_NEAR(image->Y, 2, kEps);
    s2->SetX(-1);
    s2->SetY(0);
    // The side point is now (-1, 0) and the angle 180 degrees. The change has to pass from the
    // point to the measure and from there to the image, which lands at (-2, 0).
    s2->Recompute();
    EXPECT_NEAR(image->X, -2, kEps);
}

} // namespace
} // namespace geo

namespace geo {
namespace {

TEST(Recompute, APointOnAPolygonDrawsOncePerPlacementAsTheScanReachesIt) {
    // P lies in a polygon over A and B, B the image of A: moving A places P
    // once through B and once directly, two random draws.
    TTestBoard t;
    TPoint* a = t.Pt(0, 0);
    TPoint* b = TransformedPoint(*a, {tkTranslation, t.Straight<TVector>(0, 0, 2, 0), 0, nullptr});
    auto* poly = t.Board.Create<TPolygon>();
    poly->AddVertex(a);
    poly->AddVertex(b);
    poly->AddVertex(t.Pt(1, 2));
    t.Board.Create<TPoint>(0, nullptr, poly, 1.0, 0.5);
    // Seeded after the construction, so draws made while building do not count.
    RandSeed(9);
    std::vector<double> draws(3);
    for (double& d : draws)
        d = Random();
    RandSeed(9);
    a->Recompute();
    // draws[2] is the third value of the sequence, so it comes next only if the recomputation used
    // exactly two. One placement more or less would give a different value.
    EXPECT_EQ(Random(), draws[2]);
}

} // namespace
} // namespace geo
