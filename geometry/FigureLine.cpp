/*
 * Finds nearest points, lengths, images and arrow strokes for straight figures. A nearest point is
 * a projection with parameter t, 0 at P1 and 1 at P2, and the figures differ in the t they admit:
 * any for the line, t >= 0 for the ray, 0 to 1 for the segment and the vector. Coordinates are
 * read from P1 and P2 on each call.
 */
#include "FigureLine.h"

#include "DrawingFile.h"
#include "GeoBoard.h"
#include "Point.h"

#include <cmath>

namespace geo {

namespace {
TNearest At(double x, double y, double px, double py) {
    return {px, py, std::hypot(px - x, py - y)};
}
} // namespace

TNearest NearestOnSegment(double x, double y, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double dd = dx * dx + dy * dy;
    // Coinciding ends give no direction, and the division below would be by zero.
    if (dd == 0) return At(x, y, x1, y1);
    // For (0, 0)-(10, 0) and the point (3, 4), t = 30 / 100 = 0.3, which gives (3, 0) at distance
    // 4.
    const double t = ((x - x1) * dx + (y - y1) * dy) / dd;
    if (t < 0) return At(x, y, x1, y1);
    if (t > 1) return At(x, y, x2, y2);
    return At(x, y, x1 + t * dx, y1 + t * dy);
}

TArrow VectorArrow(double x1, double y1, double x2, double y2) {
    const double len = std::hypot(x1 - x2, y1 - y2);
    if (len == 0) return {x2, y2, x2, y2};
    // Unit direction from the head back to the tail, turned by +-arctan(1/3).
    const double ux = (x1 - x2) / len, uy = (y1 - y2) / len;
    // Cosine and sine of arctan(1/3). A vector from (0, 0) to (2, 0) has u = (-1, 0), so the
    // strokes end near (1.53, -0.16) and (1.53, 0.16).
    const double c = 3 / std::sqrt(10.0), s = 1 / std::sqrt(10.0);
    return {x2 + 0.5 * (ux * c - uy * s), y2 + 0.5 * (ux * s + uy * c), x2 + 0.5 * (ux * c + uy * s),
            y2 + 0.5 * (-ux * s + uy * c)};
}

TFigureLine::TFigureLine(TGeoBoard& board, TPoint* p1, TPoint* p2) : TFigure(board), P1(p1), P2(p2) {
    P1->Dependents.push_back(this);
    P2->Dependents.push_back(this);
}

std::string TFigureLine::WriteLine() const {
    return std::string(KindKey(Kind())) + ' ' + RefText(P1) + ' ' + RefText(P2) + ' ' +
           std::to_string(Color) + ' ' + std::to_string(int(Flags)) + NameAndCaption(*this);
}

double TFigureLine::MeasureValue() const {
    return std::hypot(P2->X - P1->X, P2->Y - P1->Y);
}

bool TFigureLine::Exists() const {
    return P1->Exists() && P2->Exists();
}

TFigure* TFigureLine::TransformedLine(const TTransform& t) {
    TPoint* a = TransformedPoint(*P1, t);
    TPoint* b = TransformedPoint(*P2, t);
    // Kind() is virtual, so one method serves all the subclasses; the default case is the segment.
    switch (Kind()) {
    case TGeoKind::Line:
        return Board->Create<TLine>(a, b);
    case TGeoKind::Luch:
        return Board->Create<TLuch>(a, b);
    case TGeoKind::Vector:
        return Board->Create<TVector>(a, b);
    default:
        return Board->Create<TSegment>(a, b);
    }
}

TNearest TLine::NearestPoint(double x, double y) const {
    const double dx = P2->X - P1->X, dy = P2->Y - P1->Y;
    const double dd = dx * dx + dy * dy;
    if (dd == 0) return At(x, y, P1->X, P1->Y);
    const double t = ((x - P1->X) * dx + (y - P1->Y) * dy) / dd;
    return At(x, y, P1->X + t * dx, P1->Y + t * dy);
}

TNearest TLuch::NearestPoint(double x, double y) const {
    const double dx = P2->X - P1->X, dy = P2->Y - P1->Y;
    const double dd = dx * dx + dy * dy;
    if (dd == 0) return At(x, y, P1->X, P1->Y);
    const double t = ((x - P1->X) * dx + (y - P1->Y) * dy) / dd;
    // Behind the origin of the ray the nearest point is P1 itself.
    if (t < 0) return At(x, y, P1->X, P1->Y);
    return At(x, y, P1->X + t * dx, P1->Y + t * dy);
}

TNearest TSegment::NearestPoint(double x, double y) const {
    return NearestOnSegment(x, y, P1->X, P1->Y, P2->X, P2->Y);
}

} // namespace geo
