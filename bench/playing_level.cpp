// A level's set-up and teardown on the play screen at 960 x 640, as every level start and
// end runs them: the layout, the board with its pool of 150 game balls, 100 explosion
// sprites, 10 score texts, bars, controls, pair, previews and windows; then the release
// of all of it. Also the travelling pair's step alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_AbstractMain.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/levels/AbstractLevel.h"
#include "game/gamePlay/levels/LevelsClassic.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "game/states/StateInitApplication.h"
#include "platform/library.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace {

class NoHost : public IStatePlaying {
public:
    void gameOver() override {}
    void finishLevel() override {}
    void gotoMenu() override {}
    void tryAgain() override {}
};

// The game as the first state leaves it, once for the program.
std::shared_ptr<IStatePlaying> game() {
    static std::shared_ptr<IStatePlaying> host = [] {
        static rt::HeadlessBackend backend(960, 640);
        static auto loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
        static auto root = zyfo::make<Zyfo_AbstractMain>(loop, 960, 640);
        rt::Runtime::instance().stage()->addChild(root);
        Zyfo_Console::getInstance()->setDebugEnabled(false);
        rt::registerFonts(rt::assetsDir() + "/fonts");
        StateInitApplication::createAnimations();
        StateInitApplication::createLanguajes();
        Zyfo_SoundManager::getInstance();
        Zyfo_Messenger::getInstance()->registerKey(Zyfo_MatchGamesMainManager::PAUSE_APP_MESSAGE, false);
        AbstractLevel::setCellSizeReader([] { return DataResourcesPlaying::getInstance()->sizeGrid(); });
        GetAssets::getInstance()->proccessPlayingAssets();
        return std::make_shared<NoHost>();
    }();
    return host;
}

void BM_LevelSetUpAndTeardown(benchmark::State& state) {
    auto host = game();
    LevelsClassic classic;
    SettingsGamePlay::getInstance()->currentLevel = 6;
    for (auto _ : state) {
        auto m = zyfo::make<AbstractMainManager>(host);
        m->createLevel(6, classic.getDataLevel(6));
        m->destroy();
    }
}
BENCHMARK(BM_LevelSetUpAndTeardown)->Unit(benchmark::kMillisecond);

class PairStep : public AbstractMainManager {
public:
    using AbstractMainManager::AbstractMainManager;
    void stepPair() { updateMovingBalls(); }
};

void BM_PairStep(benchmark::State& state) {
    auto host = game();
    LevelsClassic classic;
    auto m = zyfo::make<PairStep>(host);
    m->createLevel(6, classic.getDataLevel(6));
    for (auto _ : state) m->stepPair();  // back and forth along the strip, never dropped
    m->destroy();
}
BENCHMARK(BM_PairStep);

}  // namespace
