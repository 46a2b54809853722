#pragma once
// TzyCube: a die whose six faces carry any numbers of pips, its unfolded net,
// the 24 ways it can lie, and the pixel geometry of the net and of the cube
// as the game view draws them. Plain arithmetic, so every picture is tested
// without a display; the view only fills the shapes it is given.
//
// Faces are numbered 1 .. 6 as on the cross-shaped net: face 1 on top,
// faces 2, 3, 4 in the middle row (left, centre, right), face 5 below the
// centre and face 6 below face 5. Folded, 1 and 5, 2 and 4, 3 and 6 are
// opposite.
#include "Canvas.h"
#include "Colors.h"

#include <array>
#include <cstdint>
#include <vector>

// One of the 24 ways a die lies: a row 1 .. 12 of the orientation table and
// the upside-down flag. Row 1 without the flag shows faces 1, 2, 3 on top,
// left and right.
struct TCubeOrientation {
    int Row = 1;
    bool Flag = false;

    // 0 .. 23: rows 1 .. 12 without the flag, then with it.
    int Index() const { return (Row - 1) + (Flag ? 12 : 0); }
    static TCubeOrientation FromIndex(int index) { return {index % 12 + 1, index >= 12}; }
    friend bool operator==(const TCubeOrientation&, const TCubeOrientation&) = default;
};

// The three faces the cube picture shows: the top face and the two side
// faces below it, left and right.
struct TCubeFaces {
    int Top = 1, Left = 2, Right = 3;
    friend bool operator==(const TCubeFaces&, const TCubeFaces&) = default;
};

// Quarter turns of a lying die about the axes of the picture: about the
// vertical axis (the right face comes round to the left), about the axis
// through the left face (the top goes over to the right) and about the axis
// through the right face (the top goes over to the left).
enum class TCubeTurn { Vertical, LeftAxis, RightAxis };

// A face of the cube as the picture draws it: its outline, the same four
// corners in the order of the pip pattern (the corners where (i, j) is
// (0, 0), (4, 0), (4, 4) and (0, 4), so a view can map a square picture,
// such as a number, onto the face), and its pips, each an ellipse's bounding
// box.
struct TFaceShape {
    int Face = 0;  // 1 .. 6
    int Value = 0; // the pip count on it
    std::vector<TPoint> Corners;
    std::array<TPoint, 4> Quad{};
    std::vector<TRect> Pips;
};

// A square face of the net: the rounded square and its pips.
struct TNetFace {
    int Face = 0;
    int Value = 0;
    TRect Square;   // right and bottom edges excluded
    int Corner = 0; // width and height of the rounding ellipse
    std::vector<TRect> Pips;
};

class TzyCube final {
public:
    TzyCube() = default;
    TzyCube(const std::array<std::uint8_t, 6>& faces, TColor color) : Faces(faces), Color(color) {}

    // Pip counts of faces 1 to 6.
    std::array<std::uint8_t, 6> Faces{};
    TColor Color = clr::Red;

    int Value(int face) const { return face >= 1 && face <= 6 ? Faces[std::size_t(face - 1)] : 0; }

    // --- orientations ------------------------------------------------------
    // The face opposite `face` (0 for a number outside 1 .. 6).
    static int Opposite(int face);
    // Top, left and right of an orientation; with the flag the top is the
    // opposite of the row's top and left and right change places.
    static TCubeFaces Visible(TCubeOrientation o);
    // The orientation showing these faces; false when no way of lying does
    // (faces not mutually adjacent, or the mirror image).
    static bool Find(const TCubeFaces& faces, TCubeOrientation& o);
    // The die lying as `o`, turned a quarter about one of the picture's axes.
    static TCubeOrientation Turn(TCubeOrientation o, TCubeTurn turn);
    // The die lying as `a`, then moved in space by the motion that takes row 1
    // (unflagged) to `b`. Row 1 is the identity; Turn(o, t) equals
    // Compose(o, Turn(row 1, t)).
    static TCubeOrientation Compose(TCubeOrientation a, TCubeOrientation b);
    // A random orientation: row 1 + Random(12), then the flag Random(2).
    static TCubeOrientation Roll();
    // Pip count on top.
    int Top(TCubeOrientation o) const { return Value(Visible(o).Top); }

    // --- geometry ----------------------------------------------------------
    // Pattern positions (i, j) in quarters of a face of each pip for a pip
    // count; none for counts other than 1 .. 6.
    static std::vector<TPoint> PipPattern(int pips);
    // The face at (x, y) with side `size`: corner size / 5, pips of radius
    // size / 9 at (x + size * i / 4, y + size * j / 4), rounded.
    static TNetFace FaceShape(int x, int y, int size, int pips);
    // The six faces of the net with cell `size`, faces 1 to 6 in order.
    std::array<TNetFace, 6> Net(int x, int y, int size) const;
    // The cube lying as `o` with its top-left corner region at (x, y): the
    // top, left and right faces in this order, each with its rhombus or
    // parallelogram and its projected pips.
    std::array<TFaceShape, 3> Cube(int x, int y, int size, TCubeOrientation o) const;
    // Width and height of the cube picture for a size.
    static TSize CubeExtent(int size);
};
