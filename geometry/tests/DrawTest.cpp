// Drawing through the canvas: colours, blink phases, the mask and hatch
// styles, labels and the layer order, against a canvas that records each
// call with the pen and brush it was made with.
#include "Cp1251.h"
#include "GeoTestBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace geo {
namespace {

// Every character 6 pixels wide, every text 16 high.
class TRecordingCanvas final : public TCanvas {
public:
    // One canvas call with copies of the pen, brush and font as they stood at that moment, so a
    // test can check a colour that the drawing code has changed since.
    struct TCall {
        std::string What; // "Ellipse 198,148,203,153", "TextOut 1,2 'x'"...
        TPen Pen;
        TBrush Brush;
        TFont Font;
    };
    std::vector<TCall> Calls;

    int TextWidth(const std::string& utf8) override { return 6 * Length(utf8); }
    int TextHeight(const std::string&) override { return 16; }
    void TextOut(int x, int y, const std::string& utf8) override {
        Add("TextOut " + Xy(x, y) + " '" + utf8 + "'");
    }
    void MoveTo(int x, int y) override {
        // Moves the inherited pen position as well, so that code reading it back finds where the
        // last MoveTo or LineTo ended.
        PenPosition = {x, y};
        Add("MoveTo " + Xy(x, y));
    }
    void LineTo(int x, int y) override {
        PenPosition = {x, y};
        Add("LineTo " + Xy(x, y));
    }
    // Inside namespace geo a plain TPoint is the geometry object; the leading colons pick the
    // canvas's pixel point with X and Y.
    void Polyline(const std::vector<::TPoint>&) override { Add("Polyline"); }
    void Polygon(const std::vector<::TPoint>& points) override {
        std::string s = "Polygon";
        for (const auto& p : points)
            s += ' ' + Xy(p.X, p.Y);
        Add(s);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override { Add("Rectangle " + Box(x1, y1, x2, y2)); }
    void FillRect(const TRect&) override { Add("FillRect"); }
    void Ellipse(int x1, int y1, int x2, int y2) override { Add("Ellipse " + Box(x1, y1, x2, y2)); }
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        Add("Arc " + Box(x1, y1, x2, y2) + ' ' + Xy(x3, y3) + ' ' + Xy(x4, y4));
    }
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        Add("Pie " + Box(x1, y1, x2, y2) + ' ' + Xy(x3, y3) + ' ' + Xy(x4, y4));
    }
    void Chord(int, int, int, int, int, int, int, int) override { Add("Chord"); }
    void SetPixel(int, int, TColor) override { Add("SetPixel"); }
    // Only the name is recorded, without the region, which is enough for a test of the drawing
    // order.
    void FillRegion(const TRegion&) override { Add("FillRegion"); }
    void SetClip(const TRegion&) override { Add("SetClip"); }
    void ResetClip() override { Add("ResetClip"); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& c : Calls)
            out.push_back(c.What);
        return out;
    }
    // Finds the earliest call whose text starts with the prefix. Without a match it returns an
    // entry named none, so a test can compare fields without a null check. The reference points
    // into Calls and does not outlast the next recorded call.
    const TCall& First(const std::string& prefix) const {
        for (const auto& c : Calls)
            if (c.What.rfind(prefix, 0) == 0) return c;
        // Static because the function returns a reference to it.
        static const TCall none{"none", {}, {}, {}};
        return none;
    }

private:
    static int Length(const std::string& utf8) {
        int n = 0;
        for (unsigned char ch : utf8)
            if ((ch & 0xC0) != 0x80) ++n;
        return n;
    }
    static std::string Xy(int x, int y) { return std::to_string(x) + ',' + std::to_string(y); }
    static std::string Box(int x1, int y1, int x2, int y2) { return Xy(x1, y1) + ',' + Xy(x2, y2); }
    void Add(std::string what) { Calls.push_back({std::move(what), Pen, Brush, Font}); }
};

// The colour of a hovered point or figure, and of a marked point in the odd blink phase.
constexpr TColor kHighlight = RGBColor(0x77, 0xFF, 0x00);

