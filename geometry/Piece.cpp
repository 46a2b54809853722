/*
 * Turns a piece's code into a pixel region and answers whether a pixel belongs to it. PieceRegion
 * walks the board's objects up to the piece and makes one shape of each disc and polygon, in list
 * order. A pixel is in the region when it lies in the bounds and on the required side of every
 * shape. The region is a snapshot in screen pixels and has to be built again after the view or a
 * figure changes.
 */
#include "Piece.h"

#include "Circle.h"
#include "DrawingFile.h"
#include "GeoBoard.h"
#include "Point.h"
#include "Polygon.h"

#include <cmath>

namespace geo {

TPiece::TPiece(TGeoBoard& board, std::string code) : TFigure(board), Code(std::move(code)) {
    Color = board.PieceColor;
}

std::string TPiece::WriteLine() const {
    return std::string(KindKey(Kind())) + ' ' + Code + ' ' + std::to_string(Color) + ' ' +
           std::to_string(int(Flags));
}

TNearest TPiece::NearestPoint(double x, double y) const {
    return {x, y, kFar};
}

bool TRegionShape::Contains(int px, int py) const {
    // Pixels are taken at their centres.
    const double x = px + 0.5, y = py + 0.5;
    if (IsEllipse) {
        const double dx = x - CenterX, dy = y - CenterY;
        return dx * dx + dy * dy < double(Radius) * Radius;
    }
    // Non-zero winding number.
    int winding = 0;
    // For the square (0,0) (4,0) (4,4) (0,4) and pixel (1, 1), tested at (1.5, 1.5), only the edge
    // from (4,0) to (4,4) counts: its cross product is 10, so the winding is 1 and the pixel is
    // inside.
    const std::size_t n = Vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ::TPoint& a = Vertices[i];
        const ::TPoint& b = Vertices[(i + 1) % n];
        const double cross = (double(b.X) - a.X) * (y - a.Y) - (x - a.X) * (double(b.Y) - a.Y);
        if (a.Y <= y) {
            if (b.Y > y && cross > 0) ++winding;
        } else if (b.Y <= y && cross < 0) {
            --winding;
        }
    }
    return winding != 0;
}

bool TPieceRegion::Contains(int px, int py) const {
    if (px < Bounds.Left || px >= Bounds.Right || py < Bounds.Top || py >= Bounds.Bottom) return false;
    for (const TRegionShape& s : Shapes)
        if (s.Contains(px, py) != s.Inside) return false;
    return true;
}

TPieceRegion PieceRegion(const TPiece& piece) {
    const TGeoBoard& board = *piece.Board;
    TPieceRegion region;
    region.Bounds = {0, 0, board.Width(), board.Height()};
    std::size_t count = 0;
    for (const auto& object : board.Objects) {
        if (object.get() == &piece) break;
        TRegionShape shape;
        if (const auto* disc = dynamic_cast<const TKrug*>(object.get())) {
            shape.IsEllipse = true;
            shape.CenterX = board.ToScreenX(disc->Center->X);
            shape.CenterY = board.ToScreenY(disc->Center->Y);
            const double r = std::round(disc->Radius() * board.Scale());
            // A radius that is not finite or does not fit an int becomes the largest int, since
            // converting it directly would be undefined.
            shape.Radius = std::isfinite(r) && std::fabs(r) < 2147483647.0 ? int(r) : 2147483647;
        } else if (const auto* poly = dynamic_cast<const TPolygon*>(object.get())) {
            for (const TPoint* v : poly->Vertices) {
                if (shape.Vertices.size() == kMaxRegionVertices) break;
                shape.Vertices.push_back({board.ToScreenX(v->X), board.ToScreenY(v->Y)});
            }
        } else {
            continue;
        }
        // With code "10" the first figure must contain the pixel and the second must not; a third
        // lies beyond the code and counts as outside.
        shape.Inside = count < piece.Code.size() && piece.Code[count] == '1';
        ++count;
        region.Shapes.push_back(std::move(shape));
    }
    return region;
}

} // namespace geo
