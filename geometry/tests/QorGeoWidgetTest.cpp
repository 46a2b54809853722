// The board control driven as a learner drives it: mouse presses, moves and
// releases on the paint box, the tool-bar buttons, a drawing file that does
// not read.
#include "Circle.h"
#include "FigureLine.h"
#include "GeoToolBar.h"
#include "PaintBox.h"
#include "Point.h"
#include "QorGeo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace geo;

namespace {

// A 400 x 300 board at scale 40: world (x, y) lies at pixel
// (200 + 40x, 150 - 40y).
class TBoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Geo.resize(400, 300);
        Geo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Geo));
        Geo.OnMessage = [this](const QString& text) { Messages << text; };
    }
    QWidget* Box() { return reinterpret_cast<QWidget*>(Geo.PaintBox()); }
    static QPoint Px(double x, double y) {
        return {int(std::lround(200 + 40 * x)), int(std::lround(150 - 40 * y))};
    }
    void Click(QPoint at) {
        QTest::mouseMove(Box(), at);
        QTest::mouseClick(Box(), Qt::LeftButton, {}, at);
    }
    template <class T> T* Last() { return dynamic_cast<T*>(Geo.Board.Objects.back().get()); }

    TQorGeo Geo;
    QStringList Messages;
};

// Segment, a point snapped onto it, the perpendicular at that point and a
// circle by radius whose centre snaps onto the perpendicular; then the end
// of the segment is dragged and everything follows.
TEST_F(TBoardFixture, ConstructionWithSnapsAndDrag) {
    Geo.SetMode(2);
    EXPECT_EQ(Geo.Hint(), QStringLiteral("ОТРЕЗОК: щелкните в двух концах отрезка"));
    Click(Px(-2, 0));
    Click(Px(2, 0));
    ASSERT_EQ(Geo.Board.Objects.size(), 3u);
    auto* ab = Last<TSegment>();
    ASSERT_TRUE(ab);
    geo::TPoint *a = ab->P1, *b = ab->P2;
    EXPECT_DOUBLE_EQ(a->X, -2);
    EXPECT_DOUBLE_EQ(b->X, 2);

    // Two pixels beside the segment: the point lands on it and the pointer
    // jumps there.
    Geo.SetMode(1);
    Click(Px(0, 0) + QPoint(0, 2));
    auto* p = Last<geo::TPoint>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->OnFigure, ab);
    EXPECT_NEAR(p->Y, 0, 1e-12);
    EXPECT_EQ(Geo.PointerTarget(), Px(0, 0));

    // The point, then the segment.
    Geo.SetMode(221);
    Click(Px(0, 0));
    Click(Px(1, 0) + QPoint(0, 1));
    auto* perpendicular = Last<TLine>();
    ASSERT_TRUE(perpendicular);
    EXPECT_TRUE(perpendicular->Visible());
    EXPECT_NEAR(perpendicular->P1->X, 0, 1e-12);
    EXPECT_NEAR(perpendicular->P2->X, 0, 1e-12);
    EXPECT_TRUE(Geo.Board.Selection.empty());

    // Circle by radius: the radius AB, then the centre pressed beside the
    // perpendicular, which snaps it onto the line at (0, 2).
    Geo.SetMode(8);
    Click(Px(-2, 0));
    Click(Px(2, 0));
    EXPECT_EQ(Geo.Tools->DragState, 4);
    Click(Px(0, 2) + QPoint(2, 0));
    auto* circle = Last<TCircle>();
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->Center->OnFigure, perpendicular);
    EXPECT_NEAR(circle->Center->X, 0, 1e-12);
    EXPECT_NEAR(circle->Center->Y, 2, 1e-12);
    EXPECT_NEAR(circle->Radius(), 4, 1e-12);
    EXPECT_FALSE(circle->RimPoint->Visible());
    EXPECT_EQ(Geo.Tools->DragState, 0);

    // Drag B up by one unit with the hand.
    Geo.SetMode(0);
    QTest::mouseMove(Box(), Px(2, 0));
    QTest::mousePress(Box(), Qt::LeftButton, {}, Px(2, 0));
    QTest::mouseMove(Box(), Px(2, 0.5));
    QTest::mouseMove(Box(), Px(2, 1));
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, Px(2, 1));
    EXPECT_NEAR(b->Y, 1, 1e-12);
    EXPECT_NEAR(circle->Radius(), std::hypot(4, 1), 1e-9);
    const double ux = b->X - a->X, uy = b->Y - a->Y;
    const double vx = perpendicular->P2->X - perpendicular->P1->X,
                 vy = perpendicular->P2->Y - perpendicular->P1->Y;
    EXPECT_NEAR(ux * vx + uy * vy, 0, 1e-9);
}

