#pragma once
// Painting of the combinatorics lab's elements, shared by the lab window,
// its grid and tree and its three dialogs.
#include "Colors.h"

#include <QFont>
#include <QRect>

#include <string>
#include <vector>

class QPainter;
class QPixmap;

// The element value in a text view, centred in `box` in its class colour
// (`classColours`) or in `color`; nothing for a value without text.
void PaintElementText(QPainter& painter, const QRect& box, int view, int value, bool classColours,
                      TColor color = clr::Black);
// Picture `value` of `size` with its top-left corner at (x, y); nothing for a
// value outside the picture list.
void PaintElementPicture(QPainter& painter, int x, int y, int value, int size);

// The element strip: a vertical gradient over `boxColor`, the elements at
// their strip cells, the cells of marked elements (marks[i - 1] == '!')
// filled first. Values hold element i at index i - 1.
QPixmap PaintElementStrip(const QSize& size, const QFont& font, TColor boxColor, int view,
                          const std::string& marks, const std::vector<int>& values);
