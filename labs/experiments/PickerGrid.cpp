/*
 * Draws a grid of element codes and turns mouse presses into changes of the Codes list. A press is
 * mapped to a cell by CodeAt and to an action by PickActionOf, then Pick, PickRun or Unpick edits
 * the list, emits changed and asks for a repaint, which searches Codes again for every cell. Codes
 * is public, and writing to it directly does neither of these last two steps.
 */
#include "PickerGrid.h"

#include "Lab01Pictures.h"
#include "PickRule.h"
#include "QtText.h"
#include "Widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace lab01;

namespace {
struct TPickerLayout {
    int Rows, Columns, Cell;
    QColor On, Off;
};
// Per display kind: grid size, cell size, highlighted and plain colours.
const TPickerLayout kPickerLayouts[4] = {
    {4, 10, 40, QColor(0x26, 0x8E, 0xD5), ToQColor(clr::LabBack)},
    {4, 10, 40, QColor(0xC0, 0xC0, 0xC0), QColor(Qt::white)},
    {7, 16, 40, QColor(0x8E, 0xC9, 0xDF), QColor(0xD8, 0xF7, 0xF8)},
    {12, 20, 30, QColor(0xF0, 0xCF, 0x77), QColor(0xFC, 0xFB, 0xC7)},
};
} // namespace

// The pictures are held by reference and must outlive the grid. The SetDisplayKind call gives the
// widget its first size.
TPickerGrid::TPickerGrid(const TLab01Pictures& pictures, QWidget* parent)
    : QWidget(parent), Pictures(pictures) {
    setObjectName("GridPicker");
    SetDisplayKind(0);
}

// Kind indexes kPickerLayouts without a further check, so it is clamped to 0..3 here. The picked
// codes stay as they are when the kind changes.
void TPickerGrid::SetDisplayKind(int kind) {
    Kind = std::clamp(kind, 0, 3);
    // Two extra pixels leave room for the frame: 10 columns of 40 make a width of 402.
    setFixedSize(Columns() * CellSize() + 2, Rows() * CellSize() + 2);
    update();
}

int TPickerGrid::Rows() const {
    return kPickerLayouts[Kind].Rows;
}
int TPickerGrid::Columns() const {
    return kPickerLayouts[Kind].Columns;
}
int TPickerGrid::CellSize() const {
    return kPickerLayouts[Kind].Cell;
}

int TPickerGrid::CodeAt(const QPoint& pos) const {
    const int col = (pos.x() - 1) / CellSize(), row = (pos.y() - 1) / CellSize();
    // Integer division rounds toward zero, so x = 0 would also give column 0 and needs its own
    // test. With 40-pixel cells x = 1..40 is column 0 and x = 41 is column 1; in a grid of 10
    // columns x = 401 gives column 10, which is outside.
    if (pos.x() < 1 || pos.y() < 1 || col >= Columns() || row >= Rows()) return -1;
    return row * Columns() + col;
}

QRect TPickerGrid::CellRect(int code) const {
    const int row = code / Columns(), col = code % Columns();
    return QRect(1 + col * CellSize(), 1 + row * CellSize(), CellSize(), CellSize());
}

bool TPickerGrid::Pick(int code) {
    if (int(Codes.size()) >= kMaxElements) return false;
    // A code may be appended more than once. The largest grid has 12 * 20 = 240 cells, so its
    // codes fit in a byte.
    Codes.push_back(std::uint8_t(code));
    emit changed();
    update();
    return true;
}

bool TPickerGrid::PickRun(int code) {
    const int from = PickRunStart(Codes, code);
    if (from < 0) return false;
    // The whole run is checked before anything is added, so it goes in complete or not at all. The
    // start itself is not added again: from 3 to 7 appends the four codes 4, 5, 6 and 7.
    if (int(Codes.size()) + (code - from) > kMaxElements) return false;
    for (int c = from + 1; c <= code; ++c)
        Codes.push_back(std::uint8_t(c));
    emit changed();
    update();
    return true;
}

bool TPickerGrid::Unpick(int code) {
    // Only the first occurrence is removed, so a code that was picked twice stays highlighted
    // after one removal.
    const auto it = std::find(Codes.begin(), Codes.end(), std::uint8_t(code));
    if (it == Codes.end()) return false;
    Codes.erase(it);
    emit changed();
    update();
    return true;
}

void TPickerGrid::mousePressEvent(QMouseEvent* event) {
    const int code = CodeAt(event->position().toPoint());
    const auto action = PickActionOf(event->button(), event->modifiers());
    if (code < 0 || !action) return;
    bool done = false;
    switch (*action) {
    case TPickAction::Append:
        done = Pick(code);
        break;
    case TPickAction::AppendRun:
        done = PickRun(code);
        break;
    case TPickAction::Remove:
        done = Unpick(code);
        break;
    }
    // A refused append beeps when the list is full. A refused removal is silent, as it only means
    // that the code was not in the list.
    if (!done && *action != TPickAction::Remove && int(Codes.size()) >= kMaxElements) QApplication::beep();
}

void TPickerGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto& layout = kPickerLayouts[Kind];
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    QFont f = font();
    f.setPixelSize(Kind == 3 ? 16 : 18);
    f.setBold(Kind != 0);
    p.setFont(f);
    for (int code = 0; code < Rows() * Columns(); ++code) {
        // Each cell is painted one pixel short at the right and bottom, so the grey fill shows
        // through as grid lines: a 40-pixel cell paints 39.
        const QRect r = CellRect(code).adjusted(0, 0, -1, -1);
        const bool on = std::find(Codes.begin(), Codes.end(), std::uint8_t(code)) != Codes.end();
        p.fillRect(r, on ? layout.On : layout.Off);
        if (Kind == dkPictures) {
            p.drawPixmap(r.topLeft(), Pictures.Picture(code));
        } else {
            p.setPen(Qt::black);
            const QString text = ToQ(CodeSymbol(code, Kind));
            p.setFont(FittedFont(f, text, r.width() - 2));
            p.drawText(r, Qt::AlignCenter, text);
        }
    }
}
