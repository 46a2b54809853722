#pragma once
// TSeriesTimer: the timer of a series of trials or games. It owns the
// QTimer and a TSeriesRunner, reads the target from the lab's edit box
// (writing a doubled target back into it) and, where the rules say so,
// reports a target that is not an integer in a message box. Tick() is what
// the timer calls; widget tests call it directly instead of waiting.
#include "SeriesRunner.h"

#include <QObject>

class QLineEdit;
class QTimer;
class QWidget;

class TSeriesTimer final : public QObject {
    Q_OBJECT
public:
    // target: the edit box holding the target, not owned; parent: the
    // widget that owns the timer and over which messages are shown.
    TSeriesTimer(int intervalMs, TSeriesRules rules, QLineEdit* target, QWidget* parent);

    // The rules' model; set its Count and Step.
    TSeriesRunner Runner;

    void Play();
    void Pause();
    bool Running() const;
    // One tick, exactly as the timer fires it.
    TSeriesTick Tick();
    // Ticks until the series stops, at most maxTicks times (for tests and
    // for holders that want a series at once). Returns the ticks made.
    int RunToEnd(int maxTicks);
    int Interval() const;

private:
    QLineEdit* Target; // not owned
    QWidget* Owner;    // the parent, for messages
    QTimer* Timer;     // owned (Qt parent: this)
};
