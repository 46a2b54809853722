#pragma once
// The model of a drawing board: the object list in construction order (it
// owns the objects), the redo stack, the formulas, the view's scale and
// centre with the world-to-pixel mapping, the colours and the state the
// objects draw with (hover, blink phase). The board control paints it and
// drives it with the mouse; the labs and the tests use it directly.
#include "Colors.h"
#include "Formula.h"
#include "Geo.h"
#include "ViewTransform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace geo {

class TPoint;
class TFigure;
class TFigureLine;
class TCircle;
class TMeasure;
class TAngle;

// What lies under the mouse (world position): the nearest visible point
// within the pick tolerance, else the nearest and second nearest figures
// that points can lie on; and the measure whose label is under the mouse.
struct THover {
    TPoint* Point = nullptr;     // not owned
    TFigure* Figure = nullptr;   // not owned
    TFigure* Second = nullptr;   // not owned
    TMeasure* Measure = nullptr; // not owned
};

// Where a press puts a new point and what it lies on.
struct TSnap {
    double X = 0, Y = 0;
    TFigure* First = nullptr;  // not owned
    TFigure* Second = nullptr; // not owned: with First, the point is their intersection
    int Branch = 0;
    bool MovesPointer = false; // the mouse pointer goes to (X, Y)
};

class TGeoBoard final {
public:
    TGeoBoard();
    ~TGeoBoard();
    TGeoBoard(const TGeoBoard&) = delete;
    TGeoBoard& operator=(const TGeoBoard&) = delete;

    // View: the world-to-pixel transform (scale 40 pixels per world unit,
    // centre (0, 0), the control's client size), rounding halves away from
    // zero and clamping x pixels to +-2147483647 and y pixels to +-10000.
    TViewTransform View;
    double Scale() const { return View.ScaleX(); }
    double CenterX() const { return View.CenterX(); }
    double CenterY() const { return View.CenterY(); }
    int Width() const { return View.ClientWidth(); }
    int Height() const { return View.ClientHeight(); }
    void SetClientSize(int width, int height) { View.SetClientSize(width, height); }
    double PickTolerance = 0.25; // always 10 / Scale
    double GridStep = 1;
    bool ShowGrid = false, ShowAxes = false, ShowHidden = false;

    int ToScreenX(double x) const;
    int ToScreenY(double y) const;
    double ToWorldX(int px) const;
    double ToWorldY(int py) const;
    // Scale, grid step (a power of ten so that grid lines lie 40/sqrt(10) to
    // 40*sqrt(10) pixels apart) and pick tolerance; false when unchanged.
    bool SetScale(double s);
    // False when unchanged.
    bool SetCenter(double x, double y);

    // Colours.
    TColor BackColor = clr::White;
    TColor LineColor = clr::Black;
    TColor FillColor = RGBColor(0xAC, 0xD8, 0xFF);
    TColor GridColor = RGBColor(0xEF, 0xE2, 0xFC);
    TColor DistanceColor = clr::Gray, AngleColor = clr::Gray;
    TColor RubberColor = RGBColor(0x00, 0x80, 0xC0);
    TColor PieceColor = clr::Black;
    // The pen width, in pixels, the objects are drawn with (the grid and
    // the axes keep one pixel).
    int PenWidth = 1;

    // Objects. Objects and RedoStack own what they hold; undo and redo move
    // objects between them (the top of the redo stack is its back), so the
    // pointers objects keep to one another stay valid until Clear.
    std::vector<std::unique_ptr<TGeo>> Objects;
    std::vector<std::unique_ptr<TGeo>> RedoStack;
    std::vector<std::unique_ptr<TFormula>> Formulas;
    std::vector<TGeo*> Selection; // not owned: marked objects in marking order
    int StepNumber = -1;
    int ProtectedCount = 0;
    std::string DisabledText; // cp1251, stored and written back only
    std::string FileName;     // the drawing file last loaded

