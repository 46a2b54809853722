// The drawing board's hot paths. Each prints its target beside the measure:
// the full redraw as a ratio to a plain QPainter loop drawing the same
// primitives into the same image (target 1.2 at most), the drag of a point
// with 200 dependants in milliseconds per step (target below 1), and the
// re-show of an unchanged board with the number of object drawings it took
// (target 0).
#include "Canvas.h"
#include "Circle.h"
#include "FigureLine.h"
#include "Measure.h"
#include "PaintBox.h"
#include "Point.h"
#include "Polygon.h"
#include "QorGeo.h"
#include "QtText.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>

using namespace geo;

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "geometry_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: a QApplication torn down by the exit handlers, after
    // Qt's own globals, crashes the program on its way out.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// 1 000 objects: 400 free points, 250 segments, 100 lines, 100 circles,
// 50 discs, 50 triangles, 50 distances.
void FillMixed(TGeoBoard& b) {
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> x(-9.5, 9.5), y(-7, 7);
    std::vector<geo::TPoint*> pts;
    for (int i = 0; i < 400; ++i)
        pts.push_back(b.Create<geo::TPoint>(0, nullptr, nullptr, x(gen), y(gen)));
    const auto pick = [&](int i) { return pts[std::size_t(i) % pts.size()]; };
    for (int i = 0; i < 250; ++i)
        b.Create<TSegment>(pick(i), pick(i + 7));
    for (int i = 0; i < 100; ++i)
        b.Create<TLine>(pick(3 * i), pick(3 * i + 11));
    for (int i = 0; i < 100; ++i)
        b.Create<TCircle>(pick(5 * i), pick(5 * i + 1));
    for (int i = 0; i < 50; ++i)
        b.Create<TKrug>(pick(7 * i), pick(7 * i + 2));
    for (int i = 0; i < 50; ++i) {
        auto* poly = b.Create<TPolygon>();
        for (int k = 0; k < 3; ++k)
            poly->AddVertex(pick(11 * i + k));
    }
    for (int i = 0; i < 50; ++i)
        b.Create<TDistance>(pick(13 * i), pick(13 * i + 3));
}

// A canvas that keeps the primitives a drawing makes, to draw them again
// with QPainter alone.
class TPrimitiveLog final : public TCanvas {
public:
    std::vector<std::function<void(QPainter&)>> Calls;
    int TextWidth(const std::string& s) override { return int(s.size()) * 7; }
    int TextHeight(const std::string&) override { return 13; }
    void TextOut(int x, int y, const std::string& s) override {
        const QString text = U8(s);
        const QColor c = ToQColor(Font.Color);
        Calls.push_back([=](QPainter& p) {
            p.setPen(c);
            p.drawText(x, y + 11, text);
        });
    }
    void MoveTo(int x, int y) override { PenPosition = {x, y}; }
    void LineTo(int x, int y) override {
        const QLine line(PenPosition.X, PenPosition.Y, x, y);
        const QPen pen = QtPen();
        Calls.push_back([=](QPainter& p) {
            p.setPen(pen);
            p.drawLine(line);
        });
        PenPosition = {x, y};
    }
    void Polyline(const std::vector<::TPoint>&) override {}
    void Polygon(const std::vector<::TPoint>& pts) override {
        QPolygon poly;
        for (const ::TPoint& q : pts)
            poly << QPoint(q.X, q.Y);
        const QPen pen = QtPen();
        const QBrush brush = QtBrush();
        const bool mask = Pen.Mode == TPenMode::Mask;
        Calls.push_back([=](QPainter& p) {
            if (mask) p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.setPen(pen);
            p.setBrush(brush);
            p.drawPolygon(poly);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        });
    }
    void Rectangle(int, int, int, int) override {}
    void FillRect(const TRect&) override {}
    void Ellipse(int x1, int y1, int x2, int y2) override {
        const QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
        const QPen pen = QtPen();
        const QBrush brush = QtBrush();
        const bool mask = Pen.Mode == TPenMode::Mask;
        Calls.push_back([=](QPainter& p) {
            if (mask) p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.setPen(pen);
            p.setBrush(brush);
            p.drawEllipse(box);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        });
    }
    void Arc(int, int, int, int, int, int, int, int) override {}
    void Pie(int, int, int, int, int, int, int, int) override {}
    void Chord(int, int, int, int, int, int, int, int) override {}
    void SetPixel(int, int, TColor) override {}
    void FillRegion(const TRegion&) override {}
    void SetClip(const TRegion&) override {}
    void ResetClip() override {}

private:
    QPen QtPen() const { return QPen(ToQColor(Pen.Color), Pen.Width); }
    QBrush QtBrush() const {
        return Brush.Style == TBrushStyle::Clear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Brush.Color));
    }
};

