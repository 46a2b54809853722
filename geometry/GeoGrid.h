#pragma once
// The grid and the axes of a drawing board, drawn through the canvas in the
// board's pixels: grid lines at the multiples of the grid step, the axes
// through the origin with ticks and numbers at every first, second, fifth
// or tenth grid line so that numbers stay apart.
class TCanvas;

namespace geo {

class TGeoBoard;

// Draws what the board shows of the grid and the axes (nothing when
// neither is on). Pen width 1 meanwhile; the canvas's pen width and brush
// are restored afterwards.
void DrawGridAndAxes(const TGeoBoard& board, TCanvas& canvas);
// Every how many grid lines the axes carry a tick and a number.
int TickEvery(double gridStep, double scale);

} // namespace geo
