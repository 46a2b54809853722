#pragma once
// A board with short constructors for the model tests.
#include "Circle.h"
#include "FigureLine.h"
#include "GeoBoard.h"
#include "Measure.h"
#include "Piece.h"
#include "Point.h"
#include "Polygon.h"

#include <initializer_list>
#include <utility>

namespace geo {

struct TTestBoard {
    TGeoBoard Board;

    TTestBoard() { Board.SetClientSize(400, 300); }
    TPoint* Pt(double x, double y) { return Board.Create<TPoint>(0, nullptr, nullptr, x, y); }
    template <class T> T* Straight(double x1, double y1, double x2, double y2) {
        return Board.Create<T>(Pt(x1, y1), Pt(x2, y2));
    }
    TCircle* Circle(double cx, double cy, double r) {
        return Board.Create<TCircle>(Pt(cx, cy), Pt(cx + r, cy));
    }
    TKrug* Disc(double cx, double cy, double r) { return Board.Create<TKrug>(Pt(cx, cy), Pt(cx + r, cy)); }
    TPolygon* Poly(std::initializer_list<std::pair<double, double>> vertices) {
        auto* p = Board.Create<TPolygon>();
        for (auto [x, y] : vertices)
            p->AddVertex(Pt(x, y));
        return p;
    }
    // A point built as the intersection, placed from (x, y) as a click would.
    TPoint* Cross(TFigure* first, TFigure* second, double x, double y) {
        TPoint* p = Board.Create<TPoint>(0, second, first, x, y);
        p->Recompute();
        return p;
    }
};

} // namespace geo
