#pragma once
// Drawing surface of every layout that is defined in pixels (formula layout,
// set formula drawing, geometry, plots, indexed labels). TQtCanvas paints it
// over QPainter; TFixedCanvas measures with fixed metrics and records the
// calls, so layout arithmetic is tested to the pixel without a display.
// Regions (Region.h) built by a model are filled, hatched or clipped to.
//
// Texts passed to the canvas are UTF-8 (so Greek and set symbols, which
// cp1251 lacks, can be drawn); convert cp1251 model text with Cp1251ToUtf8.
#include "Colors.h"

#include <string>
#include <vector>

class TRegion;

struct TPoint {
    int X = 0, Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int Width = 0, Height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

enum TFontStyle : unsigned { fsNone = 0, fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFont {
    std::string Name = "Tahoma"; // a Windows font name; the Qt canvas maps it
    int Size = 10;               // points at 96 dpi, as the windows give them
    unsigned Style = fsNone;     // TFontStyle bits
    TColor Color = clr::Black;
    friend bool operator==(const TFont&, const TFont&) = default;
};

enum class TPenStyle { Solid, Dash, Dot, DashDot, Clear };
// Raster operations the drawings use: plain copy, xor-type rubber bands and
// the mask/merge pair of the overlay drawings.
enum class TPenMode { Copy, Xor, NotXor, Not, Mask, Merge };

struct TPen {
    TColor Color = clr::Black;
    int Width = 1;
    TPenStyle Style = TPenStyle::Solid;
    TPenMode Mode = TPenMode::Copy;
    friend bool operator==(const TPen&, const TPen&) = default;
};

// Solid fill, no fill, or a hatch of one-pixel lines 8 pixels apart in the
// brush colour, the pixels between the lines left as they are: Horizontal
// "-", Vertical "|", FDiagonal "\\" (falling to the right), BDiagonal "/"
// (rising to the right), Cross "+", DiagCross "x".
enum class TBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct TBrush {
    TColor Color = clr::White;
    TBrushStyle Style = TBrushStyle::Solid;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TFont Font;
    TPen Pen;
    TBrush Brush;

    virtual int TextWidth(const std::string& utf8) = 0;
    virtual int TextHeight(const std::string& utf8) = 0;
    // Draws text with its top-left corner at (x, y) in Font; the background
    // is filled with Brush unless Brush.Style is Clear.
    virtual void TextOut(int x, int y, const std::string& utf8) = 0;

    virtual void MoveTo(int x, int y) = 0;
    // Line from the pen position to (x, y), last pixel excluded.
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const std::vector<TPoint>& points) = 0;
    // Closed, filled with Brush, outlined with Pen.
    virtual void Polygon(const std::vector<TPoint>& points) = 0;
    // Rectangle, Ellipse, Arc, Pie and Chord take the bounding box
    // (x1, y1)-(x2, y2), right and bottom edges excluded.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void FillRect(const TRect& r) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Arcs run counter-clockwise from the ray to (x3, y3) to the ray to (x4, y4).
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void SetPixel(int x, int y, TColor color) = 0;

    // Fills the region with Brush (solid or hatched) in Pen.Mode, as the
    // filled shapes are; no outline is drawn.
    virtual void FillRegion(const TRegion& region) = 0;
    // Until ResetClip (or the next SetClip, which replaces it), drawing
    // changes only pixels inside the region.
    virtual void SetClip(const TRegion& region) = 0;
    virtual void ResetClip() = 0;

    TPoint PenPos() const { return PenPosition; }
    TSize TextExtent(const std::string& utf8) { return {TextWidth(utf8), TextHeight(utf8)}; }

protected:
    TPoint PenPosition;
};
