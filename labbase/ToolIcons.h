#pragma once
// Icons of the labs' tool bars (run, events, games), drawn in one style
// so every lab's step, play, pause and reset buttons look alike.
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

class QToolButton;
class QWidget;

enum class TToolIcon {
    Step,
    Play,
    Pause,
    Reset,
    Export,
    Options,
    Condition,
    Add,
    Delete,
    Edit,
    Clear,
    Mask,
    Invert,
    Formula,
    Strategy
};
// Drawn the first time it is painted or asked for a pixmap, so that a
// window whose tool bars are never shown draws none of them.
QIcon ToolIcon(TToolIcon which);
// An icon of the pixmap `draw` gives, drawn when the icon is first painted
// or asked for a pixmap or its sizes.
QIcon DrawnWhenShown(std::function<QPixmap()> draw);

// A flat tool button with the icon and hint; owned by parent.
QToolButton* MakeToolButton(QWidget* parent, TToolIcon icon, const QString& hint, const char* name = nullptr,
                            int iconSize = 24);
