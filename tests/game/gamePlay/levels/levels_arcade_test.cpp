// The Arcade catalogue: its records, and every start board checked against the summary
// table of its level and the rules of jelly boards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "game/gamePlay/levels/LevelsArcade.h"
#include "tests/game/gamePlay/levels/board_summary.h"
#include "tests/game/gamePlay/levels/catalogue_rules.h"

using ::testing::IsEmpty;
using namespace cataloguecheck;

namespace {

// Checks the Arcade catalogue, whose levels are won by clearing jelly: its records, the summary of
// its start boards, and rules about where jelly, bricks and falling pieces may lie. Boards come
// from boardOf as copies and go to the validator with the table that summary() builds on its first
// call, after registering a column kind of its own for jelly layers. The other rules rest on small
// searches that return lists of cells, so a test can count them, name them in a message or look at
// one. The last board test damages copies to show that both the columns and these searches react.
constexpr int BALL = Zyfo_MatrixDataTypes::FILL_BALL;
constexpr int BRICK = Zyfo_MatrixDataTypes::BRICK;
constexpr int MOVING = Zyfo_MatrixDataTypes::MOVING_BRICK;
constexpr int LOCKED = Zyfo_MatrixDataTypes::BALL_LOCKED;
constexpr int JELLY1 = Zyfo_MatrixDataTypes::GELATINA1;
constexpr int JELLY2 = Zyfo_MatrixDataTypes::GELATINA2;
constexpr int EMPTY_JELLY1 = Zyfo_MatrixDataTypes::GELATINA1_EMPTY;
constexpr int EMPTY_JELLY2 = Zyfo_MatrixDataTypes::GELATINA2_EMPTY;
// Jelly with or without a ball on it. The two codes with a ball are also pieces that can fall, and
// the two without are also cells to fall into, so each of the four has a part in `falling` below.
const std::set<int> JELLY = {JELLY1, JELLY2, EMPTY_JELLY1, EMPTY_JELLY2};
// What a piece falls into: an empty cell, with or without jelly.
const std::set<int> EMPTY_CELLS = {0, EMPTY_JELLY1, EMPTY_JELLY2};

// The last two rows hold the same ten values but stay separate ranges, so a change to one band of
// the catalogue needs a change in one row here.
const char* const BANDS = R"(
| Levels | Normal | ×4 | ×6 | Star | Time | Bomb | Down | Side | `timeSlowDown` | `addRowFramesStart` |
|---|---|---|---|---|---|---|---|---|---|---|
| 0-2 | 90 | 5 | 5 | 0 | 0 | 0 | 0 | 0 | 10000 | -1 |
| 3-5 | 80 | 9 | 9 | 0 | 0 | 0 | 2 | 0 | 10000 | 35000 |
| 6-10 | 80 | 8 | 8 | 0 | 0 | 2 | 2 | 0 | 15000 | 35000 |
| 11-20 | 84 | 4 | 4 | 3 | 0 | 2 | 2 | 1 | 20000 | 40000 |
| 21-25 | 85 | 2 | 3 | 2 | 2 | 3 | 2 | 1 | 20000 | 45000 |
| 26-30 | 78 | 4 | 4 | 4 | 4 | 3 | 2 | 1 | 20000 | 45000 |
| 31-39 | 78 | 4 | 4 | 4 | 4 | 3 | 2 | 1 | 20000 | 45000 |
)";