// Scale 40 on a 400 x 300 board: world (0, 0) is pixel (200, 150).
TEST(Draw, PointColours) {
    struct Case {
        const char* Name;
        // Each case must put its point at world (0, 0), since the loop below expects the same
        // ellipse for all of them.
        std::function<TPoint*(TTestBoard&)> Make;
        TColor Color;
    };
    const std::vector<Case> cases = {
        {"free", [](TTestBoard& t) { return t.Pt(0, 0); }, RGBColor(0, 0, 255)},
        {"on a figure",
         [](TTestBoard& t) {
             return t.Board.Create<TPoint>(0, nullptr, t.Straight<TLine>(-1, 0, 1, 0), 0.0, 0.0);
         },
         RGBColor(255, 0, 255)},
        {"intersection",
         [](TTestBoard& t) {
             return t.Cross(t.Straight<TLine>(-1, 0, 1, 0), t.Straight<TLine>(0, -1, 0, 1), 0, 0);
         },
         RGBColor(128, 128, 128)},
        {"intersection that does not exist",
         [](TTestBoard& t) {
             // The segment ends at x = -0.5 and never meets the line x = 0. The point is still
             // drawn, but in the background colour, so the test sets a colour that no other case
             // uses.
             t.Board.BackColor = 0x010203;
             return t.Cross(t.Straight<TSegment>(-1, 0, -0.5, 0), t.Straight<TLine>(0, -1, 0, 1), 0, 0);
         },
         0x010203},
        {"image",
         [](TTestBoard& t) {
             // With the value 0 the homothety takes (1, 0) onto its centre (0, 0), which brings
             // the image to the expected pixel.
             return TransformedPoint(*t.Pt(1, 0), {tkHomothety, t.Pt(0, 0), 0, nullptr});
         },
         RGBColor(128, 128, 128)},
        {"marked, odd phase",
         [](TTestBoard& t) {
             t.Board.BlinkCounter = 7;
             TPoint* p = t.Pt(0, 0);
             p->Flags = 3;
             return p;
         },
         kHighlight},
        {"marked, even phase",
         [](TTestBoard& t) {
             t.Board.BlinkCounter = 8;
             TPoint* p = t.Pt(0, 0);
             p->Flags = 3;
             // A trace alone would make the point red; being marked comes first, so black is
             // expected.
             p->Trace = true;
             return p;
         },
         clr::Black},
        {"leaving a trace",
         [](TTestBoard& t) {
             TPoint* p = t.Pt(0, 0);
             p->Trace = true;
             return p;
         },
         RGBColor(255, 0, 0)},
        {"hovered",
         [](TTestBoard& t) {
             TPoint* p = t.Pt(0, 0);
             p->Flags = 3;
             t.Board.HoverPoint = p;
             return p;
         },
         kHighlight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        TPoint* p = c.Make(t);
        TRecordingCanvas canvas;
        p->Draw(canvas);
        const auto& e = canvas.First("Ellipse");
        // The box runs from 2 pixels before the centre (200, 150) to 3 pixels past it, unlike the
        // box of a circle figure, which is symmetric.
        EXPECT_EQ(e.What, "Ellipse 198,148,203,153");
        EXPECT_EQ(e.Pen.Color, c.Color);
        EXPECT_EQ(e.Brush.Color, c.Color);
    }
}

TEST(Draw, PointNameAboveWithIndices) {
    TTestBoard t;
    TPoint* p = t.Pt(0, 0);
    p->Name = "A";
    TRecordingCanvas canvas;
    p->Draw(canvas);
    EXPECT_EQ(canvas.First("TextOut").What, "TextOut 200,125 'A'");
    // A clear brush keeps the text from painting a background box over the drawing.
    EXPECT_EQ(canvas.First("TextOut").Brush.Style, TBrushStyle::Clear);
    p->Flags = 0;
    TRecordingCanvas hidden;
    p->Draw(hidden);
    EXPECT_TRUE(hidden.Calls.empty());
    t.Board.ShowHidden = true;
    // The same canvas can be used again because the hidden point left it empty; now ShowHidden
    // lets the point through although its flags are still 0.
    p->Draw(hidden);
    EXPECT_FALSE(hidden.Calls.empty());
}

TEST(Draw, StraightFigures) {
    struct Case {
        const char* Name;
        std::function<TFigure*(TTestBoard&)> Make;
        std::vector<std::string> Calls;
    };
    // The line through (3, 1) and (4, 1) is centred on (0, 1), the point nearest the board's
    // centre, and not on its defining points: 200 - 800 and 200 + 800. The ray instead runs 800
    // pixels on from its start. The arrow's strokes go from the tip 19 pixels back and 6 to either
    // side. The line y = 10 would be at pixel row -250, above the board, and makes no call at all.
    const std::vector<Case> cases = {
        {"segment with its name",
         [](TTestBoard& t) {
             auto* s = t.Straight<TSegment>(0, 0, 1, 1);
             s->Name = "s";
             return s;
         },
         {"MoveTo 200,150", "LineTo 240,110", "TextOut 208,112 's'"}},
        {"vector with its arrow",
         [](TTestBoard& t) { return t.Straight<TVector>(0, 0, 1, 0); },
         {"MoveTo 200,150", "LineTo 240,150", "MoveTo 240,150", "LineTo 221,156", "MoveTo 240,150",
          "LineTo 221,144"}},
        {"line 800 pixels either side of the foot",
         [](TTestBoard& t) { return t.Straight<TLine>(3, 1, 4, 1); },
         {"MoveTo -600,110", "LineTo 1000,110"}},
        {"ray from its start",
         [](TTestBoard& t) { return t.Straight<TLuch>(1, 1, 2, 1); },
         {"MoveTo 240,110", "LineTo 1040,110"}},
        {"line far off the board", [](TTestBoard& t) { return t.Straight<TLine>(0, 10, 1, 10); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard t;
        TFigure* f = c.Make(t);
        TRecordingCanvas canvas;
        f->Draw(canvas);
        EXPECT_EQ(canvas.Texts(), c.Calls);
    }
}

TEST(Draw, MarkedAndHoveredFigures) {
    TTestBoard t;
    auto* s = t.Straight<TSegment>(0, 0, 1, 1);
    s->Color = 0x00AA00;
    TRecordingCanvas plain;
    s->Draw(plain);
    EXPECT_EQ(plain.First("LineTo").Pen.Color, 0x00AA00u);
    t.Board.HoverFigure = s;
    TRecordingCanvas hovered;
    s->Draw(hovered);
    EXPECT_EQ(hovered.First("LineTo").Pen.Color, kHighlight);
    // HoverFigure is still set from above, so the loop also shows that a marked figure takes the
    // blink colours over the hover colour.
    s->Flags = 3;
    for (int phase : {0, 1}) {
        SCOPED_TRACE(phase);
        t.Board.BlinkCounter = phase;
        TRecordingCanvas marked;
        s->Draw(marked);
        const auto& line = marked.First("LineTo");
        EXPECT_EQ(line.Pen.Style, TPenStyle::Dot);
        // Pen and brush swap black and the background colour with each phase, which is what makes
        // the dotted line blink.
        EXPECT_EQ(line.Pen.Color, phase ? t.Board.BackColor : clr::Black);
        EXPECT_EQ(line.Brush.Color, phase ? clr::Black : t.Board.BackColor);
    }
}

TEST(Draw, CirclesArcsAndTheirMeasures) {
    TTestBoard t;
    TCircle* circle = t.Circle(0, 0, 1);
    circle->Flags = gfVisible | gfShowMeasure;
    TRecordingCanvas c1;
    circle->Draw(c1);
    // The measure is the circumference, 2π for radius 1. Its text is 24 by 16 pixels and is
    // centred on the rim at (240, 150), which gives the corner (228, 142).
    EXPECT_EQ(c1.Texts(), (std::vector<std::string>{"Ellipse 160,110,240,190", "TextOut 228,142 '6.28'"}));
    EXPECT_EQ(c1.First("TextOut").Font.Size, 8);
    auto* arc = t.Board.Create<TArc>(t.Pt(0, 0), t.Pt(1, 0), t.Pt(0, 1));
    TRecordingCanvas c2;
    arc->Draw(c2);
    // After the box come the start and end of the arc in pixels, for (1, 0) and (0, 1).
    EXPECT_EQ(c2.First("Arc").What, "Arc 160,110,240,190 240,150 200,110");
    EXPECT_EQ(c2.First("Arc").Pen.Width, 2);
}

TEST(Draw, FilledShapesMaskAndHatch) {
    TTestBoard t;
    TKrug* disc = t.Disc(0, 0, 1);
    disc->Color = RGBColor(100, 200, 255);
    TRecordingCanvas c1;
    disc->Draw(c1);
    const auto& e = c1.First("Ellipse");
    EXPECT_EQ(e.Pen.Mode, TPenMode::Mask);
    // The outline is the fill colour at nine tenths of each channel, rounded down: 255 gives 229.5
    // and so 229.
    EXPECT_EQ(e.Pen.Color, RGBColor(90, 180, 229));
    EXPECT_EQ(e.Brush.Color, RGBColor(100, 200, 255));
    EXPECT_EQ(e.Brush.Style, TBrushStyle::Solid);
    EXPECT_EQ(c1.Calls.size(), 1u);

    TPolygon* rect = t.Poly({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    rect->Flags = gfVisible | gfMarked | gfShowMeasure;
    TRecordingCanvas c2;
    // Sets a style that the drawing must not pick up: the measure is expected with no style at
    // all.
    c2.Font.Style = fsItalic;
    rect->Draw(c2);
    EXPECT_EQ(c2.First("Polygon").What, "Polygon 200,150 280,150 280,110 200,110");
    EXPECT_EQ(c2.First("Polygon").Brush.Style, TBrushStyle::DiagCross);
    // The measure of a polygon is its area, 2 by 1 here, centred on the middle at pixel (240,
    // 130).
    EXPECT_EQ(c2.First("TextOut").What, "TextOut 228,122 '2.00'");
    EXPECT_EQ(c2.First("TextOut").Font.Style, 0u);
    // Draw has to leave the pen in copy mode and the brush solid, or the next object on the same
    // canvas would be masked or hatched.
    EXPECT_EQ(c2.Pen.Mode, TPenMode::Copy);
    EXPECT_EQ(c2.Brush.Style, TBrushStyle::Solid);
}

TEST(Draw, MeasureLabels) {
    TTestBoard t;
    auto* d = t.Board.Create<TDistance>(t.Pt(0, 0), t.Pt(3, 4));
    TRecordingCanvas c1;
    d->Draw(c1);
    // A distance writes a decimal comma, where the measures of figures above use a point. The 24
    // by 16 text is centred on pixel (260, 70), the middle of the two points.
    EXPECT_EQ(c1.First("TextOut").What, "TextOut 248,62 '5,00'");
    EXPECT_EQ(c1.First("TextOut").Font.Color, t.Board.DistanceColor);
    EXPECT_EQ(d->LabelText, "5,00");
    EXPECT_EQ(d->LabelDistance(t.Board.ToWorldX(262), t.Board.ToWorldY(72)), 0);
    // Beyond a few pixels from the label the result is the largest int instead of a real distance,
    // so a measure cannot win a hover from there: 2 pixels off gives 0, 7 pixels off gives this.
    EXPECT_EQ(d->LabelDistance(t.Board.ToWorldX(267), t.Board.ToWorldY(72)), 2147483647.0);

    struct Case {
        const char* Name;
        const char* NameText; // UTF-8
        double S2x, S2y;
        const char* Pie;
        const char* Label;
    };
    // The pie fills counterclockwise from its first point to its second. For the clockwise angle
    // the two points change places, or the pie would cover the other 270 degrees. The labels are
    // centred 20 pixels right of the vertex and 20 above or below it: 90° is 18 wide and starts at
    // 211, α is 6 wide and starts at 217.
    const std::vector<Case> cases = {
        {"counterclockwise, no name", "", 0, 1, "Pie 180,130,220,170 240,150 200,110",
         "TextOut 211,122 '90°'"},
        {"clockwise, the pie turns round", "", 0, -1, "Pie 180,130,220,170 200,190 240,150",
         "TextOut 211,162 '90°'"},
        {"Greek name", "альфа", 0, 1, "Pie 180,130,220,170 240,150 200,110", "TextOut 217,122 'α'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestBoard s;
        auto* angle = s.Board.Create<TAngle>(s.Pt(1, 0), s.Pt(0, 0), s.Pt(c.S2x, c.S2y));
        // Names are held in code page 1251, while the canvas receives UTF-8; the spelled-out Greek
        // letter is drawn as its symbol in place of the degrees.
        angle->Name = Win1251(c.NameText);
        TRecordingCanvas canvas;
        canvas.Font.Size = 10;
        angle->Draw(canvas);
        EXPECT_EQ(canvas.First("Pie").What, c.Pie);
        EXPECT_EQ(canvas.First("Pie").Brush.Color, RGBColor(0xC7, 0xD6, 0xE0));
        EXPECT_EQ(canvas.First("TextOut").What, c.Label);
        s.Board.CopiedAngle = angle;
        TRecordingCanvas copied;
        angle->Draw(copied);
        // The angle set as CopiedAngle is drawn without its label, so First finds no text and
        // returns its none entry.
        EXPECT_EQ(copied.First("TextOut").What, "none");
    }
}

TEST(Draw, LayersFiguresMeasuresPointsPieces) {
    TTestBoard t;
    TPoint *a = t.Pt(0, 0), *b = t.Pt(1, 0);
    t.Board.Create<TPiece>("");
    t.Board.Create<TDistance>(a, b);
    t.Board.Create<TSegment>(a, b);
    // The list holds a piece, a distance and a segment after the points; the
    // board draws the segment, then the distance, then the points, then the
    // piece over everything.
    TRecordingCanvas canvas;
    t.Board.DrawObjects(canvas);
    std::vector<std::string> seen;
    for (const auto& call : canvas.Calls) {
        const std::string what = call.What.substr(0, call.What.find(' '));
        // Folds repeats in a row into one, so the two points give a single Ellipse. A layer that
        // came back after another one would appear twice and fail the comparison.
        if (seen.empty() || seen.back() != what) seen.push_back(what);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"MoveTo", "LineTo", "TextOut", "Ellipse", "FillRegion"}));
}

} // namespace
} // namespace geo
