#pragma once
// TEventFrequencies: the random events of an experiment lab and how often
// each occurred. A lab declares its own event type deriving from
// TEventCounts (name, line colour, count, frequency line, occurred flag)
// and adding its definition of the favourable outcomes; after every trial
// it calls Record with a predicate that tells, for one event, whether the
// trial's outcome is favourable. What an outcome is stays the lab's: an
// outcome row (lab 01), a region code matched by prefix (lab 02), a sector
// (lab 11), a formula f(x, a) compared with 0 (labs 12, 15).
//
//     struct TEvent : TEventCounts { std::vector<std::string> Codes; };
//     TEventFrequencies<TEvent> Events;
//     Events.Record(trials, [&](const TEvent& e) { return Matches(e.Codes, code); });
//
// The list owns its events; they keep their addresses until removed.
#include "Colors.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TEventCounts {
    std::string Name;
    TColor Color = 0;         // the frequency line's colour
    int Count = 0;            // favourable trials since creation or reset
    std::vector<double> Line; // relative frequency after each trial
    bool Occurred = false;    // the last trial's outcome was favourable
};

// Colour k (from 1) of the event lines; the 19 colours repeat after that.
TColor EventLineColor(int k);
// The letter of event i (from 0): "A", "B", ...
std::string EventLetter(int i);
// count / trials in fixed point with `digits` significant digits and as
// many decimals, decimal comma; empty before any trial.
std::string EventFrequencyText(int count, int trials, int digits);

template <class TEvent> class TEventFrequencies final {
public:
    int EventCount() const { return int(List.size()); }
    TEvent& Event(int i) { return *List.at(std::size_t(i)); }
    const TEvent& Event(int i) const { return *List.at(std::size_t(i)); }

    // A new event at the end; its line takes the colour of its position.
    int Add(std::string name) {
        auto ev = std::make_unique<TEvent>();
        ev->Name = std::move(name);
        ev->Color = EventLineColor(EventCount() + 1);
        List.push_back(std::move(ev));
        return EventCount() - 1;
    }
    // Later events move down a letter and keep their colours.
    void Remove(int i) {
        if (i >= 0 && i < EventCount()) List.erase(List.begin() + i);
    }
    void Clear() { List.clear(); }

    // After trial number `trials` (from 1): every event in list order is
    // counted when favourable(event) holds, and its line gets a point.
    template <class TFavourable> void Record(int trials, TFavourable&& favourable) {
        for (auto& ev : List) {
            const bool fav = favourable(*ev);
            if (fav) ++ev->Count;
            ev->Occurred = fav;
            ev->Line.push_back(trials > 0 ? double(ev->Count) / trials : 0.0);
        }
    }
    // The same for the n trials after trial number `done` at once (n at
    // most kBlockTrials): favourable(event, flags) sets flags[j] to 1 when
    // trial done + 1 + j is favourable for the event, else 0. Counts, lines
    // and Occurred end as n calls of Record leave them.
    static constexpr int kBlockTrials = 64;
    template <class TFavourable> void RecordBlock(int done, int n, TFavourable&& favourable) {
        if (n <= 0) return;
        std::uint8_t flags[kBlockTrials];
        for (auto& ev : List) {
            favourable(*ev, flags);
            const std::size_t from = ev->Line.size();
            ev->Line.resize(from + std::size_t(n));
            double* line = ev->Line.data() + from;
            int count = ev->Count;
            for (int j = 0; j < n; ++j) {
                count += flags[j];
                line[j] = double(count) / (done + 1 + j);
            }
            ev->Count = count;
            ev->Occurred = flags[n - 1] != 0;
        }
    }
    // The run was reset: counts 0 and lines emptied; Occurred stays.
    void Reset() {
        for (auto& ev : List) {
            ev->Count = 0;
            ev->Line.clear();
        }
    }

    // Count / trials; -1 before any trial.
    double Frequency(int i, int trials) const { return trials == 0 ? -1.0 : double(Event(i).Count) / trials; }
    // Empty before any trial or for a missing event.
    std::string FrequencyText(int i, int trials, int digits) const {
        if (i < 0 || i >= EventCount()) return {};
        return EventFrequencyText(Event(i).Count, trials, digits);
    }
    // The last point of every line, in list order (the points a trial added).
    std::vector<double> LastPoints() const {
        std::vector<double> points;
        points.reserve(List.size());
        for (const auto& ev : List)
            points.push_back(ev->Line.empty() ? 0.0 : ev->Line.back());
        return points;
    }

    // The list as a sequence of owned events, for code that walks it.
    std::size_t size() const { return List.size(); }
    bool empty() const { return List.empty(); }
    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }
    auto begin() { return List.begin(); }
    auto end() { return List.end(); }
    TEvent* operator[](std::size_t i) { return List[i].get(); }
    const TEvent* operator[](std::size_t i) const { return List[i].get(); }

private:
    std::vector<std::unique_ptr<TEvent>> List;
};
