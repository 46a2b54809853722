/*
 * Turns mouse events on a drawing board into new, changed or hidden geometric objects. Each row of
 * the mode table becomes one tool, joined by its mode number to a press function. A press
 * refreshes what is hovered, notes the region under the mouse and then calls the chosen tool's
 * function. Progress between presses is kept either as marks on board objects, read back through
 * the board's selection queries, or as the drag state with its chosen points. Changing the mode
 * clears both, so a construction cannot continue in another tool. Moves pan, drag or refresh the
 * hover, and the rubber band is drawn from the same shared state.
 */
#include "GeoTools.h"

#include "Canvas.h"
#include "Circle.h"
#include "Cp1251.h"
#include "FigureLine.h"
#include "Measure.h"
#include "Piece.h"
#include "Point.h"
#include "Polygon.h"

#include <algorithm>
#include <cmath>

namespace geo {

namespace {
// Mode numbers.
enum : int {
    mdHand = 0,
    mdPoint = 1,
    mdSegment = 2,
    // Has a row in kTools but none in kActions, so choosing it gives a tool whose press does
    // nothing.
    mdNone3 = 3,
    mdVector = 4,
    mdRay = 5,
    mdLine = 6,
    mdCircle = 7,
    mdCircleRadius = 8,
    mdArc = 9,
    mdPolygon = 10,
    mdDisc = 11,
    mdRuler = 100,
    mdProtractor = 101,
    mdArea = 102,
    mdZoomIn = 130,
    mdZoomOut = 131,
    mdRotation = 202,
    mdReflection = 204,
    mdHomothety = 206,
    mdTranslation = 208,
    mdMidpoint = 220,
    mdPerpendicular = 221,
    mdParallel = 222,
    mdBisector = 223,
    mdAngleCopy = 224,
    mdBrush = 230,
    mdPen = 240,
    mdTrace = 242,
    mdEraseRegion = 252,
    mdFillRegion = 253,
    mdMarker = 254,
    mdEraser = 255
};

// The row order is what GeoToolInfos hands out, so moving a row moves it there too. The table is
// filled during static initialisation and must not be read from another file's static
// initialisers.
const std::vector<TToolInfo> kTools = {
    {mdHand, crDefault, "РУКА: переместите свободную точку или всю плоскость"},
    {mdPoint, 22, "ТОЧКА: щелкните на плоскости, линии или пересечении линий"},
    {mdSegment, 22, "ОТРЕЗОК: щелкните в двух концах отрезка"},
    {mdNone3, 22, ""},
    {mdVector, 22, "ВЕКТОР: щелкните в начале и конце вектора"},
    {mdRay, 22, "ЛУЧ: щелкните в двух точках, определяющих луч"},
    {mdLine, 22, "ПРЯМАЯ: щелкните в двух точках, определяющих прямую"},
    {mdCircle, 18, "ОКРУЖНОСТЬ: щелкните в центре и в любой точке окружности"},
    {mdCircleRadius, 18, "ОКРУЖНОСТЬ: щелкните в концах радиуса и в центре окружности"},
    {mdArc, crDefault, "ДУГА: щелкните по окружности и двум ее точкам (против часовой стрелки)"},
    {mdPolygon, crDefault, "МНОГОУГОЛЬНИК: щелкайте по вершинам, пока многоугольник не замкнется"},
    {mdDisc, crDefault, "КРУГ: щелкните по окружности"},
    {mdRuler, 23, "ЛИНЕЙКА: щелкните по двум точкам"},
    {mdProtractor, 11, "ТРАНСПОРТИР: щелкните в вершине и двух точках на сторонах угла"},
    {mdArea, crDefault, "ПЛОЩАДЬ: щелкните по многоугольнику или кругу"},
    {mdZoomIn, 25, "УВЕЛИЧИТЬ: нажмите левую кнопку мыши на чертеже"},
    {mdZoomOut, 26, "УМЕНЬШИТЬ: нажмите левую кнопку мыши на чертеже"},
    {mdRotation, 14, "ПОВОРОТ: щелкните по центру поворота и задайте угол"},
    {mdReflection, 24, "СИММЕТРИЯ: щелкните по оси симметрии"},
    {mdHomothety, 12, "ГОМОТЕТИЯ: щелкните по центру гомотетии и задайте коэффициент"},
    {mdTranslation, 13, "ПЕРЕНОС: щелкните по вектору переноса"},
    {mdMidpoint, crDefault, "СЕРЕДИНА ОТРЕЗКА: щелкните по отрезку или двум точкам"},
    {mdPerpendicular, crDefault, "ПЕРПЕНДИКУЛЯР: щелкните по точке и по прямой"},
    {mdParallel, crDefault, "ПАРАЛЛЕЛЬНАЯ: щелкните по точке и по прямой"},
    {mdBisector, crDefault, "БИССЕКТРИСА: щелкните в вершине и двух точках на сторонах угла"},
    {mdAngleCopy, crDefault, "УГОЛ: щелкните в вершине и двух точках данного угла; в новой вершине и точке"},
    {mdBrush, 20, "КИСТЬ: щелкните по линии или фигуре"},
    {mdPen, 21, "АВТОРУЧКА: щелкните по точке или линии"},
    {mdTrace, crDefault, "СЛЕД: щелкните по точке, которая должна оставлять след"},
    {mdEraseRegion, 17, ""},
    {mdFillRegion, 19, ""},
    {mdMarker, crDefault, "МАРКЕР: щелкните по точке, линии или фигуре"},
    {mdEraser, 17, "ЛАСТИК: щелкните по точке, линии или фигуре"},
};

// Hints of the transformation tools once their first object is chosen.
constexpr const char* kHintRotateWhat = "ПОВОРОТ: щелкните по точке или линии";
constexpr const char* kHintReflectWhat = "СИММЕТРИЯ: щелкните по точке или линии";
constexpr const char* kHintHomothetyWhat = "ГОМОТЕТИЯ: щелкните по точке или линии";
constexpr const char* kHintTranslateWhat = "ПЕРЕНОС: щелкните по точке или линии";
constexpr const char* kNotOnCircle = "Точки не лежат на окружности";
constexpr const char* kPointOnLine = "Точка лежит на прямой";
constexpr const char* kAskCaption = "Ввод";
constexpr const char* kAskPrompt = "Введи имя:";

// Zooming in multiplies by this and zooming out divides by it, so steps compound: seven ticks in
// give 1.1^7, about 1.95 times the scale.
constexpr double kZoomStep = 1.1;

// Clears the visible bit and keeps the other flags. The object stays on the board, because visible
// objects may be built on it: the tools below hide their helper points and lines this way instead
// of removing them. The argument must not be null.
void HideObject(TGeo* g) {
    g->SetFlags(g->Flags & std::uint8_t(~gfVisible));
}
} // namespace

const std::vector<TToolInfo>& GeoToolInfos() {
    return kTools;
}

// The pointer leads into the constant table and so stays valid; an unknown mode gives null.
const TToolInfo* FindGeoTool(int mode) {
    for (const TToolInfo& t : kTools)
        if (t.Id == mode) return &t;
    return nullptr;
}

namespace {

// A tool of the board: its press acts on the board with the shared state.
class TGeoToolBase : public TTool {
public:
    // Reads owner.Board, so the owner must have bound its board before it makes a tool; the
    // TGeoTools constructor does so in its initialiser list.
    TGeoToolBase(const TToolInfo& info, TGeoTools& owner) : TTool(info), O(owner), B(owner.Board) {}
    // Keeps the text in the tool as well as showing it at once, for tools whose hint changes after
    // the first object is chosen.
    void SetHint(const char* utf8) {
        FHint = utf8;
        O.ShowHint(FHint);
    }

protected:
    TGeoTools& O;
    TGeoBoard& B;
};

// A tool that acts through a function of the press.
class TPressTool final : public TGeoToolBase {
public:
    using TAction = void (*)(TGeoTools&, TGeoBoard&, TGeoToolBase&, const TMouse&);
    TPressTool(const TToolInfo& info, TGeoTools& owner, TAction action)
        : TGeoToolBase(info, owner), Action(action) {}
    void Press(const TMouse& m) override {
        // A mode without a row in kActions has a null action, and its press is ignored.
        if (Action) Action(O, B, *this, m);
    }

private:
    // A plain function pointer carries no state, so whatever must last from one press to the next
    // goes into TGeoTools or into marks on the board.
    TAction Action;
};

using TAction = TPressTool::TAction;

// ---- the tools' presses ----

void HandPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    // Over a point DragState is left at 0: Move then drags the hovered point, and Release takes 0
    // as the sign that a point, not the plane, was held.
    if (b.HoverPoint) {
        if (o.Host.ScreenCursor) o.Host.ScreenCursor(kCursorOverPoint);
        return;
    }
    o.DragState = 1;
    // Move measures the first pan step from this anchor.
    o.PanX = m.X;
    o.PanY = m.Y;
    if (o.Host.ScreenCursor) o.Host.ScreenCursor(kCursorPan);
}

void PointPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    // PressPoint itself reports a new point to the board, so no full redraw is asked for here.
    if (!b.HoverPoint) o.PressPoint(m.X, m.Y);
}

