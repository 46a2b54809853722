#include "Widgets.h"

#include "QtCanvas.h"

#include <QMouseEvent>

void TClickLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

QFont LabFont(const char* name, int pixelSize, bool bold) {
    TFont f;
    f.Name = name;
    QFont q = TQtCanvas::ToQFont(f);
    q.setPixelSize(pixelSize);
    q.setBold(bold);
    return q;
}
