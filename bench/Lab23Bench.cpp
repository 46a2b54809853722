// Computer games per second of the three-card game's model, per strategy,
// beside the three-door game's bench.
#include "Lab23Model.h"
#include "Random.h"

#include <benchmark/benchmark.h>

namespace {

void CardGames(benchmark::State& state) {
    const auto strategy = static_cast<TCardStrategy>(state.range(0));
    RandSeed(1);
    TLab23Model model;
    model.NewCard();
    for (auto _ : state) {
        model.PlayComputerGame(strategy);
        benchmark::DoNotOptimize(model.Score.PlayerWins);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(CardGames)
    ->Arg(int(TCardStrategy::Random))
    ->Arg(int(TCardStrategy::Same))
    ->Arg(int(TCardStrategy::Opposite));
