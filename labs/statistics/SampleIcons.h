#pragma once
// Pictures of the sample labs' tool bar buttons (24 x 24), drawn once.
#include <QIcon>

enum class TSampleIcon { Copy, Paste, Generate, ZoomIn, ZoomOut, ZoomInY, ZoomOutY };
QIcon SampleIcon(TSampleIcon which);
