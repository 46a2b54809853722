#pragma once
// Icons of the labs' tool bars (run, events, games), drawn in one style
// so every lab's step, play, pause and reset buttons look alike.
#include <QIcon>
#include <QString>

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
QIcon ToolIcon(TToolIcon which);

// A flat tool button with the icon and hint; owned by parent.
QToolButton* MakeToolButton(QWidget* parent, TToolIcon icon, const QString& hint, const char* name = nullptr,
                            int iconSize = 24);
