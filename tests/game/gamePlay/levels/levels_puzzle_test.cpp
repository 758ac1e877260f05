// The Puzzle catalogue: its records, and every start board checked against the summary
// table of its level and the rules of fruit boards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "game/gamePlay/levels/LevelsPuzzle.h"
#include "tests/engine/log_capture.h"
#include "tests/game/gamePlay/levels/board_summary.h"
#include "tests/game/gamePlay/levels/catalogue_rules.h"

using ::testing::IsEmpty;
using namespace cataloguecheck;

namespace {

constexpr int BALL = Zyfo_MatrixDataTypes::FILL_BALL;
constexpr int BRICK = Zyfo_MatrixDataTypes::BRICK;
constexpr int MOVING = Zyfo_MatrixDataTypes::MOVING_BRICK;
constexpr int LOCKED = Zyfo_MatrixDataTypes::BALL_LOCKED;
constexpr int FRUIT = Zyfo_MatrixDataTypes::FRUIT;

const char* const BANDS = R"(
| Levels | Normal | ×4 | ×6 | Star | Time | Bomb | Down | Side | `timeSlowDown` | `addRowFramesStart` |
|---|---|---|---|---|---|---|---|---|---|---|
| 0-2 | 90 | 5 | 5 | 0 | 0 | 0 | 0 | 0 | 10000 | -1 |
| 3-5 | 80 | 9 | 9 | 0 | 0 | 2 | 0 | 0 | 10000 | 40000 |
| 6-10 | 80 | 8 | 8 | 0 | 0 | 2 | 0 | 2 | 15000 | 45000 |
| 11-20 | 81 | 5 | 5 | 4 | 0 | 2 | 1 | 2 | 20000 | 50000 |
| 21-25 | 80 | 3 | 4 | 4 | 4 | 2 | 1 | 2 | 20000 | 50000 |
| 26-30 | 76 | 4 | 4 | 4 | 4 | 3 | 2 | 3 | 20000 | 50000 |
| 31-39 | 75 | 4 | 4 | 4 | 4 | 3 | 3 | 3 | 20000 | 50000 |
)";

