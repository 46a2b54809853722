#pragma once
// The roulette's picture over a TCanvas: the wheel of sectors (turned by a
// rotation for the drum), their numbers, and the ball, the arrow or the
// fixed pointer at an angle. The wheel is a square of side view height - 10
// centred in the view; R is half its side.
#include "Canvas.h"

class TLab11Model;

struct TWheelGeometry {
    int Left = 0, Top = 0; // the square's top-left corner in the view
    int R = 0;
    int Inner = 0, Track = 0, Ball = 0, FontHeight = 0;
    // The view point at `angle` degrees (counter-clockwise from the x axis)
    // and `radius` pixels from the centre.
    TPoint At(double angle, int radius) const;
};

TWheelGeometry WheelGeometry(int viewWidth, int viewHeight);

// The whole view: background, the wheel turned for the drum, and the ball,
// arrow or pointer at `angle`.
void DrawRoulette(TCanvas& canvas, const TLab11Model& model, int viewWidth, int viewHeight, int angle);
