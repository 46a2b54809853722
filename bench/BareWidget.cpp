// The peer of the start-up bench: a Qt widget program that makes one
// widget and ends, with nothing of the labs in it. With
// LABPLAYER_EXIT_AFTER_PAINT set it shows the widget and ends once it has
// been painted the first time, as the lab player does then.
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
class TExitAfterFirstPaint final : public QObject {
public:
    explicit TExitAfterFirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(640, 480);
    if (!qEnvironmentVariableIsSet("LABPLAYER_EXIT_AFTER_PAINT")) return 0;
    new TExitAfterFirstPaint(w);
    w.show();
    return QApplication::exec();
}
