#pragma once
// The object pictures shared by the labs, drawn as vector art so they read
// at 40 x 40 and at 20 x 20 pixels.
//
// Codes 0 .. 39 are the object codes of ObjectCodes.h, one picture per code
// letter: 10 .. 15 are the balls white, black (grey), red, yellow, green,
// blue; 17, 18 the left and right glove; 19, 20 the left and right shoe.
#include "ObjectCodes.h"

#include <QPixmap>
#include <QRectF>

class QPainter;

constexpr int kObjectPictureCount = kObjectCodeCount;

// Paints picture `code` into `box`; a code outside 0 .. 39 paints nothing.
void PaintObjectPicture(QPainter& painter, const QRectF& box, int code);
// The picture as a transparent pixmap of size x size (cached).
QPixmap ObjectPicture(int code, int size = 40);

// A coin, a push-pin and a die as placed on the table (setup views).
enum class TTablePicture { Coin, Pin, Die };
QPixmap TablePicture(TTablePicture which, int size = 40);

// The tree's root picture and its plus and minus marks.
QPixmap TreeRootPicture(int size = 20);
QPixmap TreePlusIcon(int size = 9);
QPixmap TreeMinusIcon(int size = 9);
