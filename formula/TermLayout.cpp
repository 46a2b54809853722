// Measuring and drawing of the terms: integer pixel arithmetic on the
// canvas's current font. A smaller argument (exponent, index, root degree,
// logarithm base, integral limits) is measured with the font lowered by 3.
#include "Canvas.h"
#include "Cp1251.h"
#include "Formula.h"
#include "Terms.h"

#include <algorithm>

namespace {
// Sets the canvas font size for a scope.
class TSizeScope {
public:
    // Saves the size alone: a name, style or colour changed inside the scope stays changed when it
    // ends.
    TSizeScope(TCanvas& c, int size) : C(c), Saved(c.Font.Size) { C.Font.Size = size; }
    ~TSizeScope() { C.Font.Size = Saved; }

private:
    TCanvas& C;
    int Saved;
};

// Sizes step down with nesting, since the canvas's current size is passed in: 12 gives 9, and an
// exponent inside that gives 6. The floor of 1 stops deep nesting from reaching zero or a negative
// size.
int Smaller(int size) {
    return std::max(1, size - 3);
}

bool IsLatin(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

void Line(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Pen in the font colour while the term draws its lines.
class TPenScope {
public:
    // The whole pen is saved, but its width is not set here, so lines keep the width the canvas
    // came with.
    explicit TPenScope(TCanvas& c) : C(c), Saved(c.Pen) {
        C.Pen.Color = C.Font.Color;
        C.Pen.Style = TPenStyle::Solid;
        C.Pen.Mode = TPenMode::Copy;
    }
    ~TPenScope() { C.Pen = Saved; }

private:
    TCanvas& C;
    TPen Saved;
};

// Glyphs of the symbol bytes 224..239 (alpha beta gamma chi delta epsilon
// phi, element of, pi, >=, <=, !=, infinity, Delta, arrow, approx).
constexpr const char* kSymbols[16] = {"α", "β", "γ", "χ", "δ", "ε", "φ", "∈",
                                      "π", "≥", "≤", "≠", "∞", "Δ", "→", "≈"};
constexpr const char* kSymbolFont = "Symbol";

// A name is replaced by as many blanks as it has bytes, so index i still means the same character
// in the copy and in the original. GlyphOf relies on this when it reads both texts at one index.
std::string BlankNames(std::string s) {
    for (const char* name : kReservedNames) {
        const std::size_t n = std::char_traits<char>::length(name);
        for (std::size_t pos = s.find(name); pos != std::string::npos; pos = s.find(name, pos + n))
            s.replace(pos, n, n, ' ');
    }
    return s;
}

// Dot, Minus and Equals are drawn as canvas shapes; their glyph text then serves for measuring
// alone.
enum class TShape { Text, Dot, Minus, Equals };

struct TGlyph {
    std::string Text; // UTF-8, what is measured (and drawn for Text)
    int Size;
    bool Italic;
    bool Symbol;
    bool Lowered; // a small digit after a letter
    TShape Shape;
};

// Character i of text at font size `size`; italic from styleText (the text
// itself when measuring, the copy with blanked names when drawing).
TGlyph GlyphOf(const std::string& text, const std::string& styleText, std::size_t i, int size) {
    // The unsigned type matters: with a signed char the comparisons with 223 and 224..239 below
    // would not match.
    const unsigned char c = text[i];
    TGlyph g{std::string(), size,  IsLatin(styleText[i]) || (unsigned char)styleText[i] == 223,
             false,         false, TShape::Text};
    if (c == 223) {
        g.Text = "e";
    } else if (c >= 224 && c <= 239) {
        g.Text = kSymbols[c - 224];
        g.Symbol = true;
        g.Italic = false;
    } else if (c == '*') {
        g.Text = "*";
        g.Shape = TShape::Dot;
    } else if (c == '-') {
        // A minus is measured as a plus, so both signs take the same width and the text does not
        // shift when one replaces the other.
        g.Text = "+";
        g.Shape = TShape::Minus;
    } else if (c == '=') {
        g.Text = "=";
        g.Shape = TShape::Equals;
    } else if (c == '{') {
        // Square brackets delimit the groups of a code, so a plain text carries braces where
        // square brackets are to be shown.
        g.Text = "[";
    } else if (c == '}') {
        g.Text = "]";
    } else {
        g.Text = Cp1251ToUtf8(std::string(1, char(c)));
        // The test looks one character back, so in "x12" the 1 is lowered and the 2, which follows
        // a digit, keeps the full size.
        if (IsDigit(c) && i > 0 && IsLatin(text[i - 1])) {
            // Size 12 gives 8. Size 1 gives 0, which UseGlyphFont raises to 1.
            g.Size = size * 2 / 3;
            g.Lowered = true;
        }
    }
    return g;
}

// Sets the canvas font for a glyph; returns the previous font.
TFont UseGlyphFont(TCanvas& c, const TGlyph& g) {
    TFont saved = c.Font;
    c.Font.Size = std::max(1, g.Size);
    if (g.Symbol) c.Font.Name = kSymbolFont;
    // Italic is also cleared explicitly, so an upright glyph stays upright when the canvas font
    // itself is italic.
    if (g.Italic)
        c.Font.Style |= fsItalic;
    else
        c.Font.Style &= ~unsigned(fsItalic);
    return saved;
}

int GlyphWidth(TCanvas& c, const TGlyph& g) {
    const TFont saved = UseGlyphFont(c, g);
    const int w = c.TextWidth(g.Text);
    c.Font = saved;
    return w;
}

// True for an empty string too. The cast keeps bytes above 127 from comparing as negative numbers,
// which would make them count as blanks.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return (unsigned char)ch <= ' '; });
}
} // namespace

// --- TTerm

void TTerm::Measure(TCanvas& canvas) {
    // Painting sets this size again, so a term must be measured before it is painted, and measured
    // anew when the font size changes.
    FontSize = canvas.Font.Size;
}

void TTerm::Paint(TCanvas&, int x, int y) {
    // The stored corner, together with Width and Height, is what Contains tests a point against.
    Left = x;
    Top = y;
}

void TTerm::MeasureArg(TCanvas& canvas, int k, bool smaller) {
    TTerm* a = Arg(k);
    // An argument can be missing: a code of the keyword alone, or one nested too deep, is read
    // without arguments.
    if (!a) return;
    if (smaller) {
        // The size returns to the term's own when the scope ends, so that text measured after this
        // call, such as the "log" of TLogTerm, is not measured small.
        TSizeScope scope(canvas, Smaller(canvas.Font.Size));
        a->Measure(canvas);
    } else {
        a->Measure(canvas);
    }
}

void TTerm::PaintArg(TCanvas& canvas, int k, int x, int y) {
    // No size is passed on: the argument sets the font size it recorded when it was measured.
    if (TTerm* a = Arg(k)) a->Paint(canvas, x, y);
}

// The common frame of the structured kinds: it records the corner and sets font size and pen, and
// PaintBody then draws the arguments and lines. Because the size equals the one used in Measure,
// text widths taken again in PaintBody come out the same.
void TStructTerm::Paint(TCanvas& canvas, int x, int y) {
    Left = x;
    Top = y;
    TSizeScope size(canvas, FontSize);
    TPenScope pen(canvas);
    PaintBody(canvas, x, y);
}

// --- TSostTerm

void TSostTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    if (Args.empty()) {
        // An empty compound still takes up room, half as wide as it is high: a text height of 16
        // gives width 8 and axis 8.
        Height = canvas.TextHeight("gG");
        Width = Height / 2;
        Axis = Height / 2;
        return;
    }
    // Items share the axis: the row is as high as the highest part above
    // it plus the deepest part below it.
    int w = 0, above = 0, below = 0;
    for (auto& item : Args) {
        item->Measure(canvas);
        w += item->Width;
        above = std::max(above, item->Axis);
        below = std::max(below, item->Height - item->Axis);
    }
    Width = w;
    Axis = above;
    // Items of height 20 with axis 10 and of height 30 with axis 22 give above 22 and below 10, so
    // the row is 32 high, more than either item.
    Height = above + below;
}

