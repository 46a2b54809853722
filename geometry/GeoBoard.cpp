/*
 * Moves objects between the list and the redo stack, finds what lies at a position and draws the
 * list in layers. Append frees the redo stack before it adds an object; undo and redo pass
 * ownership back and forth, raise the list revision, place the points anew and ask for a redraw.
 * Undone objects go through Forget first, so the selection and hover pointers let go of them. Snap
 * works on what FindHover and RegionUnder return, and CreateSnapped turns its answer into a point.
 */
#include "GeoBoard.h"

#include "Circle.h"
#include "FigureLine.h"
#include "GeoMath.h"
#include "Measure.h"
#include "Piece.h"
#include "Point.h"
#include "Polygon.h"

#include <algorithm>
#include <cmath>

namespace geo {

namespace {
TViewRules BoardRules() {
    TViewRules r;
    r.Rounding = TRounding::HalfAwayFromZero;
    return r;
}
// The constructor does not run SetScale, so the header's starting values must agree with this
// scale: 10 / 40 is the tolerance 0.25, and 40 / 40 gives the grid step 10^0 = 1.
constexpr double kInitialScale = 40;
} // namespace

TGeoBoard::TGeoBoard() : View(BoardRules(), kInitialScale) {}
TGeoBoard::~TGeoBoard() = default;

int TGeoBoard::ToScreenX(double x) const {
    return View.ToScreenX(x);
}

int TGeoBoard::ToScreenY(double y) const {
    return View.ToScreenY(y);
}

double TGeoBoard::ToWorldX(int px) const {
    return View.ToWorldX(px);
}

double TGeoBoard::ToWorldY(int py) const {
    return View.ToWorldY(py);
}

bool TGeoBoard::SetScale(double s) {
    // The negated test also turns away NaN, and View.SetScale stands last so that it sees only
    // finite positive scales. At scale 200 the grid step is 10^round(log10(0.2)) = 0.1, which is
    // 20 pixels, and the tolerance is 0.05.
    if (s == Scale() || !(s > 0) || !std::isfinite(s) || !View.SetScale(s)) return false;
    GridStep = std::pow(10.0, std::round(std::log10(40 / Scale())));
    PickTolerance = 10 / Scale();
    return true;
}

bool TGeoBoard::SetCenter(double x, double y) {
    return View.SetCenter(x, y);
}

void TGeoBoard::Append(std::unique_ptr<TGeo> object) {
    FreeRedoStack();
    Objects.push_back(std::move(object));
    ++FListRevision;
}

// After five visible objects A to E and two undos the stack holds E, D with D at its back, so D
// gets 3 and E gets 4, the indices they had before.
int TGeoBoard::IndexOf(const TGeo* object) const {
    if (!object) return -1;
    for (std::size_t i = 0; i < Objects.size(); ++i)
        if (Objects[i].get() == object) return int(i);
    // Objects on the redo stack follow in construction order.
    for (std::size_t k = 0; k < RedoStack.size(); ++k)
        if (RedoStack[RedoStack.size() - 1 - k].get() == object) return int(Objects.size() + k);
    return -1;
}

void TGeoBoard::Forget(const TGeo* object) {
    std::erase(Selection, object);
    if (HoverPoint == object) HoverPoint = nullptr;
    if (HoverFigure == object) HoverFigure = nullptr;
    if (SecondFigure == object) SecondFigure = nullptr;
    if (HoverMeasure == object) HoverMeasure = nullptr;
    if (CopiedAngle == object) CopiedAngle = nullptr;
}

// Undo leaves Dependents alone, so a redone figure is still registered with its points; the
// entries are removed here, when it can no longer come back.
void TGeoBoard::FreeRedoStack() {
    if (RedoStack.empty()) return;
    // The points of the list keep the figures built on them in Dependents;
    // figures about to be freed leave those lists first.
    for (const auto& freed : RedoStack) {
        Forget(freed.get());
        for (const auto& object : Objects)
            if (object->Kind() == TGeoKind::Point)
                std::erase(static_cast<TPoint&>(*object).Dependents, freed.get());
    }
    RedoStack.clear();
}

bool TGeoBoard::Undo() {
    if (Objects.empty()) return false;
    // The first move is unconditional. With A and D visible and B and C hidden between them, one
    // undo moves D, C and B, and one Redo brings B, C and D back.
    do {
        Forget(Objects.back().get());
        RedoStack.push_back(std::move(Objects.back()));
        Objects.pop_back();
    } while (!Objects.empty() && !Objects.back()->Visible());
    ++FListRevision;
    RecomputeAll();
    RedrawAll();
    return !Objects.empty();
}

void TGeoBoard::UndoTo(std::size_t count) {
    if (Objects.size() <= count) return;
    while (Objects.size() > count) {
        Forget(Objects.back().get());
        RedoStack.push_back(std::move(Objects.back()));
        Objects.pop_back();
    }
    ++FListRevision;
    RecomputeAll();
    RedrawAll();
}

bool TGeoBoard::Redo() {
    if (RedoStack.empty()) return false;
    bool visibleMoved = false;
    while (!RedoStack.empty() && !visibleMoved) {
        visibleMoved = RedoStack.back()->Visible();
        Objects.push_back(std::move(RedoStack.back()));
        RedoStack.pop_back();
    }
    ++FListRevision;
    // At least one object has moved by now, so back() exists.
    if (OnRedo) OnRedo(*Objects.back());
    RecomputeAll();
    RedrawAll();
    return !RedoStack.empty();
}

void TGeoBoard::GoToStep(int n) {
    // The size is made signed before the subtraction, so an empty list gives -1 instead of
    // wrapping to a huge number. For n below -1 the size check ends the loop once the list is
    // empty.
    while (static_cast<long long>(Objects.size()) - 1 > n) {
        const std::size_t before = Objects.size();
        Undo();
        if (Objects.size() == before) break;
    }
    while (static_cast<long long>(Objects.size()) - 1 < n && !RedoStack.empty())
        Redo();
}

void TGeoBoard::RecomputeAll() {
    std::vector<TPoint*> points;
    for (const auto& object : Objects)
        if (object->Kind() == TGeoKind::Point) points.push_back(static_cast<TPoint*>(object.get()));
    // Recomputing every point in list order, each with all it drives, ends
    // with one placement of each point in list order when every driver
    // stands before what it drives: a point's last placement is then its own
    // Recompute, after its drivers' last ones.
    // Points bound to polygons draw a random number at every placement, so
    // they keep the recursive way and its number of draws.
    bool ordered =
        std::none_of(points.begin(), points.end(), [](const TPoint* p) { return p->PlacementDraws(); });
    // A later point that drives an earlier one, or a point that drives itself (q == w), breaks the
    // order, and then all points take the recursive way.
    for (std::size_t w = 0; w < points.size() && ordered; ++w)
        for (std::size_t q = 0; q <= w && ordered; ++q)
            if (points[w]->Drives(*points[q])) ordered = false;
    for (TPoint* p : points) {
        if (ordered)
            p->Place();
        else
            p->Recompute();
    }
}

void TGeoBoard::Clear() {
    // Must come first, because it still writes to the objects and the copied angle that are freed
    // or dropped below.
    DeselectAll();
    StepNumber = -1;
    HoverPoint = nullptr;
    HoverFigure = SecondFigure = nullptr;
    HoverMeasure = nullptr;
    CopiedAngle = nullptr;
    Formulas.clear();
    while (!Objects.empty())
        Objects.pop_back();
    ++FListRevision;
    RedoStack.clear();
    Selection.clear();
    SetCenter(0, 0);
    DisabledText.clear();
    RedrawAll();
}

namespace {
// Whether (x, y) lies in the disc as its NearestPoint tells (nearer than
// `tolerance`); points clearly inside or outside are answered from squared
// distances, without the roots, the rest by NearestPoint itself.
bool InDisc(const TKrug& disc, double x, double y, double tolerance) {
    const double dx = x - disc.Center->X, dy = y - disc.Center->Y;
    const double rx = disc.RimPoint->X - disc.Center->X, ry = disc.RimPoint->Y - disc.Center->Y;
    const double d2 = dx * dx + dy * dy, r2 = rx * rx + ry * ry;
    // Leaves a thin band around the rim, where rounding could tip the answer, to NearestPoint.
    // With radius 5 and tolerance 1e-6, (3, 3) has d2 = 18 and is inside at once, (6, 0) has 36
    // and is outside at once, and (5, 0) has 25 and goes to NearestPoint.
    constexpr double margin = 1e-9;
    if (tolerance > 0 && d2 < r2 * (1 - margin)) return true;
    const double outer = std::sqrt(r2) + tolerance;
    if (d2 > outer * outer * (1 + margin)) return false;
    return disc.NearestPoint(x, y).Distance < tolerance;
}
} // namespace

// Other kinds add no character: a disc around the position, then a point, then a polygon elsewhere
// give "10".
std::string TGeoBoard::RegionCode(double x, double y, double tolerance) const {
    std::string code;
    for (const auto& object : Objects) {
        const TGeoKind kind = object->Kind();
        if (kind == TGeoKind::Krug)
            code += InDisc(static_cast<const TKrug&>(*object), x, y, tolerance) ? '1' : '0';
        else if (kind == TGeoKind::Polygon)
            code += static_cast<const TFigure&>(*object).NearestPoint(x, y).Distance < tolerance ? '1' : '0';
    }
    return code;
}

namespace {
// Even-odd test of the pixel's centre against a pixel polygon.
bool PixelInPolygonEvenOdd(const std::vector<::TPoint>& poly, int px, int py) {
    // Vertices are whole pixels, so the half offset keeps the centre off every vertex's row: no
    // corner counts twice, and the division below never meets yi == yj. In the square from (0, 0)
    // to (10, 10), pixel (4, 4) has one side to its right, hence one flip and inside.
    const double x = px + 0.5, y = py + 0.5;
    bool inside = false;
    const std::size_t n = poly.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double yi = poly[i].Y, yj = poly[j].Y, xi = poly[i].X, xj = poly[j].X;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}
} // namespace

TFigure* TGeoBoard::HitRegionFigure(int px, int py) const {
    // Searches backwards because DrawObjects paints later figures over earlier ones, so the
    // uppermost region wins.
    for (auto it = Objects.rbegin(); it != Objects.rend(); ++it) {
        if (!(*it)->Visible()) continue;
        if (auto* poly = dynamic_cast<TPolygon*>(it->get())) {
            std::vector<::TPoint> pixels;
            for (const TPoint* v : poly->Vertices) {
                if (pixels.size() == kMaxRegionVertices) break;
                pixels.push_back({ToScreenX(v->X), ToScreenY(v->Y)});
            }
            if (pixels.size() >= 3 && PixelInPolygonEvenOdd(pixels, px, py)) return poly;
        } else if (auto* disc = dynamic_cast<TKrug*>(it->get())) {
            const double dx = ToWorldX(px) - disc->Center->X, dy = ToWorldY(py) - disc->Center->Y;
            const double r = disc->Radius();
            if (dx * dx + dy * dy < r * r) return disc;
        }
    }
    return nullptr;
}

// The countdown runs on points alone, since --n stands after the kind test: with circle, point,
// line, point selected, n = 2 gives the last one.
TPoint* TGeoBoard::SelectedPoint(int n) const {
    for (TGeo* g : Selection)
        if (g->Kind() == TGeoKind::Point && --n == 0) return static_cast<TPoint*>(g);
    return nullptr;
}

TFigureLine* TGeoBoard::SelectedLine(int n) const {
    for (TGeo* g : Selection)
        if (auto* f = dynamic_cast<TFigureLine*>(g); f && --n == 0) return f;
    return nullptr;
}

TCircle* TGeoBoard::SelectedCircle(int n) const {
    // The cast alone would also let discs through, because TKrug is a TCircle; IsCircle leaves
    // them out.
    for (TGeo* g : Selection)
        if (auto* c = dynamic_cast<TCircle*>(g); c && c->IsCircle() && --n == 0) return c;
    return nullptr;
}

void TGeoBoard::DeselectAll() {
    // Walks the object list and not Selection, because SetFlags erases from Selection while the
    // loop runs.
    for (const auto& object : Objects)
        object->SetFlags(object->Flags & std::uint8_t(~gfMarked));
    Selection.clear();
    if (CopiedAngle) {
        CopiedAngle->SetFlags(CopiedAngle->Flags & std::uint8_t(~gfVisible));
        CopiedAngle = nullptr;
    }
}

THover TGeoBoard::FindHover(double x, double y) const {
    THover h;
    double best = kFar;
    for (const auto& object : Objects) {
        if (object->Kind() != TGeoKind::Point || !object->Visible()) continue;
        auto* p = static_cast<TPoint*>(object.get());
        const double d = std::hypot(p->X - x, p->Y - y);
        if (d <= best) { // ties go to the later point
            best = d;
            h.Point = p;
        }
    }
    if (best > PickTolerance) h.Point = nullptr;
    // Figures are searched only when no point is near enough, so a point takes precedence over the
    // lines through it.
    if (!h.Point) {
        double d1 = kFar, d2 = kFar;
        for (auto it = Objects.rbegin(); it != Objects.rend(); ++it) {
            auto* f = dynamic_cast<TFigure*>(it->get());
            if (!f || !f->Visible() || f->IsRegion()) continue;
            const double d = f->NearestPoint(x, y).Distance;
            // Distances within 1e-6 count as equal, so of two coinciding figures the later one
            // stays and its twin does not become Second. Distances 0.10, 0.05 and 0.20, met in
            // this order, leave the second figure nearest and the first as Second.
            if (d < d1 - 1e-6) {
                h.Second = h.Figure;
                d2 = d1;
                h.Figure = f;
                d1 = d;
            } else if (d > d1 + 1e-6 && d < d2 - 1e-6) {
                h.Second = f;
                d2 = d;
            }
        }
        if (d1 > PickTolerance) h.Figure = nullptr;
        if (d2 > PickTolerance) h.Second = nullptr;
    }
    double best3 = kFar;
    for (const auto& object : Objects) {
        auto* m = dynamic_cast<TMeasure*>(object.get());
        if (!m) continue;
        const double d = m->LabelDistance(x, y);
        if (d < best3) {
            best3 = d;
            h.Measure = m;
        }
    }
    if (best3 > PickTolerance) h.Measure = nullptr;
    return h;
}

TFigure* TGeoBoard::RegionUnder(double x, double y) const {
    TFigure* found = nullptr;
    double best = kFar;
    for (auto it = Objects.rbegin(); it != Objects.rend(); ++it) {
        auto* f = dynamic_cast<TFigure*>(it->get());
        if (!f || !f->Visible() || !f->IsRegion()) continue;
        const double d = f->NearestPoint(x, y).Distance;
        // The strict comparison keeps the later object on a tie, as the walk starts from the end.
        if (d < best) {
            best = d;
            found = f;
        }
    }
    return best <= 0 ? found : nullptr;
}

TSnap TGeoBoard::Snap(double x, double y, TFigure* figure, TFigure* second, TFigure* region) const {
    TSnap s{x, y};
    if (figure && second) {
        if (figure->IsCircle() && !second->IsCircle()) std::swap(figure, second);
        s.First = figure;
        s.Second = second;
        Intersect(*figure, *second, s.Branch, x, y, s.X, s.Y);
        s.MovesPointer = true;
    } else if (ShowGrid) {
        // While the grid is shown a single hovered figure is passed over and First stays null, so
        // the point is not bound to it. With step 1, a press at (2.6, 1.2) gives (3, 1).
        s.X = std::round(x / GridStep) * GridStep;
        s.Y = std::round(y / GridStep) * GridStep;
        s.MovesPointer = true;
    } else if (figure) {
        const TNearest n = figure->NearestPoint(x, y);
        s.X = n.X;
        s.Y = n.Y;
        s.First = figure;
        s.MovesPointer = true;
    } else if (region) {
        s.First = region;
    }
    return s;
}

TPoint* TGeoBoard::CreateSnapped(const TSnap& snap) {
    // The constructor takes the second figure before the first.
    return Create<TPoint>(snap.Branch, snap.Second, snap.First, snap.X, snap.Y);
}

void TGeoBoard::ObjectChanged(TGeo& object) {
    if (OnObjectChanged) OnObjectChanged(object);
}

void TGeoBoard::RedrawAll() {
    if (OnRedrawAll) OnRedrawAll();
}

void TGeoBoard::DrawObjects(TCanvas& canvas) {
    enum { Figures, Measures, Points, Pieces };
    const auto layer = [](const TGeo& g) {
        switch (g.Kind()) {
        case TGeoKind::Point:
            return Points;
        case TGeoKind::Distance:
        case TGeoKind::Angle:
            return Measures;
        case TGeoKind::Piece:
            return Pieces;
        default:
            return Figures;
        }
    };
    // One pass over the list per layer keeps list order within a layer, so later objects are
    // painted over earlier ones.
    for (int l : {Figures, Measures, Points, Pieces})
        for (const auto& object : Objects)
            if (layer(*object) == l && object->Shown()) object->Draw(canvas);
}

} // namespace geo
