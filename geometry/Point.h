#pragma once
// A point of the drawing: free, bound to a figure, the intersection of two
// figures, or the image of another point under a transformation.
#include "Geo.h"

#include <vector>

namespace geo {

class TFigure;
class TMeasure;

enum TTransformKind : std::uint8_t {
    tkNone = 0,
    tkRotation = 1,
    tkReflection = 2,
    tkHomothety = 3,
    tkTranslation = 4
};

// A transformation: rotation about a centre point by Param degrees (or by
// the Measure's value when it is set), reflection in a straight figure,
// homothety about a centre point with factor Param, translation by a vector.
struct TTransform {
    std::uint8_t Kind = tkNone;
    TGeo* Object = nullptr;      // not owned: centre TPoint (1, 3), TFigureLine (2), TVector (4)
    double Param = 0;            // degrees (1), factor (3)
    TMeasure* Measure = nullptr; // not owned: rotation angle source (1), or none
};

class TPoint final : public TGeo {
public:
    // Appended to the board's list by TGeoBoard::Create. A point with a
    // second figure is their intersection with the branch; with only a first
    // figure it lies on that figure.
    TPoint(TGeoBoard& board, int branch, TFigure* second, TFigure* first, double x, double y);

    double X, Y;
    std::vector<TFigure*> Dependents; // not owned: the figures defined by this point
    TFigure* OnFigure = nullptr;      // not owned
    TFigure* OnFigure2 = nullptr;     // not owned
    // 0 not chosen yet, 1 or 2 the candidate of a circle intersection, -1 an
    // intersection of straight figures outside a ray or segment.
    int Branch = 0;
    TPoint* Source = nullptr; // not owned: the point this one is the image of
    TTransform Transform;
    bool Trace = false;

    TGeoKind Kind() const override { return TGeoKind::Point; }
    void Draw(TCanvas& canvas) override;
    std::string WriteLine() const override;
    bool Exists() const override { return FExists; }

    void SetX(double x) { X = x; }
    void SetY(double y) { Y = y; }
    bool IsFree() const { return !Source && !OnFigure && !OnFigure2; }
    // Puts the point back on its construction and recomputes every point
    // that depends on it (Algorithms of the board); a board-wide guard list
    // stops cycles.
    void Recompute();
    // Clears the visible bit and lets the board redraw.
    void Hide();
    // Whether this point takes part in the construction of `other`: recompute
    // `other` after this one moves.
    bool Drives(const TPoint& other) const;

private:
    friend class TGeoBoard; // RecomputeAll places points in one pass
    // Puts this point alone back on its construction.
    void Place();
    bool PlaceDependentsInListOrder();
    // Whether Place takes a random draw (a point bound to a polygon).
    bool PlacementDraws() const;
    bool FExists = true;
};

// The image of p under the transformation; false (and p itself) when the
// transformation's objects do not exist or it is degenerate.
bool TransformPoint(double px, double py, const TTransform& t, double& x, double& y);
// A new point (created on the point's board) at the image of `point`, with
// the record and its source set.
TPoint* TransformedPoint(TPoint& point, const TTransform& t);

} // namespace geo