// Per level: the coded cells (any code but 0) in rows 3 to 10, the count of each code,
// the jelly layers, the rows of jelly, the fixed bricks and locked balls over an empty or
// jelly-only cell, and the mirror symmetry.
const char* const SUMMARY_TABLE = R"(
| Level | Coded cells in rows 3-10 | 2 | 3 | 4 | 5 | 6 | 7 | 9 | 10 | Jelly layers | Rows of jelly | Over empty | Mirror |
|---|---|---|---|---|---|---|---|---|---|---|---|---|---|
| 0 | 0 0 0 0 0 0 11 11 | 18 | 0 | 0 | 0 | 4 | 0 | 0 | 0 | 4 | 9-10 | 0 | yes |
| 1 | 0 0 0 0 3 7 11 11 | 22 | 0 | 0 | 2 | 8 | 0 | 0 | 0 | 8 | 9-10 | 0 | yes |
| 2 | 0 0 0 0 0 2 11 11 | 10 | 0 | 8 | 0 | 6 | 0 | 0 | 0 | 6 | 8-10 | 0 | yes |
| 3 | 0 0 0 0 2 7 7 7 | 9 | 0 | 2 | 4 | 8 | 0 | 0 | 0 | 8 | 8-9 | 0 | yes |
| 4 | 0 0 0 0 2 8 15 15 | 29 | 0 | 2 | 2 | 7 | 0 | 0 | 0 | 7 | 7-8,10 | 0 | no |
| 5 | 0 0 0 0 4 4 11 15 | 15 | 0 | 4 | 0 | 15 | 0 | 0 | 0 | 15 | 8-10 | 0 | no |
| 6 | 0 0 0 1 7 7 15 15 | 22 | 0 | 3 | 5 | 15 | 0 | 0 | 0 | 15 | 7-10 | 0 | no |
| 7 | 0 0 0 0 0 0 15 15 | 6 | 0 | 6 | 6 | 12 | 0 | 0 | 0 | 12 | 9-10 | 0 | no |
| 8 | 0 0 0 0 2 7 9 11 | 6 | 0 | 3 | 3 | 17 | 0 | 0 | 0 | 17 | 7-10 | 0 | no |
| 9 | 0 0 0 2 6 11 15 15 | 8 | 0 | 9 | 0 | 24 | 0 | 8 | 0 | 32 | 6-10 | 0 | yes |
| 10 | 0 0 0 0 0 7 7 7 | 0 | 0 | 0 | 10 | 0 | 11 | 0 | 0 | 22 | 8-10 | 0 | yes |
| 11 | 0 0 0 0 7 7 7 7 | 0 | 0 | 13 | 9 | 0 | 3 | 0 | 3 | 12 | 9-10 | 3 | yes |
| 12 | 0 0 3 1 0 1 7 8 | 6 | 0 | 0 | 8 | 3 | 0 | 0 | 3 | 9 | 5,10 | 1 | no |
| 13 | 0 0 0 2 3 9 13 15 | 27 | 0 | 7 | 0 | 6 | 2 | 0 | 0 | 10 | 6-10 | 0 | yes |
| 14 | 0 0 0 0 0 0 13 13 | 0 | 0 | 0 | 13 | 8 | 5 | 0 | 0 | 18 | 10 | 0 | yes |
| 15 | 0 0 0 0 0 10 13 15 | 14 | 0 | 8 | 8 | 4 | 4 | 0 | 0 | 12 | 10 | 0 | no |
| 16 | 0 0 0 0 0 6 6 10 | 0 | 6 | 6 | 0 | 8 | 2 | 0 | 0 | 12 | 8-10 | 0 | no |
| 17 | 0 0 2 6 0 2 10 15 | 19 | 0 | 0 | 6 | 0 | 2 | 0 | 8 | 20 | 5-6,10 | 0 | yes |
| 18 | 0 0 0 2 9 9 9 9 | 0 | 0 | 16 | 6 | 10 | 6 | 0 | 0 | 22 | 6-10 | 0 | yes |
| 19 | 0 0 0 0 5 5 9 13 | 6 | 0 | 8 | 8 | 0 | 0 | 7 | 3 | 13 | 7-10 | 4 | yes |
| 20 | 0 0 0 0 0 8 15 15 | 0 | 0 | 4 | 16 | 14 | 4 | 0 | 0 | 22 | 9-10 | 0 | yes |
| 21 | 0 0 0 0 2 15 15 15 | 0 | 2 | 3 | 9 | 18 | 15 | 0 | 0 | 48 | 8-10 | 0 | no |
| 22 | 0 0 0 0 6 11 8 12 | 4 | 3 | 2 | 6 | 18 | 4 | 0 | 0 | 26 | 8-10 | 3 | yes |
| 23 | 0 0 1 1 7 9 9 9 | 0 | 2 | 10 | 6 | 6 | 9 | 0 | 3 | 30 | 5-10 | 0 | yes |
| 24 | 0 0 7 0 3 3 7 15 | 12 | 0 | 3 | 6 | 4 | 0 | 5 | 5 | 19 | 5,9-10 | 3 | yes |
| 25 | 0 0 0 0 15 15 15 15 | 22 | 0 | 15 | 0 | 23 | 0 | 0 | 0 | 23 | 8-10 | 0 | no |
| 26 | 0 0 6 6 6 6 15 15 | 0 | 0 | 18 | 6 | 18 | 12 | 0 | 0 | 42 | 6-10 | 0 | yes |
| 27 | 0 0 0 3 5 7 15 15 | 0 | 0 | 0 | 26 | 9 | 10 | 0 | 0 | 29 | 8-10 | 0 | yes |
| 28 | 0 0 15 0 15 15 15 15 | 0 | 0 | 8 | 15 | 22 | 15 | 0 | 15 | 82 | 5,8-10 | 0 | yes |
| 29 | 0 0 0 0 8 8 8 8 | 0 | 16 | 0 | 0 | 16 | 0 | 0 | 0 | 16 | 7-10 | 0 | yes |
| 30 | 0 0 0 0 15 15 15 15 | 15 | 0 | 14 | 8 | 15 | 8 | 0 | 0 | 31 | 8-10 | 0 | yes |
| 31 | 0 2 4 4 6 15 15 15 | 0 | 0 | 21 | 15 | 5 | 20 | 0 | 0 | 45 | 4-10 | 0 | yes |
| 32 | 0 0 9 9 9 9 9 9 | 0 | 0 | 0 | 25 | 21 | 8 | 0 | 0 | 37 | 6-10 | 0 | yes |
| 33 | 0 4 4 5 5 5 11 10 | 0 | 0 | 4 | 16 | 8 | 16 | 0 | 0 | 40 | 5-7,9-10 | 4 | yes |
| 34 | 0 0 5 5 11 13 15 15 | 0 | 0 | 6 | 25 | 0 | 15 | 0 | 18 | 66 | 5-6,8-10 | 8 | yes |
| 35 | 0 0 1 1 11 11 11 11 | 14 | 5 | 8 | 16 | 0 | 3 | 0 | 0 | 6 | 10 | 0 | yes |
| 36 | 0 0 0 0 15 15 15 15 | 0 | 32 | 0 | 0 | 28 | 0 | 0 | 0 | 28 | 7-10 | 0 | yes |
| 37 | 0 0 0 0 15 15 15 15 | 0 | 18 | 8 | 14 | 6 | 14 | 0 | 0 | 34 | 7-10 | 0 | yes |
| 38 | 0 0 0 0 10 15 11 11 | 8 | 25 | 2 | 6 | 6 | 0 | 0 | 0 | 6 | 8,10 | 4 | yes |
| 39 | 0 15 0 0 9 15 15 11 | 0 | 11 | 10 | 13 | 6 | 10 | 8 | 7 | 48 | 4,9-10 | 4 | yes |
)";

