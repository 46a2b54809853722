/*
 * Draws mixed text one character at a time, swapping the canvas's Font for digits and restoring it
 * before returning, while x advances by each width; text without digits goes out in a single call.
 */
#include "IndexedText.h"

#include <algorithm>

namespace {
// Splits UTF-8 text into its characters, each as a byte string.
std::vector<std::string> Characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (unsigned char c : utf8) {
        // A continuation byte with nothing before it starts its own entry, since back() needs an
        // element.
        if ((c & 0xC0) != 0x80 || out.empty())
            out.emplace_back(1, char(c));
        else
            out.back() += char(c);
    }
    return out;
}
bool IsDigit(const std::string& ch) {
    return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
}
} // namespace

int DrawIndexedText(TCanvas& canvas, int x, int y, const std::string& utf8) {
    auto chars = Characters(utf8);
    if (std::none_of(chars.begin(), chars.end(), IsDigit)) {
        canvas.TextOut(x, y, utf8);
        return x + canvas.TextWidth(utf8);
    }
    const TFont remembered = canvas.Font;
    const int h1 = canvas.TextHeight("9");
    canvas.Font.Name = "Tahoma";
    // The drop is measured at half the size, not at the size drawn: on TFixedCanvas size 16 gives
    // 25 - 12 = 13 pixels.
    canvas.Font.Size = remembered.Size / 2;
    canvas.Font.Style = fsNone;
    const int h2 = canvas.TextHeight("9");
    for (const auto& ch : chars) {
        if (IsDigit(ch)) {
            canvas.Font.Name = "Tahoma";
            canvas.Font.Size = remembered.Size - 4;
            canvas.Font.Style = fsNone;
            canvas.TextOut(x, y + h1 - h2, ch);
        } else {
            canvas.Font = remembered;
            canvas.TextOut(x, y, ch);
        }
        // Measured before the font changes again, so the width belongs to the font ch was drawn
        // in.
        x += canvas.TextWidth(ch);
    }
    canvas.Font = remembered;
    return x;
}
