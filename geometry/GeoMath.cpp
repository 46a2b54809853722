/*
 * Finds where two figures meet by solving for a parameter along a line and turning it back into a
 * point. Two straight figures have one candidate; a pair with a circle gives two roots of a
 * quadratic, and the branch number tells which of them the point follows. A branch of 0 is settled
 * once, by nearness to the current position, and handed back through the reference, so a caller
 * that keeps it stays on the same root. When a root cannot be computed, kFar takes its place.
 */
#include "GeoMath.h"

#include "Circle.h"
#include "FigureLine.h"
#include "Point.h"

#include <cmath>
#include <utility>

namespace geo {

namespace {
// Whether parameter t lies outside the figure's range (a ray from its first
// point, a segment or vector between its points).
bool OutsideRange(const TFigureLine& f, double t) {
    switch (f.Kind()) {
    case TGeoKind::Luch:
        return t < 0;
    case TGeoKind::Segment:
    case TGeoKind::Vector:
        return t < 0 || t > 1;
    default:
        return false;
    }
}

double Dist2(double ax, double ay, double bx, double by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

// Solves P1 + t * (P2 - P1) = Q1 + s * (Q2 - Q1). For (0,0)-(2,0) and (1,-1)-(1,1), m is -4 and t
// and s are both 0.5, which gives (1, 0).
bool StraightStraight(const TFigureLine& a, const TFigureLine& b, int& branch, double& x, double& y) {
    const TPoint &p1 = *a.P1, &p2 = *a.P2, &q1 = *b.P1, &q2 = *b.P2;
    const double m = (q2.X - q1.X) * (p2.Y - p1.Y) - (p2.X - p1.X) * (q2.Y - q1.Y);
    const bool parallel = std::fabs(m) <= 1e-6;
    double t = kFar, s = kFar;
    if (!parallel) {
        t = ((q2.X - q1.X) * (q1.Y - p1.Y) - (q1.X - p1.X) * (q2.Y - q1.Y)) / m;
        s = ((p2.X - p1.X) * (q1.Y - p1.Y) - (q1.X - p1.X) * (p2.Y - p1.Y)) / m;
    }
    x = p1.X + t * (p2.X - p1.X);
    y = p1.Y + t * (p2.Y - p1.Y);
    // Each parameter is checked against its own figure; end points count as inside. The incoming
    // branch is overwritten. Parallel unlimited lines get branch 0 as well, which is why the
    // return value tests parallel separately.
    branch = OutsideRange(a, t) || OutsideRange(b, s) ? -1 : 0;
    return !parallel && branch >= 0;
}
} // namespace

bool Intersect(const TFigure& first, const TFigure& second, int& branch, double curX, double curY, double& x,
               double& y) {
    const auto* la = dynamic_cast<const TFigureLine*>(&first);
    const auto* lb = dynamic_cast<const TFigureLine*>(&second);
    const auto* ca = dynamic_cast<const TCircle*>(&first);
    const auto* cb = dynamic_cast<const TCircle*>(&second);
    if (la && lb) return StraightStraight(*la, *lb, branch, x, y);
    // The straight figure is always taken first.
    if (ca && lb) {
        // Both pairs must be swapped, leaving la and cb set and ca and lb null. The roots then
        // have the same numbers in either argument order.
        std::swap(la, lb);
        std::swap(ca, cb);
    }
    double x1, y1, x2, y2;
    bool exists = true;
    if (la && cb) {
        const TPoint &p1 = *la->P1, &p2 = *la->P2;
        const double cx = cb->Center->X, cy = cb->Center->Y, r = cb->Radius();
        const double dx = p2.X - p1.X, dy = p2.Y - p1.Y;
        const double a = dx * dx + dy * dy;
        // Putting the line into the circle's equation gives a * k * k + b * k + c = 0. For the
        // line (0,0)-(1,0) and a circle of radius 2 around (5, 0): b = -10, c = 21, d = 16, so k
        // is 3 or 7.
        const double b = -2 * (dx * (cx - p1.X) + dy * (cy - p1.Y));
        const double c = Dist2(cx, cy, p1.X, p1.Y) - r * r;
        const double d = b * b - 4 * a * c;
        double k1 = kFar, k2 = kFar;
        // A slightly negative d is taken as a tangent spoilt by rounding, and fabs keeps the root
        // real. The test on a prevents a division by zero when the line's two points coincide.
        if (d <= -1e-6 || std::fabs(a) <= 1e-6) {
            exists = false;
        } else {
            k1 = (-b - std::sqrt(std::fabs(d))) / (2 * a);
            k2 = (std::sqrt(std::fabs(d)) - b) / (2 * a);
        }
        x1 = p1.X + k1 * dx;
        y1 = p1.Y + k1 * dy;
        x2 = p1.X + k2 * dx;
        y2 = p1.Y + k2 * dy;
    } else if (ca && cb) {
        const double c1x = ca->Center->X, c1y = ca->Center->Y, r1 = ca->Radius();
        const double c2x = cb->Center->X, c2y = cb->Center->Y, r2 = cb->Radius();
        const double dd = Dist2(c1x, c1y, c2x, c2y);
        double mx = 0, my = 0, k1 = kFar, k2 = kFar;
        // (vx, vy) is square to the line of centres, along the common chord. Exchanging the
        // circles reverses it and so swaps branches 1 and 2.
        const double vx = c1y - c2y, vy = c2x - c1x;
        if (std::sqrt(dd) <= 1e-6) {
            exists = false;
        } else {
            // lambda places the chord's foot on the line of centres. Radii 5 and 5 with centres
            // (0,0) and (6,0) give 0.5, the foot (3, 0) and the points (3, -4) and (3, 4).
            const double lambda = (dd + r1 * r1 - r2 * r2) / (2 * dd);
            mx = c1x + lambda * (c2x - c1x);
            my = c1y + lambda * (c2y - c1y);
            const double vv = vx * vx + vy * vy;
            const double a = 2 * (vx * (mx - c2x) + vy * (my - c2y));
            const double d = a * a - 4 * vv * (Dist2(mx, my, c2x, c2y) - r2 * r2);
            if (d <= -1e-6) {
                exists = false;
            } else {
                k1 = (-a - std::sqrt(std::fabs(d))) / (2 * vv);
                k2 = (std::sqrt(std::fabs(d)) - a) / (2 * vv);
            }
        }
        x1 = mx + k1 * vx;
        y1 = my + k1 * vy;
        x2 = mx + k2 * vx;
        y2 = my + k2 * vy;
    } else {
        return false;
    }
    // On equal distances the second root wins.
    if (branch == 0) branch = Dist2(x2, y2, curX, curY) > Dist2(x1, y1, curX, curY) ? 1 : 2;
    if (branch == 1) {
        x = x1;
        y = y1;
    } else {
        x = x2;
        y = y2;
    }
    return exists;
}

} // namespace geo
