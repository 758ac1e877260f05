// Falling fruit: the pacing of new fruit, the update on which a fruit in the bottom row
// is caught, and the column draw.
#include <gtest/gtest.h>

#include <map>

#include "engine/gameplay/match3/Zyfo_ManagerFallingFruits.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/matchLibrary/board_builder.h"

namespace {
using Cells = Zyfo_MatrixCells;

// Sees the counts the hook is given and can set the class-wide wait.
class CountingFruits : public Zyfo_ManagerFallingFruits {
public:
    using Zyfo_ManagerFallingFruits::Zyfo_ManagerFallingFruits;
    // One entry for each fruit at each update, in the order in which the hook was called.
    std::vector<int> seen;
    // The wait is a static shared by all managers, so a changed value outlives the test unless
    // TearDown puts it back.
    static void setWait(int frames) { FRAMES_WAIT_FRUIT_DISAPEAR = frames; }

protected:
    // Stores the count as it stands when the hook runs, which is 1 on the first update in the
    // bottom row.
    void fruitInLastLine(const std::shared_ptr<Zyfo_Ball>& fruit) override { seen.push_back(fruit->tempCont()); }
};

class FallingFruit : public ::testing::Test {
protected:
    SeededRandom random{110};
    void SetUp() override { initBallNamesLikeTheGame(); }
    // Restores the base wait of 20, on which the tests that never set it depend.
    void TearDown() override { CountingFruits::setWait(20); }

    // A settled board: a ball in columns 1 to 4, a fixed brick in column 5.
    static constexpr const char* kBoard = R"(
        #######
        #.....#
        #.....#
        #.....#
        #1234X#
        #######
    )";
    static BoardBuilder builder() { return BoardBuilder(); }
    // Border and empty cells give a null ball, so the whole width can be scanned without special
    // cases.
    static int fruitsIn(const TestBoard& tb, int row) {
        int n = 0;
        for (int c = 0; c < tb.board->maxx(); ++c)
            if (auto b = tb.at(row, c); b && b->isFruit()) ++n;
        return n;
    }
};
}  // namespace

// The manager is built with a total of 5, a pace of 3 steps and at most 2 fruit at once. The test
// blocks the counter for one reason after another, so each unchanged 3 has a single cause.
TEST_F(FallingFruit, PacingCounterFallsOnlyOnSettledStepsWithARequestAndRoom) {
    auto tb = builder().build(kBoard);
    Zyfo_ManagerFallingFruits fruits(tb.board, 5, 3, 2);
    fruits.update();
    EXPECT_EQ(fruits.contNextFruit(), 3) << "no request";

    fruits.controlAddNewFruit();
    // One moving ball is enough to hold the counter, even with a request pending.
    tb.at(4, 2)->setDirection(Zyfo_BallDirections::DOWN);
    fruits.update();
    EXPECT_EQ(fruits.contNextFruit(), 3) << "a board ball moves";
    tb.at(4, 2)->setDirection(Zyfo_BallDirections::NONE);

    // Two settled steps take the counter from 3 to 1. If the request below restarted it, the next
    // update would not add a fruit.
    fruits.update();
    fruits.update();
    EXPECT_EQ(fruits.contNextFruit(), 1);
    fruits.controlAddNewFruit();  // a second request does not restart the counter
    EXPECT_EQ(fruitsIn(tb, 1), 0);
    fruits.update();
    EXPECT_EQ(fruitsIn(tb, 1), 1) << "added on the third settled step";
    // Adding a fruit winds the counter back to 3 and uses up the request, so the next fruit needs
    // a new one.
    EXPECT_EQ(fruits.contNextFruit(), 3);
    EXPECT_FALSE(fruits.flagCreateNewFruit());

    // A second fruit, then the limit of two at once holds the counter.
    fruits.controlAddNewFruit();
    for (int i = 0; i < 3; ++i) fruits.update();
    EXPECT_EQ(fruitsIn(tb, 1), 2);
    fruits.controlAddNewFruit();
    // Ten steps are far more than the three a fruit needs, so only the limit of two can be holding
    // the counter.
    for (int i = 0; i < 10; ++i) fruits.update();
    EXPECT_EQ(fruits.contNextFruit(), 3);
    EXPECT_EQ(fruitsIn(tb, 1), 2);
    EXPECT_TRUE(fruits.flagCreateNewFruit()) << "the request waits for room";
}

