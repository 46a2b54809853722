// The plot view's arithmetic and pictures on a recording canvas: the
// transforms, the ticks of each variant, their bound when zoomed out, and
// the order of the labs' layers.
#include "SamplePlot.h"
#include "FixedCanvas.h"
#include "Lab05Model.h"
#include "Lab05Picture.h"
#include "Lab06Model.h"
#include "Lab06Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {
// The texts of the labels drawn, in order.
std::vector<std::string> Labels(const TFixedCanvas& c) {
    std::vector<std::string> out;
    for (const auto& call : c.CallsOf("TextOut")) {
        const auto a = call.find('\''), b = call.find('\'', a + 1);
        out.push_back(call.substr(a + 1, b - a - 1));
    }
    return out;
}

// Index of the first call that starts with `prefix` and ends with `suffix`;
// -1 when none does.
int FirstCall(const TFixedCanvas& c, const std::string& prefix, const std::string& suffix = {}) {
    for (std::size_t i = 0; i < c.Calls.size(); ++i)
        if (c.Calls[i].starts_with(prefix) && c.Calls[i].ends_with(suffix)) return int(i);
    return -1;
}
} // namespace

TEST(SamplePlot, TransformsOfThePaintBox) {
    TSampleModel m05(SampleVariant("05")), m06(SampleVariant("06"));
    const TViewTransform v05 = TSamplePlot::View(m05, 529, 402), v06 = TSamplePlot::View(m06, 529, 402);
    EXPECT_EQ(v05.ToScreenX(1), 364);
    EXPECT_EQ(v05.ToScreenX(0), 264);
    EXPECT_EQ(v05.ToScreenY(0), 201);
    EXPECT_EQ(v05.ToScreenY(0.1), 101);
    EXPECT_EQ(v06.ToScreenY(1), 101);
    // Far points are clamped, vertically to +-10000.
    EXPECT_EQ(v05.ToScreenY(-1e9), 10000);
    EXPECT_EQ(v05.ToScreenX(1e300), 2147483647);
    // Halves go to the even neighbour.
    m06.SetPlotScale(1);
    EXPECT_EQ(TSamplePlot::View(m06, 529, 402).ToScreenX(0.5), 264);
    EXPECT_EQ(TSamplePlot::View(m06, 529, 402).ToScreenX(1.5), 266);
}

