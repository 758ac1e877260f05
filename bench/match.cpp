// The board's match work on the game's 12x17 board.
//
// Landing: a ball lands next to two resting balls of its colour over a full lower
// board of four colours; the game's landing work runs (the diagonals and the group, the
// thresholds, the moving bricks next to the match, destroy), then the three cells are
// filled again for the next round. LandingSearch is the same landing without destroy
// and refill.
//
// Star: a full board of 150 balls of four colours; a star ball takes every ball of its
// colour (getAllBallsWithSameColor, destroy), then those cells are filled again.
// StarSearch is the colour search alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "bench/bench_board.h"

namespace {
constexpr int kColours = 4;

// No two neighbours share a colour: across a row colours differ by 2, down a column by 1.
int patternColour(int row, int col) { return (row + 2 * col) % kColours; }

// Rows firstRow to 10 filled with the pattern.
struct Board : BenchBoard {
    explicit Board(int firstRow) : BenchBoard(kColours) {
        for (int r = firstRow; r < kBenchRows - 1; ++r)
            for (int c = 1; c < kBenchCols - 1; ++c) place(r, c, patternColour(r, c));
    }
    void place(int row, int col, int colour) {
        if (auto ball = board->createNewBall(row, col)) ball->setColor(colour);
    }
    // Fills the cells of the taken balls again with colour. The taken balls are free
    // and the refill hands them out again, so their cells are read first.
    void refill(const Zyfo_BallList& taken, int colour) {
        cells.clear();
        for (const auto& ball : taken) cells.emplace_back(ball->gridy(), ball->gridx());
        for (auto [row, col] : cells) place(row, col, colour);
    }
    std::vector<std::pair<int, int>> cells;
};

// The landed ball at (4, 8) with (4, 7) beside it, both of the colour of (5, 8) below.
constexpr int kLandRow = 4;
constexpr int kLandCol = 8;

void BM_LandingSearch(benchmark::State& state) {
    Board b(5);
    const int colour = patternColour(kLandRow + 1, kLandCol);
    b.place(kLandRow, kLandCol - 1, colour);
    b.place(kLandRow, kLandCol, colour);
    auto& board = *b.board;
    size_t found = 0;
    for (auto _ : state) {
        auto record = board.getMatchBallsDiagonalAndFree(board.getMatrix(), kLandRow, kLandCol, colour);
        board.cleanStructBalls(0, record);
        board.addMovingBricksToDestroyFromVectorBalls(record);
        found = record.ballsFree.size();
        benchmark::DoNotOptimize(found);
    }
    if (found != 3) state.SkipWithError("the landing made no group of three");
    state.counters["balls"] = static_cast<double>(board.ballsInMatrix().size());
}
BENCHMARK(BM_LandingSearch);

void BM_LandingMatch(benchmark::State& state) {
    Board b(5);
    const int colour = patternColour(kLandRow + 1, kLandCol);
    auto& board = *b.board;
    size_t taken = 0;
    b.place(kLandRow, kLandCol - 1, colour);
    for (auto _ : state) {
        b.place(kLandRow, kLandCol, colour);
        auto record = board.getMatchBallsDiagonalAndFree(board.getMatrix(), kLandRow, kLandCol, colour);
        board.cleanStructBalls(0, record);
        board.addMovingBricksToDestroyFromVectorBalls(record);
        auto out = board.destroyBalls(record);
        taken = out.size();
        // The landed ball's cell is filled by the next landing.
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [](const auto& ball) { return ball->gridy() == kLandRow && ball->gridx() == kLandCol; }),
                  out.end());
        b.refill(out, colour);
    }
    if (taken != 3) state.SkipWithError("the landing did not destroy three balls");
    state.counters["destroyed"] = static_cast<double>(taken);
}
BENCHMARK(BM_LandingMatch);

void BM_StarSearch(benchmark::State& state) {
    Board b(1);
    if (b.board->ballsInMatrix().size() != 150) state.SkipWithError("the field is not full");
    size_t found = 0;
    for (auto _ : state) {
        found = b.board->getAllBallsWithSameColor(1).ballsFree.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_StarSearch);

void BM_StarClearsColour(benchmark::State& state) {
    Board b(1);
    if (b.board->ballsInMatrix().size() != 150) state.SkipWithError("the field is not full");
    size_t taken = 0;
    for (auto _ : state) {
        auto record = b.board->getAllBallsWithSameColor(1);
        auto out = b.board->destroyBalls(record);
        taken = out.size();
        b.refill(out, 1);
    }
    if (b.board->getAllBallsWithSameColor(1).ballsFree.size() != taken) state.SkipWithError("the refill left holes");
    state.counters["destroyed"] = static_cast<double>(taken);
}
BENCHMARK(BM_StarClearsColour);
}  // namespace
