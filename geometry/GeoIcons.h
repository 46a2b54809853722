#pragma once
// Icons of a drawing board's tool bar, drawn in one style: one per tool
// mode and one per board command; and the small triangle that marks a
// button holding a menu of further tools.
#include <QIcon>

enum class TGeoCommandIcon { New, Undo, Redo, FillColor, Grid };

// The icon of a tool mode (24 x 24); an empty frame for an unknown mode.
QIcon GeoToolIcon(int mode);
QIcon GeoCommandIcon(TGeoCommandIcon which);
// The icon with a small black triangle at its lower right corner, 3 pixels
// from the edges.
QIcon WithMenuMark(const QIcon& icon);