// Per level: the fruit total, the pieces in rows 3 to 10, the count of each code, the rows
// of the start fruit, the fruits that must enter in play, the fixed bricks and locked
// balls over an empty cell, and the mirror symmetry.
const char* const SUMMARY_TABLE = R"(
| Level | Fruit total | Pieces in rows 3-10 | Balls | Fixed bricks | Moving bricks | Locked | Start fruit | Rows of fruit | New fruit | Over empty | Mirror |
|---|---|---|---|---|---|---|---|---|---|---|---|
| 0 | 1 | 0 0 0 0 0 1 15 15 | 30 | 0 | 0 | 0 | 1 | 8 | 0 | 0 | yes |
| 1 | 2 | 0 0 0 1 9 11 13 15 | 46 | 0 | 0 | 2 | 1 | 6 | 1 | 0 | yes |
| 2 | 2 | 0 0 0 1 7 11 15 15 | 38 | 0 | 7 | 3 | 1 | 6 | 1 | 0 | yes |
| 3 | 2 | 0 0 0 2 6 10 10 15 | 35 | 0 | 0 | 6 | 2 | 6 | 0 | 0 | yes |
| 4 | 1 | 0 0 0 1 3 9 15 15 | 35 | 0 | 2 | 5 | 1 | 6 | 0 | 0 | yes |
| 5 | 2 | 0 0 0 1 7 9 11 15 | 29 | 4 | 3 | 6 | 1 | 6 | 1 | 0 | yes |
| 6 | 4 | 0 0 0 2 4 9 15 15 | 27 | 0 | 8 | 8 | 2 | 6 | 2 | 0 | yes |
| 7 | 4 | 0 0 0 2 10 10 10 10 | 24 | 0 | 8 | 8 | 2 | 6 | 2 | 0 | yes |
| 8 | 4 | 0 0 0 2 3 3 11 11 | 10 | 8 | 6 | 4 | 2 | 6 | 2 | 0 | yes |
| 9 | 5 | 0 0 0 3 5 11 15 15 | 30 | 0 | 8 | 8 | 3 | 6 | 2 | 0 | yes |
| 10 | 4 | 0 0 0 2 6 12 14 15 | 29 | 0 | 9 | 9 | 2 | 6 | 2 | 0 | no |
| 11 | 4 | 0 0 0 2 11 11 15 15 | 24 | 8 | 4 | 16 | 2 | 6 | 2 | 0 | yes |
| 12 | 4 | 0 0 0 0 2 15 15 15 | 16 | 0 | 29 | 0 | 2 | 7 | 2 | 0 | yes |
| 13 | 4 | 0 0 0 0 2 15 15 15 | 0 | 0 | 15 | 30 | 2 | 7 | 2 | 0 | yes |
| 14 | 4 | 0 0 0 2 3 7 11 15 | 18 | 1 | 7 | 10 | 2 | 6 | 2 | 0 | no |
| 15 | 5 | 0 0 0 3 5 5 15 15 | 12 | 8 | 7 | 13 | 3 | 6 | 2 | 0 | yes |
| 16 | 4 | 0 0 0 0 2 15 15 15 | 15 | 0 | 15 | 15 | 2 | 7 | 2 | 0 | no |
| 17 | 5 | 0 0 0 2 5 13 13 13 | 0 | 12 | 10 | 21 | 3 | 6-7 | 2 | 0 | yes |
| 18 | 5 | 1 1 3 3 3 3 3 15 | 15 | 0 | 8 | 8 | 1 | 3 | 4 | 0 | yes |
| 19 | 9 | 0 0 0 6 6 8 10 15 | 21 | 0 | 12 | 6 | 6 | 6 | 3 | 0 | yes |
| 20 | 3 | 0 0 0 0 1 15 15 15 | 8 | 0 | 15 | 22 | 1 | 7 | 2 | 0 | yes |
| 21 | 4 | 0 0 0 2 10 11 15 15 | 23 | 4 | 14 | 8 | 4 | 6-7 | 0 | 0 | no |
| 22 | 4 | 0 0 0 0 8 8 8 15 | 7 | 0 | 8 | 20 | 4 | 9 | 0 | 0 | no |
| 23 | 4 | 0 0 0 0 12 10 15 15 | 18 | 2 | 14 | 14 | 4 | 8 | 0 | 1 | no |
| 24 | 4 | 0 0 0 3 5 15 15 15 | 21 | 10 | 10 | 9 | 3 | 6 | 1 | 0 | no |
| 25 | 5 | 0 0 0 5 15 15 15 15 | 31 | 0 | 8 | 21 | 5 | 6 | 0 | 0 | no |
| 26 | 3 | 0 0 7 9 9 11 11 11 | 27 | 6 | 6 | 16 | 3 | 5-6 | 0 | 0 | yes |
| 27 | 3 | 0 0 0 0 3 8 12 12 | 14 | 6 | 10 | 2 | 3 | 7 | 0 | 0 | no |
| 28 | 3 | 0 0 0 2 11 14 15 15 | 36 | 0 | 7 | 12 | 2 | 6 | 1 | 0 | no |
| 29 | 4 | 0 0 1 3 5 9 12 15 | 31 | 5 | 1 | 5 | 3 | 5-6,9 | 1 | 0 | no |
| 30 | 8 | 0 0 0 0 10 10 15 15 | 8 | 0 | 19 | 15 | 8 | 8-9 | 0 | 0 | yes |
| 31 | 4 | 0 0 3 7 7 7 15 15 | 33 | 6 | 6 | 6 | 3 | 5 | 1 | 0 | no |
| 32 | 4 | 0 0 0 3 15 15 15 15 | 20 | 16 | 16 | 8 | 3 | 6 | 1 | 0 | yes |
| 33 | 4 | 0 0 1 1 1 15 15 15 | 16 | 21 | 4 | 6 | 1 | 5 | 3 | 0 | no |
| 34 | 4 | 0 0 0 1 3 7 11 15 | 11 | 12 | 3 | 10 | 1 | 7 | 3 | 0 | yes |
| 35 | 6 | 0 0 8 4 4 4 8 8 | 12 | 0 | 4 | 16 | 4 | 6 | 2 | 4 | yes |
| 36 | 4 | 0 0 6 6 6 7 9 11 | 12 | 9 | 10 | 12 | 2 | 6 | 2 | 0 | yes |
| 37 | 5 | 0 0 0 3 15 15 15 15 | 32 | 0 | 6 | 22 | 3 | 6 | 2 | 0 | no |
| 38 | 4 | 0 0 6 6 10 15 15 15 | 31 | 0 | 17 | 17 | 2 | 6,9 | 2 | 0 | no |
| 39 | 6 | 0 0 2 2 5 9 13 15 | 16 | 0 | 13 | 15 | 2 | 5 | 4 | 0 | no |
)";

