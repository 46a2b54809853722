#pragma once
// A tool bar for a drawing board: new, undo (never below the protected
// objects), redo, grid and axes, save, and one button per tool of the mode
// table in one exclusive group, the hand chosen. The developer's board
// program shows it; a lab builds its own from the same board operations.
#include <QString>
#include <QToolBar>

class QAction;
class TQorGeo;

class TGeoToolBar final : public QToolBar {
public:
    // The board is borrowed and must outlive the tool bar. Save writes the
    // drawing to savePath (no save button when it is empty).
    TGeoToolBar(TQorGeo& board, const QString& savePath, QWidget* parent = nullptr);

    QAction* NewAction;
    QAction* UndoAction;
    QAction* RedoAction;
    QAction* GridAction;
    QAction* SaveAction = nullptr;
    // The button of a mode, or none.
    QAction* ToolAction(int mode) const;

private:
    TQorGeo& Board;
};
