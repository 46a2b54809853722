#pragma once
// A filled polygon over its vertex points; each vertex lists the polygon in
// its Dependents.
#include "Figure.h"

#include <cstddef>
#include <vector>

namespace geo {

class TPoint;

class TPolygon final : public TFigure {
public:
    // Takes the board's fill colour; vertices come with AddVertex.
    explicit TPolygon(TGeoBoard& board);

    std::vector<TPoint*> Vertices; // not owned

    void AddVertex(TPoint* p);

    TGeoKind Kind() const override { return TGeoKind::Polygon; }
    void Draw(TCanvas& canvas) override;
    std::string WriteLine() const override;
    // (x, y) itself when inside, else the nearest point of the edges.
    TNearest NearestPoint(double x, double y) const override;
    TFigure* Transformed(const TTransform&) override { return nullptr; }
    // The area, for the measure shown with flags bit 2.
    double MeasureValue() const override { return Area(); }
    bool Exists() const override;

    // Odd number of edges crossed by a ray in a random direction; one
    // Random() draw of the program-wide generator per call.
    bool Contains(double x, double y) const;
    double Area() const;
};

// The edges from (px[i], py[i]) to (px[i + 1], py[i + 1]), i < n, that the
// ray from (x, y) in the direction (cx, cy) crosses: an edge counts when the
// ray parameter is at least 0 and the edge parameter lies in [0, 1]; an
// edge parallel to the ray does not count. The arrays hold n + 1 points (the
// first edge starts at the polygon's last vertex). The count is a whole
// number kept as a double, so that the loop has no branch and the compiler
// takes the edges two at a time.
double RayCrossings(const double* px, const double* py, std::size_t n, double x, double y, double cx,
                    double cy);

} // namespace geo
