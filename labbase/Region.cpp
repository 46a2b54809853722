/*
 * Keeps a region as a tree of shared nodes, with shapes at the leaves and set operations above
 * them. The operators only build nodes; the geometry is worked out on demand, when Contains,
 * Bounds or Text walks the tree. Contains is the exact pixel rule, and Bounds gives a box around
 * it that IsEmpty uses to limit its scan. Nodes are filled in before they become const, so copies
 * can share them.
 */
#include "Region.h"

#include <algorithm>

// One node of the tree. Kind decides which fields count: Box for Rect and Ellipse, Points and Rule
// for Polygon, A and B for the operations; the rest keep their defaults.
struct TRegion::TNode {
    TKind Kind = TKind::Empty;
    TRect Box;
    std::vector<TPoint> Points;
    TFillRule Rule = TFillRule::Alternate;
    TRegion A, B;
};

namespace {
// The accessors return references, so they need lasting objects to hand out when there is no node.
const TRect kNoBox;
const std::vector<TPoint> kNoPoints;
const TRegion kEmpty;

bool InEllipse(const TRect& box, int x, int y) {
    const double rx = box.Width() / 2.0, ry = box.Height() / 2.0;
    // Also keeps the divisions below away from zero.
    if (rx <= 0 || ry <= 0) return false;
    const double dx = (x + 0.5 - (box.Left + rx)) / rx, dy = (y + 0.5 - (box.Top + ry)) / ry;
    // In the box (0,0,10,10) pixel (0,0) gives 0.81 + 0.81 = 1.62 and is outside, while (5,0)
    // gives 0.01 + 0.81 = 0.82 and is inside.
    return dx * dx + dy * dy < 1;
}

// Crossings of the ray from the pixel's top-left corner to the right,
// signed by the edge's direction (downwards +1). A corner on a left or top
// edge is inside, on a right or bottom edge outside.
int Winding(const std::vector<TPoint>& pts, int x, int y, bool alternate) {
    const double px = x, py = y;
    int w = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
        const TPoint& a = pts[i];
        const TPoint& b = pts[(i + 1) % n];
        // Skips edges that do not cross the ray's height, among them all horizontal ones, so the
        // division below never meets zero. Counting an end at exactly py as above makes a vertex
        // shared by two edges count once, not twice.
        if ((a.Y <= py) == (b.Y <= py)) continue;
        const double cx = a.X + (py - a.Y) * double(b.X - a.X) / double(b.Y - a.Y);
        // The strict comparison gives the edge rule: in a square from 0 to 10, px = 0 counts only
        // the right edge and is inside, px = 10 counts none.
        if (cx > px) w += alternate ? 1 : (b.Y > a.Y ? 1 : -1);
    }
    return alternate ? w % 2 : w;
}

