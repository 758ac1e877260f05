// One board step (updateAllBallsFromMatrix) on the game's 12x17 board.
//
// Idle: 150 resting balls, the full field. Falling: 15 balls fall through the four top
// rows of every column over 90 resting balls; a ball that lands is lifted back to the
// top row and dropped again inside the timed loop (one moveBall and one startFall each
// time, a few per step).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/sprite/Zyfo_SpriteAnimation.h"
#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"
#include "platform/runtime.h"

namespace {
constexpr int kRows = 12;
constexpr int kCols = 17;
constexpr int kSlot = 45;
constexpr double kVely = 12;

// A ball holding the normal animations, as the game's ball does.
class BenchBall : public Zyfo_Ball {
public:
    using Zyfo_Ball::Zyfo_Ball;
    void construct() override {
        Zyfo_Ball::construct();
        for (const auto& name : *Zyfo_SpecialBallsStringAnimations::getInstance()->typeNormalBalls())
            addAnimation(name, animation(name));
    }
    std::shared_ptr<Zyfo_Ball> duplicate() override { return duplicateAs<BenchBall>(); }

private:
    static std::shared_ptr<Zyfo_SpriteAnimation> animation(const std::string& name) {
        static std::map<std::string, std::shared_ptr<Zyfo_SpriteAnimation>> all;
        auto& a = all[name];
        if (!a) a = std::make_shared<Zyfo_SpriteAnimation>(nullptr, name);
        return a;
    }
};

struct Board {
    std::shared_ptr<Zyfo_MatrixManager> board;
    std::shared_ptr<BenchBall> templateBall;

    // Rows firstRow to 10 filled with resting balls.
    explicit Board(int firstRow) {
        static bool named = (Zyfo_SpecialBallsStringAnimations::getInstance()->initColorBallsAnimations(7), true);
        (void)named;
        rt::setRandomSource([n = 0u]() mutable { return ((n++ * 2654435761u) % 1000u) / 1000.0; });
        board = zyfo::make<Zyfo_MatrixManager>();
        board->createMatrix(kRows, kCols);
        templateBall = zyfo::make<BenchBall>(board, kSlot, kSlot, 7, 1, 1, 10, kVely);
        templateBall->initializeToTypeColorBall();
        board->createBufferBalls(templateBall, 150);
        Zyfo_MatrixCodes codes(kRows, std::vector<int>(kCols, 1));
        for (int r = firstRow; r < kRows - 1; ++r)
            for (int c = 1; c < kCols - 1; ++c) codes[r][c] = 2;
        board->fillMatrixFromSpecialMatrixNew(codes, 3);
    }
    ~Board() {
        board->destroy();
        templateBall->destroy();
        rt::setRandomSource(nullptr);
    }
};

void BM_BoardStepIdle(benchmark::State& state) {
    Board b(1);
    if (b.board->ballsInMatrix().size() != 150) state.SkipWithError("the field is not full");
    for (auto _ : state) benchmark::DoNotOptimize(b.board->updateAllBallsFromMatrix().size());
    state.counters["balls"] = static_cast<double>(b.board->ballsInMatrix().size());
}
BENCHMARK(BM_BoardStepIdle);

void BM_BoardStepFifteenFalling(benchmark::State& state) {
    Board b(5);
    std::vector<std::shared_ptr<Zyfo_Ball>> falling;
    for (int c = 1; c < kCols - 1; ++c) {
        auto ball = b.board->createNewBall(1, c);
        ball->startFall();
        falling.push_back(ball);
    }
    for (auto _ : state) {
        const auto& landed = b.board->updateAllBallsFromMatrix();
        for (const auto& ball : landed) {
            b.board->moveBall(ball, 1, ball->gridx());
            ball->startFall();
        }
        benchmark::DoNotOptimize(landed.size());
    }
    state.counters["balls"] = static_cast<double>(b.board->ballsInMatrix().size());
}
BENCHMARK(BM_BoardStepFifteenFalling);
}  // namespace
