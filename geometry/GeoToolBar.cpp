/*
 * Fills the tool bar with the board's commands and one checkable button per tool mode, and passes
 * clicks on to the board. The buttons come from the caption table, in its order, and each carries
 * its mode number as action data, by which ToolAction finds it again. The bar keeps only a
 * reference to the board, so the board must outlive it.
 */
#include "GeoToolBar.h"

#include "GeoTools.h"
#include "QorGeo.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>

namespace {
// Tool-bar captions of the modes, in tool-bar order.
struct TToolCaption {
    int Mode;
    const char* Caption;
};
constexpr TToolCaption kCaptions[] = {
    {0, "Рука"},
    {1, "Точка"},
    {2, "Отрезок"},
    {4, "Вектор"},
    {5, "Луч"},
    {6, "Прямая"},
    {7, "Окружность"},
    {8, "Окружность по радиусу"},
    {9, "Дуга"},
    {10, "Многоугольник"},
    {11, "Круг"},
    {100, "Линейка"},
    {101, "Транспортир"},
    {102, "Площадь"},
    {130, "Увеличить"},
    {131, "Уменьшить"},
    {202, "Поворот"},
    {204, "Симметрия"},
    {206, "Гомотетия"},
    {208, "Перенос"},
    {220, "Середина отрезка"},
    {221, "Перпендикуляр"},
    {222, "Параллельная"},
    {223, "Биссектриса"},
    {224, "Угол, равный данному"},
    {230, "Кисть"},
    {240, "Авторучка"},
    {242, "След"},
    {252, "Стереть область"},
    {253, "Закрасить область"},
    {254, "Маркер"},
    {255, "Ластик"},
};
} // namespace

TGeoToolBar::TGeoToolBar(TQorGeo& board, const QString& savePath, QWidget* parent)
    : QToolBar(QStringLiteral("Чертёж"), parent), Board(board) {
    NewAction = addAction(QStringLiteral("Заново"), this, [this] { Board.Clear(); });
    NewAction->setToolTip(QStringLiteral("Начать заново"));
    UndoAction = addAction(QStringLiteral("Отменить"), this, [this] {
        // Objects up to ProtectedCount are out of undo's reach: with 3 protected and 3 present,
        // nothing happens.
        if (int(Board.Board.Objects.size()) > Board.Board.ProtectedCount) Board.Undo();
    });
    UndoAction->setShortcut(QKeySequence::Undo);
    RedoAction = addAction(QStringLiteral("Вернуть"), this, [this] { Board.Redo(); });
    RedoAction->setShortcut(QKeySequence::Redo);
    GridAction = addAction(QStringLiteral("Сетка"));
    GridAction->setCheckable(true);
    // Set before the signal is connected, so taking over the board's state does not call back into
    // it.
    GridAction->setChecked(Board.Board.ShowGrid);
    connect(GridAction, &QAction::toggled, this, [this](bool on) {
        Board.SetShowGrid(on);
        Board.SetShowAxes(on);
    });
    if (!savePath.isEmpty()) {
        // The path is captured by value because the lambda runs long after the constructor's
        // argument may be gone.
        SaveAction = addAction(QStringLiteral("Сохранить"), this, [this, savePath] {
            if (Board.SaveDrawing(savePath)) Board.ShowHint(QStringLiteral("Чертёж сохранён: ") + savePath);
        });
        SaveAction->setShortcut(QKeySequence::Save);
    }
    addSeparator();
    // An action group is exclusive by default, so checking one tool unchecks the previous one.
    auto* group = new QActionGroup(this);
    for (const TToolCaption& c : kCaptions) {
        QAction* a = addAction(QString::fromUtf8(c.Caption));
        a->setCheckable(true);
        a->setData(c.Mode);
        // The hint may be missing at three levels: no such tool, a null pointer or an empty text.
        // Qt then shows the caption instead.
        if (const TToolInfo* info = geo::FindGeoTool(c.Mode); info && info->Hint && *info->Hint)
            a->setToolTip(QString::fromUtf8(info->Hint));
        group->addAction(a);
        const int mode = c.Mode;
        connect(a, &QAction::triggered, this, [this, mode] { Board.SetMode(mode); });
        // Checking from code does not emit triggered, so marking the current tool does not set the
        // mode again.
        if (mode == Board.Mode()) a->setChecked(true);
    }
}

QAction* TGeoToolBar::ToolAction(int mode) const {
    for (QAction* a : actions())
        if (a->isCheckable() && a->data().isValid() && a->data().toInt() == mode) return a;
    return nullptr;
}