// The first press stores a point and the second builds the figure from both. Any state other than
// 2 counts as a first press.
template <class TFig> void TwoPointPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    TPoint* p = o.PressPoint(m.X, m.Y);
    if (o.DragState != 2) {
        o.DragState = 2;
        o.FirstPoint = p;
        // Taken from the point and not from the mouse, so the rubber band starts where the point
        // really is after snapping.
        o.AnchorX = b.ToScreenX(p->X);
        o.AnchorY = b.ToScreenY(p->Y);
        return;
    }
    // Back to idle before the redraw, so DrawRubber finds no band to draw over the finished
    // figure.
    o.DragState = 0;
    o.SecondPoint = p;
    b.Create<TFig>(o.FirstPoint, p);
    b.RedrawAll();
}

// Takes three presses: the two ends of the radius, then the centre. DragState runs 0, 2, 4 and
// back to 0.
void CircleRadiusPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    TPoint* p = o.PressPoint(m.X, m.Y);
    if (o.DragState == 0 || o.DragState == 1 || o.DragState == 3) {
        o.DragState = 2;
        o.FirstPoint = p;
        o.AnchorX = b.ToScreenX(p->X);
        o.AnchorY = b.ToScreenY(p->Y);
        return;
    }
    if (o.DragState == 2) {
        o.DragState = 4;
        o.SecondPoint = p;
        // In world units, for the rubber circle that follows the mouse until the third press. Ends
        // at (1, 1) and (4, 5) give hypot(3, 4) = 5.
        o.RubberRadius = std::hypot(p->X - o.FirstPoint->X, p->Y - o.FirstPoint->Y);
        return;
    }
    o.DragState = 0;
    // The radius is carried over by objects, not as a number: a hidden vector joins its ends, and
    // the centre moved by that vector is the rim point. With ends (0, 0) and (3, 0) and centre
    // (10, 5) the rim is (13, 5).
    auto* radius = b.Create<TVector>(o.FirstPoint, o.SecondPoint);
    HideObject(radius);
    TPoint* rim = TransformedPoint(*p, {tkTranslation, radius});
    HideObject(rim);
    b.Create<TCircle>(p, rim);
    b.RedrawAll();
}

