// The peer of the start-up bench: a Qt widget program that makes one
// widget and ends, with nothing of the labs in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(640, 480);
    return 0;
}
