#pragma once
// A canvas with fixed metrics that records every drawing call as a line of
// text. Each character (code point) is Size * 6 / 10 pixels wide (at least
// 1), bold adds one pixel per character; every text is Size * 16 / 10 high.
#include "Canvas.h"

#include <string>
#include <vector>

class TFixedCanvas final : public TCanvas {
public:
    std::vector<std::string> Calls;

    static int CharWidth(const TFont& font);
    static int LineHeight(const TFont& font);

    int TextWidth(const std::string& utf8) override;
    int TextHeight(const std::string& utf8) override;
    void TextOut(int x, int y, const std::string& utf8) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& r) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void SetPixel(int x, int y, TColor color) override;
    // "FillRegion <region text> #<brush colour> <brush style>", "SetClip <region text>", "ResetClip".
    void FillRegion(const TRegion& region) override;
    void SetClip(const TRegion& region) override;
    void ResetClip() override;

    // Calls whose text starts with prefix ("TextOut", "LineTo").
    std::vector<std::string> CallsOf(const std::string& prefix) const;
};

// Number of code points in UTF-8 text.
int Utf8Length(const std::string& utf8);