// The circle and the two points may be pressed in any order: each press adds a mark, and nothing
// is built until one circle and two points are marked.
void ArcPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse&) {
    if (b.HoverPoint) b.HoverPoint->SetFlags(b.HoverPoint->Flags | gfMarked);
    if (b.HoverFigure && b.HoverFigure->IsCircle()) b.HoverFigure->SetFlags(b.HoverFigure->Flags | gfMarked);
    TCircle* circle = b.SelectedCircle(1);
    TPoint *p1 = b.SelectedPoint(1), *p2 = b.SelectedPoint(2);
    if (!circle || !p1 || !p2) return;
    const TPoint& c = *circle->Center;
    // Compares the points' distances from the centre, with a tolerance of 1e-6 world units for
    // rounding. About centre (0, 0), the points (3, 4) and (5, 0) are both at distance 5 and pass.
    if (std::fabs(std::hypot(p1->X - c.X, p1->Y - c.Y) - std::hypot(p2->X - c.X, p2->Y - c.Y)) < 1e-6)
        b.Create<TArc>(circle->Center, p1, p2);
    else if (o.Host.Message)
        o.Host.Message(kNotOnCircle);
    // Runs after a refusal too, so the next attempt starts with no marks.
    b.DeselectAll();
    b.RedrawAll();
}

// Works on existing points only; a press elsewhere is ignored. The polygon is on the board from
// its first vertex and grows by one vertex a press.
void PolygonPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse&) {
    TPoint* p = b.HoverPoint;
    if (!p) return;
    if (!o.Building) {
        o.Building = b.Create<TPolygon>();
        o.Building->AddVertex(p);
        // The first vertex stays marked while the polygon is open, to show where to press to close
        // it.
        p->SetFlags(p->Flags | gfMarked);
    } else if (p == o.Building->Vertices.front()) {
        p->SetFlags(p->Flags & std::uint8_t(~gfMarked));
        // Only the pointer is dropped: the finished polygon stays on the board, and the next press
        // on a point starts a new one.
        o.Building = nullptr;
    } else {
        o.Building->AddVertex(p);
    }
    b.RedrawAll();
}

void DiscPress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse&) {
    auto* circle = dynamic_cast<TCircle*>(b.HoverFigure);
    // The disc is built from the centre and the rim point, so a circle without a rim point is
    // passed over.
    if (!circle || !circle->IsCircle() || !circle->RimPoint) return;
    b.Create<TKrug>(circle->Center, circle->RimPoint);
    b.RedrawAll();
}

// Marks points until there are two, then measures between them and clears the marks for the next
// pair.
void RulerPress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse&) {
    if (b.HoverPoint) b.HoverPoint->SetFlags(b.HoverPoint->Flags | gfMarked);
    TPoint *p1 = b.SelectedPoint(1), *p2 = b.SelectedPoint(2);
    if (!p1 || !p2) return;
    b.Create<TDistance>(p1, p2);
    b.DeselectAll();
    b.RedrawAll();
}

// Selected points are numbered from 1 and the first null ends the count: with two marked,
// SelectedPoint(3) is null and the result is 2.
int SelectedPointCount(const TGeoBoard& b) {
    int n = 0;
    while (b.SelectedPoint(n + 1))
        ++n;
    return n;
}

// The first selected point is taken as the vertex, the next two as points on the sides. Pressing a
// marked point again does not raise the count.
void ProtractorPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse&) {
    if (!b.HoverPoint) return;
    b.HoverPoint->SetFlags(b.HoverPoint->Flags | gfMarked);
    const int n = SelectedPointCount(b);
    if (n == 2) {
        // State 3 with these two points is what DrawRubber needs to draw the sector between the
        // first side and the mouse.
        o.DragState = 3;
        o.FirstPoint = b.SelectedPoint(1);
        o.SecondPoint = b.SelectedPoint(2);
    } else if (n >= 3) {
        o.DragState = 0;
        // TAngle takes its vertex in the middle, hence the order 2, 1, 3.
        b.Create<TAngle>(b.SelectedPoint(2), b.SelectedPoint(1), b.SelectedPoint(3));
        b.DeselectAll();
        b.RedrawAll();
    }
}

void AreaPress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    if (TFigure* f = b.HitRegionFigure(m.X, m.Y)) {
        // Exclusive or makes a second press on the same figure take the measure away again.
        f->SetFlags(f->Flags ^ gfShowMeasure);
        b.RedrawAll();
    }
}

// The press only starts the timer. The scale changes in ZoomTick, and Release stops the timer.
void ZoomPress(TGeoTools& o, TGeoBoard&, TGeoToolBase&, const TMouse&) {
    if (o.Host.ZoomTimer) o.Host.ZoomTimer(true);
}

// Applies the transformation to the hovered point and figure.
void ApplyTransform(TGeoBoard& b, const TTransform& t) {
    // A point and a figure hovered together are both transformed. The returned image needs no
    // further handling, since unlike the helper points elsewhere it is to stay visible.
    if (b.HoverPoint) TransformedPoint(*b.HoverPoint, t);
    if (b.HoverFigure) b.HoverFigure->Transformed(t);
    b.RedrawAll();
}

