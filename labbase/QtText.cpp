#include "QtText.h"

#include "Cp1251.h"

QString ToQ(const std::string& cp1251) {
    return U8(Cp1251ToUtf8(cp1251));
}

std::string FromQ(const QString& text) {
    return Utf8ToCp1251(text.toUtf8().toStdString());
}

QColor ToQColor(TColor color) {
    return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

TColor FromQColor(const QColor& color) {
    return RGBColor(color.red(), color.green(), color.blue());
}