TEST_F(FallingFruit, NoFruitBeyondTheTotal) {
    // Two fruit already on the board and a total of two: none is ever added.
    auto tb = builder().build(R"(
        #######
        #.....#
        #.@...#
        #.1@..#
        #1234X#
        #######
    )");
    // The pace of 1 and the limit of 5 would both allow a fruit on the first update, which leaves
    // the total of 2 as the only obstacle.
    Zyfo_ManagerFallingFruits fruits(tb.board, 2, 1, 5);
    for (int i = 0; i < 5; ++i) {
        fruits.controlAddNewFruit();
        fruits.update();
    }
    EXPECT_EQ(fruitsIn(tb, 1), 0);
    EXPECT_EQ(fruits.contNextFruit(), 1);
    // Fruit on the board still count as left; only a catch lowers the number.
    EXPECT_EQ(fruits.fruitsLeft(), 2);
}

// Row 3 is the bottom row here, as row 4 is the border. Both fruit stand there from the start, so
// their counts run together and both are caught on the same update.
TEST_F(FallingFruit, AFruitIsCaughtOnTheUpdateItsCountReachesTheWait) {
    struct Case {
        const char* name;
        int wait;
    } const cases[] = {{"base wait", 20}, {"the game's wait", 25}, {"one step", 1}};
    for (const auto& c : cases) {
        auto tb = builder().build("######\n#....#\n#.1..#\n#@2@.#\n######");
        CountingFruits::setWait(c.wait);
        CountingFruits fruits(tb.board, 3, 6, 2);
        EXPECT_EQ(CountingFruits::framesWaitFruitDisapear(), c.wait);
        // Holding the pointer allows the ball to be examined after it has left the board.
        auto left = tb.at(3, 1);
        // Runs one update fewer than the wait; with a wait of 1 the loop does nothing and the very
        // first update catches.
        for (int i = 1; i < c.wait; ++i) fruits.update();
        EXPECT_EQ(tb.at(3, 1), left) << c.name;
        EXPECT_EQ(fruits.fruitsCaught(), 0) << c.name;
        fruits.update();
        EXPECT_TRUE(Cells::isEmpty(tb.cell(3, 1))) << c.name;
        EXPECT_TRUE(Cells::isEmpty(tb.cell(3, 3))) << c.name;
        EXPECT_EQ(fruits.fruitsCaught(), 2) << c.name;
        EXPECT_EQ(fruits.fruitsLeft(), 1) << c.name;
        EXPECT_FALSE(fruits.isComplete()) << c.name;
        // A caught fruit goes back to the pool with its count at zero, otherwise its next use
        // would begin part way through the wait.
        EXPECT_TRUE(left->isFree()) << c.name;
        EXPECT_EQ(left->tempCont(), 0) << c.name;
        // The hook saw both fruit at every count from 1 to the wait, left to right.
        std::vector<int> expected;
        // Two equal numbers for each update, one for each fruit: a wait of 1 gives {1, 1}, a wait
        // of 2 would give {1, 1, 2, 2}.
        for (int i = 1; i <= c.wait; ++i) expected.insert(expected.end(), {i, i});
        EXPECT_EQ(fruits.seen, expected) << c.name;
    }
}

// All three fruit reach the wait on the same update, so the caught count jumps from 0 to 3 and
// never equals 2. The goal must therefore be tested as "at least".
TEST_F(FallingFruit, CatchingMoreThanTheTotalStillMeetsTheGoal) {
    // Three fruit in the bottom row against a total of two.
    auto tb = builder().build("######\n#....#\n#@@@.#\n######");
    Zyfo_ManagerFallingFruits fruits(tb.board, 2, 6, 2);
    for (int i = 0; i < Zyfo_ManagerFallingFruits::framesWaitFruitDisapear(); ++i) fruits.update();
    EXPECT_EQ(fruits.fruitsCaught(), 3);
    EXPECT_TRUE(fruits.isComplete());
}

