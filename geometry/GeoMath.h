#pragma once
// The intersection of two figures, for points built as intersections.
namespace geo {

class TFigure;

// The intersection of two straight figures, a straight figure and a circle,
// or two circles, with the branch of the point (which may be resolved and
// stored here, against the current position (curX, curY)). Returns false
// when the intersection does not exist: parallel lines, circles without
// common points, (nearly) concentric circles, a line-line crossing outside a
// ray or segment (branch -1), a figure of another kind. (x, y) is then the
// documented far or outside position (finite), or left unchanged.
bool Intersect(const TFigure& first, const TFigure& second, int& branch, double curX, double curY, double& x,
               double& y);

} // namespace geo
