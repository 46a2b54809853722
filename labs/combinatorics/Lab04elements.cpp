/*
 * Fills one grid row from presses on an element strip. CurRow and CurCol name the cell the next
 * pick writes; a pick steps right after writing, and the delete button steps back before clearing,
 * so the two undo each other's move. The model holds the grid, and Changed runs after each write
 * or clearing.
 */
#include "Lab04elements.h"

#include "Lab04DialogFrame.h"
#include "Lab04Model.h"
#include "Lab04Strip.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

TfmLab04elements::TfmLab04elements(TLab04Model& model, std::function<void()> changed, QWidget* parent)
    : QDialog(parent, Qt::Tool), Model(model), Changed(std::move(changed)), Marks(NoLab04Marks()) {
    QHBoxLayout* buttons =
        BuildLab04DialogFrame(*this, QStringLiteral(" Составление очередной комбинации"),
                              QStringLiteral("Выберите элементы комбинации:"), PBox, model);
    btDelete = new QPushButton(QStringLiteral("Удалить"), this);
    btDelete->setStyleSheet(QStringLiteral("color: #ff00ff;"));
    btOK = new QPushButton(QStringLiteral("OK"), this);
    buttons->addWidget(btDelete);
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    PBox->SetMarks(Marks);
    // A selection below the first usable cell is raised to row 0, column 1.
    CurRow = std::max(0, model.Grid.SelRow);
    CurCol = std::max(1, model.Grid.SelCol);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btDelete, &QPushButton::clicked, this, &TfmLab04elements::DeleteLast);
    connect(PBox, &TLab04Strip::elementPressed, this,
            [this](int element, Qt::MouseButton, Qt::KeyboardModifiers) { PickElement(element); });
}

void TfmLab04elements::PickElement(int element) {
    if (element < 1 || element > int(Marks.size())) return;
    // The mark does not block another press: element 2 pressed twice fills two cells.
    Marks[std::size_t(element - 1)] = '!';
    Model.PutElement(CurRow, CurCol, element);
    ++CurCol;
    PBox->SetMarks(Marks);
    if (Changed) Changed();
}

void TfmLab04elements::DeleteLast() {
    // From column 3 this clears column 2, which the next pick fills; at column 1 it stays and
    // clears that cell.
    CurCol = std::max(1, CurCol - 1);
    Model.ClearElement(CurRow, CurCol);
    if (Changed) Changed();
}

void TfmLab04elements::PlaceAt(QPoint global) {
    Wanted = global;
    Placed = true;
    move(global);
    KeepOnScreen();
}

void TfmLab04elements::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The frame is known only once the window is up.
    if (Placed) QTimer::singleShot(0, this, &TfmLab04elements::KeepOnScreen);
}

void TfmLab04elements::KeepOnScreen() {
    // The screen under the requested point decides; a point outside every screen falls back to the
    // dialog's own.
    QScreen* screen = QGuiApplication::screenAt(Wanted);
    if (!screen) screen = this->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1. On an area 1920 wide from 0, a frame 400
    // wide at 1700 moves to 1520. The outer max lets the left edge win when the window is wider
    // than the screen.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top()) move(pos() + QPoint(x - frame.left(), y - frame.top()));
}
