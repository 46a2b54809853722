// The rules of a timed series: how play and each tick treat the target.
#include "SeriesRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A series whose steps count themselves; `failAt` makes that step fail.
struct TFakeSeries {
    // Both callbacks capture this, so the object must stay where it was built: a copy's runner
    // would go on counting the steps of the original.
    explicit TFakeSeries(TSeriesRules rules, int failAt = -1) : Runner(rules), FailAt(failAt) {
        Runner.Count = [this] { return Steps; };
        Runner.Step = [this] {
            // The number counts from 1 and a failed step is not counted: with failAt 3 two steps
            // succeed and Steps stays at 2. The default -1 never matches.
            if (Steps + 1 == FailAt) return false;
            ++Steps;
            return true;
        };
    }
    // Ticks while the series runs; the ticks made.
    int RunOut(const std::string& target) {
        // The limit of 1000 ticks turns a series that never ends into a failed check instead of a
        // hang.
        int ticks = 0;
        while (Runner.Running() && ticks < 1000) {
            Last = Runner.Tick(target);
            ++ticks;
        }
        return ticks;
    }
    TSeriesRunner Runner;
    int FailAt;
    int Steps = 0;
    TSeriesTick Last = TSeriesTick::Stepped;
};

TEST(SeriesRunner, PlayReadsAndDoublesTheTargetOnlyForTrials) {
    struct Case {
        const char* Name;
        TSeriesRules Rules;
        int Count;
        const char* Target;
        bool Starts;
        // The text after Play. When the target is not reached it must come back untouched, spaces
        // included, as " 40 " does.
        const char* After;
    };
    // For trials a count of 40 or 50 against 40 gives 80: the old target is doubled, not the
    // count. Minus 9223372036854775807 is already passed by a count of 0, but its double does not
    // fit and the value stays at the limit.
    const Case cases[] = {
        {"below the target", TSeriesRules::Trials(), 3, " 40 ", true, " 40 "},
        {"reached: doubled", TSeriesRules::Trials(), 40, "40", true, "80"},
        {"passed: doubled", TSeriesRules::Trials(), 50, "40", true, "80"},
        {"not an integer: nothing", TSeriesRules::Trials(), 0, "1,5", false, "1,5"},
        {"empty: nothing", TSeriesRules::Trials(), 0, "", false, ""},
        {"beyond int still reads", TSeriesRules::Trials(), 0, "99999999999", true, "99999999999"},
        {"huge doubles without overflow", TSeriesRules::Trials(), 0, "-9223372036854775807", true,
         "-9223372036854775807"},
        {"games start without reading", TSeriesRules::Games(), 100, "сто", true, "сто"},
        {"games do not double", TSeriesRules::Games(), 100, "100", true, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeSeries s(c.Rules);
        // Sets the count before Play, which compares it with the target.
        s.Steps = c.Count;
        // A copy of its own, because Play may rewrite the text it is given.
        std::string target = c.Target;
        EXPECT_EQ(s.Runner.Play(target), c.Starts);
        EXPECT_EQ(s.Runner.Running(), c.Starts);
        EXPECT_EQ(target, c.After);
    }
    TFakeSeries big(TSeriesRules::Trials());
    big.Steps = 2000000000;
    std::string target = "9223372036854775807";
    big.Runner.Play(target);
    EXPECT_EQ(target, "9223372036854775807") << "a doubled target saturates";
}

TEST(SeriesRunner, TrialsCheckBeforeEachStep) {
    TFakeSeries s(TSeriesRules::Trials());
    std::string target = "5";
    ASSERT_TRUE(s.Runner.Play(target));
    // Five trials, then one tick that finds the target reached.
    EXPECT_EQ(s.RunOut(target), 6);
    EXPECT_EQ(s.Steps, 5);
    EXPECT_EQ(s.Last, TSeriesTick::Finished);
    // A target that stops reading stops the series without a step.
    ASSERT_TRUE(s.Runner.Play(target));
    EXPECT_EQ(target, "10");
    EXPECT_EQ(s.Runner.Tick("x"), TSeriesTick::BadTarget);
    EXPECT_FALSE(s.Runner.Running());
    // Trials read the target before stepping, so a bad one costs no trial.
    EXPECT_EQ(s.Steps, 5);
    EXPECT_EQ(s.Runner.Message(), "«x» не является целым числом");
}

TEST(SeriesRunner, GamesCheckAfterEachStep) {
    TFakeSeries s(TSeriesRules::Games());
    std::string target = "3";
    ASSERT_TRUE(s.Runner.Play(target));
    // The third tick plays the last game and sees the target reached at once, so no extra tick is
    // needed as it is with trials.
    EXPECT_EQ(s.RunOut(target), 3);
    EXPECT_EQ(s.Steps, 3);
    EXPECT_EQ(s.Last, TSeriesTick::Finished);
    // The step button plays one more game past the target, then stops.
    EXPECT_EQ(s.Runner.Tick(target), TSeriesTick::Finished);
    EXPECT_EQ(s.Steps, 4);
    // A target that is not an integer: the game is played, then the stop.
    s.Runner.Play(target);
    EXPECT_EQ(s.Runner.Tick(" сто "), TSeriesTick::BadTarget);
    // The game was played before the target was read, hence one more step although the tick
    // reports a bad target.
    EXPECT_EQ(s.Steps, 5);
    EXPECT_FALSE(s.Runner.Running());
    EXPECT_FALSE(s.Runner.Message().empty());
}

TEST(SeriesRunner, AFailedStepStopsTheSeries) {
    for (const TSeriesRules rules : {TSeriesRules::Trials(), TSeriesRules::Games()}) {
        TFakeSeries s(rules, 3);
        // Far above the failing step, so that only the failure can end the series.
        std::string target = "10";
        ASSERT_TRUE(s.Runner.Play(target));
        s.RunOut(target);
        EXPECT_EQ(s.Last, TSeriesTick::StepFailed);
        EXPECT_EQ(s.Steps, 2);
    }
}

TEST(SeriesRunner, PauseStopsAndPlayResumes) {
    TFakeSeries s(TSeriesRules::Trials());
    std::string target = "4";
    s.Runner.Play(target);
    s.Runner.Tick(target);
    s.Runner.Pause();
    EXPECT_FALSE(s.Runner.Running());
    EXPECT_EQ(s.Steps, 1);
    s.Runner.Play(target);
    EXPECT_EQ(target, "4") << "not reached yet: the target stays";
    s.RunOut(target);
    // The count goes on from the one step made before the pause: three more, not four.
    EXPECT_EQ(s.Steps, 4);
}

} // namespace
