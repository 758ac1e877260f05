// The cost of one level record, built on every level start: the 40-entry speed table and
// the copy of the start board, for a level of each catalogue (all but Classic with wide
// strip rows; Adventure and Action with target lists).
#include <benchmark/benchmark.h>

#include "game/gamePlay/levels/LevelsAction.h"
#include "game/gamePlay/levels/LevelsAdventure.h"
#include "game/gamePlay/levels/LevelsArcade.h"
#include "game/gamePlay/levels/LevelsClassic.h"
#include "game/gamePlay/levels/LevelsPuzzle.h"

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
BENCHMARK(recordOfLevel<LevelsPuzzle>);
BENCHMARK(recordOfLevel<LevelsArcade>);
BENCHMARK(recordOfLevel<LevelsAction>);

}  // namespace
