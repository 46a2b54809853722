/*
 * Keeps points on their constructions and carries a move on to the points that depend on them.
 * Place puts one point back by its source and transformation, its two figures or its single
 * figure. Recompute then reaches the driven points, in one pass in list order where that is
 * possible and by a recursive scan otherwise. Both ways follow Drives, which tells direct
 * dependence only. A point whose construction fails keeps finite coordinates and is marked as not
 * existing, so it can come back when its drivers move again.
 */
#include "Point.h"

#include "Circle.h"
#include "DrawingFile.h"
#include "FigureLine.h"
#include "GeoBoard.h"
#include "GeoMath.h"
#include "Measure.h"

#include <algorithm>
#include <cmath>

namespace geo {

namespace {

bool Finite(double x, double y) {
    return std::isfinite(x) && std::isfinite(y);
}
} // namespace

// An intersection created with a negative branch starts as not existing; any other point starts as
// existing until Place decides.
TPoint::TPoint(TGeoBoard& board, int branch, TFigure* second, TFigure* first, double x, double y)
    : TGeo(board), X(x), Y(y), OnFigure(first), OnFigure2(second), Branch(branch),
      FExists(!(second && branch < 0)) {}

void TPoint::Hide() {
    Flags &= std::uint8_t(~gfVisible);
    Board->RedrawAll();
}

bool TPoint::Drives(const TPoint& other) const {
    // A figure depends on this point when it stands in Dependents, so a figure that fails to
    // register there would not carry the move on to its bound points.
    const auto defines = [this](const TFigure* f) {
        return f && std::find(Dependents.begin(), Dependents.end(), f) != Dependents.end();
    };
    if (defines(other.OnFigure) || defines(other.OnFigure2)) return true;
    if (other.Source == this) return true;
    const TTransform& t = other.Transform;
    switch (t.Kind) {
    case tkRotation:
        // A rotation by a measure also follows the points that measure is computed from, besides
        // its centre.
        if (t.Measure && t.Measure->Uses(*this)) return true;
        [[fallthrough]];
    case tkHomothety:
        return t.Object == this;
    case tkReflection:
    case tkTranslation:
        if (const auto* line = dynamic_cast<const TFigureLine*>(t.Object))
            return line->P1 == this || line->P2 == this;
        return false;
    default:
        return false;
    }
}

bool TPoint::PlacementDraws() const {
    if (Source || (OnFigure && OnFigure2)) return false;
    const TFigure* f = OnFigure ? OnFigure : OnFigure2;
    return f && f->Kind() == TGeoKind::Polygon;
}

// The source takes precedence over the figures, and a free point keeps its position. A point on
// one figure moves to the place nearest its present position, so its own X and Y are input as well
// as result.
void TPoint::Place() {
    double x = X, y = Y;
    bool exists = true;
    if (Source) {
        // The image is computed before the source's existence is asked, so the coordinates follow
        // a source that does not exist at the moment.
        exists = TransformPoint(Source->X, Source->Y, Transform, x, y) && Source->Exists();
    } else if (OnFigure && OnFigure2) {
        exists =
            Intersect(*OnFigure, *OnFigure2, Branch, X, Y, x, y) && OnFigure->Exists() && OnFigure2->Exists();
    } else if (TFigure* f = OnFigure ? OnFigure : OnFigure2) {
        const TNearest n = f->NearestPoint(X, Y);
        x = n.X;
        y = n.Y;
        exists = f->Exists();
    }
    // A result that is infinite or not a number is dropped, because the last finite position is
    // the starting point of the next placement.
    if (Finite(x, y)) {
        X = x;
        Y = y;
    } else {
        exists = false;
    }
    FExists = exists;
}

void TPoint::Recompute() {
    auto& guard = Board->RecomputeGuard;
    // The guard holds the points now being recomputed, from the first one down to this one.
    // Meeting one of them again means a cycle, and the recursion stops there.
    if (std::find(guard.begin(), guard.end(), this) != guard.end()) return;
    guard.push_back(this);
    Place();
    if (!PlaceDependentsInListOrder()) {
        // Objects does not change while points recompute.
        for (const auto& object : Board->Objects) {
            if (object->Kind() != TGeoKind::Point) continue;
            auto& p = static_cast<TPoint&>(*object);
            if (Drives(p)) p.Recompute();
        }
    }
    guard.pop_back();
}

// The recursive scan above recomputes a point again after each of its
// drivers, so where every driver stands before the points it drives (as in
// every construction made by the tools or read from a file) its result is
// one placement of each point it reaches, in list order. That pass costs
// one scan per point reached instead of one per path; a construction that
// does not keep that order, a cycle, or a point whose placement draws a
// random number takes the recursive scan.
bool TPoint::PlaceDependentsInListOrder() {
    std::vector<TPoint*> points;
    std::size_t self = 0;
    for (const auto& object : Board->Objects)
        if (object->Kind() == TGeoKind::Point) {
            if (object.get() == this) self = points.size();
            points.push_back(static_cast<TPoint*>(object.get()));
        }
    // The index stays 0 also when this point is not in the list, so the entry itself has to be
    // compared.
    if (self >= points.size() || points[self] != this) return false;
    std::vector<char> reached(points.size(), 0);
    std::vector<std::size_t> work{self};
    // The list grows while it is walked, hence the index instead of an iterator. Each point enters
    // it at most once, which ends the walk even in a cycle.
    for (std::size_t w = 0; w < work.size(); ++w) {
        const std::size_t from = work[w];
        for (std::size_t q = 0; q < points.size(); ++q) {
            if (!points[from]->Drives(*points[q])) continue;
            // This point is already placed, so it may drive points standing before it. Any other
            // driver must come first: point 4 driving point 3 would leave 3 computed from an old
            // position, and the pass is refused.
            if (q == self || (from != self && from > q)) return false;
            if (!reached[q]) {
                reached[q] = 1;
                work.push_back(q);
            }
        }
    }
    // A point bound to a polygon draws a random number at every placement,
    // so the number of placements must stay that of the recursive scan.
    for (std::size_t q = 0; q < points.size(); ++q)
        if (reached[q] && points[q]->PlacementDraws()) return false;
    // Every refusal comes before this loop, so the recursive scan never starts from a
    // half-finished pass.
    for (std::size_t q = 0; q < points.size(); ++q)
        if (reached[q]) points[q]->Place();
    return true;
}

std::string TPoint::WriteLine() const {
    std::string s = KindKey(Kind());
    s += ' ' + FormatDrawingNumber(X) + ' ' + FormatDrawingNumber(Y);
    s += ' ' + RefText(OnFigure) + ' ' + RefText(OnFigure2);
    s += ' ' + std::to_string(Branch) + ' ' + RefText(Source);
    s += ' ' + std::to_string(int(Transform.Kind)) + ' ';
    const TTransform& t = Transform;
    // The operands depend on the kind written just before them: three for a rotation, two for a
    // homothety, one for a reflection or translation, none otherwise.
    switch (t.Kind) {
    case tkRotation:
        s += RefText(t.Object) + ' ' + FormatDrawingNumber(t.Param) + ' ' + RefText(t.Measure);
        break;
    case tkHomothety:
        s += RefText(t.Object) + ' ' + FormatDrawingNumber(t.Param);
        break;
    case tkReflection:
    case tkTranslation:
        s += RefText(t.Object);
        break;
    default:
        break;
    }
    s += ' ' + std::to_string(int(Flags));
    return s + NameAndCaption(*this);
}

bool TransformPoint(double px, double py, const TTransform& t, double& x, double& y) {
    // Preset to the point itself, which is what remains when the object is null or of the wrong
    // type, or when the reflecting line has no length.
    x = px;
    y = py;
    switch (t.Kind) {
    case tkRotation: {
        const auto* c = dynamic_cast<const TPoint*>(t.Object);
        if (!c) return false;
        const double phi = (t.Measure ? t.Measure->Value() : t.Param) * kPi / 180;
        const double dx = px - c->X, dy = py - c->Y;
        x = c->X + (std::cos(phi) * dx - std::sin(phi) * dy);
        y = c->Y + (std::sin(phi) * dx + std::cos(phi) * dy);
        return c->Exists() && (!t.Measure || t.Measure->Exists());
    }
    case tkReflection: {
        const auto* line = dynamic_cast<const TFigureLine*>(t.Object);
        if (!line) return false;
        const double dx = line->P2->X - line->P1->X, dy = line->P2->Y - line->P1->Y;
        const double dd = dx * dx + dy * dy;
        if (dd == 0) return false;
        // The share of the way along the line where the perpendicular from the point meets it. For
        // the line (0,0) to (2,0) and point (1, 3), k is 0.5, the foot is (1, 0) and the image (1,
        // -3).
        const double k = ((px - line->P1->X) * dx + (py - line->P1->Y) * dy) / dd;
        const double fx = line->P1->X + k * dx, fy = line->P1->Y + k * dy;
        x = 2 * fx - px;
        y = 2 * fy - py;
        return line->Exists();
    }
    case tkHomothety: {
        const auto* c = dynamic_cast<const TPoint*>(t.Object);
        if (!c) return false;
        x = c->X + t.Param * (px - c->X);
        y = c->Y + t.Param * (py - c->Y);
        return c->Exists();
    }
    case tkTranslation: {
        const auto* v = dynamic_cast<const TFigureLine*>(t.Object);
        if (!v) return false;
        x = px + (v->P2->X - v->P1->X);
        y = py + (v->P2->Y - v->P1->Y);
        return v->Exists();
    }
    default:
        return false;
    }
}

TPoint* TransformedPoint(TPoint& point, const TTransform& t) {
    TPoint* image = point.Board->Create<TPoint>(0, nullptr, nullptr, point.X, point.Y);
    // The transformation and the source must be set before Recompute, which would otherwise take
    // the image for a free point and leave it on the original.
    image->Transform = t;
    image->Source = &point;
    image->Recompute();
    return image;
}

} // namespace geo