    // Drawing state the objects read.
    int BlinkCounter = 0;
    TPoint* HoverPoint = nullptr;     // not owned
    TFigure* HoverFigure = nullptr;   // not owned
    TFigure* SecondFigure = nullptr;  // not owned
    TMeasure* HoverMeasure = nullptr; // not owned
    TAngle* CopiedAngle = nullptr;    // not owned: the angle the angle tool copies, drawn without label

    // Told when an object's look changed (flags, colour) so the control can
    // draw it; RedrawAll when the whole board must be drawn anew.
    std::function<void(TGeo&)> OnObjectChanged;
    std::function<void()> OnRedrawAll;
    // Told after a redo step has moved its objects back, before the points
    // are recomputed: the control plays the last object's caption.
    std::function<void(TGeo& last)> OnRedo;

    // Constructs an object on this board, empties (frees) the redo stack and
    // appends the object to the list.
    template <class T, class... A> T* Create(A&&... args) {
        auto object = std::make_unique<T>(*this, std::forward<A>(args)...);
        T* raw = object.get();
        Append(std::move(object));
        return raw;
    }
    void Append(std::unique_ptr<TGeo> object);
    // Counts the changes of the object list (an object appended, undone or
    // redone, the list cleared): what a reader took from the list (which
    // objects are where) holds while the count stays.
    std::uint64_t ListRevision() const { return FListRevision; }
    // The index in the list, the redo stack counted on after it in
    // construction order (as the drawing file writes them); -1 for none.
    int IndexOf(const TGeo* object) const;

    // Moves the last object to the redo stack, and with it the hidden
    // objects before it; false when the list is then empty.
    bool Undo();
    // Moves objects back until a visible one has come; false when the redo
    // stack is then empty.
    bool Redo();
    // Moves the last objects to the redo stack until the list holds `count`
    // (the hidden objects before them stay, unlike Undo): takes back what
    // was added since the list held `count` objects.
    void UndoTo(std::size_t count);
    // Undo or redo until the list holds n + 1 objects or nothing moves.
    void GoToStep(int n);
    void RecomputeAll();
    // Frees every object and formula, empties the lists and the hover
    // state, the step number and the disabled text, centres the view on
    // (0, 0). Scale, colours and flags stay.
    void Clear();

    // "1"/"0" per disc and polygon in list order (hidden ones too): whether
    // (x, y) lies inside it (its nearest point nearer than `tolerance`);
    // each polygon's inside test takes one Random().
    std::string RegionCode(double x, double y, double tolerance = 1e-6) const;
    // The last visible polygon whose pixel polygon contains (px, py) (even-odd
    // rule, at most 100 vertices) or disc containing its world position.
    TFigure* HitRegionFigure(int px, int py) const;
    // The n-th (from 1) point, straight figure or circle of the selection.
    TPoint* SelectedPoint(int n) const;
    TFigureLine* SelectedLine(int n) const;
    TCircle* SelectedCircle(int n) const;
    // Unmarks every object; hides and ends an angle being copied.
    void DeselectAll();

    // The hover search at the mouse's world position.
    THover FindHover(double x, double y) const;
    // The visible polygon or disc with the press inside it (the last one of
    // equal distance), or none.
    TFigure* RegionUnder(double x, double y) const;
    // Snapping of a press at (x, y) with the hover state and region found
    // for it: an intersection of the two hovered figures (a circle taken
    // second, the branch chosen against the press), a grid node, the
    // hovered figure's nearest point, a point bound to the region, or the
    // press itself.
    TSnap Snap(double x, double y, TFigure* figure, TFigure* second, TFigure* region) const;
    // A visible point made by a snap.
    TPoint* CreateSnapped(const TSnap& snap);

    // The guard of TPoint::Recompute against cycles.
    std::vector<TPoint*> RecomputeGuard;

    void ObjectChanged(TGeo& object);
    void RedrawAll();
    // Figures except pieces, then measures, then points, then pieces.
    void DrawObjects(TCanvas& canvas);

private:
    std::uint64_t FListRevision = 0;

    void FreeRedoStack();
    void Forget(const TGeo* object);
};

} // namespace geo
