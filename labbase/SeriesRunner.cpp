/*
 * Decides without any clock whether a series starts, steps or stops. Play sets IsRunning and Tick
 * clears it on any result but Stepped; the count comes from the Count callback, and the target
 * text is read anew on each tick.
 */
#include "SeriesRunner.h"

#include "Errors.h"
#include "TextHelpers.h"

#include <limits>

namespace {

// The target as StrToInt reads it; false with the reader's message.
bool ReadTarget(std::string_view text, long long& target, std::string& message) {
    try {
        target = StrToInt(text);
        return true;
    } catch (const ELabError& e) {
        message = e.what();
        return false;
    }
}

} // namespace

bool TSeriesRunner::Play(std::string& target) {
    if (Rules.PlayDoublesTarget) {
        long long value = 0;
        std::string message;
        if (!ReadTarget(target, value, message)) return false;
        // With 10 made and a target of 10, play continues to 20.
        if (CountNow() >= value) {
            constexpr long long kMax = std::numeric_limits<long long>::max();
            // Halving the limit before comparing avoids signed overflow; larger values stop at the
            // limit.
            value = value > kMax / 2 ? kMax : value < -kMax / 2 ? -kMax : value * 2;
            target = std::to_string(value);
        }
    }
    IsRunning = true;
    return true;
}

TSeriesTick TSeriesRunner::Tick(std::string_view target) {
    const auto stop = [this](TSeriesTick why) {
        IsRunning = false;
        return why;
    };
    long long value = 0;
    if (!Rules.CheckAfterStep) {
        if (!ReadTarget(target, value, LastMessage)) return stop(TSeriesTick::BadTarget);
        if (CountNow() >= value) return stop(TSeriesTick::Finished);
    }
    // An unset Step counts as a success, so the series goes on.
    if (Step && !Step()) return stop(TSeriesTick::StepFailed);
    if (Rules.CheckAfterStep) {
        if (!ReadTarget(target, value, LastMessage)) return stop(TSeriesTick::BadTarget);
        if (CountNow() >= value) return stop(TSeriesTick::Finished);
    }
    return TSeriesTick::Stepped;
}
