// The playing manager in a Release build: one frame step of a full board in which a ball
// lands and matches, and the whole play frame (board, pair, previews, bars, texts) drawn
// at 960x640.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "bench/bench_play.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/StatesPlaying.h"
#include "game/gamePlay/modes/PlayingModeClassic.h"
#include "platform/render.h"
#include "platform/text_layout.h"

namespace {

class Host : public IStatePlaying {
public:
    void gameOver() override {}
    void finishLevel() override {}
    void gotoMenu() override {}
    void tryAgain() override {}
};

// The Classic manager, kept playing: the goal's progress and the loop state set back.
class BenchClassic : public PlayingModeClassic {
public:
    using PlayingModeClassic::PlayingModeClassic;
    void keepPlaying() {
        _stateLoop = StatesPlaying::NORMAL;
        if (_sourmeterBar) _sourmeterBar->setActualValue(0);
    }
};

// Classic level 39 with its bars, behind no window, its board replaced by a full one:
// rows 4 to 10 of every column and row 3 of all but column 8, no two neighbours of one
// colour but the pair under row 3 of column 8.
struct PlayScene {
    BenchGame game;
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<BenchClassic> m;

    PlayScene() {
        SettingsGamePlay::getInstance()->currentLevel = 39;
        m = zyfo::make<BenchClassic>(host);
        m->createLevel(39, nullptr);
        if (auto w = m->windowObjectives()) w->hide();
        if (auto w = m->windowHelp()) w->hide();
        m->setPause(false);
        fill();
    }
    ~PlayScene() { m->destroy(); }

    static int colourOf(int row, int col) { return col == 8 && (row == 4 || row == 5) ? 0 : 1 + (row + 2 * col) % 4; }

    void fill() {
        const auto& board = m->matrixManager();
        const auto inPlay = board->ballsInMatrix();
        for (const auto& ball : inPlay) board->removeBallFromMatrix(ball);
        for (int row = 3; row <= 10; ++row)
            for (int col = 1; col <= 15; ++col) {
                if (row == 3 && col == 8) continue;
                auto ball = board->getFreeBall();
                ball->setGridx(col);
                ball->setGridy(row);
                ball->refreshCoordinatesFromGridXY();
                board->addBallToMatrix(ball, row, col);
                ball->setColor(colourOf(row, col));
            }
        m->keepPlaying();
        // The pair back at its start, so that it never reaches the left wall and drops.
        int slot = 0;
        for (const auto& ball : m->movingBalls()) {
            if (!ball) continue;
            ball->setGridx(1 + slot++);
            ball->refreshCoordinatesFromOffsetYMovingBall();
            ball->setDirection(Zyfo_BallDirections::RIGHT);
        }
    }
    // A ball of colour 0 falling into row 3 of column 8: it lands on the next step.
    void dropLanding() {
        const auto& board = m->matrixManager();
        auto ball = board->getFreeBall();
        ball->setGridx(8);
        ball->setGridy(3);
        ball->refreshCoordinatesFromGridXY();
        board->addBallToMatrix(ball, 3, 8);
        ball->setColor(0);
        ball->startFall();
    }
};

// cached:0 lays out every text each time it is given (as without the text layer's cache
// of measured texts), cached:1 is the game as it runs.
void BM_StepFullBoardWithAMatchingLanding(benchmark::State& state) {
    rt::textlayout::setMeasureCaching(state.range(0) != 0);
    PlayScene scene;
    long matches = 0;
    const int now = rt::getTimer();
    for (auto _ : state) {
        state.PauseTiming();
        // Explosions and scores of the last landing ended, so each landing shows its own.
        rt::Tweener::update(now + 7000);
        scene.m->managerExplodeBalls()->update();
        for (int i = 0; i < 33; ++i) scene.m->managerShowScore()->update();
        scene.fill();
        scene.dropLanding();
        const int before = scene.m->score();
        state.ResumeTiming();
        scene.m->update();
        state.PauseTiming();
        matches += scene.m->score() > before;
        state.ResumeTiming();
    }
    state.counters["matched"] = benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kAvgIterations);
    rt::textlayout::setMeasureCaching(true);
}
BENCHMARK(BM_StepFullBoardWithAMatchingLanding)->Arg(0)->Arg(1)->ArgName("cached")->Unit(benchmark::kMicrosecond);

// The same step without a landing: what the board, the pair and the tests cost alone.
void BM_StepFullBoardAtRest(benchmark::State& state) {
    PlayScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.fill();
        state.ResumeTiming();
        scene.m->update();
    }
}
BENCHMARK(BM_StepFullBoardAtRest)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameDrawn(benchmark::State& state) {
    PlayScene scene;
    scene.game.backend->step(3);
    // GLIM_BENCH_PNG=path writes the frame once, to look at.
    if (const char* png = std::getenv("GLIM_BENCH_PNG")) scene.game.backend->snapshotPNG(png);
    auto frame = rt::BitmapData::create(960, 640, false, 0xFF000000);
    const auto& stage = *rt::Runtime::instance().stage();
    rt::renderDisplayObject(stage, *frame, rt::Matrix{}, true, true);
    for (auto _ : state) {
        std::fill(frame->data(), frame->data() + 960 * 640, 0xFF000000u);
        rt::renderDisplayObject(stage, *frame, rt::Matrix{}, true, true);
        benchmark::DoNotOptimize(frame->data());
    }
}
BENCHMARK(BM_PlayFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
