#pragma once
// TGameFrame: the lower part of the windows of the games against the
// computer. A centred toolbar with step ("Сыграть один раз"), play, pause,
// reset and the lab's fifth button, the counter "Игра N из" with the target
// edit, and below it the score chart "Общий счет" with the bars "Ты" (green)
// and "Компьютер" (red), 300 pixels wide and centred.
//
// The frame owns the 50 ms series timer (Series, by the games' rules). Step
// and every tick play one game through Game; afterwards the series stops
// once the game number reaches the target. A target that is not an integer
// stops the series with a message. What a game is belongs to the lab.
#include "GameScore.h"

#include "SeriesTimer.h"
#include "ToolIcons.h"

#include <QFrame>

#include <functional>

class QBarCategoryAxis;
class QBarSet;
class QGraphicsSimpleTextItem;
class QStackedBarSeries;
class TLabReport;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QValueAxis;
class QToolButton;

class TGameFrame final : public QFrame {
    Q_OBJECT
public:
    // The lab's own fifth button: its icon, object name and hint;
    // runEnabled: whether step, play and pause may be used from the start.
    TGameFrame(TToolIcon fifthIcon, const char* fifthName, const QString& fifthHint, bool runEnabled,
               QWidget* parent = nullptr);

    // Supplied by the lab: one computer game, and the score after it.
    std::function<void()> Game;
    std::function<const TGameScore&()> Score;

    // One game, then the target check. False when the target did not read.
    bool PlayOne();
    void Play();
    void Pause();
    bool Running() const;
    void EnableRun(bool enabled);
    // The bars and "Игра N из ".
    void ShowScore(const TGameScore& score);
    // Names centred in the toolbar's free margins left and right of the
    // buttons (empty, so nothing shows, unless a lab sets them).
    void SetSideNames(const QString& left, const QString& right);
    // The game count and the score bars as the frame shows them.
    void Report(TLabReport& report) const;
    // The score chart without any axis: above each bar a mark with its name
    // and value ("Ты: 3"). Labs that do not call it keep the names under the
    // bars and the values on them.
    void ShowNamedMarks();
    // The marks of ShowNamedMarks (owned by the chart), nullptr before.
    QGraphicsSimpleTextItem* Marks[2] = {nullptr, nullptr};

    QToolButton* btStep = nullptr;
    QToolButton* btPlay = nullptr;
    QToolButton* btPause = nullptr;
    QToolButton* btReset = nullptr;
    QToolButton* btFifth = nullptr;
    QLabel* lbLeft = nullptr;
    QLabel* lbRight = nullptr;
    QFrame* pnCount = nullptr;
    QLabel* lbCount = nullptr;
    QLineEdit* edCount = nullptr;
    // The 50 ms series timer (Qt parent: this); Series->Tick() is one tick.
    TSeriesTimer* Series = nullptr;
    QChartView* Chart = nullptr;
    // The bar sets "Ты" and "Компьютер"; set i holds its count at index i.
    QBarSet* Bars[2] = {nullptr, nullptr};
    int BarValue(int i) const;
    QValueAxis* AxisY = nullptr;
    QBarCategoryAxis* AxisNames = nullptr;
    QStackedBarSeries* BarSeries = nullptr;

private:
    // Puts each mark above its bar with the bar's name and value.
    void PlaceMarks();

signals:
    void resetClicked();
    void fifthClicked();
};
