// Shared by the playing manager tests: a headless 960 x 640 game (root with the engine's
// layers, frame loop, pointer input, "pauseApp"), stores in a temp directory, recorded
// sounds, a seeded random source, the ball animations and the text table as the first
// state registers them, and the play-screen geometry computed once as at start-up.
//
//   class MyTest : public playtest::PlayFixture {};
//   TEST_F(MyTest, X) {
//       auto m = makeLevel<PlayingModeClassic-or-TestManager>(LevelsClassic(), 0);
//       startPlay(*m);            // what the objective window's Start does, without it
//       step(10); tap(480, 400); ...
//       m->destroy();             // also done in TearDown for what is left
//   }
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_AbstractMain.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/gameplay/IStatePlaying.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/input/Zyfo_InputMouse.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/levels/AbstractLevel.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "game/states/StateInitApplication.h"
#include "platform/library.h"
#include "platform/loader.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/test_out.h"

namespace playtest {

// A host state that writes down the calls it gets.
class RecordingStatePlaying : public IStatePlaying {
public:
    std::vector<std::string> calls;
    void gameOver() override { calls.push_back("gameOver"); }
    void finishLevel() override { calls.push_back("finishLevel"); }
    void gotoMenu() override { calls.push_back("gotoMenu"); }
    void tryAgain() override { calls.push_back("tryAgain"); }
};

// The counts a torn-down level must leave as it found them.
struct Baseline {
    int loopElements = 0;
    int stageSubscribers = 0;
    int pauseAppCallbacks = 0;
    int middleChildren = 0;
    bool operator==(const Baseline&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Baseline& b) {
    return os << "{loop " << b.loopElements << ", pointer " << b.stageSubscribers << ", pauseApp "
              << b.pauseAppCallbacks << ", MIDDLE " << b.middleChildren << "}";
}

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SharedObject::setDirectory(dir.path());
        rt::setSoundBackend(sounds);
        rt::setRandomSource([this] { return random ? random() : std::uniform_real_distribution<double>(0, 1)(gen); });
        backend = std::make_unique<rt::HeadlessBackend>(960, 640);
        Zyfo_Console::getInstance()->setDebugEnabled(false);
        loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
        root = zyfo::make<Zyfo_AbstractMain>(loop, 960, 640);
        rt::Runtime::instance().stage()->addChild(root);
        // After the root, which gives the device its size: the ball pictures are drawn at
        // the ball size laid out from it.
        startGameOnce();
        auto* run = SettingsGamePlay::getInstance();
        run->currentModeGame = 0;
        run->currentLevel = 0;
        run->currentScore = 0;
        run->totalLevels = 0;
        run->image.reset();
        AbstractLevel::setCellSizeReader([] { return DataResourcesPlaying::getInstance()->sizeGrid(); });
        // The geometry the first state computes before any level.
        GetAssets::getInstance()->proccessPlayingAssets();
        baseline = counts();
    }
    void TearDown() override {
        for (auto& m : managers)
            if (auto live = m.lock()) live->destroy();
        loop->destroy();
        if (root->parent()) root->parent()->removeChild(root.get());
        AbstractLevel::setCellSizeReader(nullptr);
        backend.reset();
        rt::setRandomSource(nullptr);
        rt::setSoundBackend(nullptr);
        rt::SharedObject::dropCacheForTests();
        rt::SharedObject::setDirectory("");
    }

    // What the first state makes once per run, made for each case (the run-wide state is
    // put back between cases); the fonts once per program.
    static void startGameOnce() {
        static const bool fonts = (rt::registerFonts(rt::assetsDir() + "/fonts"), true);
        (void)fonts;
        StateInitApplication::createAnimations();
        StateInitApplication::createLanguajes();
        // Singletons that live for the run, made before any count is taken.
        Zyfo_SoundManager::getInstance();
        auto* bus = Zyfo_Messenger::getInstance();
        bus->registerKey(Zyfo_MatchGamesMainManager::PAUSE_APP_MESSAGE, false);
        bus->registerKey("activate", false);
    }

