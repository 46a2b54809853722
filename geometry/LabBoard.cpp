// labboard FILE: the drawing board alone, for developers: a tool bar of
// every tool, undo, redo, grid and axes, and saving the drawing back to FILE
// (the file is read first when it exists).
#include "Cursors.h"
#include "GeoToolBar.h"
#include "QorGeo.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Numbers are formatted by the model, never by the desktop's locale.
    setlocale(LC_NUMERIC, "C");
    if (argc != 2) {
        std::fputs("usage: labboard FILE   (the drawing file to show and save)\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    LoadCursors();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Чертёж: ") + QFileInfo(path).fileName());
    auto* board = new TQorGeo(&window);
    board->setFont(QFont(QStringLiteral("Tahoma"), 10));
    window.setCentralWidget(board);
    window.statusBar()->addWidget(new QLabel(&window), 1);
    board->StatusBar = window.statusBar();
    board->Board.PieceColor = RGBColor(0xC0, 0x00, 0x00);
    if (QFileInfo(path).isFile()) board->LoadDrawing(path);

    auto* tools = new TGeoToolBar(*board, path, &window);
    tools->setOrientation(Qt::Vertical);
    // Every tool on one column of a screen.
    QFont small = tools->font();
    small.setPointSize(8);
    tools->setFont(small);
    tools->setStyleSheet(
        QStringLiteral("QToolButton { padding: 0px 3px; margin: 0px; } QToolBar { spacing: 0px; }"));
    window.addToolBar(Qt::LeftToolBarArea, tools);
    board->SetMode(0);
    window.resize(980, 740);
    window.show();
    return app.exec();
}
