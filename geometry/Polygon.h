#pragma once
// A filled polygon over its vertex points; each vertex lists the polygon in
// its Dependents.
#include "Figure.h"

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

} // namespace geo
