#pragma once
// Straight figures through two points: the line, the ray (TLuch), the
// segment and the vector. Each registers itself in both points' Dependents.
#include "Figure.h"

namespace geo {

class TPoint;

class TFigureLine : public TFigure {
public:
    TFigureLine(TGeoBoard& board, TPoint* p1, TPoint* p2);

    TPoint* P1; // not owned
    TPoint* P2; // not owned

    std::string WriteLine() const override;
    double MeasureValue() const override;
    bool Exists() const override;
    void Draw(TCanvas& canvas) override;

protected:
    // The image through the images of P1 and P2, of the class of `this`.
    TFigure* TransformedLine(const TTransform& t);
};

class TLine final : public TFigureLine {
public:
    using TFigureLine::TFigureLine;
    TGeoKind Kind() const override { return TGeoKind::Line; }
    TNearest NearestPoint(double x, double y) const override;
    TFigure* Transformed(const TTransform& t) override { return TransformedLine(t); }
};

class TLuch final : public TFigureLine {
public:
    using TFigureLine::TFigureLine;
    TGeoKind Kind() const override { return TGeoKind::Luch; }
    TNearest NearestPoint(double x, double y) const override;
    TFigure* Transformed(const TTransform& t) override { return TransformedLine(t); }
};

class TSegment : public TFigureLine {
public:
    using TFigureLine::TFigureLine;
    TGeoKind Kind() const override { return TGeoKind::Segment; }
    TNearest NearestPoint(double x, double y) const override;
    TFigure* Transformed(const TTransform& t) override { return TransformedLine(t); }
};

class TVector final : public TSegment {
public:
    using TSegment::TSegment;
    TGeoKind Kind() const override { return TGeoKind::Vector; }
    TFigure* Transformed(const TTransform& t) override { return TransformedLine(t); }
};

// The point of segment (x1, y1)-(x2, y2) nearest to (x, y): the projection
// with its parameter clamped to [0, 1]; the first end when the ends coincide.
TNearest NearestOnSegment(double x, double y, double x1, double y1, double x2, double y2);

// The world ends of the two arrow strokes of a vector from (x1, y1) to
// (x2, y2): 0.5 units long from the head, at +-arctan(1/3) from the
// direction back to the tail.
struct TArrow {
    double X1, Y1, X2, Y2;
};
TArrow VectorArrow(double x1, double y1, double x2, double y2);

} // namespace geo
