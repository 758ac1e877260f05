// The Action catalogue: its records with their two kinds of goal, and every start board
// checked against the summary table of its level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "game/gamePlay/levels/LevelsAction.h"
#include "tests/game/gamePlay/levels/board_summary.h"
#include "tests/game/gamePlay/levels/catalogue_rules.h"

using ::testing::IsEmpty;
using namespace cataloguecheck;

namespace {

// Compares the 40 records of the Action catalogue with three text tables: bands, goals and board
// summaries. The tables are the expected values, so a change to a level has to be made in the
// catalogue and in its table row together. Records are read from LevelsAction, while boards go
// through boardOf to the board validator, which takes SUMMARY to know what each table column
// means. The altered-board test runs the same validator on damaged boards, to show that each named
// column can fail at all.
constexpr int BALL = Zyfo_MatrixDataTypes::FILL_BALL;
constexpr int BRICK = Zyfo_MatrixDataTypes::BRICK;
constexpr int MOVING = Zyfo_MatrixDataTypes::MOVING_BRICK;
constexpr int LOCKED = Zyfo_MatrixDataTypes::BALL_LOCKED;

// The level ranges include both ends and cover 0 to 39 without a gap. The eight percentages of a
// row add up to 100, for instance 83 + 4 + 4 + 3 + 0 + 2 + 2 + 2 for levels 11 to 20, so raising
// one means lowering another.
const char* const BANDS = R"(
| Levels | Normal | ×4 | ×6 | Star | Time | Bomb | Down | Side | `timeSlowDown` | `addRowFramesStart` |
|---|---|---|---|---|---|---|---|---|---|---|
| 0-2 | 90 | 5 | 5 | 0 | 0 | 0 | 0 | 0 | 10000 | -1 |
| 3-5 | 80 | 9 | 9 | 0 | 0 | 0 | 2 | 0 | 10000 | 40000 |
| 6-10 | 80 | 8 | 8 | 0 | 0 | 0 | 2 | 2 | 15000 | 40000 |
| 11-20 | 83 | 4 | 4 | 3 | 0 | 2 | 2 | 2 | 20000 | 40000 |
| 21-25 | 83 | 2 | 3 | 3 | 3 | 2 | 2 | 2 | 20000 | 45000 |
| 26-30 | 77 | 4 | 4 | 4 | 4 | 2 | 3 | 2 | 20000 | 45000 |
| 31-39 | 77 | 4 | 4 | 4 | 4 | 2 | 3 | 2 | 20000 | 60000 |
)";

// Per level: colours, sourmeter steps, per-colour targets ("null" for none), and the
// colours without a target.
const char* const GOAL_TABLE = R"(
| Level | Colours | `winFinishSourmeter` | `winBallsRemaining` | Without target |
|---|---|---|---|---|
| 0 | 4 | 0 | 3, 3, 3, 3 | - |
| 1 | 4 | 5 | null | - |
| 2 | 4 | 0 | 6, 1, 1, 6 | - |
| 3 | 4 | 8 | null | - |
| 4 | 4 | 15 | null | - |
| 5 | 4 | 0 | 10, 10, 5, 5 | - |
| 6 | 4 | 0 | 12, 7, 12, 10 | - |
| 7 | 4 | 19 | null | - |
| 8 | 4 | 0 | 13, 15, 11, 15 | - |
| 9 | 4 | 22 | null | - |
| 10 | 5 | 26 | null | - |
| 11 | 5 | 30 | null | - |
| 12 | 5 | 0 | 18, 18, 18, 18 | 4 |
| 13 | 5 | 0 | 0, 30, 0, 30 | 0, 2, 4 |
| 14 | 5 | 0 | 20, 5, 25, 10 | 4 |
| 15 | 5 | 35 | null | - |
| 16 | 5 | 40 | null | - |
| 17 | 5 | 0 | 20, 5, 25, 10, 20 | - |
| 18 | 5 | 0 | 15, 23, 25, 23, 15 | - |
| 19 | 5 | 0 | 30, 15, 20, 25, 30 | - |
| 20 | 6 | 45 | null | - |
| 21 | 6 | 50 | null | - |
| 22 | 6 | 54 | null | - |
| 23 | 6 | 0 | 40, 0, 40, 0, 40 | 1, 3, 5 |
| 24 | 6 | 0 | 35, 15, 50, 10, 20 | 5 |
| 25 | 6 | 57 | null | - |
| 26 | 6 | 60 | null | - |
| 27 | 6 | 0 | 35, 50, 40, 50, 20 | 5 |
| 28 | 6 | 0 | 0, 60, 10, 60, 0 | 0, 4, 5 |
| 29 | 6 | 64 | null | - |
| 30 | 7 | 68 | null | - |
| 31 | 7 | 0 | 30, 50, 60, 50, 10, 20 | 6 |
| 32 | 7 | 0 | 40, 5, 50, 5, 60, 30 | 6 |
| 33 | 7 | 0 | 99, 0, 0, 0, 0, 99 | 1 to 4, 6 |
| 34 | 7 | 74 | null | - |
| 35 | 7 | 78 | null | - |
| 36 | 7 | 0 | 55, 55, 55, 55, 55, 55 | 6 |
| 37 | 7 | 0 | 55, 55, 99, 99, 55, 55 | 6 |
| 38 | 7 | 78 | null | - |
| 39 | 7 | 0 | 70, 55, 40, 84, 55, 70 | 6 |
)";