// A cell with two layers counts twice, whether or not a ball lies on it. Level 24 has 4 balls on
// one layer, 5 empty cells with one and 5 empty cells with two: 4 + 5 + 2 × 5 = 19.
int layers(const Zyfo_MatrixCodes& board) {
    return static_cast<int>(cellsOf(board, {JELLY1, EMPTY_JELLY1}).size() +
                            2 * cellsOf(board, {JELLY2, EMPTY_JELLY2}).size());
}

// The table is a local static, so the "layers" kind is registered once, before the first board is
// checked with it. Callers have to come through this function; a table used without the
// registration would name a kind that wasn't added. Building it on the first call also avoids
// relying on the order in which source files initialise their globals.
const boardcheck::Summary& summary() {
    static const boardcheck::Summary table = [] {
        // A column kind answers with an empty string when the board agrees with the table cell,
        // and with the reason when it doesn't. The level and the third argument aren't needed for
        // this one.
        boardcheck::addColumnKind("layers", [](const Zyfo_MatrixCodes& board, int, std::string_view,
                                               std::string_view cell) {
            const int n = layers(board);
            // Compared as text, so the table must hold the plain number: "04" would fail against
            // 4.
            return std::to_string(n) == cell ? std::string()
                                             : "expected " + std::string(cell) + ", board has " + std::to_string(n);
        });
        // In "over:3,5/0,9,10" the codes before the slash are the ones that stand, and those after
        // it count as empty below them, so a brick over bare jelly is counted. The commas in
        // "rows:6,7,9,10" merge the four jelly codes into one list of rows, such as "7-8,10" on
        // level 4.
        return boardcheck::Summary{{"level", "pieces", "count:2", "count:3", "count:4", "count:5", "count:6",
                                    "count:7", "count:9", "count:10", "layers", "rows:6,7,9,10", "over:3,5/0,9,10",
                                    "mirror"},
                                   SUMMARY_TABLE};
    }();
    return table;
}

