/*
 * Builds the bar from a static table and keeps a record of each checkable tool button, with its
 * current mode, in Tools. A click emits toolChosen with the mode the record holds at that moment;
 * commands go out through their own signals. Holding a button that has a menu leads from the press
 * through MenuTimer to MenuTimerFired, and the item picked there rewrites the record before
 * toolChosen is emitted.
 */
#include "Lab02BoardBar.h"

#include "GeoIcons.h"

#include <QButtonGroup>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {
struct TMenuItem {
    const char* Caption;
    int Mode;
};
// A tool button of the bar: its hint, its first tool, its menu items (none
// for a plain button) and whether a separator follows it.
struct TToolRow {
    const char* Name;
    const char* Hint;
    // Also selects the kind of row in the constructor: -1 is undo or redo, -2 is fill colour, and
    // other values are checkable tools.
    int Mode;
    std::vector<TMenuItem> Menu;
    // Takes effect for tool rows only, as command rows leave the loop before it is read.
    bool SeparatorAfter = false;
};

const std::vector<TToolRow>& ToolRows() {
    // Row order is the order on the bar, and the first tool row is the one that starts pressed.
    static const std::vector<TToolRow> rows = {
        {"btHand", "\"Рука\"", 0, {}},
        {"btZoom", "Увеличить", 130, {{"Увеличить", 130}, {"Уменьшить", 131}}},
        {"btUndo", nullptr, -1, {}},
        {"btRedo", nullptr, -1, {}},
        {"btEraser", "Ластик", 255, {}, true},
        {"btPoint", "Точка", 1, {}},
        {"btLine",
         "Прямая",
         6,
         {{"Прямая", 6}, {"Отрезок", 2}, {"Луч", 5}, {"Вектор", 4}, {"Многоугольник", 10}}},
        {"btCircle",
         "Окружность по центру и точке",
         7,
         {{"Окружность по центру и точке", 7},
          {"Окружность по центру и радиусу", 8},
          {"Дуга окружности", 9},
          {"Круг", 11}}},
        {"btConstruction",
         "Перпендикуляр",
         221,
         {{"Перпендикуляр", 221},
          {"Середина отрезка", 220},
          {"Параллельная", 222},
          {"Биссектриса", 223},
          {"Угол, равный данному", 224}}},
        {"btPolygon", "Многоугольник", 10, {}},
        {"btDisc", "Круг", 11, {}, true},
        {"btFillColor", nullptr, -2, {}},
        {"btPen", "Авторучка", 240, {}},
        {"btMeasure", "Линейка", 100, {{"Линейка", 100}, {"Транспортир", 101}}},
    };
    return rows;
}

QToolButton* Button(QToolBar* bar, const QIcon& icon, const QString& hint, const char* name) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}
} // namespace

