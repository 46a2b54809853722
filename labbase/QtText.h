#pragma once
// The view boundary of text: cp1251 model strings <-> QString.
#include "Colors.h"

#include <QColor>
#include <QString>
#include <string>

QString ToQ(const std::string& cp1251);
std::string FromQ(const QString& text);
// UTF-8 source literals and messages.
inline QString U8(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
QColor ToQColor(TColor color);
// The colour as a style sheet writes it: "#rrggbb".
QString CssColor(TColor color);

// The fonts the windows name map to the Debian fonts of the same metrics
// (Tahoma -> DejaVu Sans, Times New Roman -> Liberation Serif, ...); other
// names stay as they are.
std::string DebianFontFamily(const std::string& windowsName);
// Back from a Debian family to the Windows name that maps to it (Liberation
// Sans -> Arial); the Symbol font's stand-in and other families stay.
std::string WindowsFontName(const std::string& family);