TEST(SamplePlot, TicksOfEachVariant) {
    struct Case {
        const char* Lab;
        std::vector<std::string> Labels;
    };
    const Case cases[] = {
        // Horizontal every 1 from nearest(ToWorldX(0)) = -3; vertical every
        // 0,1 from 0,2 down, 0 left out.
        {"05", {"-3", "-2", "-1", "0", "1", "2", "0,2", "0,1", "-0,1", "-0,2"}},
        // Vertical every 1 from nearest(2,01) = 2, 0 included.
        {"06", {"-3", "-2", "-1", "0", "1", "2", "2", "1", "0", "-1", "-2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lab);
        TSampleModel m(SampleVariant(c.Lab));
        TFixedCanvas canvas;
        TSamplePlot plot(canvas, m, 529, 402);
        plot.Axes();
        EXPECT_EQ(Labels(canvas), c.Labels);
        // Each tick a 7-pixel stroke across its axis; "1" hangs below the
        // axis with its right edge at the tick.
        EXPECT_NE(std::find(canvas.Calls.begin(), canvas.Calls.end(), "LineTo 364,205"), canvas.Calls.end());
        const int w = canvas.TextWidth("1");
        EXPECT_EQ(FirstCall(canvas, "TextOut " + std::to_string(364 - w) + ",201 '1'") >= 0, true);
    }
}

TEST(SamplePlot, ZoomedOutTicksAreThinnedAndBounded) {
    for (double sx : {10.0, 1.0, 1e-3}) {
        SCOPED_TRACE(sx);
        TSampleModel m(SampleVariant("06"));
        m.SetPlotScale(sx);
        TFixedCanvas canvas;
        TSamplePlot plot(canvas, m, 800, 600);
        plot.Axes();
        const auto labels = Labels(canvas);
        EXPECT_LT(labels.size(), 60u);
        // Neighbouring horizontal labels stand at least the label gap apart.
        const double stride = TSamplePlot::TickStride(1, sx, TSamplePlot::kLabelGapX);
        EXPECT_GE(stride * sx, TSamplePlot::kLabelGapX);
        EXPECT_LE(stride * sx, 3 * TSamplePlot::kLabelGapX);
    }
    EXPECT_EQ(TSamplePlot::TickStride(1, 100, 36), 1);
    EXPECT_EQ(TSamplePlot::TickStride(1, 10, 36), 5);
    EXPECT_EQ(TSamplePlot::TickStride(1, 1, 36), 50);
}

TEST(SamplePlot, Lab05LayersInOrder) {
    TLab05Model m;
    m.SelectDistribution(0);
    m.SetSecond(6);
    m.SetFirst(1);
    m.SetA(2);
    m.SetB(4);
    ASSERT_TRUE(m.PasteTable("1\n2\n2\n6\n"));
    TFixedCanvas canvas;
    TSamplePlot plot(canvas, m.Sample, 529, 402);
    DrawLab05Picture(plot, m);
    // The polygon's markers, the axes' labels, the law's markers, then the
    // interval's end markers.
    const int polygon = FirstCall(canvas, "FillRect", "#32768");
    const int axes = FirstCall(canvas, "TextOut");
    const int law = FirstCall(canvas, "FillRect", "#189");
    const int ends = FirstCall(canvas, "Rectangle");
    EXPECT_GE(polygon, 0);
    EXPECT_LT(polygon, axes);
    EXPECT_LT(axes, law);
    EXPECT_LT(law, ends);
    // Polygon points (1; 0,25), (2; 0,5), (6; 0,25); law points 1 ... 6.
    EXPECT_EQ(canvas.CallsOf("Polyline").front(), "Polyline 364,-49 464,-299 864,-49");
    EXPECT_EQ(canvas.CallsOf("Polyline").back(), "Polyline 364,34 464,34 564,34");
    EXPECT_EQ(canvas.CallsOf("Rectangle"),
              (std::vector<std::string>{"Rectangle 461,198,467,204", "Rectangle 661,198,667,204"}));

    m.ShowInterval = false;
    m.ShowSampleLayer = false;
    TFixedCanvas bare;
    TSamplePlot plain(bare, m.Sample, 529, 402);
    DrawLab05Picture(plain, m);
    EXPECT_EQ(FirstCall(bare, "Rectangle"), -1);
    EXPECT_EQ(FirstCall(bare, "FillRect", "#32768"), -1);
}

TEST(SamplePlot, Lab06HistogramBarsAndCurve) {
    TLab06Model m;
    m.SelectDistribution(0);
    m.SetSecond(4);
    m.SetFirst(0);
    m.SetHistCount(3);
    ASSERT_TRUE(m.PasteTable("1\n2\n3\n4\n"));
    TFixedCanvas canvas;
    TSamplePlot plot(canvas, m.Sample, 529, 402);
    DrawLab06Picture(plot, m);
    // Bars 0,5, 0,25, 0,25 from 1 to 4, h = 1.
    EXPECT_EQ(canvas.CallsOf("Rectangle").front(), "Rectangle 364,151,465,202");
    EXPECT_EQ(canvas.CallsOf("Rectangle").size(), 3u + 2u);
    // One curve point per pixel column.
    const std::string curve = canvas.CallsOf("Polyline").back();
    EXPECT_EQ(std::count(curve.begin(), curve.end(), ' '), 529);
}

TEST(SamplePlot, PowerOfTenTicks) {
    EXPECT_EQ(TSamplePlot::TickStep(100), 1);
    EXPECT_DOUBLE_EQ(TSamplePlot::TickStep(2000), 0.1);
    EXPECT_EQ(TSamplePlot::TickStep(5), 10);
    // The correlation lab's view at creation: sx = 100 (every 1), sy = 1000
    // (every 0,1); 0 is labelled on the horizontal axis only.
    TSampleModel m(SampleVariant("09"));
    TFixedCanvas canvas;
    TSamplePlot plot(canvas, m, 529, 402);
    plot.Axes();
    EXPECT_EQ(Labels(canvas),
              (std::vector<std::string>{"-3", "-2", "-1", "0", "1", "2", "0,2", "0,1", "-0,1", "-0,2"}));
}
