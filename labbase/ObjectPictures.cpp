#include "ObjectPictures.h"
// Placeholder until the pictures are drawn.
#include <QPainter>
void PaintObjectPicture(QPainter&, const QRectF&, int) {}
QPixmap ObjectPicture(int, int size) { QPixmap p(size, size); p.fill(Qt::transparent); return p; }
QPixmap TablePicture(TTablePicture, int size) { return ObjectPicture(0, size); }
QPixmap TreeRootPicture(int size) { return ObjectPicture(0, size); }
QPixmap TreePlusIcon(int size) { return ObjectPicture(0, size); }
QPixmap TreeMinusIcon(int size) { return ObjectPicture(0, size); }