    // A manager of class M built for level index `level` of the catalogue, as the host
    // state and a mode class do (the run record names the level).
    template <class M = AbstractMainManager>
    std::shared_ptr<M> makeLevel(AbstractLevel& catalogue, int level, int runScore = 0) {
        SettingsGamePlay::getInstance()->totalLevels = catalogue.getCantLevels();
        return makeLevelFrom<M>(catalogue.getDataLevel(level), level, runScore);
    }
    // The same over a record of the test's own (a catalogue's record, changed).
    template <class M = AbstractMainManager>
    std::shared_ptr<M> makeLevelFrom(const std::shared_ptr<Zyfo_MatchGamesLevelConfig>& config, int level,
                                     int runScore = 0) {
        auto* run = SettingsGamePlay::getInstance();
        run->currentLevel = level;
        run->currentScore = runScore;
        auto m = zyfo::make<M>(std::static_pointer_cast<IStatePlaying>(host));
        managers.push_back(m);
        m->createLevel(level, config);
        return m;
    }
    // Another screen: the stage and the full-screen size, and the geometry laid out again
    // as the first state would on that device. Call before makeLevel.
    static void useScreen(int width, int height) {
        auto stage = rt::Runtime::instance().stage();
        stage->setStageSize(width, height);
        stage->setFullScreenSize(width, height);
        GetAssets::getInstance()->proccessPlayingAssets();
    }
    // What the end of the objective window's fade does: the level plays.
    static void startPlay(AbstractMainManager& m) {
        if (auto w = m.windowObjectives()) w->hide();
        m.setPause(false);
    }

    void step(int frames = 1) { backend->step(frames); }
    void tap(double x, double y) { backend->click(x, y); }
    // A tap at the centre of a control's drawing on the screen.
    void tapOn(const std::shared_ptr<rt::DisplayObject>& clip) {
        ASSERT_TRUE(clip);
        const rt::Rectangle b = clip->getBounds(rt::Runtime::instance().stage().get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void pressOn(const std::shared_ptr<rt::DisplayObject>& clip) {
        ASSERT_TRUE(clip);
        const rt::Rectangle b = clip->getBounds(rt::Runtime::instance().stage().get());
        backend->mouseDown(b.x + b.width / 2, b.y + b.height / 2);
        backend->mouseUp(b.x + b.width / 2, b.y + b.height / 2);
    }

    static Baseline counts() {
        return {Zyfo_AbstractGameLoop::elementCount(), Zyfo_InputMouse::getInstance()->stageSuscriberCount(),
                Zyfo_Messenger::getInstance()->callbackCount(Zyfo_MatchGamesMainManager::PAUSE_APP_MESSAGE),
                Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::MIDDLE)->numChildren()};
    }

    // Writes the screen as PNG under the test output directory.
    void save(const std::string& name) const {
        if (auto path = testutil::testOutFile(name)) {
            EXPECT_TRUE(backend->snapshotPNG(*path));
        }
    }

    // The board's field as letter rows (rows 1 to 10): '.' empty, 'o' colour ball at rest,
    // 'v' a ball in motion, 'F' fruit, 'X' fixed brick, 'm' moving brick, 'L' locked ball,
    // 'H' hole, '#' wall.
    static std::vector<std::string> boardRows(const AbstractMainManager& m) {
        const auto& board = m.matrixManager();
        std::vector<std::string> rows;
        for (int r = 1; r < board->maxy() - 1; ++r) {
            std::string row;
            for (int c = 0; c < board->maxx(); ++c) row += cellLetter(board->getMatrix().get(), r, c);
            rows.push_back(row);
        }
        return rows;
    }
    static char cellLetter(const Zyfo_MatrixGrid* grid, int r, int c) {
        auto* cell = Zyfo_MatrixCells::at(grid, r, c);
        if (Zyfo_MatrixCells::isEmpty(cell)) return '.';
        auto* ball = dynamic_cast<Zyfo_Ball*>(cell);
        if (!ball) return Zyfo_MatrixCells::isHole(cell) ? 'H' : '#';
        if (ball->direction() != Zyfo_BallDirections::NONE) return 'v';
        if (ball->isFruit()) return 'F';
        if (ball->isFixedBrick()) return 'X';
        if (ball->isMovingBrick()) return 'm';
        if (ball->isLockedBall()) return 'L';
        return 'o';
    }

    testutil::TempDir dir;
    std::shared_ptr<rt::RecordingSoundBackend> sounds = std::make_shared<rt::RecordingSoundBackend>();
    std::mt19937 gen{2027};
    // Set to script the random source; null: the seeded generator.
    std::function<double()> random;
    std::unique_ptr<rt::HeadlessBackend> backend;
    std::shared_ptr<Zyfo_AbstractGameLoop> loop;
    std::shared_ptr<Zyfo_AbstractMain> root;
    std::shared_ptr<RecordingStatePlaying> host = std::make_shared<RecordingStatePlaying>();
    std::vector<std::weak_ptr<AbstractMainManager>> managers;
    Baseline baseline;
};

}  // namespace playtest