TEST_F(FallingFruit, AFruitFallingIntoTheBottomRowCountsFromItsFirstUpdateThere) {
    auto tb = builder().speeds(10, 12).build("#####\n#@..#\n#...#\n#####");
    CountingFruits fruits(tb.board, 1, 6, 1);
    int steps = 0;
    // The limit of 50 steps ends the loop should the fruit never land; the assertion after it then
    // fails.
    while (fruits.seen.empty() && steps < 50) {
        // Balls move before the manager looks at them, so a fruit that lands in this step is
        // counted in the same step.
        tb.board->updateAllBallsFromMatrix();
        fruits.update();
        ++steps;
    }
    ASSERT_EQ(fruits.seen, std::vector<int>{1});
    // The landing step was the first count, so 19 more make up the wait of 20.
    for (int i = 0; i < 19; ++i) {
        tb.board->updateAllBallsFromMatrix();
        fruits.update();
    }
    EXPECT_TRUE(fruits.isComplete());
    EXPECT_TRUE(Cells::isEmpty(tb.cell(2, 1)));
}

TEST_F(FallingFruit, TheColumnDrawMapsHundredthsModuloTheWidth) {
    // 17 columns as in the game, a ball in every inner column. The first draw of each
    // call is (i + 0.5) / 100; a draw on a border column is followed by one on column 1.
    // A direct hit takes two draws: the column and the colour of the pool ball.
    std::string row(15, '1');
    auto tb = builder().build("#################\n#...............#\n#" + row + "#\n#################");
    Zyfo_ManagerFallingFruits fruits(tb.board, 100, 1, 100);
    std::map<int, int> firstDraw;
    for (int i = 0; i < 100; ++i) {
        // The half keeps each draw in the middle of its hundredth, away from rounding at the
        // edges: i = 20 gives 0.205, hundredth 20, and 20 modulo 17 is column 3. The second value,
        // 0.015, gives column 1.
        ScriptedRandom script({(i + 0.5) / 100, 0.015});
        ASSERT_TRUE(fruits.addNewFruit());
        int col = -1;
        for (int c = 1; c < 16; ++c)
            if (auto b = tb.at(1, c); b && b->isFruit()) col = c;
        ASSERT_GE(col, 1);
        // More than two draws mean that the first column was turned down, so the hit on column 1
        // is booked under -1 and does not distort that column's number.
        ++firstDraw[script.draws() == 2 ? col : -1];
        // Clears row 1 again so that every draw meets the same board.
        tb.board->removeBallFromMatrix(tb.at(1, col));
    }
    // 100 is 5 times 17 plus 15, so the remainders 0 to 14 come up six times and 15 and 16 five
    // times.
    for (int c = 1; c <= 14; ++c) EXPECT_EQ(firstDraw[c], 6) << "column " << c;
    EXPECT_EQ(firstDraw[15], 5);
    // The two border columns together: remainder 0 six times and remainder 16 five times.
    EXPECT_EQ(firstDraw[-1], 6 + 5) << "columns 0 and 16";
}

