// The series target over arbitrary bytes: play and a tick either read it as
// an integer or stop with the reader's message, and a target that play
// doubles is written back as digits that read again.
#include "SeriesRunner.h"
#include "TextHelpers.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    long long value = 0;
    const bool reads = TryStrToInt(text, value);
    for (const TSeriesRules rules : {TSeriesRules::Trials(), TSeriesRules::Games()}) {
        TSeriesRunner runner(rules);
        runner.Count = [] { return 0; };
        runner.Step = [] { return true; };
        std::string target = text;
        const bool started = runner.Play(target);
        if (rules.PlayDoublesTarget && started != reads) __builtin_trap();
        if (target != text) {
            long long doubled = 0;
            if (!TryStrToInt(target, doubled) || (value > 0 && doubled < value)) __builtin_trap();
        }
        const TSeriesTick tick = runner.Tick(target);
        if ((tick == TSeriesTick::BadTarget) == TryStrToInt(target, value)) __builtin_trap();
        if (tick == TSeriesTick::BadTarget && runner.Message().empty()) __builtin_trap();
    }
    return 0;
}
