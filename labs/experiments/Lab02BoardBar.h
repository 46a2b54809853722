#pragma once
// TLab02BoardBar: the board tool bar of the geometric probability lab. The
// tool buttons form one radio group (the hand starts pressed); the zoom,
// line, circle, construction and measure buttons carry a triangle mark and
// a menu of further tools that pops up when the button is held for 200 ms;
// a chosen item gives the button its tool, picture and hint. The commands
// (new, undo, redo, fill colour, grid) are the lab's: the bar only tells.
#include <QToolBar>

#include <functional>
#include <vector>

class QButtonGroup;
class QMenu;
class QTimer;
class QToolButton;

class TLab02BoardBar final : public QToolBar {
    Q_OBJECT
public:
    explicit TLab02BoardBar(QWidget* parent = nullptr);

    // A tool button: its current tool, its menu (none for a plain one).
    struct TToolButton {
        QToolButton* Button = nullptr;
        int Mode = 0;
        QMenu* Menu = nullptr;
    };
    std::vector<TToolButton> Tools;
    // The button whose tool is `mode` now, or none.
    QToolButton* ButtonOf(int mode) const;
    // Gives the first button whose menu holds `mode` that tool (picture
    // and hint of the item), presses it and tells toolChosen.
    void ChooseMenuTool(int mode);
    // Presses the button of the mode without telling.
    void ShowMode(int mode);

    QToolButton* btNew = nullptr;
    QToolButton* btUndo = nullptr;
    QToolButton* btRedo = nullptr;
    QToolButton* btFillColor = nullptr;
    QToolButton* btGrid = nullptr;
    // Started by a press of a button with a menu; fires once after 200 ms.
    QTimer* MenuTimer = nullptr;
    // The button the menu timer was started for.
    QToolButton* HeldButton() const { return Held; }
    // What the timer's firing does: the held button's menu pops up when the
    // button is still down (tests call it instead of waiting).
    void MenuTimerFired();

signals:
    void toolChosen(int mode);
    void newClicked();
    void undoClicked();
    void redoClicked();
    void fillColorClicked();
    void gridToggled(bool on);

private:
    TToolButton* Find(QToolButton* button);
    QButtonGroup* Group = nullptr;
    QToolButton* Held = nullptr;
};
