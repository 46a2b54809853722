#pragma once
// The one program-wide random generator (xoshiro256**). Every draw of every
// lab goes through it in the documented order, so a seeded run repeats.
// The draws are inline: a series of a million trials calls them in its
// innermost loop.
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void RandSeed(std::uint64_t seed);
// Seeds from the clock.
void Randomize();
std::uint64_t CurrentSeed();

namespace random_detail {
struct TXoshiro {
    std::uint64_t S[4] = {1, 2, 3, 4};
    std::uint64_t Seed = 0;

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    // One step of the state; returns the word the step's draw is made of.
    std::uint64_t Advance() {
        const std::uint64_t s1 = S[1];
        const std::uint64_t t = S[1] << 17;
        S[2] ^= S[0];
        S[3] ^= S[1];
        S[1] ^= S[2];
        S[0] ^= S[3];
        S[2] ^= t;
        S[3] = Rotl(S[3], 45);
        return s1;
    }
    static std::uint64_t Scramble(std::uint64_t s1) { return Rotl(s1 * 5, 7) * 9; }
    std::uint64_t Next() { return Scramble(Advance()); }
    // Uniform integer in 0 .. n-1, n > 0. Lemire's multiply-and-reject:
    // unbiased and branch-light; a power of two never rejects.
    int Below(int n) {
        // Both factors are below 2^32, so the product fits 64 bits.
        const std::uint64_t range = std::uint64_t(n);
        std::uint64_t m = (Next() >> 32) * range;
        std::uint64_t low = m & 0xFFFFFFFFull;
        if (low < range) [[unlikely]] {
            const std::uint64_t threshold = (0x100000000ull - range) % range;
            while (low < threshold) {
                m = (Next() >> 32) * range;
                low = m & 0xFFFFFFFFull;
            }
        }
        return int(m >> 32);
    }
    // Below(2^k) for k in 0 .. 30, which never rejects: the top k bits of
    // one draw.
    int BelowPowerOfTwo(int k) { return int((Next() >> 1) >> (63 - k)); }
    // Uniform real in [0, 1).
    double Real() { return double(Next() >> 11) * 0x1.0p-53; }
    // N draws of BelowPowerOfTwo(1), 0 <= N <= 32, as the binary digits of
    // one number, the first draw the highest digit.
    template <int N> std::uint32_t Bits() {
        std::uint32_t bits = 0;
        int i = 0;
#if defined(__SSE2__)
        // Two draws at a time: the state steps stay in general registers,
        // their words are scrambled side by side in a vector register (the
        // first in the high lane) and the two top bits read at once, which
        // leaves the general registers' units to the steps.
        for (; i + 2 <= N; i += 2) {
            const std::uint64_t first = Advance();
            const std::uint64_t second = Advance();
            __m128i v = _mm_set_epi64x(std::int64_t(first), std::int64_t(second));
            v = _mm_add_epi64(v, _mm_slli_epi64(v, 2));                    // * 5
            v = _mm_or_si128(_mm_slli_epi64(v, 7), _mm_srli_epi64(v, 57)); // rotated by 7
            v = _mm_add_epi64(v, _mm_slli_epi64(v, 3));                    // * 9
            bits = bits * 4 + std::uint32_t(_mm_movemask_pd(_mm_castsi128_pd(v)));
        }
#endif
        for (; i < N; ++i) {
            bits = bits * 2 + std::uint32_t(Next() >> 63);
#if defined(__GNUC__)
            // Each digit is added before the next draw: left to itself the
            // compiler makes all the draws first and keeps every one alive,
            // which costs saved registers. The statement emits no
            // instruction.
            asm("" : "+r"(bits), "+r"(S[1]));
#endif
        }
        return bits;
    }
};
// The generator's state: constant-initialised, then seeded from the clock
// when the program starts (and by RandSeed / Randomize).
extern TXoshiro Generator;
} // namespace random_detail

// Uniform integer in 0 .. n-1 (0 when n <= 0).
inline int Random(int n) {
    return n <= 0 ? 0 : random_detail::Generator.Below(n);
}

// Uniform real in [0, 1).
inline double Random() {
    return random_detail::Generator.Real();
}

// The generator copied into a local object for a loop of many draws: the
// same draws in the same order as Random(n) and Random(), with the state
// free to stay in registers (a byte stored anywhere could be the global
// state, so the compiler would reload it after every store). The state
// goes back when the copy ends; no other draw may come in between.
class TLocalRandom final {
public:
    TLocalRandom() {
        for (int i = 0; i < 4; ++i)
            G.S[i] = random_detail::Generator.S[i];
    }
    ~TLocalRandom() {
        for (int i = 0; i < 4; ++i)
            random_detail::Generator.S[i] = G.S[i];
    }
    TLocalRandom(const TLocalRandom&) = delete;
    TLocalRandom& operator=(const TLocalRandom&) = delete;

    // n > 0.
    int Below(int n) { return G.Below(n); }
    int BelowPowerOfTwo(int k) { return G.BelowPowerOfTwo(k); }
    double Real() { return G.Real(); }
    template <int N> std::uint32_t Bits() { return G.template Bits<N>(); }

private:
    random_detail::TXoshiro G;
};
