/*
 * Draws nothing and instead appends one text line to Calls for each drawing operation, in call
 * order. Text measures come from integer arithmetic on the current Font, so they do not depend on
 * installed fonts. TextOut, MoveTo, LineTo and Polyline also move PenPosition, which the other
 * shapes leave alone.
 */
#include "FixedCanvas.h"

#include "Region.h"

#include <algorithm>
#include <sstream>

// Counts the bytes that are not continuation bytes (10xxxxxx): D0 A4 61 is three bytes long but
// gives 2.
int Utf8Length(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Integer division rounds down: size 13 gives 78 / 10 = 7, or 8 in bold. Size 1 would give 0 and
// is raised to 1.
int TFixedCanvas::CharWidth(const TFont& font) {
    return std::max(1, font.Size * 6 / 10) + ((font.Style & fsBold) ? 1 : 0);
}

int TFixedCanvas::LineHeight(const TFont& font) {
    return font.Size * 16 / 10;
}

int TFixedCanvas::TextWidth(const std::string& utf8) {
    return Utf8Length(utf8) * CharWidth(Font);
}

int TFixedCanvas::TextHeight(const std::string&) {
    return LineHeight(Font);
}

static std::string StyleText(unsigned style) {
    std::string s;
    if (style & fsBold) s += 'B';
    if (style & fsItalic) s += 'I';
    if (style & fsUnderline) s += 'U';
    return s.empty() ? "-" : s;
}

void TFixedCanvas::TextOut(int x, int y, const std::string& utf8) {
    std::ostringstream o;
    o << "TextOut " << x << ',' << y << " '" << utf8 << "' " << Font.Name << ' ' << Font.Size << ' '
      << StyleText(Font.Style) << " #" << Font.Color;
    Calls.push_back(o.str());
    // The pen ends at the right edge of the text: two plain characters of size 13 drawn from x =
    // 10 leave it at 10 + 2 * 7 = 24.
    PenPosition = {x + TextWidth(utf8), y};
}

void TFixedCanvas::MoveTo(int x, int y) {
    Calls.push_back("MoveTo " + std::to_string(x) + ',' + std::to_string(y));
    PenPosition = {x, y};
}

void TFixedCanvas::LineTo(int x, int y) {
    Calls.push_back("LineTo " + std::to_string(x) + ',' + std::to_string(y));
    PenPosition = {x, y};
}

// Each point brings its own leading blank, so an empty list leaves just the call's name.
static std::string PointsText(const std::vector<TPoint>& points) {
    std::string s;
    for (const auto& p : points)
        s += ' ' + std::to_string(p.X) + ',' + std::to_string(p.Y);
    return s;
}

void TFixedCanvas::Polyline(const std::vector<TPoint>& points) {
    Calls.push_back("Polyline" + PointsText(points));
    // back() needs at least one point; an empty polyline is recorded but leaves the pen where it
    // was.
    if (!points.empty()) PenPosition = points.back();
}

void TFixedCanvas::Polygon(const std::vector<TPoint>& points) {
    Calls.push_back("Polygon" + PointsText(points));
}

static std::string BoxText(const char* name, int x1, int y1, int x2, int y2) {
    return std::string(name) + ' ' + std::to_string(x1) + ',' + std::to_string(y1) + ',' +
           std::to_string(x2) + ',' + std::to_string(y2);
}

void TFixedCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Calls.push_back(BoxText("Rectangle", x1, y1, x2, y2));
}

void TFixedCanvas::FillRect(const TRect& r) {
    Calls.push_back(BoxText("FillRect", r.Left, r.Top, r.Right, r.Bottom) + " #" +
                    std::to_string(Brush.Color));
}

void TFixedCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Calls.push_back(BoxText("Ellipse", x1, y1, x2, y2));
}

static std::string ArcText(const char* name, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return BoxText(name, x1, y1, x2, y2) + ' ' + std::to_string(x3) + ',' + std::to_string(y3) + ' ' +
           std::to_string(x4) + ',' + std::to_string(y4);
}

void TFixedCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Calls.push_back(ArcText("Arc", x1, y1, x2, y2, x3, y3, x4, y4));
}

void TFixedCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Calls.push_back(ArcText("Pie", x1, y1, x2, y2, x3, y3, x4, y4));
}

void TFixedCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Calls.push_back(ArcText("Chord", x1, y1, x2, y2, x3, y3, x4, y4));
}

void TFixedCanvas::SetPixel(int x, int y, TColor color) {
    Calls.push_back("SetPixel " + std::to_string(x) + ',' + std::to_string(y) + " #" + std::to_string(color));
}

void TFixedCanvas::FillRegion(const TRegion& region) {
    // Indexed by the numeric value of Brush.Style, so the order must follow that enumeration and a
    // new style needs its name here.
    static const char* const kStyles[] = {"solid",     "clear",     "horizontal", "vertical",
                                          "fdiagonal", "bdiagonal", "cross",      "diagcross"};
    Calls.push_back("FillRegion " + region.Text() + " #" + std::to_string(Brush.Color) + ' ' +
                    kStyles[int(Brush.Style)]);
}

// The clip is only noted: later calls are recorded in full even where they fall outside it.
void TFixedCanvas::SetClip(const TRegion& region) {
    Calls.push_back("SetClip " + region.Text());
}

void TFixedCanvas::ResetClip() {
    Calls.push_back("ResetClip");
}

std::vector<std::string> TFixedCanvas::CallsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    // rfind with position 0 matches at the start only; "Poly" picks both Polyline and Polygon, and
    // an empty prefix picks every call.
    std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(out),
                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    return out;
}
