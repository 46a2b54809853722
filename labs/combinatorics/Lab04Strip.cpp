/*
 * Keeps the values, view, marks and box colour of a strip, repaints it whole after each change,
 * and reports a press on an element by its number.
 */
#include "Lab04Strip.h"

#include "Lab04Display.h"
#include "Lab04Paint.h"

#include <QMouseEvent>
#include <QPainter>

TLab04Strip::TLab04Strip(QWidget* parent) : QWidget(parent) {
    // The strip pixmap covers the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLab04Strip::SetElements(const std::vector<int>& values, int view) {
    Values = values;
    View = view;
    update();
}

void TLab04Strip::SetMarks(const std::string& marks) {
    MarkText = marks;
    update();
}

void TLab04Strip::SetBoxColor(TColor color) {
    BoxColor = color;
    update();
}

int TLab04Strip::ElementAt(int x) const {
    return StripHit(StripLayout(width(), int(Values.size())), x, int(Values.size()));
}

void TLab04Strip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, PaintElementStrip(size(), font(), BoxColor, View, MarkText, Values));
}

void TLab04Strip::mousePressEvent(QMouseEvent* event) {
    const int element = ElementAt(int(event->position().x()));
    if (element > 0) emit elementPressed(element, event->button(), event->modifiers());
    // The base handler ignores the press, which lets it travel on to the parent widget.
    QWidget::mousePressEvent(event);
}
