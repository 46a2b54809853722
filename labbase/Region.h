#pragma once
// A region of the pixel plane: rectangles, ellipses and polygons combined by
// union, intersection, difference and exclusive or. The model builds it
// without any graphics library (the parts of a Venn diagram, the pieces of a
// drawing); a canvas fills it, hatches it or clips to it.
//
// A region is a value: copies share one immutable tree, so building and
// passing regions is cheap. Pixel (x, y) is the unit square whose top-left
// corner is (x, y). It belongs to a rectangle or a polygon when that corner
// lies inside (a corner on a left or top edge does, on a right or bottom
// edge does not), which is exactly how the screen fills them; to an ellipse
// when its centre (x + 0.5, y + 0.5) lies inside, which the screen follows to
// within the edge pixels.
#include "Canvas.h"

#include <memory>
#include <string>
#include <vector>

enum class TFillRule { Alternate, Winding };

class TRegion final {
public:
    enum class TKind { Empty, Rect, Ellipse, Polygon, Union, Intersection, Difference, Xor };

    // The empty region.
    TRegion() = default;
    // The rectangle, right and bottom edges excluded.
    static TRegion Rect(const TRect& r);
    // The ellipse inscribed in the box (right and bottom edges excluded).
    static TRegion Ellipse(const TRect& box);
    // The closed polygon through the vertex pixels.
    static TRegion Polygon(std::vector<TPoint> points, TFillRule rule = TFillRule::Alternate);

    // Set operations. An empty operand gives the other operand (union, xor),
    // the empty region (intersection) or the left operand (difference), so a
    // region built up from nothing carries no empty leaves.
    friend TRegion operator|(const TRegion& a, const TRegion& b);
    friend TRegion operator&(const TRegion& a, const TRegion& b);
    friend TRegion operator-(const TRegion& a, const TRegion& b);
    friend TRegion operator^(const TRegion& a, const TRegion& b);
    TRegion& operator|=(const TRegion& b) { return *this = *this | b; }
    TRegion& operator&=(const TRegion& b) { return *this = *this & b; }
    TRegion& operator-=(const TRegion& b) { return *this = *this - b; }
    TRegion& operator^=(const TRegion& b) { return *this = *this ^ b; }

    // What the region is; for shapes their box or vertices, for operations
    // their two operands. A canvas walks this tree to build its own regions.
    TKind Kind() const;
    bool IsNull() const { return Kind() == TKind::Empty; } // the empty region itself
    const TRect& Box() const;                              // Rect and Ellipse
    const std::vector<TPoint>& Points() const;             // Polygon
    TFillRule FillRule() const;                            // Polygon
    const TRegion& Left() const;                           // operations
    const TRegion& Right() const;

    // Whether pixel (x, y) belongs to the region.
    bool Contains(int x, int y) const;
    // A box that holds every pixel of the region (not always the tightest).
    TRect Bounds() const;
    // Whether no pixel of the region lies inside `area`: a pixel scan of the
    // bounds within the area.
    bool IsEmpty(const TRect& area) const;

    // The tree as text: "rect(0,0,10,10)", "ellipse(...)", "polygon(0,0 5,0 0,5)",
    // "(a | b)", "(a & b)", "(a - b)", "(a ^ b)", "empty". Used by the fixed canvas.
    std::string Text() const;

private:
    struct TNode;
    explicit TRegion(std::shared_ptr<const TNode> node) : Node(std::move(node)) {}
    static TRegion Combine(TKind kind, const TRegion& a, const TRegion& b);

    std::shared_ptr<const TNode> Node; // null: the empty region
};
