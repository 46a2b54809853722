#include "Cube.h"

#include "Random.h"

#include <cmath>

namespace {

// Orientation table: the top, left and right faces of rows 1 .. 12. Each
// row's three faces meet at one corner, seen from outside the die.
constexpr std::array<TCubeFaces, 12> kRows = {{
    {1, 2, 3},
    {1, 3, 4},
    {1, 4, 6},
    {1, 6, 2},
    {2, 1, 6},
    {2, 6, 5},
    {2, 5, 3},
    {2, 3, 1},
    {3, 1, 2},
    {3, 2, 5},
    {3, 5, 4},
    {3, 4, 1},
}};

constexpr std::array<int, 7> kOpposite = {0, 5, 4, 6, 2, 1, 3};

// Pip positions in quarters of a face, for 1 .. 6 pips.
const std::array<std::vector<TPoint>, 6> kPatterns = {{
    {{2, 2}},
    {{1, 1}, {3, 3}},
    {{1, 1}, {3, 3}, {2, 2}},
    {{1, 3}, {3, 1}, {1, 1}, {3, 3}},
    {{1, 3}, {3, 1}, {1, 1}, {3, 3}, {2, 2}},
    {{1, 3}, {3, 1}, {1, 1}, {3, 3}, {1, 2}, {3, 2}},
}};

// Pixel arithmetic rounds halves to even, as the pictures were laid out.
int Round(double v) {
    return int(std::nearbyint(v));
}

// The six places of a lying die: top, left, right, and the places opposite
// them (bottom, behind the left face, behind the right face).
using TPlaces = std::array<int, 6>;

TPlaces Places(TCubeOrientation o) {
    const TCubeFaces v = TzyCube::Visible(o);
    return {v.Top,
            v.Left,
            v.Right,
            TzyCube::Opposite(v.Top),
            TzyCube::Opposite(v.Left),
            TzyCube::Opposite(v.Right)};
}

TCubeOrientation FromPlaces(const TPlaces& places) {
    TCubeOrientation o;
    TzyCube::Find({places[0], places[1], places[2]}, o);
    return o;
}

} // namespace

int TzyCube::Opposite(int face) {
    return face >= 1 && face <= 6 ? kOpposite[std::size_t(face)] : 0;
}

TCubeFaces TzyCube::Visible(TCubeOrientation o) {
    const int row = o.Row >= 1 && o.Row <= 12 ? o.Row : 1;
    const TCubeFaces r = kRows[std::size_t(row - 1)];
    if (!o.Flag) return r;
    return {Opposite(r.Top), r.Right, r.Left};
}

bool TzyCube::Find(const TCubeFaces& faces, TCubeOrientation& o) {
    for (int index = 0; index < 24; ++index)
        if (Visible(TCubeOrientation::FromIndex(index)) == faces) {
            o = TCubeOrientation::FromIndex(index);
            return true;
        }
    return false;
}

TCubeOrientation TzyCube::Turn(TCubeOrientation o, TCubeTurn turn) {
    // For each turn, the places whose faces come to the top, left and right.
    constexpr std::array<std::array<int, 3>, 3> kTurnSource = {{{0, 2, 4}, {5, 1, 0}, {4, 0, 2}}};
    const TPlaces places = Places(o);
    const auto& source = kTurnSource[std::size_t(turn)];
    TCubeOrientation result;
    Find({places[std::size_t(source[0])], places[std::size_t(source[1])], places[std::size_t(source[2])]},
         result);
    return result;
}

TCubeOrientation TzyCube::Compose(TCubeOrientation a, TCubeOrientation b) {
    // The motion of b sends the face that row 1 has at place q to place p;
    // applied to a, place p receives the face a has at q.
    const TPlaces pa = Places(a), pb = Places(b), ref = Places({});
    std::array<int, 7> placeInRef{};
    for (int q = 0; q < 6; ++q)
        placeInRef[std::size_t(ref[std::size_t(q)])] = q;
    TPlaces result{};
    for (std::size_t p = 0; p < 6; ++p)
        result[p] = pa[std::size_t(placeInRef[std::size_t(pb[p])])];
    return FromPlaces(result);
}

