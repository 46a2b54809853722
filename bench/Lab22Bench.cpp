// Computer games per second of the two-dice game's model (the three dice of
// the circle, the player on die 1), beside the three-door game's bench.
#include "Lab22Model.h"
#include "Random.h"

#include <benchmark/benchmark.h>

namespace {

void DiceGames(benchmark::State& state) {
    RandSeed(1);
    TLab22Model model;
    model.LoadLines({"22 x", "3", "2 2 4 4 9 9", "3 3 5 5 7 7", "1 1 6 6 8 8"});
    for (auto _ : state) {
        model.PlayComputerGame();
        benchmark::DoNotOptimize(model.Score.PlayerWins);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(DiceGames);