void TSostTerm::Paint(TCanvas& canvas, int x, int y) {
    Left = x;
    Top = y;
    TSizeScope size(canvas, FontSize);
    if (Args.empty()) {
        // Outside the editor nothing is drawn, though the measured room remains. A term without a
        // formula counts as outside the editor.
        if (Formula && Formula->EditMode) {
            const TBrush saved = canvas.Brush;
            canvas.Brush.Color = clr::Black;
            canvas.Brush.Style = TBrushStyle::Solid;
            const int bx = x + (Width - 6) / 2, by = y + (Height - 8) / 2;
            canvas.FillRect({bx, by, bx + 6, by + 8});
            canvas.Brush = saved;
        }
        return;
    }
    for (auto& item : Args) {
        // Lowers the item until its axis meets the row's: with a row axis of 22, an item with axis
        // 10 starts 12 pixels down.
        item->Paint(canvas, x, y + Axis - item->Axis);
        x += item->Width;
    }
}

// --- TSimpleTerm

int TSimpleTerm::CharWidth(TCanvas& canvas, std::size_t i) const {
    // Data serves as its own style text, so letters of a reserved name are measured italic even
    // though Paint draws them upright. Measure and Paint both call this, which keeps the sum of
    // the advances equal to Width.
    return GlyphWidth(canvas, GlyphOf(Data, Data, i, canvas.Font.Size));
}

void TSimpleTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    // A text of blanks gets the same placeholder box as an empty compound.
    if (Blank(Data)) {
        Height = canvas.TextHeight("gG");
        Width = Height / 2;
        Axis = Height / 2;
        return;
    }
    int w = 0;
    for (std::size_t i = 0; i < Data.size(); ++i)
        w += CharWidth(canvas, i);
    Width = w;
    Height = canvas.TextHeight(Cp1251ToUtf8(Data));
    Axis = Height / 2;
}

void TSimpleTerm::Paint(TCanvas& canvas, int x, int y) {
    Left = x;
    Top = y;
    TSizeScope size(canvas, FontSize);
    TPenScope pen(canvas);
    const TBrush savedBrush = canvas.Brush;
    const std::string style = BlankNames(Data);
    // Taken before a glyph font is set; it is the full-size height that lowered digits are aligned
    // to.
    const int zeroFull = canvas.TextHeight("0");
    for (std::size_t i = 0; i < Data.size(); ++i) {
        // Each character advances by its measured width, so the drawing,
        // the cursor and mouse hits agree.
        const int advance = CharWidth(canvas, i);
        const TGlyph g = GlyphOf(Data, style, i, FontSize);
        switch (g.Shape) {
        case TShape::Dot: {
            // The dot sits at the middle of the term's height, within the advance measured for
            // "*".
            const int cx = x + advance / 2, cy = y + Height / 2;
            canvas.Brush.Color = canvas.Font.Color;
            canvas.Brush.Style = TBrushStyle::Solid;
            canvas.Ellipse(cx - 1, cy - 1, cx + 1, cy + 1);
            canvas.Brush = savedBrush;
            break;
        }
        case TShape::Minus: {
            const int w = canvas.TextWidth("+"), yy = y + canvas.TextHeight("+") / 2;
            // Rounding the width down to even centres the stroke on w / 2: a width of 9 draws from
            // x + 1 to x + 7, around x + 4.
            Line(canvas, x + 1, yy, x + 2 * (w / 2) - 1, yy);
            break;
        }
        case TShape::Equals: {
            const int w = canvas.TextWidth("="), h = canvas.TextHeight("=");
            // The two strokes lie an eighth of the height above and below the middle: a height of
            // 16 puts them at y + 6 and y + 10.
            Line(canvas, x + 1, y + h / 2 - h / 8, x + 2 * (w / 2) - 1, y + h / 2 - h / 8);
            Line(canvas, x + 1, y + h / 2 + h / 8, x + 2 * (w / 2) - 1, y + h / 2 + h / 8);
            break;
        }
        case TShape::Text: {
            const TFont saved = UseGlyphFont(canvas, g);
            int dy = 0;
            // Moves the small digit down by the difference in heights, so its box ends level with
            // a full-size one: heights 18 and 12 give 6.
            if (g.Lowered) dy = zeroFull - canvas.TextHeight("0");
            if (g.Symbol) dy = -2;
            canvas.Brush.Style = TBrushStyle::Clear;
            canvas.TextOut(x, y + dy, g.Text);
            canvas.Brush = savedBrush;
            // Must happen before the next pass, because CharWidth starts from the canvas's current
            // font size.
            canvas.Font = saved;
            break;
        }
        }
        x += advance;
    }
}

// --- structured kinds

void TDrobTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    MeasureArg(canvas, 1);
    MeasureArg(canvas, 2);
    // Leaves 2 pixels on both sides of the wider part. Widths 10 and 20 give 24, with the
    // numerator at x + 7 and the denominator at x + 2.
    Width = std::max(W(1), W(2)) + 4;
    Height = H(1) + H(2);
    // The axis is the fraction bar, so neighbours in a row are aligned to the bar even when
    // numerator and denominator differ in height.
    Axis = H(1);
}

void TDrobTerm::PaintBody(TCanvas& canvas, int x, int y) {
    PaintArg(canvas, 1, x + (Width - W(1)) / 2, y);
    Line(canvas, x + 2, y + Axis, x + Width - 2, y + Axis);
    PaintArg(canvas, 2, x + (Width - W(2)) / 2, y + Axis + 1);
}

void TSkobTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    MeasureArg(canvas, 1);
    // Five pixels for each bracket, matching the half-ellipses and the offset of the contents in
    // PaintBody.
    Width = W(1) + 10;
    Height = H(1);
    Axis = Height / 2;
}