TEST_F(TBoardFixture, ReleasedPointSnapsToAPointOrTheGrid) {
    Geo.SetMode(1);
    Click(Px(1, 1));
    Click(Px(-2, -1));
    geo::TPoint* moving = Last<geo::TPoint>();
    geo::TPoint* target = dynamic_cast<geo::TPoint*>(Geo.Board.Objects.front().get());
    Geo.SetMode(0);
    QTest::mouseMove(Box(), Px(-2, -1));
    QTest::mousePress(Box(), Qt::LeftButton, {}, Px(-2, -1));
    QTest::mouseMove(Box(), Px(1, 1) + QPoint(4, 3));
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, Px(1, 1) + QPoint(4, 3));
    EXPECT_DOUBLE_EQ(moving->X, target->X);
    EXPECT_DOUBLE_EQ(moving->Y, target->Y);

    Geo.SetShowGrid(true);
    QTest::mouseMove(Box(), Px(1, 1));
    QTest::mousePress(Box(), Qt::LeftButton, {}, Px(1, 1));
    QTest::mouseMove(Box(), Px(-1.3, 2.2));
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, Px(-1.3, 2.2));
    // The later of the two coinciding points is picked and lands on the node.
    EXPECT_DOUBLE_EQ(moving->X, -1);
    EXPECT_DOUBLE_EQ(moving->Y, 2);
    EXPECT_DOUBLE_EQ(target->X, 1);
}

TEST_F(TBoardFixture, RightButtonPansWithoutBuilding) {
    Geo.SetMode(2);
    QTest::mousePress(Box(), Qt::RightButton, {}, Px(0, 0));
    QMouseEvent move(QEvent::MouseMove, QPointF(Px(1, 0)), Box()->mapToGlobal(QPointF(Px(1, 0))),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(Box(), &move);
    QTest::mouseRelease(Box(), Qt::RightButton, {}, Px(1, 0));
    EXPECT_TRUE(Geo.Board.Objects.empty());
    EXPECT_DOUBLE_EQ(Geo.Board.CenterX(), -1);
}

// Undo takes the perpendicular with the hidden helpers made for it; redo
// brings them back and plays the line's caption (no audio device here: the
// sound is silent and the board goes on).
TEST_F(TBoardFixture, UndoAndRedoThroughTheButtons) {
    QTemporaryDir dir;
    const QString path = dir.filePath("steps.drw");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("40 0 0 0 0\r\n"
                "TPoint: 0 0 -1 -1 0 -1 0  1 A\r\n"
                "TPoint: 2 0 -1 -1 0 -1 0  1 B\r\n"
                "TLine: 0 1 0 1 a\r\n"
                "TPoint: 1 2 -1 -1 0 -1 0  1 P\r\n");
        // A file that is no WAV: it must not hold the board either.
        QFile wav(dir.filePath("perp.wav"));
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
        wav.write("not a sound");
    }
    ASSERT_TRUE(Geo.LoadDrawing(path));
    TGeoToolBar bar(Geo, path);
    bar.show();
    bar.ToolAction(221)->trigger();
    EXPECT_EQ(Geo.Mode(), 221);
    Click(Px(1, 2));
    Click(Px(0.5, 0) + QPoint(0, 1));
    // A hidden vector along AB, P shifted by it, the line through both, the
    // shift turned about P, and the visible perpendicular.
    ASSERT_EQ(Geo.Board.Objects.size(), 4u + 5u);
    Geo.Board.Objects.back()->Caption = "perp.wav";
    const std::size_t built = Geo.Board.Objects.size();

    QWidget* undo = bar.widgetForAction(bar.UndoAction);
    QWidget* redo = bar.widgetForAction(bar.RedoAction);
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(Geo.Board.Objects.size(), 4u);
    // The protected objects of the file stay.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(Geo.Board.Objects.size(), 4u);
    QTest::mouseClick(redo, Qt::LeftButton);
    EXPECT_EQ(Geo.Board.Objects.size(), built);
    EXPECT_EQ(Geo.Board.Objects.back()->Caption, "perp.wav");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Undo in the middle of a segment takes its first point, and the
    // segment starts again.
    bar.ToolAction(2)->trigger();
    Click(Px(-3, -3));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(Geo.Tools->DragState, 0);
    Click(Px(-3, -2));
    Click(Px(3, -2));
    auto* s = Last<TSegment>();
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->P1->Y, -2);
}

