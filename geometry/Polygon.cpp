/*
 * Holds a polygon as a list of shared points and answers hit, distance and area questions from
 * their current coordinates. NearestPoint asks Contains first and looks at the edges only for a
 * point outside. Contains casts a ray in a random direction, so each call advances the
 * program-wide generator, and the number of calls affects later draws.
 */
#include "Polygon.h"

#include "DrawingFile.h"
#include "FigureLine.h"
#include "GeoBoard.h"
#include "Point.h"
#include "Random.h"

#include <cmath>
#include <cstdint>

namespace geo {

TPolygon::TPolygon(TGeoBoard& board) : TFigure(board) {
    Color = board.FillColor;
}

void TPolygon::AddVertex(TPoint* p) {
    Vertices.push_back(p);
    p->Dependents.push_back(this);
}

bool TPolygon::Exists() const {
    for (const TPoint* v : Vertices)
        if (!v->Exists()) return false;
    return true;
}

std::string TPolygon::WriteLine() const {
    std::string s = std::string(KindKey(Kind())) + ' ' + std::to_string(Vertices.size());
    for (const TPoint* v : Vertices)
        s += ' ' + RefText(v);
    return s + ' ' + std::to_string(Color) + ' ' + std::to_string(int(Flags)) + NameAndCaption(*this);
}

double RayCrossings(const double* px, const double* py, std::size_t n, double x, double y, double cx,
                    double cy) {
    double crossings = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // (x, y) + s (cx, cy) = a + u (b - a), a the vertex before b.
        const double ex = px[i + 1] - px[i], ey = py[i + 1] - py[i];
        const double det = ex * cy - cx * ey;
        const double ax = px[i] - x, ay = py[i] - y;
        const double s = (ex * ay - ax * ey) / det;
        const double u = (cx * ay - cy * ax) / det;
        // An edge parallel to the ray divides by zero, and the det test drops it whatever s and u
        // became. The single & evaluates every condition without a branch.
        crossings += (det != 0) & (s >= 0) & (u >= 0) & (u <= 1) ? 1.0 : 0.0;
    }
    return crossings;
}

bool TPolygon::Contains(double x, double y) const {
    // Drawn before the test for an empty polygon, so that every call takes exactly one number.
    const double phi = Random() * 2 * kPi;
    const double cx = std::cos(phi), cy = std::sin(phi);
    const std::size_t n = Vertices.size();
    if (n == 0) return false;
    std::vector<double> px(n + 1), py(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        px[i + 1] = Vertices[i]->X;
        py[i + 1] = Vertices[i]->Y;
    }
    // Slot 0 repeats the last vertex, which gives the closing edge without an index wrap.
    px[0] = px[n];
    py[0] = py[n];
    return std::int64_t(RayCrossings(px.data(), py.data(), n, x, y, cx, cy)) % 2 == 1;
}

double TPolygon::Area() const {
    const std::size_t n = Vertices.size();
    if (n < 3) return 0;
    const TPoint& v0 = *Vertices[0];
    double sum = 0;
    // Signed triangles fanned out from the first vertex, so notches subtract themselves. The
    // rectangle (0,0) (2,0) (2,1) (0,1) sums 2 + 2 = 4, area 2.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const TPoint &a = *Vertices[k], &b = *Vertices[k + 1];
        sum += (a.X - v0.X) * (b.Y - v0.Y) - (b.X - v0.X) * (a.Y - v0.Y);
    }
    return std::fabs(sum / 2);
}

TNearest TPolygon::NearestPoint(double x, double y) const {
    if (Contains(x, y)) return {x, y, 0};
    // A polygon without vertices returns the point itself at distance kFar.
    TNearest best{x, y, kFar};
    const std::size_t n = Vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint& a = *Vertices[i];
        const TPoint& b = *Vertices[(i + 1) % n];
        const TNearest e = NearestOnSegment(x, y, a.X, a.Y, b.X, b.Y);
        if (e.Distance < best.Distance) best = e;
    }
    return best;
}

} // namespace geo