// Pieces that fall as the level starts; only level 33 has one.
std::vector<Cell> falling(const Zyfo_MatrixCodes& board) {
    // Fixed bricks and locked balls aren't in the list because they keep their place; the "over"
    // column counts them. A ball on jelly falls like any other ball.
    return standingOver(board, {BALL, MOVING, JELLY1, JELLY2}, EMPTY_CELLS);
}
// The last argument, 1, looks upwards: a jelly cell is found when a fixed brick lies anywhere
// above it in its column, not just on the next cell.
std::vector<Cell> jellyUnderBricks(const Zyfo_MatrixCodes& board) { return withInColumn(board, JELLY, {BRICK}, 1); }

Zyfo_MatrixCodes boardOf(int level) { return *LevelsArcade().getDataLevel(level)->matrixInt; }

class ArcadeCatalogue : public CatalogueTest {};

TEST_F(ArcadeCatalogue, RecordsFollowTheSharedRulesAndSetOnlyTheJellyGoal) {
    LevelsArcade catalogue;
    // Runs before the loop and changes `cell`. The fields read in the loop are about goals and
    // don't involve the cell size.
    expectSharedRules(catalogue, BANDS, cell);
    for (int level = 0; level < AbstractLevel::LEVELS; ++level) {
        SCOPED_TRACE(level);
        const auto r = catalogue.getDataLevel(level);
        EXPECT_TRUE(r->winGelatines);
        EXPECT_EQ(r->winFinishSourmeter, 0);
        // Must have no value at all. A list of zeros would still count as a target list and fail
        // here.
        EXPECT_FALSE(r->winBallsRemaining);
        EXPECT_EQ(r->cantFruits, 0);
        EXPECT_EQ(r->stepNextFruit, 0);
        EXPECT_EQ(r->cantFruitSimultaneos, 0);
    }
    // The two last bands are alike, so a slip in one shows only at their edges.
    cell = 46;
    EXPECT_EQ(bandFields(*catalogue.getDataLevel(30)), bandFields(*catalogue.getDataLevel(31)));
}

