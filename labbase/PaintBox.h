#pragma once
// A paint box: a plain widget whose painting and mouse events go to the
// callbacks its owner sets (the diagram of a lab, a picture strip, a drawing
// board, a plot view). Mouse positions arrive as TMouse values, so the
// owner's handlers (and the tools they forward to) need no Qt event types.
// Qt double-buffers the widget: whatever OnPaint draws appears at once.
#include "Tool.h"

#include <QWidget>
#include <functional>

class QMouseEvent;
class TCanvas;

class TPaintBox final : public QWidget {
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    // Painting: OnPaint with a painter over the box (its font the box's
    // font), then OnCanvasPaint with a TQtCanvas over the same painter.
    std::function<void(QPainter&)> OnPaint;
    std::function<void(TCanvas&)> OnCanvasPaint;
    // Mouse: OnMouseDown for every press (the second press of a double click
    // too, with ssDouble, and then OnDblClick), OnMouseMove for every move
    // (mouse tracking is on: moves without a button held arrive too),
    // OnMouseUp for every release. OnWheel gets the turn in eighths of a
    // degree (120 for one notch; positive away from the user) and the
    // position.
    std::function<void(const TMouse&)> OnMouseDown, OnMouseMove, OnMouseUp, OnDblClick;
    std::function<void(int delta, const TMouse&)> OnWheel;
    // The box's new client size.
    std::function<void(int width, int height)> OnResize;

    // Shows a cursor by number (Tool.h): the default arrow, a lab cursor
    // slot or a system shape.
    void ShowCursor(int cursor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// The mouse event as a TMouse: position, button, keys and buttons held.
TMouse ToMouse(const QMouseEvent& event);
// The Qt cursor of a cursor number (Tool.h).
QCursor ToQCursor(int cursor);
