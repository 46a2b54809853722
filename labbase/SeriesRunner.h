#pragma once
// TSeriesRunner: a series of trials or games that a timer drives one step
// per tick up to the target the learner typed. This is the part without a
// timer: how the target text reads, when play starts, when a tick steps and
// when the series stops. TSeriesTimer (SeriesTimer.h) owns the timer and
// calls it.
#include <functional>
#include <string>
#include <string_view>

struct TSeriesRules {
    // Play reads the target: a text that is not an integer starts nothing,
    // and a target the count has already reached is doubled first. Without
    // it play starts the series without looking at the target.
    bool PlayDoublesTarget = true;
    // Each tick steps first and checks the target after the step; without
    // it the target is checked before the step, so a reached target steps
    // no more.
    bool CheckAfterStep = false;
    // A target that is not an integer stops the series with a message
    // (Message()); without it the series stops silently.
    bool ReportBadTarget = false;

    // The experiments' run toolbar: check, then trial; play doubles.
    static TSeriesRules Trials() { return {true, false, false}; }
    // The games' frame: game, then check; a bad target is reported.
    static TSeriesRules Games() { return {false, true, true}; }
};

// What one tick did. After anything but Stepped the series is stopped.
enum class TSeriesTick { Stepped, Finished, StepFailed, BadTarget };

class TSeriesRunner final {
public:
    explicit TSeriesRunner(TSeriesRules rules = TSeriesRules::Trials()) : Rules(rules) {}

    // Supplied by the lab: the trials or games made since the last reset,
    // and one step (false when it could not be made; that stops the series).
    std::function<int()> Count;
    std::function<bool()> Step;

    // Starts the series by the rules; `target` is the edit's text and is
    // rewritten when play doubles it. True when the series now runs.
    bool Play(std::string& target);
    void Pause() { IsRunning = false; }
    bool Running() const { return IsRunning; }
    // One tick with the edit's current text. Also the games' step button,
    // which plays one game whether the series runs or not.
    TSeriesTick Tick(std::string_view target);
    // The Russian message (UTF-8) of the last BadTarget tick.
    const std::string& Message() const { return LastMessage; }

    const TSeriesRules Rules;

private:
    int CountNow() const { return Count ? Count() : 0; }
    bool IsRunning = false;
    std::string LastMessage;
};