TEST_F(ArcadeCatalogue, EveryBoardMeetsItsSummaryAndTheJellyRules) {
    for (int level = 0; level < AbstractLevel::LEVELS; ++level) {
        const auto b = boardOf(level);
        SCOPED_TRACE("level " + std::to_string(level) + "\n" + boardcheck::picture(b));
        EXPECT_THAT(boardcheck::check(b, level, summary()), IsEmpty());
        EXPECT_THAT(boardcheck::checkForm(b, true), IsEmpty());
        EXPECT_THAT(boardcheck::checkCodes(b, {0, BALL, BRICK, MOVING, LOCKED, JELLY1, JELLY2, EMPTY_JELLY1,
                                               EMPTY_JELLY2}),
                    IsEmpty());
        // Without a single jelly cell the level's only goal would have nothing to clear.
        EXPECT_FALSE(cellsOf(b, JELLY).empty());
        // Takes the place of the validator's gap check, which has no room for an exception. The
        // list is printed with a failure, so the message names the cells that would fall.
        EXPECT_EQ(falling(b).size(), level == 33 ? 1u : 0u) << describe(falling(b));
    }
    // Level 33's falling piece is a ball on two layers, which leaves its jelly behind.
    const auto b33 = boardOf(33);
    // Asserted because the next line takes the first element, which an empty list doesn't have.
    ASSERT_EQ(falling(b33).size(), 1u);
    EXPECT_EQ(b33[falling(b33)[0].row][falling(b33)[0].col], JELLY2);
}

TEST_F(ArcadeCatalogue, JellyLiesUnderAFixedBrickOnlyInFourLevels) {
    std::set<int> levels;
    for (int level = 0; level < AbstractLevel::LEVELS; ++level)
        if (!jellyUnderBricks(boardOf(level)).empty()) levels.insert(level);
    // Comparing whole sets catches a level that is missing as well as one too many. Ten boards
    // have fixed bricks, so on six of them no brick may have jelly below it.
    EXPECT_EQ(levels, (std::set<int>{22, 23, 35, 38}));
    // In 35 and 38 every jelly cell lies under a brick, 6 layers each.
    for (int level : {35, 38}) {
        const auto b = boardOf(level);
        // Equal sizes are enough, because the cells under bricks are a part of all jelly cells.
        EXPECT_EQ(jellyUnderBricks(b).size(), cellsOf(b, JELLY).size()) << level;
        // The same total is reached in two ways: level 35 has three cells with two layers, level
        // 38 six cells with one.
        EXPECT_EQ(layers(b), 6) << level;
    }
}

TEST_F(ArcadeCatalogue, BoardsHoldTheJellyTheCatalogueCounts) {
    int total = 0, most = 0, mostLevel = -1;
    std::map<int, int> boardsWith;
    std::map<int, int> firstWith;
    for (int level = 0; level < AbstractLevel::LEVELS; ++level) {
        const auto b = boardOf(level);
        const int n = layers(b);
        total += n;
        // With a strict comparison, the lowest level would be kept if two boards had the same
        // number of layers.
        if (n > most) most = n, mostLevel = level;
        for (int code : {BALL, BRICK, JELLY1, JELLY2, EMPTY_JELLY1, EMPTY_JELLY2}) {
            if (cellsOf(b, {code}).empty()) continue;
            ++boardsWith[code];
            // try_emplace leaves an existing entry alone, and the levels rise, so the first level
            // with the code stays.
            firstWith.try_emplace(code, level);
        }
    }
    // Sum of the table's "Jelly layers" column, so a changed board needs this number updated along
    // with its row.
    EXPECT_EQ(total, 952);
    EXPECT_EQ(layers(boardOf(0)), 4);
    EXPECT_EQ(most, 82);
    EXPECT_EQ(mostLevel, 28);
    EXPECT_EQ(boardsWith, (std::map<int, int>{{BALL, 21}, {BRICK, 10}, {JELLY1, 34}, {JELLY2, 23},
                                               {EMPTY_JELLY1, 4}, {EMPTY_JELLY2, 9}}));
    // Indexing a map adds a missing key with 0. A code found on no board would therefore read as
    // level 0 and fail against 16.
    EXPECT_EQ(firstWith[BRICK], 16);
    EXPECT_EQ(firstWith[JELLY2], 10);
    EXPECT_EQ(firstWith[EMPTY_JELLY2], 11);

    // Level 28: a full row of empty two-layer jelly in row 5 over an empty row 6; level 39:
    // a full row of empty jelly in row 4.
    const auto b28 = boardOf(28);
    const auto b39 = boardOf(39);
    for (int col = 1; col <= 15; ++col) {
        EXPECT_EQ(b28[5][col], EMPTY_JELLY2) << col;
        EXPECT_EQ(b28[6][col], 0) << col;
        // Level 39 has eight empty cells with one layer and seven with two, which together fill
        // the 15 columns. The test accepts either code, so their order in the row is free.
        EXPECT_TRUE(b39[4][col] == EMPTY_JELLY1 || b39[4][col] == EMPTY_JELLY2) << col;
    }
}

