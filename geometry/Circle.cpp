/*
 * Works out nearest points, measures, file lines and transformed images for circles, arcs and
 * discs. Apart from the radius value of TCircle1, the geometry is taken from the defining points
 * on each call, so moving a point changes the figure at once. CircleNearest projects onto the
 * whole circle through the virtual Radius(), and the arc and the disc refine its result. TCircle1
 * has no rim point, so it overrides the methods that would dereference RimPoint.
 */
#include "Circle.h"

#include "DrawingFile.h"
#include "GeoBoard.h"
#include "Point.h"

#include <cmath>

namespace geo {

namespace {

// The angle of (x, y) about (cx, cy) in [0, 2 pi).
double Direction(double cx, double cy, double x, double y) {
    // atan2 gives (-pi, pi], so directions below the centre come out negative and get a full turn:
    // (0, -1) about the origin is -pi/2 and becomes 3 pi/2.
    double a = std::atan2(y - cy, x - cx);
    if (a < 0) a += 2 * kPi;
    return a;
}

} // namespace

TCircle::TCircle(TGeoBoard& board, TPoint* center, TPoint* rim)
    : TFigure(board), Center(center), RimPoint(rim) {
    Center->Dependents.push_back(this);
    if (RimPoint) RimPoint->Dependents.push_back(this);
}

double TCircle::Radius() const {
    return std::hypot(RimPoint->X - Center->X, RimPoint->Y - Center->Y);
}

bool TCircle::Exists() const {
    return Center->Exists() && (!RimPoint || RimPoint->Exists());
}

std::string TCircle::WriteLine() const {
    return std::string(KindKey(Kind())) + ' ' + RefText(Center) + ' ' + RefText(RimPoint) + ' ' +
           std::to_string(Color) + ' ' + std::to_string(int(Flags)) + NameAndCaption(*this);
}

TNearest TCircle::CircleNearest(double x, double y) const {
    const double r = Radius();
    const double dx = x - Center->X, dy = y - Center->Y;
    const double d = std::hypot(dx, dy);
    if (d == 0) return {x, y, r};
    // With centre (0, 0) and r = 5, the point (6, 8) has d = 10 and gives (3, 4) at distance 5;
    // fabs covers points inside the circle.
    return {Center->X + r * dx / d, Center->Y + r * dy / d, std::fabs(d - r)};
}

TNearest TCircle::NearestPoint(double x, double y) const {
    return CircleNearest(x, y);
}

double TCircle::MeasureValue() const {
    const double r = Radius();
    return Kind() == TGeoKind::Krug ? kPi * r * r : 2 * kPi * r;
}

TFigure* TCircle::Transformed(const TTransform& t) {
    TPoint* c = TransformedPoint(*Center, t);
    TPoint* r = TransformedPoint(*RimPoint, t);
    return Board->Create<TCircle>(c, r);
}

TArc::TArc(TGeoBoard& board, TPoint* center, TPoint* start, TPoint* end)
    : TCircle(board, center, start), EndPoint(end) {
    EndPoint->Dependents.push_back(this);
}

bool TArc::Exists() const {
    return TCircle::Exists() && EndPoint->Exists();
}

std::string TArc::WriteLine() const {
    return std::string(KindKey(Kind())) + ' ' + RefText(Center) + ' ' + RefText(RimPoint) + ' ' +
           RefText(EndPoint) + ' ' + std::to_string(Color) + ' ' + std::to_string(int(Flags)) +
           NameAndCaption(*this);
}

bool TArc::OnArc(double x, double y) const {
    const double a1 = Direction(Center->X, Center->Y, RimPoint->X, RimPoint->Y);
    const double a2 = Direction(Center->X, Center->Y, EndPoint->X, EndPoint->Y);
    // Both angles are taken counterclockwise from the start, which handles arcs that cross angle
    // 0: from 350 to 20 degrees the span is -330 + 360 = 30, and a point at 10 degrees has at =
    // -340 + 360 = 20, so it is on the arc.
    double span = a2 - a1, at = Direction(Center->X, Center->Y, x, y) - a1;
    if (span < 0) span += 2 * kPi;
    if (at < 0) at += 2 * kPi;
    return at <= span;
}

TNearest TArc::NearestPoint(double x, double y) const {
    const TNearest n = CircleNearest(x, y);
    if (OnArc(n.X, n.Y)) return n;
    const double ds = std::hypot(x - RimPoint->X, y - RimPoint->Y);
    const double de = std::hypot(x - EndPoint->X, y - EndPoint->Y);
    // Off the arc the nearest point is one of its ends; a tie goes to EndPoint.
    if (de <= ds) return {EndPoint->X, EndPoint->Y, de};
    return {RimPoint->X, RimPoint->Y, ds};
}

TFigure* TArc::Transformed(const TTransform& t) {
    TPoint* c = TransformedPoint(*Center, t);
    TPoint* s = TransformedPoint(*RimPoint, t);
    TPoint* e = TransformedPoint(*EndPoint, t);
    // A reflection turns the sense round: exchange the ends to keep the arc
    // counterclockwise.
    if (t.Kind == tkReflection) std::swap(s, e);
    return Board->Create<TArc>(c, s, e);
}

// The null rim makes the base constructor register with the centre alone, and Exists() then
// depends on the centre alone.
TCircle1::TCircle1(TGeoBoard& board, double radius, TPoint* center)
    : TCircle(board, center, nullptr), RadiusValue(radius) {}

std::string TCircle1::WriteLine() const {
    return std::string(KindKey(Kind())) + ' ' + RefText(Center) + ' ' + FormatDrawingNumber(RadiusValue) +
           ' ' + std::to_string(Color) + ' ' + std::to_string(int(Flags)) + NameAndCaption(*this);
}

TFigure* TCircle1::Transformed(const TTransform& t) {
    TPoint* c = TransformedPoint(*Center, t);
    // The image of a circle under a homothety of factor k has radius |k| r.
    const double r = t.Kind == tkHomothety ? RadiusValue * std::fabs(t.Param) : RadiusValue;
    return Board->Create<TCircle1>(r, c);
}

TKrug::TKrug(TGeoBoard& board, TPoint* center, TPoint* rim) : TCircle(board, center, rim) {
    // Replaces the line colour that the TFigure constructor set.
    Color = board.FillColor;
}

TNearest TKrug::NearestPoint(double x, double y) const {
    const double r = Radius();
    const double d = std::hypot(x - Center->X, y - Center->Y);
    if (d < r) return {x, y, 0};
    TNearest n = CircleNearest(x, y);
    n.Distance = d - r;
    return n;
}

} // namespace geo
