#pragma once
// Circles: by centre and a point on it (TCircle), the arc running
// counterclockwise from RimPoint to EndPoint (TArc), by centre and radius
// value (TCircle1), and the disc (TKrug). Each registers itself in the
// Dependents of its defining points.
#include "Figure.h"

namespace geo {

class TPoint;

class TCircle : public TFigure {
public:
    TCircle(TGeoBoard& board, TPoint* center, TPoint* rim);

    TPoint* Center;   // not owned
    TPoint* RimPoint; // not owned; none for TCircle1

    TGeoKind Kind() const override { return TGeoKind::Circle; }
    void Draw(TCanvas& canvas) override;
    std::string WriteLine() const override;
    TNearest NearestPoint(double x, double y) const override;
    TFigure* Transformed(const TTransform& t) override;
    // 2 pi r, or pi r^2 for a disc.
    double MeasureValue() const override;
    bool Exists() const override;
    virtual double Radius() const;

protected:
    // The circle's nearest point: on the ray from the centre through (x, y);
    // at the centre itself (x, y) is kept and the distance is r.
    TNearest CircleNearest(double x, double y) const;
};

class TArc final : public TCircle {
public:
    TArc(TGeoBoard& board, TPoint* center, TPoint* start, TPoint* end);

    TPoint* EndPoint; // not owned

    TGeoKind Kind() const override { return TGeoKind::Arc; }
    void Draw(TCanvas& canvas) override;
    std::string WriteLine() const override;
    TNearest NearestPoint(double x, double y) const override;
    TFigure* Transformed(const TTransform& t) override;
    bool Exists() const override;
    // Whether the direction from the centre to (x, y) lies on the arc.
    bool OnArc(double x, double y) const;
};

class TCircle1 final : public TCircle {
public:
    TCircle1(TGeoBoard& board, double radius, TPoint* center);

    double RadiusValue;

    TGeoKind Kind() const override { return TGeoKind::Circle1; }
    std::string WriteLine() const override;
    TFigure* Transformed(const TTransform& t) override;
    double Radius() const override { return RadiusValue; }
};

class TKrug final : public TCircle {
public:
    // Takes the board's fill colour.
    TKrug(TGeoBoard& board, TPoint* center, TPoint* rim);

    TGeoKind Kind() const override { return TGeoKind::Krug; }
    void Draw(TCanvas& canvas) override;
    // (x, y) itself inside the disc, else the circle's nearest point.
    TNearest NearestPoint(double x, double y) const override;
};

} // namespace geo
