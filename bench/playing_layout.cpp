// The play screen's layout at 960 x 640, as every level start runs it: the playing
// background made from the library, its 120 tiles, the geometry record and the bitmap of
// the whole background (target: under 30 ms). Further cases: the first layout at a size,
// which paints every part of the background, and the layout without its bitmap.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/gameplay/match3/Zyfo_MatchGamesLevelConfig.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "platform/runtime.h"

namespace {

GetAssets* screen960x640() {
    static GetAssets* assets = [] {
        auto stage = rt::Runtime::instance().stage();
        stage->setStageSize(960, 640);
        stage->setFullScreenSize(960, 640);
        auto root = std::make_shared<rt::Sprite>();
        stage->addChild(root);
        Zyfo_Stage::initStage(root, 960, 640);
        Zyfo_Console::getInstance()->setDebugEnabled(false);
        return GetAssets::getInstance();
    }();
    return assets;
}

void BM_ProccessPlayingAssets960x640(benchmark::State& state) {
    auto* assets = screen960x640();
    auto level = std::make_shared<Zyfo_MatchGamesLevelConfig>();
    level->cantFruits = 5;
    for (auto _ : state) {
        assets->proccessPlayingAssets(level);
        benchmark::DoNotOptimize(DataResourcesPlaying::getInstance()->movieClip());
    }
    state.counters["cell"] = DataResourcesPlaying::getInstance()->sizeGrid();
}
BENCHMARK(BM_ProccessPlayingAssets960x640)->Unit(benchmark::kMillisecond);

// The first layout at a screen size paints every part; alternating two sizes makes each
// iteration such a first layout (the start-up's, and the first after a size change).
void BM_FirstLayoutAtASize(benchmark::State& state) {
    auto* assets = screen960x640();
    auto stage = rt::Runtime::instance().stage();
    int width = 960;
    for (auto _ : state) {
        width = width == 960 ? 962 : 960;
        stage->setFullScreenSize(width, 640);
        assets->proccessPlayingAssets();
    }
    stage->setFullScreenSize(960, 640);
}
BENCHMARK(BM_FirstLayoutAtASize)->Unit(benchmark::kMillisecond);

void BM_LayoutWithoutBitmap960x640(benchmark::State& state) {
    auto* assets = screen960x640();
    for (auto _ : state) benchmark::DoNotOptimize(assets->layoutPlayingBackground());
}
BENCHMARK(BM_LayoutWithoutBitmap960x640)->Unit(benchmark::kMillisecond);

}  // namespace
