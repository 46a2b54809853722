#pragma once
// Helpers shared by the widget tests: acting on the next modal dialog, a
// temporary folder of the test's own (TestFolder.h), and the box that a
// drawing actually inked.
#include "TestFolder.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

// Runs `act` on the next modal dialog as soon as it is shown (the dialog's
// exec() runs the event loop that finds it), then accepts the dialog if
// `act` left it open. A modal widget of another kind is closed and fails
// the test; so does no modal widget within five seconds.
template <class TDialog = QDialog>
void OnNextDialog(std::function<void(std::type_identity_t<TDialog>&)> act) {
    // The first look comes on the first pass of the dialog's event loop,
    // before it reacts to anything else; later looks every 10 ms.
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
        QWidget* modal = QApplication::activeModalWidget();
        poll->setInterval(10);
        if (!modal && ++*tries < 500) return;
        poll->stop();
        poll->deleteLater();
        auto* dialog = qobject_cast<TDialog*>(modal);
        if (!dialog) {
            if (modal) modal->close();
            ADD_FAILURE() << "no modal dialog of the expected kind";
            return;
        }
        act(*dialog);
        if (auto* d = qobject_cast<QDialog*>(dialog); d && d->isVisible()) d->accept();
    });
    poll->start();
}

// The smallest rectangle holding every pixel of the image that differs from
// `ground`; an empty rectangle when nothing was drawn.
inline QRect InkBounds(const QImage& image, QRgb ground) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground) box |= QRect(x, y, 1, 1);
    return box;
}

// The same over a transparent ground: the pixels at least `alpha` opaque,
// so that the faint fringe of antialiasing does not count as drawing.
inline QRect OpaqueBounds(const QImage& image, int alpha) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= alpha) box |= QRect(x, y, 1, 1);
    return box;
}