// The table's fruit total of the level.
int fruitTotal(int level) {
    const auto rows = boardcheck::parseTable(SUMMARY_TABLE);
    return std::stoi(rows.at(static_cast<size_t>(level)).at(1));
}

const boardcheck::Summary& summary() {
    static const boardcheck::Summary table = [] {
        // New fruit: the level's total less the fruits of its start board.
        boardcheck::addColumnKind("newfruit", [](const Zyfo_MatrixCodes& board, int level, std::string_view,
                                                 std::string_view cell) {
            const int entering = fruitTotal(level) - static_cast<int>(cellsOf(board, {FRUIT}).size());
            return std::to_string(entering) == cell ? std::string()
                                                    : "expected " + std::string(cell) + ", board gives " +
                                                          std::to_string(entering);
        });
        return boardcheck::Summary{{"level", "skip", "pieces", "count:2", "count:3", "count:4", "count:5", "count:8",
                                    "rows:8", "newfruit", "over:3,5", "mirror"},
                                   SUMMARY_TABLE};
    }();
    return table;
}

// The fruit rules of a board: a start fruit never has a fixed brick under it, and a level
// that waits for new fruit keeps a column without fixed bricks, or no fruit could enter.
std::vector<std::string> fruitRules(const Zyfo_MatrixCodes& board, int level) {
    std::vector<std::string> out;
    const auto blocked = withInColumn(board, {FRUIT}, {BRICK}, -1);
    if (!blocked.empty()) out.push_back("fruit over a fixed brick: " + describe(blocked));
    const bool waits = fruitTotal(level) > static_cast<int>(cellsOf(board, {FRUIT}).size());
    if (waits && columnsWithout(board, BRICK) == 0) out.push_back("no column for new fruit");
    return out;
}

// Pieces that fall as the level starts; only level 23 has one (see the board).
std::vector<Cell> falling(const Zyfo_MatrixCodes& board) { return standingOver(board, {BALL, MOVING, FRUIT}, {0}); }

Zyfo_MatrixCodes boardOf(int level) { return *LevelsPuzzle().getDataLevel(level)->matrixInt; }

class PuzzleCatalogue : public CatalogueTest {};

TEST_F(PuzzleCatalogue, RecordsFollowTheSharedRulesAndSetOnlyTheFruitGoal) {
    LevelsPuzzle catalogue;
    expectSharedRules(catalogue, BANDS, cell);
    for (int level = 0; level < AbstractLevel::LEVELS; ++level) {
        SCOPED_TRACE(level);
        const auto r = catalogue.getDataLevel(level);
        EXPECT_EQ(r->cantFruits, fruitTotal(level));
        EXPECT_EQ(r->stepNextFruit, 6);
        EXPECT_EQ(r->cantFruitSimultaneos, 2);
        EXPECT_EQ(r->winFinishSourmeter, 0);
        EXPECT_FALSE(r->winBallsRemaining);
        EXPECT_FALSE(r->winGelatines);
    }
    const auto fruits = std::accumulate(LevelsPuzzle::FRUITS.begin(), LevelsPuzzle::FRUITS.end(), 0);
    EXPECT_EQ(fruits, 161);
    EXPECT_EQ(*std::min_element(LevelsPuzzle::FRUITS.begin(), LevelsPuzzle::FRUITS.end()), 1);
    EXPECT_EQ(*std::max_element(LevelsPuzzle::FRUITS.begin(), LevelsPuzzle::FRUITS.end()), 9);
}

