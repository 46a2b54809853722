/*
 * Converts text, colours and font names between the model's form and Qt's, with UTF-8 as the
 * middle step for cp1251 strings.
 */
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

QString CssColor(TColor color) {
    return ToQColor(color).name();
}

namespace {
struct TFontMap {
    const char* Windows;
    const char* Debian;
    bool Back; // the Windows name WindowsFontName gives for the family
};
// Two Windows names share Liberation Sans, so Back marks the one to return: MS Sans Serif goes out
// as Liberation Sans and comes back as Arial. Keep at most one Back entry per family, as the first
// match wins.
constexpr TFontMap kFontMap[] = {
    {"Tahoma", "DejaVu Sans", true},          {"MS Sans Serif", "Liberation Sans", false},
    {"Arial", "Liberation Sans", true},       {"Times New Roman", "Liberation Serif", true},
    {"Courier New", "Liberation Mono", true}, {"Symbol", "DejaVu Serif", false},
};
} // namespace

std::string DebianFontFamily(const std::string& windowsName) {
    for (const auto& m : kFontMap)
        if (windowsName == m.Windows) return m.Debian;
    return windowsName;
}

std::string WindowsFontName(const std::string& family) {
    for (const auto& m : kFontMap)
        if (m.Back && family == m.Debian) return m.Windows;
    return family;
}