template <class F> double SecondsOf(int n, F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_RedrawThousandObjects(benchmark::State& state) {
    App();
    TQorGeo geo;
    geo.resize(800, 600);
    geo.show();
    QApplication::processEvents();
    FillMixed(geo.Board);
    geo.RenderFrame();
    TPrimitiveLog log;
    geo.Board.DrawObjects(log);
    QImage image(800, 600, QImage::Format_RGB32);
    const auto plain = [&] {
        image.fill(Qt::white);
        QPainter p(&image);
        for (const auto& call : log.Calls)
            call(p);
    };
    double board = 0, reference = 0;
    for (auto _ : state) {
        board += SecondsOf(1, [&] { geo.RenderFrame(); });
        reference += SecondsOf(1, plain);
    }
    state.counters["ratio"] = board / reference;
    state.counters["target_max"] = 1.2;
    state.counters["primitives"] = double(log.Calls.size());
}
BENCHMARK(BM_RedrawThousandObjects)->Unit(benchmark::kMillisecond);

// A free point, a centre, and 100 turned images in a chain with a segment
// from each to the next: 200 objects follow the first point.
void BM_DragPointWithTwoHundredDependants(benchmark::State& state) {
    TGeoBoard b;
    b.SetClientSize(800, 600);
    geo::TPoint* first = b.Create<geo::TPoint>(0, nullptr, nullptr, 3, 0);
    geo::TPoint* centre = b.Create<geo::TPoint>(0, nullptr, nullptr, 0, 0);
    geo::TPoint* prev = first;
    for (int i = 0; i < 100; ++i) {
        geo::TPoint* next = TransformedPoint(*prev, {tkRotation, centre, 3.6, nullptr});
        b.Create<TSegment>(prev, next);
        prev = next;
    }
    double x = 3, seconds = 0;
    for (auto _ : state) {
        x = x > 4 ? 3 : x + 0.001;
        seconds += SecondsOf(1, [&] {
            first->SetX(x);
            first->Recompute();
        });
        benchmark::DoNotOptimize(prev->X);
    }
    state.counters["step_ms"] = seconds * 1000 / double(state.iterations());
    state.counters["target_ms_below"] = 1;
}
BENCHMARK(BM_DragPointWithTwoHundredDependants)->Unit(benchmark::kMicrosecond);

void BM_ReshowUnchangedBoard(benchmark::State& state) {
    App();
    TQorGeo geo;
    geo.resize(800, 600);
    geo.show();
    FillMixed(geo.Board);
    geo.Redraw();
    auto* box = reinterpret_cast<QWidget*>(geo.PaintBox());
    // Each grab paints the box as a repaint does: the first draws the frame.
    box->grab();
    const int renders = geo.FrameRenders();
    for (auto _ : state)
        benchmark::DoNotOptimize(box->grab());
    state.counters["object_drawings"] = double(geo.FrameRenders() - renders);
    state.counters["target"] = 0;
}
BENCHMARK(BM_ReshowUnchangedBoard)->Unit(benchmark::kMillisecond);

} // namespace