// The first press on a point marks it as the centre; later presses turn whatever is hovered.
// Nothing here unmarks the centre, so several objects can be turned about it in a row until the
// mode changes.
void RotationPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase& t, const TMouse&) {
    if (TPoint* centre = b.SelectedPoint(1)) {
        ApplyTransform(b, {tkRotation, centre, o.RotationAngle, nullptr});
    } else if (b.HoverPoint) {
        b.HoverPoint->SetFlags(b.HoverPoint->Flags | gfMarked);
        t.SetHint(kHintRotateWhat);
    }
}

// Follows the same two steps as the rotation, with a marked straight figure as the axis in place
// of a centre.
void ReflectionPress(TGeoTools&, TGeoBoard& b, TGeoToolBase& t, const TMouse&) {
    if (TFigureLine* axis = b.SelectedLine(1)) {
        ApplyTransform(b, {tkReflection, axis});
    } else if (b.HoverFigure && b.HoverFigure->IsStraight()) {
        b.HoverFigure->SetFlags(b.HoverFigure->Flags | gfMarked);
        t.SetHint(kHintReflectWhat);
    }
}

void HomothetyPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase& t, const TMouse&) {
    if (TPoint* centre = b.SelectedPoint(1)) {
        // With the initial factor 0.5 and centre (0, 0), the point (4, 2) goes to (2, 1).
        ApplyTransform(b, {tkHomothety, centre, o.HomothetyFactor, nullptr});
    } else if (b.HoverPoint) {
        b.HoverPoint->SetFlags(b.HoverPoint->Flags | gfMarked);
        t.SetHint(kHintHomothetyWhat);
    }
}

void TranslationPress(TGeoTools&, TGeoBoard& b, TGeoToolBase& t, const TMouse&) {
    TFigureLine* first = b.SelectedLine(1);
    // A marked straight figure need not be a vector, so its kind is checked before it is used as
    // the shift.
    if (first && first->Kind() == TGeoKind::Vector) {
        ApplyTransform(b, {tkTranslation, first});
    } else if (b.HoverFigure && b.HoverFigure->Kind() == TGeoKind::Vector) {
        b.HoverFigure->SetFlags(b.HoverFigure->Flags | gfMarked);
        t.SetHint(kHintTranslateWhat);
    }
}

void MidpointPress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse&) {
    if (auto* s = dynamic_cast<TFigureLine*>(b.HoverFigure); s && s->Kind() == TGeoKind::Segment) {
        // A segment is reduced to its two marked ends, so the rest runs the same way for a segment
        // and for two separate points.
        s->P1->SetFlags(s->P1->Flags | gfMarked);
        s->P2->SetFlags(s->P2->Flags | gfMarked);
    }
    if (b.HoverPoint) b.HoverPoint->SetFlags(b.HoverPoint->Flags | gfMarked);
    TPoint *p1 = b.SelectedPoint(1), *p2 = b.SelectedPoint(2);
    if (!p1 || !p2) return;
    // The midpoint is p2 shrunk halfway towards p1: with p1 (2, 2) and p2 (6, 4) it is (2 + 0.5 *
    // 4, 2 + 0.5 * 2) = (4, 3).
    TransformedPoint(*p2, {tkHomothety, p1, 0.5, nullptr});
    b.DeselectAll();
    b.RedrawAll();
}

// Perpendicular and parallel mark the point of the press (or the hovered
// straight figure); true once a point and a straight figure are chosen.
bool PointAndLine(TGeoTools& o, TGeoBoard& b, const TMouse& m, TPoint*& p, TFigureLine*& line) {
    if (b.HoverPoint)
        b.HoverPoint->SetFlags(b.HoverPoint->Flags | gfMarked);
    else if (b.HoverFigure && b.HoverFigure->IsStraight())
        b.HoverFigure->SetFlags(b.HoverFigure->Flags | gfMarked);
    else if (o.Mode() == mdPerpendicular) {
        // Only the perpendicular makes a point where neither a point nor a straight figure is
        // hovered; the parallel needs an existing point.
        TPoint* made = o.PressPoint(m.X, m.Y);
        made->SetFlags(made->Flags | gfMarked);
    }
    // Either may come out null, so the callers use them only when the result is true. The point
    // and the line may be chosen in either order.
    p = b.SelectedPoint(1);
    line = b.SelectedLine(1);
    return p && line;
}

// Judged by how the objects are linked, not by coordinates: the point is attached to the line, or
// the line is among the objects that depend on the point.
bool LiesOnOrDefines(const TPoint& p, const TFigureLine& line) {
    return p.OnFigure == &line || p.OnFigure2 == &line ||
           std::find(p.Dependents.begin(), p.Dependents.end(), &line) != p.Dependents.end();
}

// A hidden vector along the line and the hidden image of p under it.
TPoint* ShiftedAlong(TGeoBoard& b, TPoint& p, TFigureLine& line) {
    // The image is p + (P2 - P1), so the line from p to it is parallel to the given one. For P1
    // (0, 0), P2 (3, 1) and p (0, 5) it is (3, 6).
    auto* along = b.Create<TVector>(line.P1, line.P2);
    HideObject(along);
    TPoint* shifted = TransformedPoint(p, {tkTranslation, along});
    HideObject(shifted);
    return shifted;
}

