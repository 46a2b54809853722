#pragma once
// Root of the geometric objects of a drawing board. Coordinates are world
// coordinates (x to the right, y upwards). Every object belongs to one
// TGeoBoard, whose object list owns it (std::unique_ptr); objects refer to
// one another by non-owning pointers, which stay valid while the board keeps
// the object in its object list or redo stack. The drawing file refers to
// objects by their index in the object list.
//
// The classes live in namespace geo: the canvas has a pixel TPoint of its
// own (Canvas.h), reached here as ::TPoint.
#include "Colors.h"

#include <cstdint>
#include <string>

class TCanvas;

namespace geo {

class TGeoBoard;

// The classes of objects, one per line key of the drawing file.
enum class TGeoKind {
    Point,
    Line,
    Luch,
    Segment,
    Vector,
    Circle,
    Krug,
    Circle1,
    Arc,
    Polygon,
    Distance,
    Angle,
    Piece
};

// Flag bits.
inline constexpr std::uint8_t gfVisible = 1, gfMarked = 2, gfShowMeasure = 4;

// The "never picked" distance of pieces and of hidden measures, and the
// parameter of intersections that do not exist.
inline constexpr double kFar = 2147483647.0;

// Pi as the rotations and measures take it.
inline constexpr double kPi = 3.1415926535897932385;

class TGeo {
public:
    explicit TGeo(TGeoBoard& board) : Board(&board) {}
    virtual ~TGeo() = default;
    TGeo(const TGeo&) = delete;
    TGeo& operator=(const TGeo&) = delete;

    TGeoBoard* Board; // not owned: the board whose list owns this object
    std::uint8_t Flags = gfVisible;
    std::string Name;    // cp1251, the label
    std::string Caption; // cp1251, the sound file played when the object is redone

    virtual TGeoKind Kind() const = 0;
    virtual void SetName(const std::string& name) { Name = name; }
    virtual std::string GetName() const { return Name; }
    // Draws the object (nothing when it is hidden and the board shows no
    // hidden objects).
    virtual void Draw(TCanvas& canvas) = 0;
    // The object's line of the drawing file, without its line end.
    virtual std::string WriteLine() const = 0;
    // False while the construction cannot be carried out (an intersection
    // that does not exist, an image of a point that does not exist...); the
    // object keeps its last position and its dependants recompute as usual.
    virtual bool Exists() const { return true; }

    // Stores the flags; keeps the board's selection in step with bit 1 and
    // lets the board draw the object. Nothing when the flags are unchanged.
    void SetFlags(std::uint8_t flags);
    bool Visible() const { return Flags & gfVisible; }
    bool Marked() const { return Flags & gfMarked; }
    bool ShowsMeasure() const { return Flags & gfShowMeasure; }
    // Whether Draw paints anything now.
    bool Shown() const;
};

// The answer of NearestPoint: the nearest point of a figure to (x, y) and
// its distance.
struct TNearest {
    double X = 0, Y = 0, Distance = kFar;
};

} // namespace geo