TEST_F(FallingFruit, OnlyColumnsWithBallsNoFixedBrickAndRoomQualify) {
    struct Case {
        const char* name;
        const char* board;
        // -1 switches the lose row test off. With 1, the cell in row 2 has to be empty, which bars
        // column 3 in that case and leaves column 2.
        int loseRow;
        int column;  // -1: none qualifies
    } const cases[] = {
        {"balls only in column 2", "#######\n#.....#\n#.....#\n#.1...#\n#######", -1, 2},
        {"a fixed brick bars its column", "#######\n#.....#\n#.....#\n#.X.1.#\n#######", -1, 4},
        {"a moving brick does not", "#######\n#.....#\n#.....#\n#.X.M.#\n#######", -1, 4},
        {"no ball at all", "#######\n#.....#\n#.....#\n#.....#\n#######", -1, -1},
        {"row 1 taken", "#######\n#..1..#\n#..2..#\n#..3..#\n#######", -1, -1},
        {"the cell under the lose row must be empty", "#######\n#.....#\n#..2..#\n#.13..#\n#######", 1, 2},
        {"lose row test off", "#######\n#.....#\n#..2..#\n#..3..#\n#######", -1, 3},
    };
    for (const auto& c : cases) {
        auto tb = builder().build(c.board);
        Zyfo_ManagerFallingFruits fruits(tb.board, 5, 1, 5, std::nullopt, std::nullopt, c.loseRow);
        // Draws walk over every column 0 to 6.
        ScriptedRandom script({0.0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06});
        EXPECT_EQ(fruits.addNewFruit(), c.column >= 0) << c.name;
        // Checks every inner column, so a fruit in a wrong place fails as well as a missing one.
        // With -1 no column matches and all must be without fruit.
        for (int col = 1; col < 6; ++col) {
            auto b = tb.at(1, col);
            EXPECT_EQ(b && b->isFruit(), col == c.column) << c.name << ", column " << col;
        }
    }
}

TEST_F(FallingFruit, ARequestWithoutAColumnOrAFreeBallIsClearedWithoutAFruit) {
    {
        // No column holds a ball, so none qualifies; the request is dropped and not kept for a
        // later update.
        auto tb = builder().build("#####\n#...#\n#...#\n#####");
        Zyfo_ManagerFallingFruits fruits(tb.board, 3, 1, 2);
        fruits.controlAddNewFruit();
        fruits.update();
        EXPECT_FALSE(fruits.flagCreateNewFruit());
        EXPECT_EQ(fruitsIn(tb, 1), 0);
    }
    {
        // The pool has a single ball and the board already uses it, so column 2 qualifies but
        // there is nothing to put into it.
        auto tb = builder().pool(1).build("#####\n#...#\n#.1.#\n#####");
        Zyfo_ManagerFallingFruits fruits(tb.board, 3, 1, 2);
        LogCapture log;
        fruits.controlAddNewFruit();
        fruits.update();
        EXPECT_FALSE(fruits.flagCreateNewFruit());
        EXPECT_EQ(fruitsIn(tb, 1), 0);
        EXPECT_TRUE(log.logged("Zyfo_MatrixManager::getFreeBall;There is no Free Ball in buffer;Framework Error"));
    }
}

TEST_F(FallingFruit, AFruitIsPutOnlyIntoAnEmptyCell) {
    auto tb = builder().build("#####\n#1..#\n#2..#\n#####");
    Zyfo_ManagerFallingFruits fruits(tb.board, 3, 1, 2);
    auto standing = tb.at(1, 1);
    LogCapture log;
    // Column 1 is taken, 0 and 4 are the border, and -3 and 40 lie outside the board. Each one is
    // turned down with one warning, which gives the five messages below.
    for (int col : {1, 0, 4, -3, 40}) fruits.addNewFruitInColumn(col);
    EXPECT_EQ(tb.at(1, 1), standing);
    EXPECT_FALSE(standing->isFruit());
    // The border cell must stay blocked: a ball written over it would open the edge of the board.
    EXPECT_TRUE(Cells::isBloqued(tb.cell(1, 0)));
    EXPECT_EQ(log.messages().size(), 5u);
    EXPECT_TRUE(log.logged(
        "Zyfo_ManagerFallingFruits::addNewFruitInColumn;The cell for the new fruit is not empty;Warning"));
    EXPECT_EQ(tb.board->ballsInMatrix().size(), 2u);
    // The same call on an empty cell succeeds, which shows that the refusals came from the cells.
    fruits.addNewFruitInColumn(2);
    ASSERT_NE(tb.at(1, 2), nullptr);
    EXPECT_TRUE(tb.at(1, 2)->isFruit());
    // A new fruit stands at the middle of its cell: with cells 50 wide, column 2 starts at 100 and
    // its centre is 125.
    EXPECT_DOUBLE_EQ(tb.at(1, 2)->x(), 2 * 50 + 25.0);
}
