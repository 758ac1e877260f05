// The cost of one level record, built on every level start: the 40-entry speed table and
// the copy of the start board, for a Classic and an Adventure level (the latter with its
// wide strip rows and its target list).
#include <benchmark/benchmark.h>

#include "game/gamePlay/levels/LevelsAdventure.h"
#include "game/gamePlay/levels/LevelsClassic.h"

namespace {

template <class Catalogue>
void recordOfLevel(benchmark::State& state) {
    AbstractLevel::setCellSizeReader([] { return 46; });
    Catalogue catalogue;
    int level = 0;
    for (auto _ : state) {
        auto record = catalogue.getDataLevel(level);
        benchmark::DoNotOptimize(record);
        level = (level + 1) % AbstractLevel::LEVELS;
    }
    AbstractLevel::setCellSizeReader(nullptr);
}

BENCHMARK(recordOfLevel<LevelsClassic>);
BENCHMARK(recordOfLevel<LevelsAdventure>);

}  // namespace