TLab02BoardBar::TLab02BoardBar(QWidget* parent) : QToolBar(parent) {
    setObjectName("tbBoard");
    setIconSize(QSize(24, 24));
    setMovable(false);
    MenuTimer = new QTimer(this);
    MenuTimer->setSingleShot(true);
    MenuTimer->setInterval(200);
    connect(MenuTimer, &QTimer::timeout, this, &TLab02BoardBar::MenuTimerFired);
    Group = new QButtonGroup(this);
    Group->setExclusive(true);

    btNew = Button(this, GeoCommandIcon(TGeoCommandIcon::New), QStringLiteral("Начать заново"), "btNew");
    connect(btNew, &QToolButton::clicked, this, &TLab02BoardBar::newClicked);
    addSeparator();
    for (const TToolRow& row : ToolRows()) {
        if (row.Mode == -1) {
            // Both command rows share mode -1, so the name decides; QByteArray compares the text,
            // not the pointers.
            const bool undo = QByteArray(row.Name) == "btUndo";
            QToolButton* b =
                Button(this, GeoCommandIcon(undo ? TGeoCommandIcon::Undo : TGeoCommandIcon::Redo),
                       undo ? QStringLiteral("Отменить") : QStringLiteral("Вернуть"), row.Name);
            (undo ? btUndo : btRedo) = b;
            connect(b, &QToolButton::clicked, this,
                    undo ? &TLab02BoardBar::undoClicked : &TLab02BoardBar::redoClicked);
            continue;
        }
        if (row.Mode == -2) {
            btFillColor = Button(this, GeoCommandIcon(TGeoCommandIcon::FillColor),
                                 QStringLiteral("Цвет заливки"), row.Name);
            connect(btFillColor, &QToolButton::clicked, this, &TLab02BoardBar::fillColorClicked);
            continue;
        }
        const QIcon icon = GeoToolIcon(row.Mode);
        TToolButton t;
        t.Mode = row.Mode;
        t.Button =
            Button(this, row.Menu.empty() ? icon : WithMenuMark(icon), QString::fromUtf8(row.Hint), row.Name);
        t.Button->setCheckable(true);
        Group->addButton(t.Button);
        if (!row.Menu.empty()) {
            t.Menu = new QMenu(this);
            for (const TMenuItem& item : row.Menu) {
                QAction* a = t.Menu->addAction(GeoToolIcon(item.Mode), QString::fromUtf8(item.Caption));
                a->setData(item.Mode);
                // The handler keeps the button and looks its record up when triggered: t is a
                // local, and push_back may move the records in Tools.
                QToolButton* b = t.Button;
                connect(a, &QAction::triggered, this, [this, b, a] {
                    TToolButton* tb = Find(b);
                    tb->Mode = a->data().toInt();
                    b->setIcon(WithMenuMark(a->icon()));
                    b->setToolTip(a->text());
                    // setChecked does not emit clicked, so the choice is told once, by the emit
                    // below.
                    b->setChecked(true);
                    emit toolChosen(tb->Mode);
                });
            }
            connect(t.Button, &QToolButton::pressed, this, [this, b = t.Button] {
                Held = b;
                MenuTimer->start();
            });
            // A release within 200 ms stops the timer, and the press remains an ordinary click.
            connect(t.Button, &QToolButton::released, MenuTimer, &QTimer::stop);
        }
        connect(t.Button, &QToolButton::clicked, this, [this, b = t.Button] {
            b->setChecked(true);
            emit toolChosen(Find(b)->Mode);
        });
        Tools.push_back(t);
        if (row.SeparatorAfter) addSeparator();
    }
    btGrid = Button(this, GeoCommandIcon(TGeoCommandIcon::Grid), QStringLiteral("Сетка"), "btGrid");
    btGrid->setCheckable(true);
    connect(btGrid, &QToolButton::toggled, this, &TLab02BoardBar::gridToggled);
    // Sets the hand's pressed state without emitting toolChosen.
    Tools.front().Button->setChecked(true);
}

// The pointer holds only until Tools grows; commands such as undo have no record and give null.
TLab02BoardBar::TToolButton* TLab02BoardBar::Find(QToolButton* button) {
    for (auto& t : Tools)
        if (t.Button == button) return &t;
    return nullptr;
}

// Compares current modes, not menu contents: 131 gives null while btZoom still holds 130, and 10
// gives btLine rather than btPolygon once btLine has taken it.
QToolButton* TLab02BoardBar::ButtonOf(int mode) const {
    for (const auto& t : Tools)
        if (t.Mode == mode) return t.Button;
    return nullptr;
}

void TLab02BoardBar::ShowMode(int mode) {
    if (QToolButton* b = ButtonOf(mode)) b->setChecked(true);
}

// Triggering the item runs the same handler as a user's pick. Modes 10 and 11 go to the btLine and
// btCircle menus, though they have plain buttons too; a mode in no menu, such as 1, does nothing.
void TLab02BoardBar::ChooseMenuTool(int mode) {
    for (auto& t : Tools) {
        if (!t.Menu) continue;
        for (QAction* a : t.Menu->actions())
            if (a->data().toInt() == mode) {
                a->trigger();
                return;
            }
    }
}

void TLab02BoardBar::MenuTimerFired() {
    // Matters when this is called directly: a timeout still pending would run it again.
    MenuTimer->stop();
    // Held is not cleared on release, so isDown tells whether the press still lasts.
    if (!Held || !Held->isDown()) return;
    TToolButton* t = Find(Held);
    if (!t || !t->Menu) return;
    // Lifts the button without a click, so that opening the menu does not also choose the old
    // tool.
    Held->setDown(false);
    t->Menu->popup(Held->mapToGlobal(QPoint(0, Held->height())));
}