TEST_F(TBoardFixture, BadFileTellsTheLineKeepsWhatWasReadAndEndsTheHourglass) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.drw");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("40 0 0 0 0\r\nTPoint: 0 0 -1 -1 0 -1 0  1 A\r\nTLine: 0 7 0 1 a\r\n");
    f.close();
    EXPECT_FALSE(Geo.LoadDrawing(path));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("Строка 3"))) << Messages[0].toStdString();
    EXPECT_EQ(Geo.Board.Objects.size(), 1u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    EXPECT_FALSE(Geo.LoadDrawing(dir.filePath("missing.drw")));
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A repaint of an unchanged board copies the frame; a change draws it anew.
TEST_F(TBoardFixture, UnchangedBoardIsReshownFromItsFrame) {
    ASSERT_TRUE(Geo.LoadDrawing(QStringLiteral(LABPLAYER_SAMPLES_DIR "/board-all-kinds.drw")));
    Box()->repaint();
    const int renders = Geo.FrameRenders();
    Box()->repaint();
    Box()->repaint();
    EXPECT_EQ(Geo.FrameRenders(), renders);
    Geo.SetScale(50);
    Box()->repaint();
    EXPECT_EQ(Geo.FrameRenders(), renders + 1);
    // The hatched piece and the filled shapes left colour on the frame.
    const QImage frame = Geo.Frame();
    EXPECT_NE(frame.pixelColor(Px(-5, 2.5)).rgb(), QColor(Qt::white).rgb());

    // Hovering point A (at (-4, -2), now at scale 50) highlights it over the
    // frame, which is not drawn again.
    const QPoint a(200 - 4 * 50, 150 + 2 * 50);
    QTest::mouseMove(Box(), a + QPoint(3, 0));
    ASSERT_EQ(Geo.Board.HoverPoint, Geo.Board.Objects.front().get());
    const QImage shown = Box()->grab().toImage();
    EXPECT_EQ(Geo.FrameRenders(), renders + 1);
    EXPECT_EQ(shown.pixelColor(a).rgb(), QColor(0x77, 0xFF, 0x00).rgb());
    EXPECT_NE(Geo.Frame().pixelColor(a).rgb(), QColor(0x77, 0xFF, 0x00).rgb());
}

// The zoom timer runs while the button is held; each tick scales by 1.1
// about the view's centre.
TEST_F(TBoardFixture, ZoomToolRunsItsTimerWhileHeld) {
    Geo.SetCenter(1, 2);
    Geo.SetMode(130);
    QTest::mousePress(Box(), Qt::LeftButton, {}, Px(3, 3));
    EXPECT_TRUE(Geo.ZoomTimer.isActive());
    EXPECT_EQ(Geo.ZoomTimer.interval(), 50);
    Geo.Tools->ZoomTick();
    Geo.Tools->ZoomTick();
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, Px(3, 3));
    EXPECT_FALSE(Geo.ZoomTimer.isActive());
    EXPECT_DOUBLE_EQ(Geo.Board.Scale(), 40 * 1.1 * 1.1);
    EXPECT_DOUBLE_EQ(Geo.Board.CenterX(), 1);
    EXPECT_DOUBLE_EQ(Geo.Board.PickTolerance, 10 / Geo.Board.Scale());
    Geo.SetMode(131);
    Geo.Tools->ZoomTick();
    EXPECT_DOUBLE_EQ(Geo.Board.Scale(), 40 * 1.1 * 1.1 / 1.1);
}

TEST_F(TBoardFixture, EveryModeShowsItsCursorAndHint) {
    for (const TToolInfo& info : GeoToolInfos()) {
        SCOPED_TRACE(info.Id);
        Geo.SetMode(info.Id);
        EXPECT_EQ(Geo.Mode(), info.Id);
        EXPECT_EQ(Geo.Hint(), QString::fromUtf8(info.Hint));
    }
    // A mode without a tool acts on nothing.
    Geo.SetMode(77);
    EXPECT_TRUE(Geo.Hint().isEmpty());
    Click(Px(0, 0));
    EXPECT_TRUE(Geo.Board.Objects.empty());
}

// The pen width a holder sets widens the figures, not the grid.
TEST_F(TBoardFixture, FiguresTakeTheBoardsPenWidth) {
    auto* a = Geo.Board.Create<geo::TPoint>(0, nullptr, nullptr, -2.0, 1.0);
    auto* b = Geo.Board.Create<geo::TPoint>(0, nullptr, nullptr, 2.0, 1.0);
    Geo.Board.Create<TSegment>(a, b);
    const auto darkRows = [this] {
        Geo.RenderFrame();
        int rows = 0;
        for (int y = 100; y < 120; ++y)
            rows += qGray(Geo.Frame().pixel(Px(0.5, 1).x(), y)) < 100;
        return rows;
    };
    EXPECT_EQ(darkRows(), 1);
    Geo.Board.PenWidth = 3;
    EXPECT_EQ(darkRows(), 3);
}

} // namespace
