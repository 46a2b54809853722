#pragma once
// A figure: an object with a colour that points can lie on.
#include "Geo.h"

namespace geo {

struct TTransform;

class TFigure : public TGeo {
public:
    // A new figure takes the board's line colour (discs, polygons and pieces
    // set theirs in their own constructors).
    explicit TFigure(TGeoBoard& board);

    TColor Color;

    virtual TNearest NearestPoint(double x, double y) const = 0;
    // The image figure with images of the defining points (all created on the
    // board), or nullptr for the kinds that are not transformed.
    virtual TFigure* Transformed(const TTransform& t) = 0;
    virtual double MeasureValue() const = 0;

    // Stores the colour and lets the board draw the figure.
    void SetColor(TColor color);
    // Straight figures (lines, rays, segments, vectors).
    bool IsStraight() const;
    // Discs and polygons, the figures that bound regions.
    bool IsRegion() const;
    bool IsCircle() const;
};

} // namespace geo
