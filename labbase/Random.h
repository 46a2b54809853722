#pragma once
// The one program-wide random generator (xoshiro256**). Every draw of every
// lab goes through it in the documented order, so a seeded run repeats.
#include <cstdint>

void RandSeed(std::uint64_t seed);
// Seeds from the clock.
void Randomize();
std::uint64_t CurrentSeed();
// Uniform integer in 0 .. n-1 (0 when n <= 0).
int Random(int n);
// Uniform real in [0, 1).
double Random();