// A box without area is ignored, so it cannot stretch the result: (0,0,0,0) and (5,5,10,10) give
// (5,5,10,10).
TRect Hull(const TRect& a, const TRect& b) {
    if (a.Width() <= 0 || a.Height() <= 0) return b;
    if (b.Width() <= 0 || b.Height() <= 0) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

TRect Meet(const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    // Boxes that do not meet give zero size, not a negative one: x ranges 0..5 and 8..12 become
    // 8..8.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

std::string BoxText(const char* name, const TRect& r) {
    return std::string(name) + '(' + std::to_string(r.Left) + ',' + std::to_string(r.Top) + ',' +
           std::to_string(r.Right) + ',' + std::to_string(r.Bottom) + ')';
}
} // namespace

TRegion TRegion::Rect(const TRect& r) {
    auto n = std::make_shared<TNode>();
    n->Kind = TKind::Rect;
    n->Box = r;
    return TRegion(std::move(n));
}

TRegion TRegion::Ellipse(const TRect& box) {
    auto n = std::make_shared<TNode>();
    n->Kind = TKind::Ellipse;
    n->Box = box;
    return TRegion(std::move(n));
}

TRegion TRegion::Polygon(std::vector<TPoint> points, TFillRule rule) {
    auto n = std::make_shared<TNode>();
    n->Kind = TKind::Polygon;
    n->Points = std::move(points);
    n->Rule = rule;
    return TRegion(std::move(n));
}

TRegion TRegion::Combine(TKind kind, const TRegion& a, const TRegion& b) {
    auto n = std::make_shared<TNode>();
    n->Kind = kind;
    n->A = a;
    n->B = b;
    return TRegion(std::move(n));
}

// The null tests catch only the region without a node. A rectangle of zero width still becomes a
// leaf, though it holds no pixel.
TRegion operator|(const TRegion& a, const TRegion& b) {
    if (a.IsNull()) return b;
    if (b.IsNull()) return a;
    return TRegion::Combine(TRegion::TKind::Union, a, b);
}

TRegion operator&(const TRegion& a, const TRegion& b) {
    if (a.IsNull() || b.IsNull()) return {};
    return TRegion::Combine(TRegion::TKind::Intersection, a, b);
}

// One test serves both cases: a null left operand is itself the empty result, and a null right one
// takes nothing away.
TRegion operator-(const TRegion& a, const TRegion& b) {
    if (a.IsNull() || b.IsNull()) return a;
    return TRegion::Combine(TRegion::TKind::Difference, a, b);
}

TRegion operator^(const TRegion& a, const TRegion& b) {
    if (a.IsNull()) return b;
    if (b.IsNull()) return a;
    return TRegion::Combine(TRegion::TKind::Xor, a, b);
}

TRegion::TKind TRegion::Kind() const {
    return Node ? Node->Kind : TKind::Empty;
}

const TRect& TRegion::Box() const {
    return Node ? Node->Box : kNoBox;
}

const std::vector<TPoint>& TRegion::Points() const {
    return Node ? Node->Points : kNoPoints;
}

TFillRule TRegion::FillRule() const {
    return Node ? Node->Rule : TFillRule::Alternate;
}

const TRegion& TRegion::Left() const {
    return Node ? Node->A : kEmpty;
}

const TRegion& TRegion::Right() const {
    return Node ? Node->B : kEmpty;
}

// Kind() reports Empty for a null Node, so the other cases can use Node directly. Operations ask
// their operands about the same pixel.
bool TRegion::Contains(int x, int y) const {
    switch (Kind()) {
    case TKind::Empty:
        return false;
    case TKind::Rect:
        return x >= Node->Box.Left && x < Node->Box.Right && y >= Node->Box.Top && y < Node->Box.Bottom;
    case TKind::Ellipse:
        return InEllipse(Node->Box, x, y);
    case TKind::Polygon:
        return Winding(Node->Points, x, y, Node->Rule == TFillRule::Alternate) != 0;
    case TKind::Union:
        return Node->A.Contains(x, y) || Node->B.Contains(x, y);
    case TKind::Intersection:
        return Node->A.Contains(x, y) && Node->B.Contains(x, y);
    case TKind::Difference:
        return Node->A.Contains(x, y) && !Node->B.Contains(x, y);
    case TKind::Xor:
        return Node->A.Contains(x, y) != Node->B.Contains(x, y);
    }
    return false;
}

TRect TRegion::Bounds() const {
    switch (Kind()) {
    case TKind::Empty:
        return {};
    case TKind::Rect:
    case TKind::Ellipse:
        return Node->Box;
    case TKind::Polygon: {
        if (Node->Points.empty()) return {};
        // The largest coordinates serve as excluded edges, because a corner on a right or bottom
        // edge is outside: 0,0 5,0 0,5 gives (0,0,5,5).
        TRect r{Node->Points[0].X, Node->Points[0].Y, Node->Points[0].X, Node->Points[0].Y};
        for (const auto& p : Node->Points)
            r = {std::min(r.Left, p.X), std::min(r.Top, p.Y), std::max(r.Right, p.X),
                 std::max(r.Bottom, p.Y)};
        return r;
    }
    case TKind::Union:
    case TKind::Xor:
        return Hull(Node->A.Bounds(), Node->B.Bounds());
    case TKind::Intersection:
        return Meet(Node->A.Bounds(), Node->B.Bounds());
    // Taking pixels away never needs a larger box, so the left operand's is enough, if not always
    // tight.
    case TKind::Difference:
        return Node->A.Bounds();
    }
    return {};
}

// Stops at the first pixel found, so the full scan is paid only when the answer is true. If the
// boxes do not meet, the loops do not run.
bool TRegion::IsEmpty(const TRect& area) const {
    const TRect r = Meet(Bounds(), area);
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (Contains(x, y)) return false;
    return true;
}

// Each operation brings its own parentheses, so the grouping of the tree can be read without
// precedence rules.
std::string TRegion::Text() const {
    switch (Kind()) {
    case TKind::Empty:
        return "empty";
    case TKind::Rect:
        return BoxText("rect", Node->Box);
    case TKind::Ellipse:
        return BoxText("ellipse", Node->Box);
    case TKind::Polygon: {
        std::string s = Node->Rule == TFillRule::Winding ? "polygon-winding(" : "polygon(";
        for (std::size_t i = 0; i < Node->Points.size(); ++i)
            s += (i ? " " : "") + std::to_string(Node->Points[i].X) + ',' + std::to_string(Node->Points[i].Y);
        return s + ')';
    }
    case TKind::Union:
        return '(' + Node->A.Text() + " | " + Node->B.Text() + ')';
    case TKind::Intersection:
        return '(' + Node->A.Text() + " & " + Node->B.Text() + ')';
    case TKind::Difference:
        return '(' + Node->A.Text() + " - " + Node->B.Text() + ')';
    case TKind::Xor:
        return '(' + Node->A.Text() + " ^ " + Node->B.Text() + ')';
    }
    return {};
}
