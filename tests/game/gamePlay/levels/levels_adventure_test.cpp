// The Adventure catalogue: every record's speeds, colours, bands and targets, and every
// start board against its summary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "game/gamePlay/levels/LevelsAdventure.h"
#include "tests/game/gamePlay/levels/board_summary.h"
#include "tests/game/gamePlay/levels/catalogue_rules.h"

using ::testing::IsEmpty;

namespace {

// Checks the Adventure catalogue in two ways: record fields against lists written in the tests,
// and start boards against a summary table and a few shape rules. The board rules meet in
// adventureFailures, which gathers the messages of the validator and of the shape functions into
// one list. Untouched boards must give an empty list, and altered boards must give a message that
// begins with the rule they break. The same function serves both tests, so a rule added there is
// applied to all 40 boards, and a new case can show that it fails when it should.
constexpr int BALL = Zyfo_MatrixDataTypes::FILL_BALL;
constexpr int BRICK = Zyfo_MatrixDataTypes::BRICK;

// Pieces in rows 3-10, balls, fixed bricks, the rows of the bricks, the bricks standing
// over an empty cell and the mirror flag of each board.
const boardcheck::Summary SUMMARY = {{"level", "pieces", "count:2", "count:3", "rows:3", "over:3", "mirror"}, R"(
| Level | Pieces in rows 3-10 | Balls | Fixed bricks | Rows of fixed bricks | Over empty | Mirror |
|---|---|---|---|---|---|---|
| 0 | 0 0 0 0 0 6 9 11 | 20 | 6 | 9-10 | 0 | yes |
| 1 | 0 0 0 2 2 6 11 15 | 28 | 8 | 6,9-10 | 0 | yes |
| 2 | 0 0 0 0 3 11 15 15 | 30 | 14 | 9-10 | 0 | yes |
| 3 | 0 0 0 0 2 10 15 15 | 34 | 8 | 9 | 0 | yes |
| 4 | 0 0 0 0 0 4 11 15 | 18 | 12 | 8-10 | 0 | no |
| 5 | 0 0 0 0 0 11 15 15 | 30 | 11 | 8-9 | 0 | yes |
| 6 | 0 0 0 0 4 8 12 9 | 20 | 13 | 7-10 | 6 | yes |
| 7 | 0 0 0 0 2 6 13 15 | 18 | 18 | 8-10 | 0 | yes |
| 8 | 0 0 1 1 0 10 10 10 | 20 | 12 | 5-6,10 | 1 | yes |
| 9 | 0 0 0 3 9 15 10 6 | 28 | 15 | 8-10 | 9 | yes |
| 10 | 0 0 0 5 7 6 6 8 | 22 | 10 | 6-10 | 7 | yes |
| 11 | 0 0 0 9 11 13 15 15 | 41 | 22 | 7-10 | 0 | yes |
| 12 | 0 0 1 1 3 14 12 12 | 16 | 27 | 5-10 | 3 | yes |
| 13 | 0 0 0 0 2 15 15 15 | 12 | 35 | 7-10 | 0 | yes |
| 14 | 0 0 0 0 4 10 15 15 | 29 | 15 | 7-9 | 0 | yes |
| 15 | 0 0 0 0 8 8 8 8 | 24 | 8 | 7 | 0 | yes |
| 16 | 0 0 0 0 3 7 11 15 | 27 | 9 | 7-9 | 0 | yes |
| 17 | 0 0 5 5 4 4 10 10 | 33 | 5 | 6-7 | 3 | yes |
| 18 | 0 0 3 9 9 9 9 9 | 37 | 11 | 6-8 | 0 | yes |
| 19 | 0 0 0 7 11 11 15 15 | 54 | 5 | 6 | 0 | yes |
| 20 | 0 0 2 2 2 15 15 15 | 33 | 18 | 5,7-10 | 2 | yes |
| 21 | 0 0 0 2 6 9 9 15 | 25 | 16 | 6-10 | 0 | yes |
| 22 | 0 0 0 3 5 7 7 7 | 0 | 29 | 6-10 | 0 | yes |
| 23 | 0 0 0 0 8 8 12 15 | 35 | 8 | 7 | 0 | no |
| 24 | 0 0 0 0 2 4 8 9 | 12 | 11 | 7-10 | 2 | yes |
| 25 | 0 0 0 2 4 11 15 15 | 37 | 10 | 7-9 | 0 | yes |
| 26 | 0 0 0 1 4 7 11 15 | 31 | 7 | 6-8 | 0 | no |
| 27 | 0 2 5 2 11 13 15 15 | 58 | 5 | 5-6 | 3 | yes |
| 28 | 0 0 2 3 5 7 11 13 | 24 | 17 | 5-10 | 0 | yes |
| 29 | 0 0 0 0 7 15 15 15 | 37 | 15 | 7-8 | 0 | yes |
| 30 | 0 0 2 8 9 12 15 15 | 54 | 7 | 5-8 | 0 | no |
| 31 | 0 0 4 12 14 15 15 15 | 59 | 16 | 7-9 | 0 | yes |
| 32 | 0 0 0 8 8 11 11 11 | 36 | 13 | 6,8-9 | 0 | yes |
| 33 | 0 0 4 5 7 8 10 10 | 34 | 10 | 5-7,9-10 | 5 | yes |
| 34 | 4 0 3 7 3 4 14 14 | 29 | 20 | 3,6-10 | 9 | yes |
| 35 | 0 3 0 4 12 10 13 15 | 50 | 7 | 4,7 | 7 | yes |
| 36 | 2 0 0 3 9 9 13 13 | 36 | 13 | 3,7,9-10 | 2 | yes |
| 37 | 0 0 0 4 8 3 4 15 | 19 | 15 | 6-8 | 15 | yes |
| 38 | 4 0 0 3 15 15 15 15 | 52 | 15 | 3,7-10 | 4 | yes |
| 39 | 0 4 0 10 10 15 15 15 | 35 | 34 | 4,7-10 | 4 | yes |
)"};

using Board = Zyfo_MatrixCodes;
// The shape functions also ask for cells just outside the field: columns 0 and 16 beside the edge
// columns, and row 2 above the top row.
int at(const Board& b, int r, int c) { return boardcheck::cellAt(b, r, c); }

// The whole bottom row is bricks, but for the corners where the level says so.
bool floorRow(const Board& b, bool corners) {
    // The row must match in both directions. With `corners` false, columns 2 to 14 have to be
    // bricks and columns 1 and 15 must not be, so a brick in a corner fails too.
    for (int c = 1; c <= 15; ++c)
        if ((at(b, 10, c) == BRICK) != (corners || (c != 1 && c != 15))) return false;
    return true;
}
// Every brick belongs to a column of bricks standing on the bottom row, with no brick beside it.
bool pillars(const Board& b) {
    for (int r = 3; r <= 10; ++r)
        for (int c = 1; c <= 15; ++c) {
            if (at(b, r, c) != BRICK) continue;
            // One brick to the left or right is enough to reject the board, as pillars have to
            // stand apart.
            if (at(b, r, c - 1) == BRICK || at(b, r, c + 1) == BRICK) return false;
            // Checks the cells from below the brick down to row 10. A brick in row 8, for example,
            // needs bricks in rows 9 and 10, so a pillar can have neither a gap nor a ball in it.
            for (int below = r + 1; below <= 10; ++below)
                if (at(b, below, c) != BRICK) return false;
        }
    // A board without bricks also ends here with true. The "count:3" column is what makes sure
    // that the bricks are there.
    return true;
}
// In rows 7 and 8 the bricks are the cells of one colour of a checkerboard.
bool checkerboard(const Board& b) {
    // The corner cell at row 7, column 1 decides which colour is brick. Its sum 8 is even, so a
    // brick there gives parity 0 and bricks where row + column is even; otherwise (8 + 1) % 2
    // gives parity 1. Level 29 has parity 1: seven bricks at the even columns of row 7 and eight
    // at the odd columns of row 8, 15 in all.
    const int parity = (7 + 1 + (at(b, 7, 1) == BRICK ? 0 : 1)) % 2;
    for (int r = 7; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c)
            if ((at(b, r, c) == BRICK) != ((r + c) % 2 == parity)) return false;
    return true;
}
// At least two bricks lie on top of columns of balls that reach the bottom row.
bool caps(const Board& b) {
    int n = 0;
    // Stops before row 10, because a brick on the bottom row has no balls under it and would count
    // as a cap with an empty column.
    for (int r = 3; r < 10; ++r)
        for (int c = 1; c <= 15; ++c) {
            // The cell above must be empty, so a brick buried under other pieces is no cap. For
            // row 3 this reads row 2.
            if (at(b, r, c) != BRICK || at(b, r - 1, c) != 0) continue;
            bool column = true;
            for (int below = r + 1; below <= 10; ++below) column = column && at(b, below, c) == BALL;
            // Adds 1 when all the cells down to row 10 are balls; one empty cell or second brick
            // in the column makes it 0.
            n += column;
        }
    return n >= 2;
}

// Pairs a list of levels with the shape their boards must have. Levels that aren't listed have no
// shape rule, and floorRow is wrapped twice to fix its `corners` argument.
const std::vector<std::pair<std::vector<int>, std::function<bool(const Board&)>>> SHAPES = {
    {{13}, [](const Board& b) { return floorRow(b, true); }},
    {{39}, [](const Board& b) { return floorRow(b, false); }},
    {{4, 22}, pillars},
    {{29}, checkerboard},
    {{1, 21, 30}, caps},
};

// Every rule an Adventure board must meet; empty when it meets them all. No ball of a
// start board hangs over an empty cell, so nothing falls when a level starts.
std::vector<std::string> adventureFailures(const Board& board, int level) {
    auto failures = boardcheck::check(board, level, SUMMARY);
    // These three rules apply to all levels alike and need no table. They are joined to the
    // table's failures instead of stopping at the first, so one run reports everything wrong with
    // a board.
    for (auto more : {boardcheck::checkForm(board, true), boardcheck::checkCodes(board, {0, BALL, BRICK}),
                      boardcheck::checkNoGap(board, {BALL})})
        failures.insert(failures.end(), more.begin(), more.end());
    // A shape is tested only for the levels listed with it. The message has to begin with
    // "shape:", because the altered-board test finds the broken rule by the text before the colon.
    for (const auto& [levels, shape] : SHAPES)
        if (std::count(levels.begin(), levels.end(), level) && !shape(board))
            failures.push_back("shape: not the level's shape");
    return failures;
}

class LevelsAdventureTest : public cataloguecheck::CatalogueFixture<LevelsAdventure> {};

TEST_F(LevelsAdventureTest, SpeedsAtTheThreeCellSizes) {
    // The place in a list is the level. The products are rounded up: with the factor 0.28, level 6
    // has 46 × 0.28 = 12.88, so 13, and 39 × 0.28 = 10.92, so 11. The other speeds follow from
    // velx: the 8 of level 0 at size 46 gives 4, 4 and 2.
    const std::pair<int, std::vector<int>> tables[] = {
        {46, {8,  9,  10, 11, 12, 12, 13, 14, 15, 16, 16, 17, 17, 18, 18, 18, 19, 19, 20, 20,
              21, 21, 22, 22, 23, 23, 23, 24, 24, 25, 25, 26, 26, 27, 27, 28, 28, 28, 29, 29}},
        {39, {7,  8,  8,  9,  10, 11, 11, 12, 13, 14, 14, 14, 15, 15, 15, 16, 16, 16, 17, 17,
              18, 18, 18, 19, 19, 20, 20, 20, 21, 21, 22, 22, 22, 23, 23, 24, 24, 24, 25, 25}},
        // 25 × 0.28 and 25 × 0.56 land a hair above 7 and 14: levels 6 and 32 go up to 8 and 15.
        {25, {4,  5,  5,  6,  6,  7,  8,  8,  8,  9,  9,  9,  9,  10, 10, 10, 10, 11, 11, 11,
              11, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 15, 15, 15, 15, 15, 15, 16, 16}},
    };
    // Leaves `cell` at 25. This doesn't reach other tests, because googletest builds a new fixture
    // for each one and `cell` starts at 46 again.
    cataloguecheck::expectSpeeds(catalogue, tables, cell);
}

TEST_F(LevelsAdventureTest, ColoursAndTargetsOfEveryLevel) {
    // Short arrays and zeros stay as written.
    const std::vector<int> targets[40] = {
        {6, 6, 6, 6},           {9, 9, 14, 14},         {12, 17, 17, 12},       {18, 14, 14, 18},
        {20, 17, 18, 20},       {28, 15, 15, 20},       {18, 18, 30, 30},       {40, 0, 40, 0},
        {20, 30, 25, 30},       {30, 30, 30, 30},       {10, 20, 35, 20, 18},   {40, 15, 40, 20, 20},
        {18, 35, 30, 20, 30},   {50, 50, 10, 10, 10},   {7, 7, 55, 7, 55},      {50, 0, 50, 0, 50},
        {60, 10, 10, 10, 60},   {0, 99, 0, 0, 0},       {0, 60, 60, 30, 30},    {80, 80},
        {30, 30, 30, 30, 30, 30}, {30, 30, 50, 50, 30, 30}, {99},               {0, 0, 99, 99},
        {20, 60, 40, 40, 60, 20}, {30, 30, 30, 60, 60, 60}, {0, 0, 0, 70, 70, 70}, {40, 50, 30, 30, 40, 30},
        {30, 60, 30, 60, 40, 50}, {89, 89, 89},         {30, 30, 30, 30, 30, 30}, {30, 30, 50, 50, 30, 30},
        {99},                   {0, 0, 99, 99},         {20, 60, 40, 40, 60, 20}, {30, 30, 30, 60, 60, 60},
        {0, 0, 0, 70, 70, 70},  {60, 50, 30, 30, 50, 60}, {60, 60, 60, 60, 60, 60}, {99, 99, 99},
    };
    for (int level = 0; level < 40; ++level) {
        const auto r = catalogue.getDataLevel(level);
        EXPECT_EQ(r->level, level);
        // Integer division raises the number at levels 10, 20 and 30: level 9 has 4 colours, level
        // 10 has 5 and level 39 has 7. The target lists don't have to be that long; level 22 has
        // six colours and the single entry 99.
        EXPECT_EQ(r->cantColors, 4 + level / 10) << level;
        // Asserted, not expected, because the next line reads the value and must not do so on an
        // empty optional.
        ASSERT_TRUE(r->winBallsRemaining) << level;
        EXPECT_EQ(*r->winBallsRemaining, targets[level]) << level;
        EXPECT_EQ(r->winFinishSourmeter, 0);
        EXPECT_FALSE(r->winGelatines);
        EXPECT_EQ(r->cantFruits, 0);
        EXPECT_EQ(r->stepNextFruit, 0);
        EXPECT_EQ(r->cantFruitSimultaneos, 0);
        EXPECT_EQ(r->cantMatch, 3);
        EXPECT_EQ(r->cantMatchDiagonal, 4);
        // Two more than the field's 15 columns: 0 and 16 lie on either side of columns 1 to 15.
        EXPECT_EQ(r->maxx, 17);
        EXPECT_EQ(r->maxy, 12);
        EXPECT_EQ(r->cantMovingBalls, 2);
    }
}

// `first` stays alive with its changes while the second record is made, so an array or board
// shared between records would show up in the second one.
TEST_F(LevelsAdventureTest, PlayOnOneRecordLeavesTheNextUntouched) {
    auto first = catalogue.getDataLevel(7);
    (*first->winBallsRemaining)[0] = 1;
    (*first->matrixInt)[10][1] = 0;
    const auto second = catalogue.getDataLevel(7);
    EXPECT_EQ(*second->winBallsRemaining, (std::vector<int>{40, 0, 40, 0}));
    EXPECT_EQ(*second->matrixInt, board(7));
    // The comparison above isn't enough alone: board(7) is read from the catalogue too, so a
    // shared board would carry the zero on both sides. Row 10 of level 7 is full, so this cell
    // can't be 0 in a fresh record.
    EXPECT_NE((*second->matrixInt)[10][1], 0);
}

TEST_F(LevelsAdventureTest, BandFieldsOnBothSidesOfEveryBoundary) {
    // level: normal, x4, x6, star, time, bomb, down, side, slow-mode ms, add-row ms
    const std::vector<std::array<int, 11>> rows = {
        {0, 96, 2, 2, 0, 0, 0, 0, 0, 10000, -1},      {2, 96, 2, 2, 0, 0, 0, 0, 0, 10000, -1},
        {3, 82, 8, 8, 0, 0, 0, 2, 0, 10000, 40000},   {5, 82, 8, 8, 0, 0, 0, 2, 0, 10000, 40000},
        {6, 79, 7, 7, 0, 3, 1, 2, 1, 15000, 40000},   {10, 79, 7, 7, 0, 3, 1, 2, 1, 15000, 40000},
        {11, 78, 5, 5, 4, 4, 1, 2, 1, 15000, 45000},  {20, 78, 5, 5, 4, 4, 1, 2, 1, 15000, 45000},
        {21, 79, 4, 4, 4, 4, 2, 2, 1, 15000, 50000},  {25, 79, 4, 4, 4, 4, 2, 2, 1, 15000, 50000},
        {26, 78, 3, 3, 6, 4, 2, 2, 2, 15000, 52000},  {30, 78, 3, 3, 6, 4, 2, 2, 2, 15000, 52000},
        {31, 77, 3, 3, 6, 4, 2, 3, 2, 15000, 55000},  {39, 77, 3, 3, 6, 4, 2, 3, 2, 15000, 55000},
    };
    // Each row is a level and its ten band fields. The levels are the first and last of the seven
    // bands, where a limit that is off by one shows: level 10 must have 79 normal balls, and the
    // band starting at 11 would give it 78.
    cataloguecheck::expectBandRows(catalogue, rows);
}

TEST_F(LevelsAdventureTest, EveryBoardMeetsItsSummary) {
    for (int level = 0; level < 40; ++level) {
        const auto b = board(level);
        EXPECT_THAT(adventureFailures(b, level), IsEmpty()) << "level " << level << "\n" << boardcheck::picture(b);
    }
    // The bricks of row 3, under the pair's path.
    const std::pair<int, std::vector<int>> topRow[] = {{34, {1, 2, 14, 15}}, {36, {3, 13}}, {38, {3, 4, 12, 13}}};
    // The summary only tells that row 3 holds bricks, not where. The columns are collected from
    // left to right, so the expected lists have to be in rising order.
    for (const auto& [level, cols] : topRow) {
        const auto b = board(level);
        std::vector<int> got;
        for (int c = 1; c <= 15; ++c)
            if (b[3][static_cast<size_t>(c)] == BRICK) got.push_back(c);
        EXPECT_EQ(got, cols) << "level " << level;
    }
    cataloguecheck::expectContactSheet(catalogue, "Adventure: start boards", "levels-adventure.png");
}

// Most edits work on mirrored columns, which add up to 16, so that the mirror column stays quiet.
// The shape case moves two bricks of level 29 one cell outwards, which keeps the counts and the
// symmetry. Column 1 of row 7 is then a brick, so checkerboard takes parity 0, expects a brick at
// column 3 (7 + 3 is even), finds none and returns false.
TEST_F(LevelsAdventureTest, AlteredBoardsFailTheirColumn) {
    // Each edit keeps the other columns as they were where it can.
    const cataloguecheck::BoardEdit cases[] = {
        {22, "pieces", [](auto& b) { b[6][6] = 0, b[6][10] = 0, b[5][6] = BRICK, b[5][10] = BRICK; }},
        {22, "count:2", [](auto& b) { b[6][8] = BALL; }},
        {13, "count:3", [](auto& b) { b[10][8] = BALL; }},
        {29, "rows:3", [](auto& b) { b[7][2] = BALL, b[7][14] = BALL, b[9][2] = BRICK, b[9][14] = BRICK; }},
        {37, "over:3", [](auto& b) { b[9][7] = BALL, b[9][9] = BALL, b[9][1] = 0, b[9][15] = 0; }},
        {22, "mirror", [](auto& b) { b[6][6] = 0, b[6][12] = BRICK; }},
        {37, "gap", [](auto& b) { b[9][1] = 0, b[8][1] = BALL; }},
        {34, "form", [](auto& b) { b[1][4] = BRICK; }},
        {29, "shape", [](auto& b) { std::swap(b[7][2], b[7][1]), std::swap(b[7][14], b[7][15]); }},
    };
    // Passes the complete rule function and not just the table check, since "gap", "form" and
    // "shape" aren't columns of the table.
    cataloguecheck::expectEditsFail(cases, [this](int level) { return board(level); }, adventureFailures);
}

}  // namespace