// Turns a line through p by 90 degrees about p, using the images of its two defining points.
void PerpendicularPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    TPoint* p;
    TFigureLine* line;
    if (!PointAndLine(o, b, m, p, line)) return;
    // A line that does not pass through p is first replaced by a hidden parallel through p. For p
    // (0, 5) and the shifted point (3, 6), a counter-clockwise quarter turn gives (-1, 8), and the
    // direction (-1, 3) is perpendicular to (3, 1).
    if (!LiesOnOrDefines(*p, *line)) {
        TPoint* shifted = ShiftedAlong(b, *p, *line);
        line = b.Create<TLine>(p, shifted);
        HideObject(line);
    }
    const TTransform quarter{tkRotation, p, 90, nullptr};
    TPoint* a = line->P1;
    // The centre of the turn is its own image, so p is used directly and no second point is made
    // on top of it.
    if (a != p) {
        a = TransformedPoint(*a, quarter);
        HideObject(a);
    }
    TPoint* e = line->P2;
    if (e != p) {
        e = TransformedPoint(*e, quarter);
        HideObject(e);
    }
    b.Create<TLine>(a, e);
    b.DeselectAll();
    b.RedrawAll();
}

void ParallelPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    TPoint* p;
    TFigureLine* line;
    if (!PointAndLine(o, b, m, p, line)) return;
    // A parallel through a point of the line would be the line itself, so the user gets a message
    // instead. The marks are cleared in both cases.
    if (LiesOnOrDefines(*p, *line)) {
        if (o.Host.Message) o.Host.Message(kPointOnLine);
    } else {
        TPoint* shifted = ShiftedAlong(b, *p, *line);
        b.Create<TLine>(p, shifted);
    }
    b.DeselectAll();
    b.RedrawAll();
}

// A hidden intersection of a ray with a circle, on the branch nearest to
// `near`.
TPoint* HiddenCrossing(TGeoBoard& b, TFigure* ray, TFigure* circle, const TPoint& near) {
    TPoint* p = b.Create<TPoint>(0, circle, ray, near.X, near.Y);
    HideObject(p);
    // Settles the position before the caller builds further objects on this point.
    p->Recompute();
    return p;
}

// The first selected point is the vertex, the other two give the sides. Only the last line stays
// visible; the rays, the circle, the crossings and the midpoint are hidden helpers.
void BisectorPress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse&) {
    if (b.HoverPoint) b.HoverPoint->SetFlags(b.HoverPoint->Flags | gfMarked);
    TPoint *v = b.SelectedPoint(1), *a = b.SelectedPoint(2), *c = b.SelectedPoint(3);
    if (!v || !a || !c) return;
    auto* ra = b.Create<TLuch>(v, a);
    HideObject(ra);
    auto* rc = b.Create<TLuch>(v, c);
    HideObject(rc);
    // Cuts both sides at the same distance from the vertex, without which the midpoint would miss
    // the bisector. For v (0, 0), a (2, 0) and c (0, 5) the crossings are (2, 0) and (0, 2) and
    // their midpoint (1, 1) lies at 45 degrees; the midpoint of a and c would be (1, 2.5).
    auto* circle = b.Create<TCircle>(v, a);
    HideObject(circle);
    TPoint* i1 = HiddenCrossing(b, ra, circle, *a);
    TPoint* i2 = HiddenCrossing(b, rc, circle, *c);
    TPoint* mid = TransformedPoint(*i2, {tkHomothety, i1, 0.5, nullptr});
    HideObject(mid);
    b.Create<TLine>(v, mid);
    b.DeselectAll();
    b.RedrawAll();
}

// Works in two phases told apart by CopiedAngle: three points first give the angle to copy, then
// two more give the new vertex and a point on its first side.
void AngleCopyPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    if (!b.CopiedAngle) {
        if (b.HoverPoint) b.HoverPoint->SetFlags(b.HoverPoint->Flags | gfMarked);
        TPoint *v = b.SelectedPoint(1), *s1 = b.SelectedPoint(2), *s2 = b.SelectedPoint(3);
        if (!v || !s1 || !s2) return;
        // Must come before CopiedAngle is set, because DeselectAll also ends a copy under way. It
        // also clears the three points, so that the next selected point counts as the new vertex.
        b.DeselectAll();
        auto* angle = b.Create<TAngle>(s1, v, s2);
        b.CopiedAngle = angle;
        angle->SetFlags(angle->Flags | gfMarked);
        b.RedrawAll();
        return;
    }
    TPoint* p = b.HoverPoint ? b.HoverPoint : o.PressPoint(m.X, m.Y);
    p->SetFlags(p->Flags | gfMarked);
    TPoint *v = b.SelectedPoint(1), *q = b.SelectedPoint(2);
    if (!v || !q) return;
    // The angle object is passed in place of a number, so the 0 is not the amount of the turn.
    TPoint* turned = TransformedPoint(*q, {tkRotation, v, 0, b.CopiedAngle});
    HideObject(turned);
    b.Create<TLuch>(v, q);
    b.Create<TLuch>(v, turned);
    b.DeselectAll(); // hides the copied angle and ends the copy
    b.RedrawAll();
}

void BrushPress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    if (b.HoverFigure) {
        TFigure* f = b.HoverFigure;
        // The hover is dropped so that the overlay repaint after the press does not cover the new
        // colour.
        b.HoverFigure = nullptr;
        f->SetColor(b.LineColor);
    } else if (TFigure* f = b.HitRegionFigure(m.X, m.Y)) {
        // A press inside a figure changes it with the fill colour, while a press on its line uses
        // the line colour.
        f->SetColor(b.FillColor);
        b.RedrawAll();
    }
}

