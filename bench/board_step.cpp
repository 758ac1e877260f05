// One board step (updateAllBallsFromMatrix) on the game's 12x17 board.
//
// Idle: 150 resting balls, the full field. Falling: 15 balls fall through the four top
// rows of every column over 90 resting balls; a ball that lands is lifted back to the
// top row and dropped again inside the timed loop (one moveBall and one startFall each
// time, a few per step).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_board.h"

namespace {
constexpr int kRows = kBenchRows;
constexpr int kCols = kBenchCols;

// Rows firstRow to 10 filled with resting balls.
struct Board : BenchBoard {
    explicit Board(int firstRow) {
        Zyfo_MatrixCodes codes(kRows, std::vector<int>(kCols, 1));
        for (int r = firstRow; r < kRows - 1; ++r)
            for (int c = 1; c < kCols - 1; ++c) codes[r][c] = 2;
        board->fillMatrixFromSpecialMatrixNew(codes, 3);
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