void TSkobTerm::PaintBody(TCanvas& canvas, int x, int y) {
    PaintArg(canvas, 1, x + 5, y);
    const int h = Height, r = x + Width;
    // The left half of the ellipse in the 10-pixel box at x, the right half
    // of the one ending at x + w: they end where the contents begin.
    canvas.Arc(x, y, x + 10, y + h, x + 5, y, x + 5, y + h);
    // Start and end points are in the opposite order to the left arc; that order selects the right
    // half of the ellipse.
    canvas.Arc(r - 10, y, r, y + h, r - 5, y + h, r - 5, y);
}

void TModulTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    MeasureArg(canvas, 1);
    Width = W(1) + 6;
    Height = H(1);
    Axis = Height / 2;
}

void TModulTerm::PaintBody(TCanvas& canvas, int x, int y) {
    PaintArg(canvas, 1, x + 3, y);
    Line(canvas, x + 1, y, x + 1, y + Height);
    // Mirrors the left bar: both stand one pixel in from the term's edge.
    Line(canvas, x + Width - 2, y, x + Width - 2, y + Height);
}

void TFactTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    MeasureArg(canvas, 1);
    Width = W(1) + canvas.TextWidth("!");
    Height = H(1);
    Axis = Height / 2;
}

void TFactTerm::PaintBody(TCanvas& canvas, int x, int y) {
    PaintArg(canvas, 1, x, y);
    const TBrush saved = canvas.Brush;
    canvas.Brush.Style = TBrushStyle::Clear;
    // The width is taken again at the same font size, so the mark starts where the argument ends,
    // at x + W(1).
    canvas.TextOut(x + Width - canvas.TextWidth("!"), y, "!");
    canvas.Brush = saved;
}

void TVectorTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    MeasureArg(canvas, 1);
    Width = W(1);
    // The extra pixel row holds the line; PaintBody moves the argument down by the same 1.
    Height = H(1) + 1;
    Axis = (H(1) + 1) / 2;
}

void TVectorTerm::PaintBody(TCanvas& canvas, int x, int y) {
    PaintArg(canvas, 1, x, y + 1);
    Line(canvas, x, y, x + Width, y);
}

// Outside the editor an empty degree keeps only a short tick, so that a
// square root does not read as a minus before it.
int TSqrtTerm::DegreeWidth() const {
    const TTerm* degree = Arg(1);
    // The answer depends on EditMode, and both Measure and PaintBody ask for it, so a change of
    // mode calls for measuring again before painting.
    if (degree && degree->ArgCount() == 0 && !(Formula && Formula->EditMode))
        return std::min(4, degree->Width);
    return W(1);
}

void TSqrtTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    MeasureArg(canvas, 1, true);
    MeasureArg(canvas, 2);
    // The contents start at DegreeWidth() + 9; the last pixel is left for the end of the bar.
    Width = DegreeWidth() + W(2) + 10;
    Height = H(2) + 2;
    // The contents are painted 2 pixels down, below the bar, so their axis moves by 2 as well.
    Axis = A(2) + 2;
}

void TSqrtTerm::PaintBody(TCanvas& canvas, int x, int y) {
    // m is the middle of the radicand: with H(2) = 20 the height is 22 and m is y + 12. The tick
    // runs along it and the degree stands on it.
    const int aw = DegreeWidth(), h = Height, m = y + h - H(2) / 2;
    canvas.Polyline({{x + 4, m},
                     {x + aw + 2, m},
                     {x + aw + 4, y + h - 2},
                     {x + aw + 6, y},
                     {x + Width - 1, y},
                     {x + Width - 1, y + 1}});
    // A degree cut down to the tick is not painted, so its Left and Top are not updated either.
    if (aw == W(1)) PaintArg(canvas, 1, x + 1, m - H(1));
    PaintArg(canvas, 2, x + aw + 9, y + 2);
}

void TPowerTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    MeasureArg(canvas, 1);
    MeasureArg(canvas, 2, true);
    Width = W(1) + W(2);
    // The exponent overlaps the base by half its own height. Base 20 and exponent 12 give height
    // 26; the base starts at y + 6, and the axis of 16 is its middle.
    Height = H(2) + H(1) - H(2) / 2;
    Axis = H(2) + H(1) / 2 - H(2) / 2;
}

void TPowerTerm::PaintBody(TCanvas& canvas, int x, int y) {
    PaintArg(canvas, 1, x, y + Height - H(1));
    PaintArg(canvas, 2, x + W(1), y);
}

void TIndexTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    MeasureArg(canvas, 1);
    MeasureArg(canvas, 2, true);
    Width = W(1) + W(2);
    Height = H(2) + H(1) - H(2) / 2;
    Axis = H(1) / 2;
}

void TIndexTerm::PaintBody(TCanvas& canvas, int x, int y) {
    PaintArg(canvas, 1, x, y);
    // The index starts at the middle of the base: for a base 20 high, 10 pixels down.
    PaintArg(canvas, 2, x + W(1), y + Axis);
}

void TLogTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    MeasureArg(canvas, 1, true);
    MeasureArg(canvas, 2);
    const int t = canvas.TextHeight("log") / 2;
    const int p = std::max(t, A(2)), q = std::max(t, H(2) - A(2));
    // The second value makes room for the base, which is centred on the lower edge of the word.
    // With "log" 16 high, an argument of height 20 and axis 10, and a base 12 high, p + q is 20
    // but 8 + 10 + 6 = 24 is needed.
    Height = std::max(p + q, t + p + H(1) / 2);
    Width = canvas.TextWidth("log") + W(1) + W(2);
    Axis = p;
}

void TLogTerm::PaintBody(TCanvas& canvas, int x, int y) {
    const int t = canvas.TextHeight("log") / 2, lw = canvas.TextWidth("log");
    const TBrush saved = canvas.Brush;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.TextOut(x, y + Axis - t, "log");
    canvas.Brush = saved;
    // In that example the base starts at 10 + 8 - 6 = 12 and ends at 24, exactly the height
    // reserved.
    PaintArg(canvas, 1, x + lw, y + Axis + t - H(1) / 2);
    PaintArg(canvas, 2, x + lw + W(1), y + Axis - A(2));
}

void TIntegralTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    MeasureArg(canvas, 1, true);
    MeasureArg(canvas, 2, true);
    MeasureArg(canvas, 3);
    // The column is as wide as the wider limit, but at least the 6 pixels the sign needs.
    // PaintBody repeats this expression, and the two must stay equal.
    const int d = std::max({W(1), W(2), 6});
    Width = d + W(3);
    Height = H(1) + H(2) + H(3);
    // The axis runs through the middle of the integrand. Limits 12 high and an integrand of 20
    // give height 44 and axis 22.
    Axis = H(2) + H(3) / 2;
}

void TIntegralTerm::PaintBody(TCanvas& canvas, int x, int y) {
    const int d = std::max({W(1), W(2), 6});
    PaintArg(canvas, 2, x + (d - W(2)) / 2, y);
    PaintArg(canvas, 3, x + d, y + H(2));
    PaintArg(canvas, 1, x + (d - W(1)) / 2, y + H(2) + H(3));
    // The sign within the 6-pixel column: a stroke leaning right, a hook
    // bending right at the top and one bending left at the bottom, 3 high.
    const int left = x + (d - 6) / 2, right = x + (d + 6) / 2;
    // The inset of 3 is the room of the hooks, which reach top - 3 and bottom + 3, so the sign
    // spans just the rows of the integrand, between the limits.
    const int top = y + H(2) + 3, bottom = y + H(2) + H(3) - 3;
    const int mid = (left + right) / 2;
    canvas.Polyline({{right, top + 1},
                     {right - 1, top - 2},
                     {mid + 1, top - 3},
                     {mid, top - 1},
                     {mid, top},
                     {mid - 1, bottom},
                     {mid - 1, bottom + 1},
                     {mid - 2, bottom + 3},
                     {left + 1, bottom + 3},
                     {left, bottom}});
}

void TSystemTerm::Measure(TCanvas& canvas) {
    TTerm::Measure(canvas);
    int widest = 0, h = 0;
    for (auto& row : Args) {
        row->Measure(canvas);
        widest = std::max(widest, row->Width);
        h += row->Height;
    }
    // The rows start after the 6-pixel brace.
    Width = widest + 6;
    Height = h;
    // Half the height is also where the brace has its tip, so the tip lies on the axis of the
    // surrounding row.
    Axis = h / 2;
}

void TSystemTerm::PaintBody(TCanvas& canvas, int x, int y) {
    int yy = y;
    for (auto& row : Args) {
        row->Paint(canvas, x + 6, yy);
        // Rows are stacked without a gap and aligned left; after the last one yy equals y +
        // Height, where the brace ends.
        yy += row->Height;
    }
    const int h = Height;
    canvas.Polyline({{x + 6, y},
                     {x + 3, y + 3},
                     {x + 3, y + h / 2 - 3},
                     {x, y + h / 2},
                     {x + 3, y + h / 2 + 3},
                     {x + 3, y + h - 3},
                     {x + 6, y + h}});
}