// Per level: the pieces in rows 3 to 10, the count of each code, the rows of fixed bricks,
// moving bricks and locked balls, the fixed bricks and locked balls over an empty cell,
// and the mirror symmetry.
const char* const SUMMARY_TABLE = R"(
| Level | Pieces in rows 3-10 | Balls | Fixed bricks | Moving bricks | Locked | Rows of fixed bricks, moving bricks, locked | Over empty | Mirror |
|---|---|---|---|---|---|---|---|---|
| 0 | 0 0 0 0 0 15 15 15 | 36 | 0 | 0 | 9 | -; -; 8-10 | 0 | yes |
| 1 | 0 0 0 0 0 7 9 11 | 16 | 6 | 5 | 0 | 8-10; 8-10; - | 0 | yes |
| 2 | 0 0 0 0 2 9 13 15 | 22 | 5 | 12 | 0 | 9; 8-10; - | 0 | yes |
| 3 | 0 0 0 0 15 15 15 15 | 40 | 0 | 20 | 0 | -; 7-10; - | 0 | no |
| 4 | 0 0 0 0 2 8 14 15 | 26 | 2 | 0 | 11 | 7; -; 8-10 | 2 | yes |
| 5 | 0 0 0 2 4 9 11 15 | 18 | 8 | 8 | 7 | 7-10; 9-10; 8-10 | 0 | yes |
| 6 | 0 0 0 0 8 10 12 15 | 8 | 13 | 8 | 16 | 8-10; 7; 8-10 | 0 | yes |
| 7 | 0 0 2 2 9 11 13 15 | 32 | 0 | 12 | 8 | -; 8-10; 7-8 | 0 | no |
| 8 | 0 0 0 1 5 8 15 15 | 25 | 0 | 11 | 8 | -; 6-10; 7-10 | 0 | no |
| 9 | 0 0 0 1 3 11 15 15 | 26 | 13 | 0 | 6 | 6-10; -; 8 | 0 | yes |
| 10 | 0 0 0 0 8 13 15 15 | 28 | 4 | 3 | 16 | 7; 8; 7-10 | 0 | yes |
| 11 | 0 0 4 4 11 11 4 0 | 19 | 0 | 0 | 15 | -; -; 7-9 | 15 | no |
| 12 | 0 0 0 2 4 10 13 11 | 24 | 7 | 5 | 4 | 8-10; 8-9; 6-7 | 4 | yes |
| 13 | 0 0 0 0 7 11 14 12 | 23 | 0 | 10 | 11 | -; 7-9; 8-10 | 3 | yes |
| 14 | 0 0 0 10 0 0 0 10 | 10 | 0 | 0 | 10 | -; -; 6 | 10 | no |
| 15 | 0 0 0 2 0 3 15 15 | 30 | 3 | 0 | 2 | 8; -; 6 | 2 | yes |
| 16 | 0 0 0 3 4 4 0 0 | 0 | 0 | 4 | 7 | -; 7; 6,8 | 7 | no |
| 17 | 0 0 0 0 15 15 15 15 | 30 | 0 | 15 | 15 | -; 8; 7 | 0 | yes |
| 18 | 0 0 0 2 1 3 15 15 | 15 | 2 | 13 | 6 | 8; 9; 6-9 | 3 | no |
| 19 | 0 0 0 2 5 8 7 7 | 10 | 6 | 8 | 5 | 6-8; 9-10; 6-10 | 6 | no |
| 20 | 0 0 0 0 6 11 13 13 | 25 | 0 | 3 | 15 | -; 8; 7-10 | 2 | yes |
| 21 | 0 0 0 4 6 4 4 4 | 0 | 0 | 4 | 18 | -; 9-10; 6-10 | 2 | yes |
| 22 | 0 0 0 6 10 10 8 4 | 0 | 0 | 18 | 20 | -; 7-9; 6-10 | 6 | no |
| 23 | 0 0 8 8 11 10 2 5 | 0 | 4 | 13 | 27 | 7-8; 6-7,10; 5-9 | 11 | yes |
| 24 | 0 0 0 6 10 13 15 15 | 27 | 0 | 3 | 29 | -; 8-9; 6-10 | 0 | no |
| 25 | 0 0 0 0 8 15 15 15 | 15 | 0 | 15 | 23 | -; 8-9; 7-8,10 | 0 | no |
| 26 | 0 0 0 5 5 5 5 13 | 0 | 0 | 25 | 8 | -; 6-10; 10 | 0 | yes |
| 27 | 0 0 2 5 5 6 11 15 | 37 | 2 | 0 | 5 | 5; -; 6-7 | 5 | no |
| 28 | 0 0 0 2 8 9 15 15 | 21 | 0 | 20 | 8 | -; 7-10; 6-9 | 2 | no |
| 29 | 0 0 0 0 7 7 7 7 | 0 | 0 | 28 | 0 | -; 7-10; - | 0 | yes |
| 30 | 0 0 0 0 7 7 7 15 | 22 | 0 | 0 | 14 | -; -; 7-8 | 0 | yes |
| 31 | 0 0 0 2 8 7 13 2 | 0 | 21 | 0 | 11 | 6-10; -; 7-8 | 17 | yes |
| 32 | 0 0 0 7 15 15 12 8 | 12 | 17 | 12 | 16 | 6-10; 6-7; 7-9 | 7 | yes |
| 33 | 0 0 0 8 12 8 11 7 | 0 | 16 | 7 | 23 | 7-10; 6-7,9; 6-10 | 8 | yes |
| 34 | 0 0 0 3 5 5 2 15 | 0 | 5 | 15 | 10 | 8-9; 10; 6-8 | 3 | yes |
| 35 | 0 0 1 2 2 15 11 11 | 15 | 4 | 8 | 15 | 9-10; 8; 5-10 | 7 | yes |
| 36 | 0 0 0 0 15 15 15 15 | 0 | 0 | 60 | 0 | -; 7-10; - | 0 | yes |
| 37 | 0 0 0 6 11 11 10 10 | 25 | 5 | 2 | 16 | 6,8; 7; 6-10 | 5 | no |
| 38 | 0 0 0 4 11 11 11 15 | 0 | 0 | 30 | 22 | -; 8-10; 6-8 | 0 | no |
| 39 | 0 0 0 6 8 15 15 15 | 16 | 8 | 14 | 21 | 9; 8-9; 6-8 | 0 | no |
)";

