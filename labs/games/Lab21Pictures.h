#pragma once
// The two pictures behind the doors of lab 21, 79 x 63 pixels each.
#include <QPixmap>

QPixmap GoatPicture();
QPixmap CarPicture();