void PenPress(TGeoTools& o, TGeoBoard& b, TGeoToolBase&, const TMouse&) {
    TGeo* target = b.HoverPoint;
    const bool upper = target != nullptr;
    // A point goes before a line. The choice also sets the case of the name: upper for points,
    // lower for straight figures.
    if (!target && b.HoverFigure && b.HoverFigure->IsStraight()) target = b.HoverFigure;
    if (!target || !o.Host.AskText) return;
    std::string text = target->Name;
    // The callback may have altered the text before a cancel, so the old name is put back; it
    // still goes through the case conversion below.
    if (!o.Host.AskText(kAskCaption, kAskPrompt, text)) text = target->Name;
    target->SetName(upper ? UpperCase1251(text) : LowerCase1251(text));
    b.RedrawAll();
}

void TracePress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse&) {
    if (!b.HoverPoint) return;
    b.HoverPoint->Trace = !b.HoverPoint->Trace;
    b.ObjectChanged(*b.HoverPoint);
}

// Hidden pieces are skipped, so an erased region counts as unfilled even though its old piece is
// still among the objects.
TPiece* VisiblePiece(TGeoBoard& b, const std::string& code) {
    for (const auto& object : b.Objects)
        if (object->Kind() == TGeoKind::Piece && object->Visible()) {
            auto* piece = static_cast<TPiece*>(object.get());
            if (piece->Code == code) return piece;
        }
    return nullptr;
}

void EraseRegionPress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    // Clears all the flags, not just the visible one. The piece stays in the object list, and
    // filling the region again makes a new piece.
    if (TPiece* piece = VisiblePiece(b, b.RegionCode(b.ToWorldX(m.X), b.ToWorldY(m.Y)))) piece->SetFlags(0);
    b.RedrawAll();
}

void FillRegionPress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    const std::string code = b.RegionCode(b.ToWorldX(m.X), b.ToWorldY(m.Y));
    if (TPiece* piece = VisiblePiece(b, code)) {
        piece->SetColor(b.PieceColor);
        // Sets the flags to visible alone, which also drops a mark.
        piece->SetFlags(gfVisible);
    } else {
        b.Create<TPiece>(code);
    }
    b.RedrawAll();
}

// Toggles the mark of the first thing found: point, then line, then the figure whose inside was
// pressed.
void MarkerPress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    TGeo* target = b.HoverPoint;
    if (!target) target = b.HoverFigure;
    if (!target) target = b.HitRegionFigure(m.X, m.Y);
    if (!target) return;
    target->SetFlags(target->Flags ^ gfMarked);
    b.RedrawAll();
}

// Hides one object a press, trying the measure, the point, the line and then the figure around the
// mouse. The hover pointers are cleared first so that the overlay no longer shows what was erased.
void EraserPress(TGeoTools&, TGeoBoard& b, TGeoToolBase&, const TMouse& m) {
    if (TMeasure* measure = b.HoverMeasure) {
        b.HoverMeasure = nullptr;
        HideObject(measure);
    } else if (TPoint* p = b.HoverPoint) {
        b.HoverPoint = nullptr;
        p->Name.clear();
        HideObject(p);
    } else if (TFigure* f = b.HoverFigure) {
        b.HoverFigure = nullptr;
        // The same figure may also be held as the second hovered one, which a later snap would
        // still use.
        if (b.SecondFigure == f) b.SecondFigure = nullptr;
        HideObject(f);
    } else if (TFigure* r = b.HitRegionFigure(m.X, m.Y)) {
        HideObject(r);
    } else {
        return;
    }
    b.RedrawAll();
}

struct TActionRow {
    int Mode;
    TAction Action;
};
// Every mode of kTools except mdNone3 has a row here. A new tool needs a row in both tables.
const TActionRow kActions[] = {
    {mdHand, HandPress},
    {mdPoint, PointPress},
    {mdSegment, TwoPointPress<TSegment>},
    {mdVector, TwoPointPress<TVector>},
    {mdRay, TwoPointPress<TLuch>},
    {mdLine, TwoPointPress<TLine>},
    {mdCircle, TwoPointPress<TCircle>},
    {mdCircleRadius, CircleRadiusPress},
    {mdArc, ArcPress},
    {mdPolygon, PolygonPress},
    {mdDisc, DiscPress},
    {mdRuler, RulerPress},
    {mdProtractor, ProtractorPress},
    {mdArea, AreaPress},
    {mdZoomIn, ZoomPress},
    {mdZoomOut, ZoomPress},
    {mdRotation, RotationPress},
    {mdReflection, ReflectionPress},
    {mdHomothety, HomothetyPress},
    {mdTranslation, TranslationPress},
    {mdMidpoint, MidpointPress},
    {mdPerpendicular, PerpendicularPress},
    {mdParallel, ParallelPress},
    {mdBisector, BisectorPress},
    {mdAngleCopy, AngleCopyPress},
    {mdBrush, BrushPress},
    {mdPen, PenPress},
    {mdTrace, TracePress},
    {mdEraseRegion, EraseRegionPress},
    {mdFillRegion, FillRegionPress},
    {mdMarker, MarkerPress},
    {mdEraser, EraserPress},
};

TAction ActionOf(int mode) {
    for (const TActionRow& row : kActions)
        if (row.Mode == mode) return row.Action;
    return nullptr;
}
} // namespace

