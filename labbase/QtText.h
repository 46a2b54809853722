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
TColor FromQColor(const QColor& color);
