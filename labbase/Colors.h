#pragma once
// Colours as the files store them: blue * 65536 + green * 256 + red.
#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b) {
    return TColor(r & 255) | (TColor(g & 255) << 8) | (TColor(b & 255) << 16);
}
constexpr int ColorRed(TColor c) {
    return int(c & 255);
}
constexpr int ColorGreen(TColor c) {
    return int((c >> 8) & 255);
}
constexpr int ColorBlue(TColor c) {
    return int((c >> 16) & 255);
}

// A colour written the other way round, 0xRRGGBB (red in the high byte), as
// the colour selector's table lists it. A type of its own, so that it never
// passes for a TColor: ColorOfRgb is the one way across.
struct TRgb {
    std::uint32_t Value = 0;
    friend constexpr bool operator==(TRgb, TRgb) = default;
};
constexpr TColor ColorOfRgb(TRgb rgb) {
    return RGBColor(int(rgb.Value >> 16), int(rgb.Value >> 8), int(rgb.Value));
}

namespace clr {
constexpr TColor Black = 0x000000, Maroon = 0x000080, Green = 0x008000, Olive = 0x008080, Navy = 0x800000,
                 Purple = 0x800080, Teal = 0x808000, Gray = 0x808080, Silver = 0xC0C0C0, Red = 0x0000FF,
                 Lime = 0x00FF00, Yellow = 0x00FFFF, Blue = 0xFF0000, Fuchsia = 0xFF00FF, Aqua = 0xFFFF00,
                 White = 0xFFFFFF, BtnFace = 0xF0F0F0;
// The background of every lab window and dialog (#C7D6E0) and the blue of
// the title bar, splitters and selections (#1F538D).
constexpr TColor LabBack = 14735047, TitleBlue = 9261855;
} // namespace clr