// The tools keep references to this object and its board, so it must stay at its address for as
// long as they live. No host callback is called here.
TGeoTools::TGeoTools(TGeoBoard& board, THost host) : Board(board), Host(std::move(host)) {
    for (const TToolInfo& info : kTools)
        Table.Add(std::make_unique<TPressTool>(info, *this, ActionOf(info.Id)));
}

void TGeoTools::ShowHint(const std::string& utf8) {
    // Calling an empty std::function throws, so each host callback is tested before use.
    if (Host.Hint) Host.Hint(utf8);
}

void TGeoTools::SetMode(int mode) {
    // A tool for an unlisted mode is added the first time it is asked for and found again
    // afterwards.
    if (!Table.Find(mode)) {
        static const char* const kNoHint = "";
        // A mode without a tool: no action, the default cursor, no hint.
        Table.Add(std::make_unique<TPressTool>(TToolInfo{mode, crDefault, kNoHint}, *this, nullptr));
    }
    Table.Choose(mode);
    Board.DeselectAll();
    // Read before EndConstruction resets it: the redraw is needed only if a drag or a rubber band
    // was under way.
    const bool dragging = DragState != 0;
    EndConstruction();
    if (dragging) Redraw();
    ShowHint(Table.Current().Hint());
    if (Host.ScreenCursor) Host.ScreenCursor(crDefault);
}

// Forgets pointers without touching the objects, so points and an open polygon already on the
// board remain there.
void TGeoTools::EndConstruction() {
    DragState = 0;
    FirstPoint = SecondPoint = nullptr;
    Building = nullptr;
    RegionUnderMouse = nullptr;
    RubberRadius = 0;
}

void TGeoTools::TrackHover(int px, int py) {
    const THover h = Board.FindHover(Board.ToWorldX(px), Board.ToWorldY(py));
    // Both comparisons must precede the assignments below, which overwrite the old hover.
    const bool changed = h.Point != Board.HoverPoint || h.Figure != Board.HoverFigure ||
                         h.Second != Board.SecondFigure || h.Measure != Board.HoverMeasure;
    const bool pointChanged = h.Point != Board.HoverPoint;
    Board.HoverPoint = h.Point;
    Board.HoverFigure = h.Figure;
    Board.SecondFigure = h.Second;
    Board.HoverMeasure = h.Measure;
    if (pointChanged && Mode() == mdHand) Cursor(h.Point ? kCursorOverPoint : crDefault);
    // The hovered objects are drawn over the drawing, which stays as it is.
    if (!changed) return;
    if (Host.Overlay)
        Host.Overlay();
    else
        Redraw();
}

TPoint* TGeoTools::PressPoint(int px, int py) {
    if (Board.HoverPoint) return Board.HoverPoint;
    const double x = Board.ToWorldX(px), y = Board.ToWorldY(py);
    // Relies on the hover and on RegionUnderMouse, so Press has to refresh both before it calls a
    // tool.
    const TSnap snap = Board.Snap(x, y, Board.HoverFigure, Board.SecondFigure, RegionUnderMouse);
    TPoint* p = Board.CreateSnapped(snap);
    // The pointer follows only when the snap asks for it, so that it ends up on the point just
    // made.
    if (snap.MovesPointer && Host.MovePointer) Host.MovePointer(Board.ToScreenX(p->X), Board.ToScreenY(p->Y));
    Board.ObjectChanged(*p);
    return p;
}

void TGeoTools::Pan(int px, int py) {
    // The centre moves against the mouse, so the drawing follows it; y has the opposite sign
    // because pixels grow downwards. At scale 20, a move of 40 pixels right and 20 down changes
    // the centre by (-2, +1).
    Board.SetCenter(Board.CenterX() - (px - PanX) / Board.Scale(),
                    Board.CenterY() + (py - PanY) / Board.Scale());
    // The anchor moves along, so each event adds just its own step and not the whole distance
    // again.
    PanX = px;
    PanY = py;
    Redraw();
}

void TGeoTools::Press(const TMouse& m) {
    // A press sees what lies under it now: a point just made under a mouse
    // that has not moved since is there to be dragged.
    TrackHover(m.X, m.Y);
    MouseX = m.X;
    MouseY = m.Y;
    // The right button pans in every mode and never reaches the tool, so a construction under way
    // is kept.
    if (m.Button == TMouseButton::Right) {
        RightPan = true;
        PanX = m.X;
        PanY = m.Y;
        Cursor(kCursorPan);
        return;
    }
    if (m.Button != TMouseButton::Left) return;
    // Must be set before the tool runs, because PressPoint passes it to the snapping.
    RegionUnderMouse = Board.RegionUnder(Board.ToWorldX(m.X), Board.ToWorldY(m.Y));
    Table.Press(m);
    if (Host.Overlay) Host.Overlay();
}

void TGeoTools::Move(const TMouse& m) {
    MouseX = m.X;
    MouseY = m.Y;
    // While the right button is held neither the hover nor a point drag is updated.
    if (m.Held(ssRight)) {
        if (RightPan) Pan(m.X, m.Y);
        return;
    }
    // The hover search is not run during the drag, so the grabbed point stays the same even when
    // it passes over others.
    if (Mode() == mdHand && m.Held(ssLeft) && Board.HoverPoint) {
        TPoint* p = Board.HoverPoint;
        p->SetX(Board.ToWorldX(m.X));
        p->SetY(Board.ToWorldY(m.Y));
        // Needed after both coordinates are set, so that it works on the complete new position.
        p->Recompute();
        Redraw();
        return;
    }
    if (!m.Held(ssLeft | ssRight | ssMiddle)) TrackHover(m.X, m.Y);
    if (DragState == 1) {
        Pan(m.X, m.Y);
        return;
    }
    if (DragState >= 2 && Host.Overlay) Host.Overlay();
}

