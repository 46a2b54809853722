#pragma once
// A hatched region of the board, named by its region code: one character
// per disc and polygon standing before the piece in the object list, "1"
// inside that figure, "0" (or beyond the end of the code) outside it.
#include "Canvas.h"
#include "Figure.h"

#include <vector>

namespace geo {

// A region in pixels as the board's rectangle cut by a series of shapes:
// the region is every pixel of Bounds that lies inside each shape whose
// Inside is set and outside each other one. A view turns it into its own
// region type; Contains answers membership without one.
struct TRegionShape {
    bool Inside = true;
    bool IsEllipse = false;
    int CenterX = 0, CenterY = 0, Radius = 0; // the disc's circle, pixels
    std::vector<::TPoint> Vertices;           // the polygon, pixels, non-zero winding
    bool Contains(int px, int py) const;
};

struct TPieceRegion {
    TRect Bounds;
    std::vector<TRegionShape> Shapes;
    bool Contains(int px, int py) const;
};

class TPiece final : public TFigure {
public:
    // Takes the board's piece colour.
    TPiece(TGeoBoard& board, std::string code);

    std::string Code; // "0" and "1" characters

    TGeoKind Kind() const override { return TGeoKind::Piece; }
    void Draw(TCanvas& canvas) override;
    std::string WriteLine() const override;
    // Never picked: distance 2147483647.
    TNearest NearestPoint(double x, double y) const override;
    TFigure* Transformed(const TTransform&) override { return nullptr; }
    double MeasureValue() const override { return 0; }
};

// The piece's region on its board, in pixels.
TPieceRegion PieceRegion(const TPiece& piece);

// Polygons take part in regions and hit tests with at most this many vertices.
inline constexpr std::size_t kMaxRegionVertices = 100;

} // namespace geo
