/*
 * Turns Qt's paint, resize and mouse events into direct calls of the callbacks the owner has set.
 * Mouse events first become TMouse values through ToMouse, while the wheel handler builds its own.
 * An unset callback is skipped, since calling an empty std::function would throw.
 */
#include "PaintBox.h"

#include "Cursors.h"
#include "QtCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
TMouseButton ToButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return TMouseButton::Left;
    case Qt::RightButton:
        return TMouseButton::Right;
    case Qt::MiddleButton:
        return TMouseButton::Middle;
    default:
        return TMouseButton::None;
    }
}

// ORs modifiers and held buttons into one mask: a drag with Shift and the left button gives
// ssShift | ssLeft.
unsigned ShiftOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons) {
    unsigned s = ssNone;
    if (keys & Qt::ShiftModifier) s |= ssShift;
    if (keys & Qt::ControlModifier) s |= ssCtrl;
    if (keys & Qt::AltModifier) s |= ssAlt;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}
} // namespace

TMouse ToMouse(const QMouseEvent& event) {
    // toPoint rounds to the nearest pixel, so x = 99.6 becomes 100.
    const QPoint pos = event.position().toPoint();
    // On a move button() is NoButton, giving None; on a release buttons() no longer holds the
    // released button, so only the button field names it.
    return {pos.x(), pos.y(), ToButton(event.button()), ShiftOf(event.modifiers(), event.buttons())};
}

QCursor ToQCursor(int cursor) {
    switch (cursor) {
    case crCross:
        return QCursor(Qt::CrossCursor);
    case crHourGlass:
        return QCursor(Qt::WaitCursor);
    case crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    default:
        return LabCursor(cursor); // the arrow outside the slots
    }
}

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void TPaintBox::ShowCursor(int cursor) {
    if (cursor == crDefault)
        unsetCursor();
    else
        setCursor(ToQCursor(cursor));
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    if (OnPaint) OnPaint(p);
    if (OnCanvasPaint) {
        // Shares the painter without save or restore, so a transform or clip left by OnPaint still
        // applies here.
        TQtCanvas canvas(p);
        OnCanvasPaint(canvas);
    }
}

void TPaintBox::resizeEvent(QResizeEvent*) {
    if (OnResize) OnResize(width(), height());
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) OnMouseDown(ToMouse(*event));
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(ToMouse(*event));
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) OnMouseUp(ToMouse(*event));
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    TMouse m = ToMouse(*event);
    // Qt sends this event in place of the second press, so OnMouseDown must be called here too.
    m.Shift |= ssDouble;
    if (OnMouseDown) OnMouseDown(m);
    if (OnDblClick) OnDblClick(m);
}

void TPaintBox::wheelEvent(QWheelEvent* event) {
    if (!OnWheel) {
        // Lets the parent, such as a scroll area, handle the turn.
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    OnWheel(event->angleDelta().y(),
            {pos.x(), pos.y(), TMouseButton::None, ShiftOf(event->modifiers(), event->buttons())});
}
