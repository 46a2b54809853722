/*
 * Keeps an object's flags in step with its board's selection, reports flag and colour changes so
 * that the board can have the object drawn, and groups figures as straight, region or circle by
 * their kind alone.
 */
#include "Geo.h"

#include "Figure.h"
#include "GeoBoard.h"

#include <algorithm>

namespace geo {

void TGeo::SetFlags(std::uint8_t flags) {
    if (flags == Flags) return;
    Flags = flags;
    auto& selection = Board->Selection;
    const auto it = std::find(selection.begin(), selection.end(), this);
    if (flags & gfMarked) {
        // Appending keeps Selection in marking order; the search above prevents a second entry for
        // an object already listed.
        if (it == selection.end()) selection.push_back(this);
    } else if (it != selection.end()) {
        selection.erase(it);
    }
    Board->ObjectChanged(*this);
}

bool TGeo::Shown() const {
    return Visible() || Board->ShowHidden;
}

TFigure::TFigure(TGeoBoard& board) : TGeo(board), Color(board.LineColor) {}

void TFigure::SetColor(TColor color) {
    Color = color;
    Board->ObjectChanged(*this);
}

bool TFigure::IsStraight() const {
    const TGeoKind k = Kind();
    return k == TGeoKind::Line || k == TGeoKind::Luch || k == TGeoKind::Segment || k == TGeoKind::Vector;
}

bool TFigure::IsRegion() const {
    return Kind() == TGeoKind::Krug || Kind() == TGeoKind::Polygon;
}

bool TFigure::IsCircle() const {
    const TGeoKind k = Kind();
    return k == TGeoKind::Circle || k == TGeoKind::Circle1 || k == TGeoKind::Arc;
}

} // namespace geo
