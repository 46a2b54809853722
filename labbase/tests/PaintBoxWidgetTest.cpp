// The paint box hands its painting and mouse events to its callbacks, the
// mouse as TMouse values.
#include "Canvas.h"
#include "Cursors.h"
#include "PaintBox.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The button's value is used as an index, so the names must stand in the order of the enumeration.
// Shift is printed as the plain number of its mask.
std::string Text(const char* what, const TMouse& m) {
    static const char* const kButtons[] = {"none", "left", "right", "middle"};
    return std::string(what) + ' ' + std::to_string(m.X) + ',' + std::to_string(m.Y) + ' ' +
           kButtons[int(m.Button)] + ' ' + std::to_string(m.Shift);
}

// Here button is the one that caused the event and held is the set still down after it, so a
// release leaves its own button out. sendEvent delivers at once, which lets the event live on the
// stack and the log be complete on return.
void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, keys);
    QApplication::sendEvent(w, &e);
}

TEST(PaintBox, MouseEventsReachTheCallbacks) {
    TPaintBox box;
    box.resize(100, 80);
    std::vector<std::string> log;
    box.OnMouseDown = [&](const TMouse& m) { log.push_back(Text("down", m)); };
    box.OnMouseMove = [&](const TMouse& m) { log.push_back(Text("move", m)); };
    box.OnMouseUp = [&](const TMouse& m) { log.push_back(Text("up", m)); };
    box.OnDblClick = [&](const TMouse& m) { log.push_back(Text("dblclick", m)); };
    box.OnWheel = [&](int delta, const TMouse& m) {
        log.push_back(Text("wheel", m) + ' ' + std::to_string(delta));
    };

    Send(&box, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Send(&box, QEvent::MouseMove, {12, 21}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    // The left button is released while the right one stays down: Ctrl 2 and right 16 give 18,
    // without the 8 of the left button.
    Send(&box, QEvent::MouseButtonRelease, {12, 21}, Qt::LeftButton, Qt::RightButton, Qt::ControlModifier);
    // One Qt event makes two calls, OnMouseDown and then OnDblClick, both with 64 added to the 16
    // of the right button.
    Send(&box, QEvent::MouseButtonDblClick, {30, 40}, Qt::RightButton, Qt::RightButton);
    Send(&box, QEvent::MouseMove, {31, 41}, Qt::NoButton, Qt::NoButton, Qt::AltModifier);
    // The pixel delta is left null, so the -120 in the log can come only from the angle delta.
    QWheelEvent wheel(QPointF(5, 6), box.mapToGlobal(QPointF(5, 6)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &wheel);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "down 10,20 left 9",   // Shift + left held
                       "move 12,21 none 24",  // left and right held
                       "up 12,21 left 18",    // Ctrl, right still held
                       "down 30,40 right 80", // the second press of a double click
                       "dblclick 30,40 right 80",
                       "move 31,41 none 4",     // Alt
                       "wheel 5,6 none 0 -120", // one notch towards the user
                   }));
}

TEST(PaintBox, PaintsThroughPainterThenCanvasAndReportsItsSize) {
    TPaintBox box;
    std::vector<std::string> log;
    // Set before the resize, so that the callback is in place whenever Qt delivers the event; a
    // hidden widget may get it only when it is shown.
    box.OnResize = [&](int w, int h) { log.push_back(std::to_string(w) + "x" + std::to_string(h)); };
    box.resize(40, 30);
    box.show();
    QApplication::processEvents();
    // The paint callbacks are set after the window's first events are handled, so the log holds
    // just the painting done by grab.
    box.OnPaint = [&](QPainter& p) {
        log.push_back("painter");
        p.fillRect(0, 0, 40, 30, Qt::white);
    };
    box.OnCanvasPaint = [&](TCanvas& c) {
        log.push_back("canvas");
        c.Brush = {clr::Blue, TBrushStyle::Solid};
        c.FillRect({0, 0, 10, 10});
    };
    const QImage img = box.grab().toImage();
    EXPECT_EQ(log, (std::vector<std::string>{"40x30", "painter", "canvas"}));
    // The canvas paints over what the painter left: blue inside its 10 by 10 square, white still
    // outside it. In the opposite order both pixels would be white.
    EXPECT_EQ(img.pixel(5, 5), QColor(0, 0, 255).rgb());
    EXPECT_EQ(img.pixel(20, 5), QColor(Qt::white).rgb());

    box.ShowCursor(crHandPoint);
    EXPECT_EQ(box.cursor().shape(), Qt::PointingHandCursor);
    box.ShowCursor(19);
    EXPECT_EQ(box.cursor(), LabCursor(19));
    // The default has to replace the cursor set just before it, not leave it in place.
    box.ShowCursor(crDefault);
    EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
