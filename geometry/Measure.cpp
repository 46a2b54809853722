/*
 * Computes distances and signed angles from the current coordinates of the points a measure refers
 * to. No value is stored, so a moved point shows in the next call of Value. A measure exists only
 * while all its points do. Its written line holds references to those points, not the value, and
 * picking by label relies on the centre left by the last drawing.
 */
#include "Measure.h"

#include "DrawingFile.h"
#include "GeoBoard.h"
#include "Point.h"

#include <cmath>
#include <cstdlib>

namespace geo {

double TMeasure::LabelDistance(double x, double y) const {
    if (!Visible()) return kFar;
    const int px = Board->ToScreenX(x), py = Board->ToScreenY(y);
    // Subtracting in double keeps far off-screen pixel positions from overflowing an int.
    if (std::abs(double(px) - LabelX) < 5 && std::abs(double(py) - LabelY) < 5) return 0;
    return kFar;
}

TDistance::TDistance(TGeoBoard& board, TPoint* p1, TPoint* p2) : TMeasure(board), P1(p1), P2(p2) {}

std::string TDistance::GetName() const {
    return Name.empty() ? P1->Name + P2->Name : Name;
}

std::string TDistance::WriteLine() const {
    return std::string(KindKey(Kind())) + ' ' + RefText(P1) + ' ' + RefText(P2) + ' ' +
           std::to_string(int(Flags)) + NameAndCaption(*this);
}

double TDistance::Value() const {
    return std::hypot(P2->X - P1->X, P2->Y - P1->Y);
}

bool TDistance::Exists() const {
    return P1->Exists() && P2->Exists();
}

TAngle::TAngle(TGeoBoard& board, TPoint* side1, TPoint* vertex, TPoint* side2)
    : TMeasure(board), Side1(side1), Vertex(vertex), Side2(side2) {}

std::string TAngle::GetName() const {
    return Name.empty() ? Side1->Name + Vertex->Name + Side2->Name : Name;
}

std::string TAngle::WriteLine() const {
    return std::string(KindKey(Kind())) + ' ' + RefText(Side1) + ' ' + RefText(Vertex) + ' ' +
           RefText(Side2) + ' ' + std::to_string(int(Flags)) + NameAndCaption(*this);
}

double TAngle::Value() const {
    const double ux = Side1->X - Vertex->X, uy = Side1->Y - Vertex->Y;
    const double wx = Side2->X - Vertex->X, wy = Side2->Y - Vertex->Y;
    const double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
    if (lu < 1e-6 || lw < 1e-6) return 0;
    const double q = (ux * wx + uy * wy) / (lu * lw);
    const double alpha = std::fabs(q) > 1 ? 0 : std::acos(q) * 180 / kPi;
    // The cross product gives the turn its sign: sides (1, 0) and (0, 1) give 1 and so +90, the
    // same sides swapped give -1 and so -90.
    return ux * wy - wx * uy < 0 ? -alpha : alpha;
}

bool TAngle::Exists() const {
    return Side1->Exists() && Vertex->Exists() && Side2->Exists();
}

} // namespace geo
