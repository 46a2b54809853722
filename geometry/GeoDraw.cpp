// Drawing of the objects through the canvas. Filled shapes, hatching and
// regions come with the canvas's region support.
#include "Circle.h"
#include "FigureLine.h"
#include "GeoBoard.h"
#include "Measure.h"
#include "Piece.h"
#include "Point.h"
#include "Polygon.h"

#include "Canvas.h"

namespace geo {

void TPoint::Draw(TCanvas&) {}
void TFigureLine::Draw(TCanvas&) {}
void TCircle::Draw(TCanvas&) {}
void TArc::Draw(TCanvas&) {}
void TKrug::Draw(TCanvas&) {}
void TPolygon::Draw(TCanvas&) {}
void TDistance::Draw(TCanvas&) {}
void TAngle::Draw(TCanvas&) {}
void TPiece::Draw(TCanvas&) {}

} // namespace geo
