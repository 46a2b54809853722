#pragma once
// The card of lab 23 and the choice view's two circles, painted from the
// model's geometry.
#include "Lab23Model.h"

class QPainter;

// The card as it lies or turns: an ellipse in the colour on show with a
// thin light rim, so a narrow card mid-turn still reads as a card.
void PaintCard(QPainter& painter, const TLab23Model& model);
// The blue and the red circle of a choice view `width` wide.
void PaintChoiceCircles(QPainter& painter, int width);
