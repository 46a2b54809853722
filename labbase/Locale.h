#pragma once
// The locale the labs' charts and numbers on screen are written in:
// Russian, decimal comma, no group separator.
#include <QLocale>

QLocale DecimalCommaLocale();