TEST_F(PuzzleCatalogue, TheBuilderTakesTheFruitTableItIsGiven) {
    LevelsPuzzle catalogue;
    const std::vector<int> speeds(40, 3);
    const int fruits[] = {7, 8};
    const auto r = catalogue.getDataLevelGeneral(1, speeds, fruits);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cantFruits, 8);
    EXPECT_EQ(r->velx, 3);

    LogCapture log;
    EXPECT_EQ(catalogue.getDataLevelGeneral(2, speeds, fruits), nullptr);
    EXPECT_TRUE(log.logged("LevelsPuzzle::getDataLevelGeneral;There is no fruit total for level 2;Error"));
}

TEST_F(PuzzleCatalogue, EveryBoardMeetsItsSummaryAndTheFruitRules) {
    for (int level = 0; level < AbstractLevel::LEVELS; ++level) {
        const auto b = boardOf(level);
        SCOPED_TRACE("level " + std::to_string(level) + "\n" + boardcheck::picture(b));
        EXPECT_THAT(boardcheck::check(b, level, summary()), IsEmpty());
        EXPECT_THAT(boardcheck::checkForm(b, true), IsEmpty());
        EXPECT_THAT(boardcheck::checkCodes(b, {0, BALL, BRICK, MOVING, LOCKED, FRUIT}), IsEmpty());
        EXPECT_THAT(fruitRules(b, level), IsEmpty());
        EXPECT_EQ(falling(b).size(), level == 23 ? 1u : 0u) << describe(falling(b));
    }
}

TEST_F(PuzzleCatalogue, BoardsHoldTheFruitTheCatalogueCounts) {
    int start = 0, inRow6 = 0, overLockedOrMoving = 0;
    int withLocked = 0, withMoving = 0, withBricks = 0, firstBricks = -1;
    for (int level = 0; level < AbstractLevel::LEVELS; ++level) {
        const auto b = boardOf(level);
        for (const Cell& at : cellsOf(b, {FRUIT})) inRow6 += at.row == 6;
        start += static_cast<int>(cellsOf(b, {FRUIT}).size());
        overLockedOrMoving += static_cast<int>(withInColumn(b, {FRUIT}, {LOCKED, MOVING}, -1).size());
        withLocked += !cellsOf(b, {LOCKED}).empty();
        withMoving += !cellsOf(b, {MOVING}).empty();
        if (!cellsOf(b, {BRICK}).empty()) {
            ++withBricks;
            if (firstBricks < 0) firstBricks = level;
        }
    }
    EXPECT_EQ(start, 102);
    EXPECT_EQ(inRow6, 60);
    EXPECT_EQ(overLockedOrMoving, 94);
    EXPECT_EQ(withLocked, 38);
    EXPECT_EQ(withMoving, 37);
    EXPECT_EQ(withBricks, 17);
    EXPECT_EQ(firstBricks, 5);
}