void TGeoTools::Release(const TMouse& m) {
    Cursor(crDefault);
    if (m.Button == TMouseButton::Right) {
        RightPan = false;
        return;
    }
    if ((Mode() == mdZoomIn || Mode() == mdZoomOut) && Host.ZoomTimer) Host.ZoomTimer(false);
    if (Mode() != mdHand) return;
    TPoint* p = Board.HoverPoint;
    // DragState 0 tells a held point from a pan. Only free points are moved to another point or to
    // the grid.
    if (p && p->IsFree() && DragState == 0) {
        const std::uint8_t kept = p->Flags;
        // Hidden for the search, or the point would find itself. The flags are written directly,
        // without SetFlags, as this is undone a few lines below.
        p->Flags = kept & std::uint8_t(~gfVisible);
        const THover h = Board.FindHover(p->X, p->Y);
        bool moved = false;
        // Another point under it goes before the grid. Its coordinates are copied; the two points
        // stay separate objects.
        if (h.Point) {
            p->SetX(h.Point->X);
            p->SetY(h.Point->Y);
            moved = true;
        } else if (Board.ShowGrid) {
            // Rounds to the nearest grid line: with step 0.5, x = 1.3 gives 2.6, rounded to 3, so
            // 1.5. The step must not be zero.
            p->SetX(std::round(p->X / Board.GridStep) * Board.GridStep);
            p->SetY(std::round(p->Y / Board.GridStep) * Board.GridStep);
            moved = true;
        }
        p->Flags = kept;
        if (moved) p->Recompute();
    }
    DragState = 0;
    Redraw();
}

void TGeoTools::ZoomTick() {
    if (Mode() == mdZoomIn)
        Board.SetScale(Board.Scale() * kZoomStep);
    else if (Mode() == mdZoomOut)
        Board.SetScale(Board.Scale() / kZoomStep);
    else
        return;
    Redraw();
}

void TGeoTools::DrawRubber(TCanvas& c) const {
    const int mode = Mode();
    c.Pen.Mode = TPenMode::Xor;
    c.Pen.Style = TPenStyle::Solid;
    // Exclusive or with the background cancels out: over a background pixel the result is Back ^
    // Rubber ^ Back, which is the rubber colour. Drawing the same shape again restores the pixels.
    c.Pen.Color = Board.RubberColor ^ Board.BackColor;
    c.Brush.Style = TBrushStyle::Clear;
    const auto circle = [&](int cx, int cy, double r) {
        // The cap keeps the rounded radius and the corner sums within int at extreme scales.
        const int ri = int(std::lround(std::min(r, 1e6)));
        c.Ellipse(cx - ri, cy - ri, cx + ri, cy + ri);
    };
    if (DragState == 2 && (mode == mdSegment || mode == mdVector || mode == mdRay || mode == mdLine)) {
        c.MoveTo(AnchorX, AnchorY);
        c.LineTo(MouseX, MouseY);
    } else if (DragState == 2 && (mode == mdCircle || mode == mdCircleRadius)) {
        // Anchor and mouse are both in pixels, so no scale is applied.
        circle(AnchorX, AnchorY, std::hypot(MouseX - AnchorX, MouseY - AnchorY));
    } else if (DragState == 4 && mode == mdCircleRadius) {
        // The third press picks the centre, so the circle travels with the mouse; its radius is in
        // world units and needs the scale.
        circle(MouseX, MouseY, RubberRadius * Board.Scale());
    } else if (DragState == 3 && mode == mdProtractor && FirstPoint && SecondPoint) {
        const int vx = Board.ToScreenX(FirstPoint->X), vy = Board.ToScreenY(FirstPoint->Y);
        const int sx = Board.ToScreenX(SecondPoint->X), sy = Board.ToScreenY(SecondPoint->Y);
        const double r = std::hypot(MouseX - vx, MouseY - vy);
        const int ri = int(std::lround(std::min(r, 1e6)));
        c.Pen.Color = Board.BackColor ^ RGBColor(0x80, 0x80, 0x80);
        c.Brush.Style = TBrushStyle::Solid;
        c.Brush.Color = Board.BackColor ^ RGBColor(0xEF, 0xEF, 0xEF);
        // The sign of the cross product tells on which side of the first arm the mouse lies, and
        // the arms are swapped so that the sector covers the smaller angle. With the arm at (10,
        // 0) and the mouse at (0, -10), straight up on screen, it is -100, so the sector runs from
        // the arm to the mouse. Multiplying as double avoids int overflow.
        if ((sx - vx) * double(MouseY - vy) - (sy - vy) * double(MouseX - vx) < 0)
            c.Pie(vx - ri, vy - ri, vx + ri, vy + ri, sx, sy, MouseX, MouseY);
        else
            c.Pie(vx - ri, vy - ri, vx + ri, vy + ri, MouseX, MouseY, sx, sy);
    }
    // Leaves the canvas in plain copy mode, or later drawing would still be combined with the
    // pixels below it.
    c.Pen.Mode = TPenMode::Copy;
    c.Brush.Style = TBrushStyle::Clear;
}

} // namespace geo