// Column kinds and table columns are paired by position, so a new column needs its kind at the
// same place in this list. Semicolons in "rows:3;4;5" ask for three separate row lists in one
// cell, such as "7-10; 9-10; 8-10" on level 5, while the comma in "over:3,5" adds both codes into
// one number. On these boards the row counts also add up to the four code counts: level 1 has 7 +
// 9 + 11 = 27 pieces and 16 + 6 + 5 + 0 codes.
const boardcheck::Summary SUMMARY = {
    {"level", "pieces", "count:2", "count:3", "count:4", "count:5", "rows:3;4;5", "over:3,5", "mirror"},
    SUMMARY_TABLE};

// "3, 3, 3, 3" as numbers; "null" as none.
std::optional<std::vector<int>> targets(const std::string& cell) {
    // No targets and targets of zero are different results: "null" gives an empty optional, "0,
    // 30, 0, 30" a vector of four numbers.
    if (cell == "null") return std::nullopt;
    std::vector<int> out;
    std::istringstream in(cell);
    // Splitting at the comma leaves a blank before the later numbers, which std::stoi skips. It
    // throws on a part that holds no number, so a slip in the table ends the test instead of
    // passing as zero.
    for (std::string part; std::getline(in, part, ',');) out.push_back(std::stoi(part));
    return out;
}

