// Destroy with its rules for locked balls and fruit, the blast areas of the bomb, down
// and side balls, and the moving bricks that break next to a match.
#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/matchLibrary/ball_lists.h"

namespace {
using Dir = Zyfo_BallDirections;

class BoardDestroy : public ::testing::Test {
protected:
    SeededRandom fixtureRandom{20261226};
    void SetUp() override { initBallNamesLikeTheGame(); }
};

bool inPlay(const TestBoard& tb, const std::shared_ptr<Zyfo_Ball>& b) {
    const auto& list = tb.board->ballsInMatrix();
    return std::find(list.begin(), list.end(), b) != list.end();
}

// What the game does with a landed colour ball: the match, the bricks next to it, and
// destroy. Answers the balls taken out.
Zyfo_BallList landColourBall(TestBoard& tb, int row, int col) {
    auto& board = *tb.board;
    auto record = board.getMatchBallsDiagonalAndFree(board.getMatrix(), row, col, tb.at(row, col)->getColor());
    board.cleanStructBalls(0, record);
    board.addMovingBricksToDestroyFromVectorBalls(record);
    return board.destroyBalls(record);
}
}  // namespace

TEST_F(BoardDestroy, SharedBallsGoOnceInOrderOfFirstAppearance) {
    auto tb = boards().build(R"(
        #######
        #0....#
        #.0...#
        #..0..#
        #..000#
        #######
    )");
    const auto before = tb.board->ballsInMatrix().size();
    auto record = tb.board->getMatchBallsDiagonalAndFree(tb.board->getMatrix(), 4, 4, 0);
    tb.board->cleanStructBalls(0, record);
    ASSERT_EQ(record.ballsDiagonalUpLeft.size(), 4u);
    ASSERT_EQ(record.ballsFree.size(), 4u);
    // The group first, then the diagonal's balls not yet taken.
    CellList expected = cellsOf(record.ballsFree);
    expected.insert(expected.end(), {{1, 1}, {2, 2}});
    // Every list at once, with repeats: still each ball once.
    record.ballsHorizontal = record.ballsFree;
    record.ballsVertical = record.ballsDiagonalUpLeft;
    auto taken = tb.board->destroyBalls(record);
    EXPECT_EQ(cellsOf(taken), expected);
    EXPECT_EQ(tb.board->ballsInMatrix().size(), before - 6);
    for (const auto& b : taken) {
        EXPECT_TRUE(b->isFree());
        EXPECT_FALSE(inPlay(tb, b));
    }
    EXPECT_EQ(tb.render(), drawn(R"(
        #######
        #.....#
        #.....#
        #.....#
        #.....#
        #######
    )"));
    // The answered balls go back to the pool: the next ball handed out is one of them.
    EXPECT_NE(std::find(taken.begin(), taken.end(), tb.board->getFreeBall()), taken.end());
}

TEST_F(BoardDestroy, LockedBallsAreUnlockedAndFruitIsSpared) {
    auto tb = boards().build(R"(
        ######
        #0af.#
        #000.#
        ######
    )");
    auto locked = tb.at(1, 2);
    auto fruit = tb.at(1, 3);
    Zyfo_StructControlBalls record;
    record.ballsFree = {tb.at(2, 1), locked, fruit, tb.at(2, 2)};
    auto taken = tb.board->destroyBalls(record);
    EXPECT_EQ(cellsOf(taken), (CellList{{2, 1}, {2, 2}}));
    EXPECT_EQ(tb.render(), drawn(R"(
        ######
        #00f.#
        #..0.#
        ######
    )"));
    EXPECT_FALSE(locked->isLockedBall());
    EXPECT_EQ(locked->getColor(), 0);
    EXPECT_TRUE(inPlay(tb, locked) && inPlay(tb, fruit));
    EXPECT_TRUE(locked->checkFlag && fruit->checkFlag);
}

TEST_F(BoardDestroy, DestroyVectorOfBallsSkipsFlaggedBallsAndAppends) {
    auto tb = boards().build("######\n#0123#\n######");
    Zyfo_BallList out{tb.at(1, 4)};
    tb.at(1, 2)->checkFlag = true;
    tb.board->destroyVectorOfBalls({tb.at(1, 1), tb.at(1, 2), tb.at(1, 3), tb.at(1, 1)}, out);
    EXPECT_EQ(cellsOf(out), (CellList{{1, 4}, {1, 1}, {1, 3}}));
    EXPECT_EQ(tb.render(), "######\n#.1.3#\n######\n");
}

TEST_F(BoardDestroy, DestroyUnicBallTakesOnlyBallsOfTheField) {
    auto tb = boards().build("######\n#0X*.#\n#...0#\n######");
    tb.board->destroyUnicBall(nullptr);
    // Whatever the kind.
    for (int col : {1, 2, 3}) tb.board->destroyUnicBall(tb.at(1, col));
    EXPECT_EQ(tb.render(), "######\n#....#\n#...0#\n######\n");
    // A ball whose grid position names the border is left alone, and so is the border.
    auto ball = tb.at(2, 4);
    const std::pair<int, int> border[] = {{2, 0}, {2, 5}, {3, 4}, {0, 4}, {-1, 4}, {2, 9}};
    for (auto [row, col] : border) {
        ball->setGridy(row);
        ball->setGridx(col);
        tb.board->destroyUnicBall(ball);
        EXPECT_TRUE(inPlay(tb, ball)) << row << "," << col;
        EXPECT_FALSE(ball->checkFlag);
    }
    EXPECT_EQ(tb.render(), "######\n#....#\n#...0#\n######\n");
    ball->setGridy(2);
    ball->setGridx(4);
    tb.board->destroyUnicBall(ball);
    EXPECT_TRUE(ball->isFree() && ball->checkFlag);
    EXPECT_EQ(tb.render(), "######\n#....#\n#....#\n######\n");
}

TEST_F(BoardDestroy, TheBombTakesRestingBallsButNoFixedBricks) {
    auto tb = boards().build(R"(
        #######
        #01234#
        #5f*X0#
        #1M2a3#
        #######
    )");
    auto falling = tb.at(1, 3);
    falling->setDirection(Dir::DOWN);
    auto area = tb.board->getAllTouchingBalls(2, 3);
    // Centre, below, left, above-left, below-right, below-left; the falling ball above,
    // the fixed brick right and the ball beyond it are not taken.
    EXPECT_EQ(cellsOf(area.ballsFree), (CellList{{2, 3}, {3, 3}, {2, 2}, {1, 2}, {1, 4}, {3, 4}, {3, 2}}));
    auto taken = tb.board->destroyBalls(area);
    EXPECT_EQ(cellsOf(taken), (CellList{{2, 3}, {3, 3}, {1, 2}, {1, 4}, {3, 2}}));
    EXPECT_EQ(tb.render(), drawn(R"(
        #######
        #0.2.4#
        #5f.X0#
        #1..03#
        #######
    )"));
    // At the edge of the field the border is never touched.
    auto corner = boards().build("####\n#*0#\n#00#\n####");
    EXPECT_EQ(cellsOf(corner.board->getAllTouchingBalls(1, 1).ballsFree),
              (CellList{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
}

TEST_F(BoardDestroy, DownAndSideAreasSkipFixedBricksAndTakeFallingBalls) {
    auto tb = boards().build(R"(
        #####
        #.0.#
        #.v.#
        #.1.#
        #.X.#
        #.2.#
        #.3.#
        #####
    )");
    tb.at(5, 2)->setDirection(Dir::DOWN);
    EXPECT_EQ(cellsOf(tb.board->getAllDownBalls(2, 2).ballsFree), (CellList{{2, 2}, {3, 2}, {5, 2}, {6, 2}}));
    EXPECT_EQ(cellsOf(tb.board->getAllDownBalls(6, 2).ballsFree), (CellList{{6, 2}}));

    auto row = boards().build("########\n#0X=M1f#\n########");
    row.at(1, 6)->setDirection(Dir::DOWN);
    auto area = row.board->getSideBalls(1, 99);
    EXPECT_EQ(cellsOf(area.ballsFree), (CellList{{1, 1}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}));
    row.board->destroyBalls(area);
    EXPECT_EQ(row.render(), "########\n#.X...f#\n########\n");
}

TEST_F(BoardDestroy, MovingBricksBreakOnceNextToTheMatchAndNeverInAChain) {
    // The brick at (2,2) touches two balls of the group; the brick at (2,1) touches only
    // that brick and a ball of another colour; the falling brick at (1,4) touches the
    // group's end.
    auto tb = boards().build(R"(
        ######
        #100M#
        #MM0.#
        #..0.#
        ######
    )");
    tb.at(1, 4)->setDirection(Dir::DOWN);
    auto& board = *tb.board;
    auto record = board.getMatchBallsDiagonalAndFree(board.getMatrix(), 3, 3, 0);
    board.cleanStructBalls(0, record);
    const auto group = record.ballsFree.size();
    EXPECT_TRUE(board.addMovingBricksToDestroyFromVectorBalls(record));
    const auto all = cellsOf(record.ballsFree);
    auto bricks = CellList(all.begin() + static_cast<long>(group), all.end());
    std::sort(bricks.begin(), bricks.end());
    EXPECT_EQ(bricks, (CellList{{1, 4}, {2, 2}, {2, 2}}));
    auto taken = board.destroyBalls(record);
    EXPECT_EQ(taken.size(), group + 2);
    EXPECT_EQ(tb.render(), drawn(R"(
        ######
        #1...#
        #M...#
        #....#
        ######
    )"));
    // Nothing to break: false, and the record is unchanged.
    auto plain = boards().build("#####\n#000#\n#1.1#\n#####");
    auto r = plain.board->getMatchBallsFreeMode(plain.board->getMatrix(), 1, 1, 0);
    EXPECT_FALSE(plain.board->addMovingBricksToDestroyFromVectorBalls(r));
    EXPECT_EQ(r.ballsFree.size(), 3u);
}

TEST_F(BoardDestroy, ALockedBallOfTheMatchBreaksNoBrick) {
    auto tb = boards().build(R"(
        ######
        #..M.#
        #00a.#
        #....#
        ######
    )");
    // Only the locked ball touches the brick.
    EXPECT_EQ(landColourBall(tb, 2, 1).size(), 2u);
    EXPECT_EQ(tb.render(), drawn(R"(
        ######
        #..M.#
        #..0.#
        #....#
        ######
    )"));
}