TEST_F(ArcadeCatalogue, AlteredBoardsFailInTheirColumnOrRule) {
    // The code must be on the board, since front() of an empty list is undefined. This decides
    // which level a case below can use.
    auto first = [](const Zyfo_MatrixCodes& b, int code) { return cellsOf(b, {code}).front(); };
    auto change = [&](int from, int to) {
        // Copies the two codes and the search into the edit, because the parameters of `change`
        // are gone by the time the edit runs.
        return [=](Zyfo_MatrixCodes& b) {
            const Cell at = first(b, from);
            b[at.row][at.col] = to;
        };
    };
    // Level 22 has all the codes from 2 to 7 but no empty jelly, so the cases for 9 and 10 use
    // level 24. Thinning one two-layer cell breaks two columns, "count:7" from 4 to 3 and "layers"
    // from 26 to 25, and so appears twice. The "over" case needs a locked ball, and level 10
    // starts with a count of 0 there.
    const BoardEdit cases[] = {
        {22, "pieces", [](auto& b) { b[3][1] = EMPTY_JELLY1; }},
        {22, "count:2", change(BALL, JELLY1)},
        {22, "count:3", change(BRICK, LOCKED)},
        {22, "count:4", change(MOVING, BALL)},
        {22, "count:5", change(LOCKED, BALL)},
        {22, "count:6", change(JELLY1, BALL)},
        {22, "count:7", change(JELLY2, JELLY1)},
        {24, "count:9", change(EMPTY_JELLY1, EMPTY_JELLY2)},
        {24, "count:10", change(EMPTY_JELLY2, 0)},
        {22, "layers", change(JELLY2, JELLY1)},
        {22, "rows:6,7,9,10", [](auto& b) { b[3][8] = EMPTY_JELLY1; }},
        // A locked ball over a cell of empty jelly counts as over empty.
        {10, "over:3,5/0,9,10",
         [&](auto& b) {
             const Cell at = first(b, LOCKED);
             b[at.row + 1][at.col] = EMPTY_JELLY1;
         }},
        {22, "mirror", [](auto& b) { b[3][1] = BALL; }},
    };
    expectEditsFail(cases, boardOf,
                    [](const Zyfo_MatrixCodes& b, int level) { return boardcheck::check(b, level, summary()); });

    // A brick laid over the jelly of level 36, and a ball over a jelly-only cell.
    auto covered = boardOf(36);
    const Cell jelly = cellsOf(covered, JELLY).front();
    // Row 3 is the top of the field and the jelly of level 36 starts at row 7, so the brick is
    // well above it. This shows that the search isn't limited to neighbouring cells.
    covered[3][jelly.col] = BRICK;
    EXPECT_FALSE(jellyUnderBricks(covered).empty());
    auto hanging = boardOf(24);
    const Cell empty = first(hanging, EMPTY_JELLY1);
    // The jelly of level 24 starts at row 5, so the cell above is still inside the field. The
    // untouched board has no falling piece, which makes this ball the one that is counted.
    hanging[empty.row - 1][empty.col] = BALL;
    EXPECT_EQ(falling(hanging).size(), 1u);
}

TEST_F(ArcadeCatalogue, ContactSheet) {
    LevelsArcade catalogue;
    expectContactSheet(catalogue, "Arcade: start boards", "levels-arcade.png");
}

}  // namespace