// Returned by value: the board is copied out before the temporary catalogue and record end, so a
// test may edit its copy without touching the board of a later call.
Zyfo_MatrixCodes boardOf(int level) { return *LevelsAction().getDataLevel(level)->matrixInt; }

class ActionCatalogue : public CatalogueTest {};

TEST_F(ActionCatalogue, RecordsFollowTheSharedRules) {
    LevelsAction catalogue;
    // The call gets `cell` by reference and changes it to check the speeds at three sizes. The
    // comparison after it looks at band fields alone, so it doesn't matter which size is left.
    expectSharedRules(catalogue, BANDS, cell);
    // The two last bands differ only in the add-row time.
    auto r30 = bandFields(*catalogue.getDataLevel(30));
    auto r31 = bandFields(*catalogue.getDataLevel(31));
    EXPECT_EQ(r30.back(), 45000);
    EXPECT_EQ(r31.back(), 60000);
    // The add-row time is last in bandFields' order. Once it is taken off both lists, the eight
    // percentages and timeSlowDown remain, and these must be equal.
    r30.pop_back(), r31.pop_back();
    EXPECT_EQ(r30, r31);
}

TEST_F(ActionCatalogue, EachLevelSetsEitherTheSourmeterOrTheTargets) {
    LevelsAction catalogue;
    const auto rows = boardcheck::parseTable(GOAL_TABLE);
    // Rows are looked up by position, so the table has to stay in level order. The count is
    // asserted first because a missing row would make the lookup below read past the end.
    ASSERT_EQ(rows.size(), 40u);
    // `previous` holds the last sourmeter goal seen. Levels with targets leave it alone, so level
    // 7's 19 is compared with level 4's 15 across the two target levels between them.
    int sourmeterLevels = 0, previous = 0;
    for (int level = 0; level < AbstractLevel::LEVELS; ++level) {
        SCOPED_TRACE(level);
        const auto& row = rows[static_cast<size_t>(level)];
        const auto r = catalogue.getDataLevel(level);
        EXPECT_EQ(r->cantColors, std::stoi(row[1]));
        EXPECT_EQ(r->winFinishSourmeter, std::stoi(row[2]));
        // Both sides are optionals, so this also fails when just one of them has a value. The list
        // may be shorter than the number of colours: level 13 has five colours and four entries.
        EXPECT_EQ(r->winBallsRemaining, targets(row[3]));  // written length and zeros kept
        // Comparing two bools for inequality is an exclusive or: a level with both goals fails,
        // and so does a level with none.
        EXPECT_NE(r->winFinishSourmeter > 0, r->winBallsRemaining.has_value()) << "exactly one goal";
        EXPECT_FALSE(r->winGelatines);
        EXPECT_EQ(r->cantFruits, 0);
        if (r->winFinishSourmeter > 0) {
            ++sourmeterLevels;
            // Equal neighbours are allowed, as levels 35 and 38 both ask for 78.
            EXPECT_GE(r->winFinishSourmeter, previous) << "the sourmeter never shrinks";
            previous = r->winFinishSourmeter;
        }
    }
    // The other 21 levels set targets. The total catches a level that changes its kind of goal in
    // the catalogue and in the table alike.
    EXPECT_EQ(sourmeterLevels, 19);
    // A new array on every call: a change that play makes does not reach the next record.
    auto first = catalogue.getDataLevel(13);
    (*first->winBallsRemaining)[1] = 0;
    // If the records shared one array, the zero written above would show here as 0, 0, 0, 30.
    EXPECT_EQ(catalogue.getDataLevel(13)->winBallsRemaining, (std::vector<int>{0, 30, 0, 30}));
}

