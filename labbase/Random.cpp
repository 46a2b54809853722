#include "Random.h"

#include <chrono>

namespace {
struct TXoshiro {
    std::uint64_t S[4] = {1, 2, 3, 4};
    std::uint64_t Seed = 0;

    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void SeedWith(std::uint64_t seed) {
        Seed = seed;
        for (auto& s : S)
            s = SplitMix(seed);
    }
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

TXoshiro& Gen() {
    static TXoshiro g = [] {
        TXoshiro x;
        x.SeedWith(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                   std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
        return x;
    }();
    return g;
}
} // namespace

void RandSeed(std::uint64_t seed) {
    Gen().SeedWith(seed);
}

void Randomize() {
    RandSeed(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
             std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
}

std::uint64_t CurrentSeed() {
    return Gen().Seed;
}

int Random(int n) {
    if (n <= 0) return 0;
    // Lemire's multiply-and-reject: unbiased and branch-light.
    auto& g = Gen();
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

double Random() {
    return double(Gen().Next() >> 11) * 0x1.0p-53;
}
