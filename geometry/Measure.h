#pragma once
// Measures shown on the board: the distance of two points and the signed
// angle at a vertex.
#include "Geo.h"

namespace geo {

class TPoint;

class TMeasure : public TGeo {
public:
    using TGeo::TGeo;

    std::string LabelText;      // cp1251, the label of the last drawing
    int LabelX = 0, LabelY = 0; // pixels: the label centre of the last drawing

    virtual double Value() const = 0;
    // 0 when the screen position of (x, y) is within 5 pixels of the label
    // centre in x and y; else (and for a hidden measure) 2147483647.
    double LabelDistance(double x, double y) const;
    // Whether the measure is computed from point p.
    virtual bool Uses(const TPoint& p) const = 0;
};

class TDistance final : public TMeasure {
public:
    TDistance(TGeoBoard& board, TPoint* p1, TPoint* p2);

    TPoint* P1; // not owned
    TPoint* P2; // not owned

    TGeoKind Kind() const override { return TGeoKind::Distance; }
    std::string GetName() const override;
    void Draw(TCanvas& canvas) override;
    std::string WriteLine() const override;
    double Value() const override;
    bool Uses(const TPoint& p) const override { return &p == P1 || &p == P2; }
    bool Exists() const override;
};

class TAngle final : public TMeasure {
public:
    TAngle(TGeoBoard& board, TPoint* side1, TPoint* vertex, TPoint* side2);

    TPoint* Side1;  // not owned
    TPoint* Vertex; // not owned
    TPoint* Side2;  // not owned

    TGeoKind Kind() const override { return TGeoKind::Angle; }
    std::string GetName() const override;
    void Draw(TCanvas& canvas) override;
    std::string WriteLine() const override;
    // Degrees, positive for a counterclockwise turn from the first side to
    // the second; 0 when a side is shorter than 1e-6.
    double Value() const override;
    bool Uses(const TPoint& p) const override { return &p == Side1 || &p == Vertex || &p == Side2; }
    bool Exists() const override;
};

} // namespace geo
