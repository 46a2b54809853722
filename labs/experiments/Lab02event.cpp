/*
 * Builds the dialog in which an event is named and its area filled, and lends it the lab's board.
 * Borrow moves the board widget into BoardArea and remembers its home layout and index; Return
 * uses them to undo the move. A borrowed board is a child of the dialog, so Return has to come
 * before the dialog is destroyed, or Qt deletes the board with it.
 */
#include "Lab02event.h"

#include "GeoIcons.h"
#include "Widgets.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kFillMode = 253, kEraseMode = 252;
}

TfmLab02event::TfmLab02event(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Случайное событие"));
    setObjectName("fmLab02event");
    auto* column = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    auto tool = [&](int mode, const QString& hint, const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(GeoToolIcon(mode));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(hint);
        b->setCheckable(true);
        b->setAutoRaise(true);
        group->addButton(b);
        tools->addWidget(b);
        // The mode is captured by value because the click comes long after this helper has
        // returned.
        connect(b, &QToolButton::clicked, this, [this, mode] {
            if (OnTool) OnTool(mode);
        });
        return b;
    };
    btFill = tool(kFillMode, QStringLiteral("Закрасить область"), "btFill");
    btErase = tool(kEraseMode, QStringLiteral("Стереть область"), "btErase");
    btFill->setChecked(true);
    tools->addSpacing(16);
    lbName = new QLabel(QStringLiteral("Событие A:"), this);
    edName = new QLineEdit(this);
    edName->setObjectName("edName");
    tools->addWidget(lbName);
    tools->addWidget(edName, 1);
    column->addLayout(tools);
    BoardArea = new QVBoxLayout;
    column->addLayout(BoardArea, 1);
    column->addLayout(OkCancelRow(*this, btOK, btCancel));
    resize(560, 460);
}

void TfmLab02event::Borrow(QWidget* board, QBoxLayout* home, int index) {
    Board = board;
    Home = home;
    HomeIndex = index;
    home->removeWidget(board);
    board->setParent(this);
    BoardArea->addWidget(board, 1);
    board->show();
}

void TfmLab02event::Return() {
    if (!Board) return;
    BoardArea->removeWidget(Board);
    Board->setParent(Home->parentWidget());
    Home->insertWidget(HomeIndex, Board, 1);
    // QWidget::setParent hides the widget, so it has to be shown again after the move.
    Board->show();
    // With Board cleared, a second Return does nothing.
    Board = nullptr;
}
