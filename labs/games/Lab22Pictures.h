#pragma once
// The dice of lab 22 painted from their model geometry: a net of six rounded
// faces and the cube in one of its 24 ways of lying, in the die's colour
// with white pips (a value above 6 is written as its number, a value of 0
// leaves the face blank). Side faces are shaded a little so the cube reads as solid;
// every outline and pip stands where TzyCube puts it.
#include "Cube.h"

class QPainter;

// One square face of a net (or of the die-choice form).
void PaintNetFace(QPainter& painter, const TNetFace& face, TColor color);
// The six faces of the net with cell `size` at (x, y).
void PaintDieNet(QPainter& painter, const TzyCube& die, int x, int y, int size);
// The cube lying as `o`; returns the pip count on top.
int PaintDieCube(QPainter& painter, const TzyCube& die, int x, int y, int size, TCubeOrientation o);