TCubeOrientation TzyCube::Roll() {
    TCubeOrientation o;
    o.Row = 1 + Random(12);
    o.Flag = Random(2) == 1;
    return o;
}

std::vector<TPoint> TzyCube::PipPattern(int pips) {
    if (pips < 1 || pips > 6) return {};
    return kPatterns[std::size_t(pips - 1)];
}

TNetFace TzyCube::FaceShape(int x, int y, int size, int pips) {
    TNetFace face;
    face.Value = pips;
    face.Square = {x, y, x + size, y + size};
    face.Corner = size / 5;
    const int r = size / 9;
    for (const TPoint& ij : PipPattern(pips)) {
        const int cx = x + Round(size * ij.X / 4.0), cy = y + Round(size * ij.Y / 4.0);
        face.Pips.push_back({cx - r, cy - r, cx + r, cy + r});
    }
    return face;
}

std::array<TNetFace, 6> TzyCube::Net(int x, int y, int size) const {
    // Cells of faces 1 .. 6 on the cross, in cells of the net.
    constexpr std::array<TPoint, 6> kCells = {{{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {1, 3}}};
    std::array<TNetFace, 6> net;
    for (std::size_t k = 0; k < 6; ++k) {
        net[k] = FaceShape(x + kCells[k].X * size, y + kCells[k].Y * size, size, Faces[k]);
        net[k].Face = int(k) + 1;
    }
    return net;
}

TSize TzyCube::CubeExtent(int size) {
    const double f = size / std::sqrt(2.0);
    return {2 * Round(9 * f / 8), 2 * Round(f / 2) + size};
}

std::array<TFaceShape, 3> TzyCube::Cube(int x, int y, int size, TCubeOrientation o) const {
    const double f = size / std::sqrt(2.0);
    const int p = Round(9 * f / 8), g = Round(f / 2);
    const int h = size / 9, n = size / 25;
    const TCubeFaces v = Visible(o);

    std::array<TFaceShape, 3> cube;
    TFaceShape& top = cube[0];
    TFaceShape& left = cube[1];
    TFaceShape& right = cube[2];
    top.Face = v.Top;
    left.Face = v.Left;
    right.Face = v.Right;
    top.Corners = {{x, y + g}, {x + p, y + 2 * g}, {x + 2 * p, y + g}, {x + p, y}};
    left.Corners = {{x, y + g}, {x + p, y + 2 * g}, {x + p, y + 2 * g + size}, {x, y + g + size}};
    right.Corners = {
        {x + p, y + 2 * g + size}, {x + p, y + 2 * g}, {x + 2 * p, y + g}, {x + 2 * p, y + g + size}};

    const auto quad = [](const TFaceShape& face, std::array<int, 4> order) {
        return std::array<TPoint, 4>{face.Corners[std::size_t(order[0])], face.Corners[std::size_t(order[1])],
                                     face.Corners[std::size_t(order[2])],
                                     face.Corners[std::size_t(order[3])]};
    };
    top.Quad = quad(top, {0, 3, 2, 1});
    left.Quad = quad(left, {0, 1, 2, 3});
    right.Quad = quad(right, {1, 2, 3, 0});

    for (TFaceShape* face : {&top, &left, &right}) {
        face->Value = Value(face->Face);
        for (const TPoint& ij : PipPattern(face->Value)) {
            const int i = ij.X, j = ij.Y;
            if (face == &top) {
                const int cx = x + Round((i + j) * p / 4.0), cy = y + Round(g * (j - i + 4) / 4.0);
                face->Pips.push_back({cx - h, cy - h + n, cx + h, cy + h - n});
            } else if (face == &left) {
                const int cx = x + Round(i * p / 4.0), cy = y + g + Round(j * size / 4.0 + i * g / 4.0);
                face->Pips.push_back({cx - h + n, cy - h, cx + h - n, cy + h});
            } else {
                const int cx = x + p + Round(i * p / 4.0),
                          cy = y + 2 * g + Round(j * size / 4.0 - i * g / 4.0);
                face->Pips.push_back({cx - h + n, cy - h, cx + h - n, cy + h});
            }
        }
    }
    return cube;
}
