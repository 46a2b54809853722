// Event frequencies over outcomes that are not outcome rows: region codes
// matched by prefix, as the geometric lab defines its events.
#include "EventFrequencies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TRegionEvent : TEventCounts {
    std::vector<std::string> Codes;
};

bool Occurs(const TRegionEvent& e, const std::string& trialCode) {
    // An event without codes never occurs. A trial code shorter than an event's code does not
    // match it: compare then sees "0" against "10" and finds them different.
    for (const auto& c : e.Codes)
        if (trialCode.compare(0, c.size(), c) == 0) return true;
    return false;
}

// The trials 110, 100, 111 and 0 hit "inside" at the first and third, so its line runs 1/1, 1/2,
// 2/3, 2/4. "outside" is hit by the second and fourth, the last through its code "0".
TEST(EventFrequencies, RecordCountsEachEventByItsPredicate) {
    TEventFrequencies<TRegionEvent> events;
    events.Event(events.Add("inside")).Codes = {"11"};
    events.Event(events.Add("outside")).Codes = {"10", "0"};
    events.Add("never");
    const char* const trials[] = {"110", "100", "111", "0"};
    int n = 0;
    for (const std::string code : trials)
        events.Record(++n, [&](const TRegionEvent& e) { return Occurs(e, code); });
    EXPECT_EQ(events.Event(0).Count, 2);
    EXPECT_EQ(events.Event(0).Line, (std::vector<double>{1.0, 0.5, 2.0 / 3, 0.5}));
    EXPECT_FALSE(events.Event(0).Occurred);
    EXPECT_EQ(events.Event(1).Count, 2);
    EXPECT_TRUE(events.Event(1).Occurred);
    EXPECT_EQ(events.Event(2).Line, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(events.LastPoints(), (std::vector<double>{0.5, 0.5, 0.0}));

    EXPECT_EQ(events.FrequencyText(0, n, 3), "0,500");
    // The text divides the present count by the trial number given: 2/3 gives 0,67, although after
    // trial 3 itself "outside" had occurred once.
    EXPECT_EQ(events.FrequencyText(1, 3, 2), "0,67");
    EXPECT_EQ(events.FrequencyText(5, n, 3), "") << "no such event";
    EXPECT_DOUBLE_EQ(events.Frequency(0, n), 0.5);

    events.Reset();
    EXPECT_EQ(events.Event(0).Count, 0);
    EXPECT_TRUE(events.Event(0).Line.empty());
    EXPECT_TRUE(events.Event(1).Occurred) << "the occurred flag outlives a reset";
    EXPECT_EQ(events.FrequencyText(0, 0, 3), "") << "empty before any trial";
    // A frequency without trials is -1 as a number and empty as a text.
    EXPECT_EQ(events.Frequency(0, 0), -1.0);
}

TEST(EventFrequencies, ColoursFollowCreationAndStayAfterRemoval) {
    TEventFrequencies<TEventCounts> events;
    for (int i = 0; i < 21; ++i)
        events.Add(EventLetter(i));
    EXPECT_EQ(events.Event(0).Color, RGBColor(0xCA, 0x00, 0x00));
    EXPECT_EQ(events.Event(18).Color, RGBColor(0xAC, 0x00, 0xFF));
    EXPECT_EQ(events.Event(19).Color, events.Event(0).Color) << "the 19 colours repeat";
    const TColor second = events.Event(1).Color;
    events.Remove(0);
    // An index past the end is ignored, so one event of the 21 is gone, not two.
    events.Remove(99); // nothing
    EXPECT_EQ(events.EventCount(), 20);
    EXPECT_EQ(events.Event(0).Name, "B");
    EXPECT_EQ(events.Event(0).Color, second);
    // The colour follows the number of events ever added, not the number present: 21 were added
    // and 20 are left, yet the next one takes colour 21.
    EXPECT_EQ(events.Event(events.Add("new")).Color, EventLineColor(21));
    events.Clear();
    EXPECT_TRUE(events.empty());
}

} // namespace
