#include "Random.h"

#include <chrono>

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t ClockSeed() {
    return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

// Seeds the generator from the clock when the program starts, so a run
// without a seed differs from the last one.
const bool kClockSeeded = (RandSeed(ClockSeed()), true);
} // namespace

namespace random_detail {
constinit TXoshiro Generator;
} // namespace random_detail

void RandSeed(std::uint64_t seed) {
    auto& g = random_detail::Generator;
    g.Seed = seed;
    for (auto& s : g.S)
        s = SplitMix(seed);
}

void Randomize() {
    RandSeed(ClockSeed());
}

std::uint64_t CurrentSeed() {
    return random_detail::Generator.Seed;
}
