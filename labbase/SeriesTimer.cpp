/*
 * Connects a QTimer to the runner: Play starts both, and each tick passes the current edit text to
 * the runner, so a target changed during the series takes effect at the next tick.
 */
#include "SeriesTimer.h"

#include "QtText.h"
#include "Report.h"

#include <QLineEdit>
#include <QTimer>

TSeriesTimer::TSeriesTimer(int intervalMs, TSeriesRules rules, QLineEdit* target, QWidget* parent)
    : QObject(parent), Runner(rules), Target(target), Owner(parent), Timer(new QTimer(this)) {
    Timer->setInterval(intervalMs);
    connect(Timer, &QTimer::timeout, this, [this] { Tick(); });
}

void TSeriesTimer::Play() {
    std::string text = FromQ(Target->text());
    const std::string before = text;
    if (!Runner.Play(text)) return;
    // Setting the same text again would still move the cursor and drop the undo history.
    if (text != before) Target->setText(ToQ(text));
    Timer->start();
}

void TSeriesTimer::Pause() {
    Runner.Pause();
    Timer->stop();
}

bool TSeriesTimer::Running() const {
    return Timer->isActive();
}

TSeriesTick TSeriesTimer::Tick() {
    const TSeriesTick result = Runner.Tick(FromQ(Target->text()));
    // Stop before reporting: the message box runs its own event loop, in which a live timer would
    // tick again.
    if (result != TSeriesTick::Stepped) Timer->stop();
    if (result == TSeriesTick::BadTarget && Runner.Rules.ReportBadTarget)
        ReportError(Owner, QString::fromUtf8(Runner.Message()));
    return result;
}

int TSeriesTimer::RunToEnd(int maxTicks) {
    int ticks = 0;
    while (Running() && ticks < maxTicks) {
        Tick();
        ++ticks;
    }
    return ticks;
}

int TSeriesTimer::Interval() const {
    return Timer->interval();
}
