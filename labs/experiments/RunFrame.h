#pragma once
// TRunFrame: the run toolbar of the experiment labs. Page buttons at the
// left, then step, play, pause, reset, export, options and condition, and
// the counter "Опыт N из" with the target edit. The frame owns the 10 ms
// series timer (Series): by the default rules play reads the target
// (doubling it when it is already reached) and starts the timer, every tick
// performs one trial through Trial until the count reaches the target.
// What a trial is belongs to the lab. The frame also keeps the clock by
// which the lab's views catch up with a running series (TrialMade).
#include "SeriesTimer.h"
#include "ToolIcons.h"

#include <QFrame>

#include <functional>
#include <string>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

class TRunFrame final : public QFrame {
    Q_OBJECT
public:
    // rules: how play and the ticks treat the target (a lab whose play
    // does not double the target passes its own).
    TRunFrame(const QStringList& pageCaptions, QWidget* parent = nullptr,
              TSeriesRules rules = TSeriesRules::Trials());

    // Supplied by the lab: the trials made since the last reset, and one
    // trial without the blink (false stops the series).
    std::function<int()> TrialCount;
    std::function<bool()> Trial;
    // Supplied by the lab: brings its views (counter, trial list, event
    // lines, pictures) up to the trials made.
    std::function<void()> ShowTrials;

    // After a lab's trial. A series' trial costs the model's work only,
    // however fast its timer runs: while the series runs short of its target
    // the views follow once a frame (kFrameMs); the series' last trial, a
    // single step and any trial outside a series are shown at once.
    void TrialMade();
    // ShowTrials now when trials wait for their frame (before a report, an
    // event is edited or deleted, or an error is shown).
    void ShowWaitingTrials();
    // The lab has shown every trial (a refresh or a reset): no frame waits.
    void TrialsShown();
    // The count has reached the target (or the target does not read).
    bool SeriesAtTarget() const;
    static constexpr int kFrameMs = 16;

    void Play();
    void Pause();
    bool Running() const;
    // "Опыт N из".
    void ShowCount(int count);
    int Page() const;
    void SetPage(int page);
    // The toolbar as a lab file keeps it: for each of the first three pages
    // '0' hidden, '1' shown, '2' shown and current; then '1' when the options
    // button may be used, '0' when not.
    std::string PageState() const;
    // Shows the pages and enables the options button as `state` says, and
    // turns to `page`.
    void ApplyPageState(const std::string& state, int page);

    QList<QToolButton*> PageButtons;
    QToolButton* btStep = nullptr;
    QToolButton* btPlay = nullptr;
    QToolButton* btPause = nullptr;
    QToolButton* btReset = nullptr;
    QToolButton* btExport = nullptr;
    QToolButton* btOptions = nullptr;
    QToolButton* btCondition = nullptr;
    QLabel* lbCount = nullptr;
    QLineEdit* edCount = nullptr;
    // The 10 ms series timer (Qt parent: this); Series->Tick() is one tick.
    TSeriesTimer* Series = nullptr;

signals:
    void stepClicked();
    void resetClicked();
    void exportClicked();
    void optionsClicked();
    void conditionClicked();
    void pageChanged(int page);
    // A mouse press with Ctrl held anywhere on the toolbar.
    void ctrlPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Fixes the counter label's width for the widest count of the series.
    void ReserveCountWidth(int count);
    void ShowFrame();
    QButtonGroup* PageGroup = nullptr;
    QTimer* FrameTimer = nullptr; // single shot: trials wait for their frame
};
