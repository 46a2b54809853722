#pragma once
// Small path builders shared by the drawn artwork (object pictures, cursors).
#include <QPainterPath>
#include <QPolygonF>
#include <initializer_list>

inline QPainterPath EllipsePath(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

inline QPainterPath CirclePath(QPointF c, double r) {
    return EllipsePath(c.x(), c.y(), r, r);
}

// Closed polygon through the points.
inline QPainterPath PolygonPath(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

inline QPainterPath RoundRectPath(double x, double y, double w, double h, double r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}
