// Computer games per second of the three-door game's model: the series timer
// plays one game per tick, so this is far above what a series needs.
#include "Lab21Model.h"
#include "Random.h"

#include <benchmark/benchmark.h>

namespace {

void ComputerGames(benchmark::State& state) {
    const auto strategy = static_cast<TStrategy>(state.range(0));
    RandSeed(1);
    TLab21Model model;
    model.NewGame();
    for (auto _ : state) {
        model.PlayComputerGame(strategy);
        benchmark::DoNotOptimize(model.Score.PlayerWins);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(ComputerGames)->Arg(int(TStrategy::Random))->Arg(int(TStrategy::Stay))->Arg(int(TStrategy::Switch));
