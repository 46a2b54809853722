#pragma once
// The one program-wide random generator (xoshiro256**). Every draw of every
// lab goes through it in the documented order, so a seeded run repeats.
// The draws are inline: a series of a million trials calls them in its
// innermost loop.
#include <cstdint>

void RandSeed(std::uint64_t seed);
// Seeds from the clock.
void Randomize();
std::uint64_t CurrentSeed();

namespace random_detail {
struct TXoshiro {
    std::uint64_t S[4] = {1, 2, 3, 4};
    std::uint64_t Seed = 0;

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t Next() {
        const std::uint64_t result = Rotl(S[1] * 5, 7) * 9;
        const std::uint64_t t = S[1] << 17;
        S[2] ^= S[0];
        S[3] ^= S[1];
        S[1] ^= S[2];
        S[0] ^= S[3];
        S[2] ^= t;
        S[3] = Rotl(S[3], 45);
        return result;
    }
};
// The generator's state: constant-initialised, then seeded from the clock
// when the program starts (and by RandSeed / Randomize).
extern TXoshiro Generator;
} // namespace random_detail

// Uniform integer in 0 .. n-1 (0 when n <= 0).
inline int Random(int n) {
    if (n <= 0) return 0;
    // Lemire's multiply-and-reject: unbiased and branch-light.
    auto& g = random_detail::Generator;
    const std::uint64_t range = std::uint64_t(n);
    unsigned __int128 m = (unsigned __int128)(g.Next() >> 32) * range;
    std::uint64_t low = std::uint64_t(m) & 0xFFFFFFFFull;
    if (low < range) {
        const std::uint64_t threshold = (0x100000000ull - range) % range;
        while (low < threshold) {
            m = (unsigned __int128)(g.Next() >> 32) * range;
            low = std::uint64_t(m) & 0xFFFFFFFFull;
        }
    }
    return int(std::uint64_t(m >> 32));
}

// Uniform real in [0, 1).
inline double Random() {
    return double(random_detail::Generator.Next() >> 11) * 0x1.0p-53;
}