TEST_F(PuzzleCatalogue, BoardsWithAShapeOfTheirOwn) {
    // Level 18: the only fruit at the top of column 8, over six locked balls.
    const auto b18 = boardOf(18);
    EXPECT_EQ(cellsOf(b18, {FRUIT}), (std::vector<Cell>{{3, 8}}));
    for (int row = 4; row <= 9; ++row) EXPECT_EQ(b18[row][8], LOCKED) << row;
    // Level 23: row 7 holds 12 pieces over a row 8 of 10, one of them a locked ball or fixed
    // brick over an empty cell; the other piece over a gap falls as the level starts.
    const auto b23 = boardOf(23);
    ASSERT_EQ(falling(b23).size(), 1u);
    EXPECT_EQ(falling(b23)[0].row, 7);
    // Levels 32 and 33 have a row of 15 with many fixed bricks and wait for new fruit.
    EXPECT_GE(columnsWithout(boardOf(32), BRICK), 1);
    EXPECT_GE(columnsWithout(boardOf(33), BRICK), 1);
    // The start boards that hold the level's whole total never get a new fruit; level 30
    // starts with 8, the most of any board and more than may be on the board in play.
    for (int level : {0, 3, 4, 21, 22, 23, 25, 26, 27, 30})
        EXPECT_EQ(static_cast<int>(cellsOf(boardOf(level), {FRUIT}).size()), fruitTotal(level)) << level;
    size_t most = 0;
    for (int level = 0; level < AbstractLevel::LEVELS; ++level)
        most = std::max(most, cellsOf(boardOf(level), {FRUIT}).size());
    EXPECT_EQ(most, 8u);
    EXPECT_GT(cellsOf(boardOf(30), {FRUIT}).size(), static_cast<size_t>(LevelsPuzzle::FRUITS_AT_ONCE));
}

TEST_F(PuzzleCatalogue, AlteredBoardsFailInTheirColumnOrRule) {
    auto first = [](const Zyfo_MatrixCodes& b, int code) { return cellsOf(b, {code}).front(); };
    const BoardEdit cases[] = {
        {5, "pieces", [](auto& b) { b[10][1] = 0, b[3][1] = BALL; }},
        {5, "count:2", [&](auto& b) { auto at = first(b, BALL); b[at.row][at.col] = 11; }},
        {5, "count:3", [&](auto& b) { auto at = first(b, BRICK); b[at.row][at.col] = BALL; }},
        {5, "count:4", [&](auto& b) { auto at = first(b, MOVING); b[at.row][at.col] = BALL; }},
        {5, "count:5", [&](auto& b) { auto at = first(b, LOCKED); b[at.row][at.col] = BALL; }},
        {5, "count:8", [&](auto& b) { auto at = first(b, FRUIT); b[at.row][at.col] = BALL; }},
        {5, "newfruit", [&](auto& b) { auto at = first(b, BALL); b[at.row][at.col] = FRUIT; }},
        {5, "rows:8", [&](auto& b) { auto at = first(b, FRUIT); b[at.row][at.col] = 0, b[3][1] = FRUIT; }},
        {5, "over:3,5", [&](auto& b) { auto at = first(b, LOCKED); b[at.row + 1][at.col] = 0; }},
        {5, "mirror", [](auto& b) { b[10][1] = MOVING; }},
    };
    expectEditsFail(cases, boardOf,
                    [](const Zyfo_MatrixCodes& b, int level) { return boardcheck::check(b, level, summary()); });

    // A fixed brick under a start fruit, and a level waiting for fruit with a fixed brick
    // in every column.
    auto blocked = boardOf(5);
    const Cell fruit = first(blocked, FRUIT);
    blocked[10][fruit.col] = BRICK;
    EXPECT_THAT(fruitRules(blocked, 5), ::testing::Not(IsEmpty()));
    auto walled = boardOf(32);
    for (int col = 1; col <= 15; ++col)
        if (walled[10][col] != BRICK && walled[9][col] != BRICK) walled[10][col] = BRICK;
    EXPECT_THAT(fruitRules(walled, 32), ::testing::Contains("no column for new fruit"));
    auto gap = boardOf(0);
    gap[10][4] = 0;
    EXPECT_EQ(falling(gap).size(), 1u);
}

TEST_F(PuzzleCatalogue, ContactSheet) {
    LevelsPuzzle catalogue;
    expectContactSheet(catalogue, "Puzzle: start boards", "levels-puzzle.png");
}

}  // namespace