TEST_F(ActionCatalogue, EveryBoardMeetsItsSummary) {
    int withBalls = 0, withBricks = 0, withMoving = 0, withLocked = 0;
    for (int level = 0; level < AbstractLevel::LEVELS; ++level) {
        const auto b = boardOf(level);
        SCOPED_TRACE("level " + std::to_string(level) + "\n" + boardcheck::picture(b));
        EXPECT_THAT(boardcheck::check(b, level, SUMMARY), IsEmpty());
        EXPECT_THAT(boardcheck::checkForm(b, true), IsEmpty());
        EXPECT_THAT(boardcheck::checkCodes(b, {0, BALL, BRICK, MOVING, LOCKED}), IsEmpty());
        // Fixed bricks and locked balls are left out because they may hang over an empty cell. The
        // "over:3,5" column counts them instead, 15 of them on level 11.
        EXPECT_THAT(boardcheck::checkNoGap(b, {BALL, MOVING}), IsEmpty());
        // The comparison adds 0 or 1, so these are numbers of boards and not of pieces.
        withBalls += !cellsOf(b, {BALL}).empty();
        withBricks += !cellsOf(b, {BRICK}).empty();
        withMoving += !cellsOf(b, {MOVING}).empty();
        withLocked += !cellsOf(b, {LOCKED}).empty();
    }
    // Eleven boards have no free ball, which leaves 29 of 40. A board that gains or loses the last
    // piece of a kind changes these four totals as well as its table row.
    EXPECT_EQ(withBalls, 29);
    EXPECT_EQ(withBricks, 20);
    EXPECT_EQ(withMoving, 31);
    EXPECT_EQ(withLocked, 35);
    // Levels 29 and 36 hold moving bricks only.
    for (int level : {29, 36}) EXPECT_EQ(cellsOf(boardOf(level), {BALL, BRICK, LOCKED}).size(), 0u) << level;
}

// Level 32 serves for all the cases because its board is mirrored and holds all four kinds of
// piece. One edit often upsets several columns, which is fine: a case passes once the column it
// names is among the failures.
TEST_F(ActionCatalogue, AlteredBoardsFailInTheirColumn) {
    // Builds an edit that replaces the first cell holding `from`, searching from the top left. The
    // numbers are captured by value because the edit runs after this call has returned.
    auto change = [](int from, int to) {
        return [=](Zyfo_MatrixCodes& b) {
            // `from` must be on the board, since front() of an empty list is undefined.
            const Cell at = cellsOf(b, {from}).front();
            b[at.row][at.col] = to;
        };
    };
    // Rows 3 and 4 of level 32 are empty, so a locked ball at row 3, column 8 hangs over nothing
    // and lifts the count from 7 to 8. Column 8 is the middle one, which keeps the board mirrored.
    // Swapping a brick for a locked ball moves two counts at once, 17 to 16 and 16 to 17.
    const BoardEdit cases[] = {
        {32, "pieces", [](auto& b) { b[3][1] = LOCKED; }},
        {32, "count:2", change(BALL, 11)},
        {32, "count:3", change(BRICK, LOCKED)},
        {32, "count:4", change(MOVING, BALL)},
        {32, "count:5", change(LOCKED, BALL)},
        {32, "rows:3;4;5", [](auto& b) { b[3][8] = BRICK; }},
        {32, "over:3,5", [](auto& b) { b[3][8] = LOCKED; }},
        {32, "mirror", change(BALL, MOVING)},
    };
    // The validator takes three arguments and the helper passes two, so the lambda supplies the
    // table. Form, code and gap checks stay out of it, and the failures come from the summary
    // columns alone.
    expectEditsFail(cases, boardOf,
                    [](const Zyfo_MatrixCodes& b, int level) { return boardcheck::check(b, level, SUMMARY); });
}

TEST_F(ActionCatalogue, ContactSheet) {
    LevelsAction catalogue;
    // The sheets of the catalogues go to the same output directory, so each needs a file name of
    // its own.
    expectContactSheet(catalogue, "Action: start boards", "levels-action.png");
}

}  // namespace
