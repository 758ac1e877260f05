// The add-row push, the sideways shifts, the refills from the top, a row of new balls,
// and the column and fruit queries.
#include <gtest/gtest.h>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/log_capture.h"
#include "engine/matchLibrary/ball_lists.h"

namespace {
using Cells = Zyfo_MatrixCells;
using Dir = Zyfo_BallDirections;
using State = Zyfo_BallState;
const char* kNoFreeBall = "Zyfo_MatrixManager::getFreeBall;There is no Free Ball in buffer;Framework Error";

class BoardShift : public ::testing::Test {
protected:
    SeededRandom fixtureRandom{20261226};
    void SetUp() override { initBallNamesLikeTheGame(); }
    void TearDown() override {
        for (auto& b : newRow) b->destroy();
    }

    // A row of new balls of one colour, as the colours of an add-row.
    const Zyfo_BallList& coloursOf(TestBoard& tb, int colour) {
        newRow = tb.board->getRowOfNewBalls(tb.templateBall, 0);
        for (auto& b : newRow) b->setColor(colour);
        return newRow;
    }
    Zyfo_BallList newRow;
};

// Steps the board until no ball moves; fails on a landing, which a push never makes.
void settle(TestBoard& tb, int maxSteps = 20) {
    for (int i = 0; i < maxSteps && tb.board->checkIfThereIsAnyBallMoving(); ++i)
        EXPECT_TRUE(tb.board->updateAllBallsFromMatrix().empty()) << "step " << i;
    EXPECT_FALSE(tb.board->checkIfThereIsAnyBallMoving());
}
}  // namespace

TEST_F(BoardShift, AddRowPushesTheColumnsUpOverTheCellsThatStay) {
    // Column 1: plain, locked, plain, empty. Column 2: fixed brick, plain. Column 3:
    // empty. Column 4: hole under a plain ball. Column 5: plain, hole, plain, empty.
    // Column 6: moving brick under a fruit.
    auto tb = boards().build(R"(
        ########
        #......#
        #3...2.#
        #c4.1of#
        #1X.o1M#
        ########
    )");
    auto a = tb.at(4, 1);
    auto fruit = tb.at(3, 6);
    fruit->setTempCont(7);
    const auto before = tb.board->ballsInMatrix().size();
    tb.board->addRowFromLastLine(3, coloursOf(tb, 5));
    const auto after = drawn(R"(
        ########
        #3...2.#
        #14.11f#
        #c5.5o5#
        #5X5o5M#
        ########
    )");
    EXPECT_EQ(tb.render(), after);
    EXPECT_EQ(tb.board->ballsInMatrix().size(), before + 6);
    EXPECT_EQ(fruit->tempCont(), 7);
    // Each moved ball is drawn one row below its new cell and slides up into it.
    EXPECT_EQ(a->gridy(), 2);
    EXPECT_EQ(a->direction(), Dir::UP);
    EXPECT_DOUBLE_EQ(a->y(), 175);
    EXPECT_EQ(tb.at(4, 1)->direction(), Dir::UP);
    EXPECT_EQ(tb.at(3, 1)->direction(), Dir::NONE);  // the locked ball never moved
    EXPECT_EQ(tb.at(4, 2)->direction(), Dir::NONE);  // nor the fixed brick
    for (int i = 0; i < 5; ++i) {
        tb.board->updateAllBallsFromMatrix();
        EXPECT_EQ(a->getState(), State::MOVING_UP);
    }
    EXPECT_DOUBLE_EQ(a->y(), 125);
    // The push-up ends without a landing.
    EXPECT_TRUE(tb.board->updateAllBallsFromMatrix().empty());
    EXPECT_EQ(a->getState(), State::STOP_MOVING_UP);
    settle(tb);
    EXPECT_EQ(tb.render(), after);
}

TEST_F(BoardShift, AddRowPassesOverBrickCells) {
    auto tb = boards().build("###\n#.#\n#.#\n#1#\n###");
    // The brick marker comes from an object-matrix design.
    auto design = std::make_shared<Zyfo_MatrixGrid>(tb.grid());
    (*design)[3][1] = zyfo::make<Zyfo_MatrixDataBrick>();
    tb.board->removeBallFromMatrix(tb.at(3, 1));
    tb.board->createNewBall(2, 1)->setColor(1);
    tb.board->fillMatrixFromSpecialMatrix(design, 3);
    ASSERT_EQ(tb.render(), "###\n#.#\n#1#\n#K#\n###\n");
    tb.board->addRowFromLastLine(3, coloursOf(tb, 4));
    EXPECT_EQ(tb.render(), "###\n#1#\n#4#\n#K#\n###\n");
}

TEST_F(BoardShift, AddRowGivesEachColumnTheColourOfItsListEntry) {
    auto tb = boards().build("#######\n#.....#\n#.....#\n#######");
    auto& colours = coloursOf(tb, 0);
    ASSERT_EQ(colours.size(), 5u);
    for (int i = 0; i < 5; ++i) colours[static_cast<size_t>(i)]->setColor(i);
    // A short list colours the first columns only; a null entry keeps the random colour.
    Zyfo_BallList shortList{colours[3], nullptr};
    ScriptedRandom rnd({drawFor(6, 7)});
    tb.board->addRowFromLastLine(3, colours);
    tb.board->addRowFromLastLine(3, shortList);
    EXPECT_EQ(tb.render(), "#######\n#01234#\n#36666#\n#######\n");
}

TEST_F(BoardShift, AColumnWithoutAFreeCellIsSkippedAndTheBorderStays) {
    // Column 1 is full of balls; column 2 holds only cells that stay; column 3 has room.
    auto tb = boards().build(R"(
        #####
        #0X.#
        #1o.#
        #2c.#
        #3M0#
        #####
    )");
    const auto before = tb.board->ballsInMatrix().size();
    LogCapture log;
    tb.board->addRowFromLastLine(3, coloursOf(tb, 5));
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"Zyfo_MatrixManager::addRowFromLastLine;The column 1 is full, no ball is pushed in;Error",
                                        "Zyfo_MatrixManager::addRowFromLastLine;The column 2 is full, no ball is pushed in;Error"}));
    EXPECT_EQ(tb.render(), drawn(R"(
        #####
        #0X.#
        #1o.#
        #2c0#
        #3M5#
        #####
    )"));
    EXPECT_EQ(tb.board->ballsInMatrix().size(), before + 1);
    // The push itself refuses a full column, and leaves the ball where it was.
    auto spare = tb.board->getFreeBall();
    LogCapture refused;
    tb.board->addOneBallAndShiftUp(spare, 4, 1);
    EXPECT_EQ(refused.messages(), (std::vector<std::string>{
                                      "Zyfo_MatrixManager::addOneBallAndShiftUp;The column 1 has no free cell to push into;Error"}));
    EXPECT_EQ(tb.render().substr(0, 6), "#####\n");
    EXPECT_EQ(tb.symbolAt(4, 1), '3');
}

TEST_F(BoardShift, AddRowSkipsTheColumnsForWhichThePoolHasNoBall) {
    auto tb = boards().pool(4).build("#####\n#...#\n#.1.#\n#####");
    const auto& colours = coloursOf(tb, 2);
    // One ball stands on the board and one is held, as the travelling pair is: two are
    // left for three columns.
    tb.board->getFreeBall();
    LogCapture log;
    tb.board->addRowFromLastLine(3, colours);
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{kNoFreeBall,
                                        "Zyfo_MatrixManager::addRowFromLastLine;No free ball for the column 3, no ball is pushed in;Error"}));
    EXPECT_EQ(tb.render(), "#####\n#.1.#\n#22.#\n#####\n");
}

TEST_F(BoardShift, ARowOfNewBallsStandsNowhere) {
    auto tb = boards().build("######\n#....#\n#....#\n######");
    const int before = Zyfo_AbstractGameLoop::elementCount();
    ScriptedRandom rnd({drawFor(0, 7), drawFor(1, 7), drawFor(2, 7), drawFor(3, 7)});
    newRow = tb.board->getRowOfNewBalls(tb.templateBall, 2);
    ASSERT_EQ(newRow.size(), 4u);
    for (int c = 1; c <= 4; ++c) {
        const auto& b = newRow[static_cast<size_t>(c - 1)];
        EXPECT_NE(std::dynamic_pointer_cast<ProbeBall>(b), nullptr);
        EXPECT_EQ(b->gridx(), c);
        EXPECT_EQ(b->gridy(), 2);
        EXPECT_DOUBLE_EQ(b->x(), 50.0 * c + 25);
        EXPECT_DOUBLE_EQ(b->y(), 125);
        EXPECT_FALSE(b->isFree());
        EXPECT_TRUE(b->isColorBall());
    }
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), before + 4);
    EXPECT_TRUE(tb.board->ballsInMatrix().empty());
    EXPECT_EQ(tb.render(), "######\n#....#\n#....#\n######\n");
    LogCapture log;
    EXPECT_TRUE(tb.board->getRowOfNewBalls(nullptr, 1).empty());
    EXPECT_EQ(log.messages().size(), 1u);
}

TEST_F(BoardShift, EmptyMiddleColumn) {
    struct {
        const char* row;
        int answer;
    } const cases[] = {
        {"#0.0#", 2}, {"#.0#", -1}, {"#00..#", 3}, {"#...#", -1}, {"#000#", -1}, {"#.0..0#", 3},
    };
    for (const auto& c : cases) {
        const std::string border(std::string(c.row).size(), '#');
        auto tb = boards().build(border + "\n" + c.row + "\n" + border);
        EXPECT_EQ(tb.board->getEmptyMiddleColumn(nullptr), c.answer) << c.row;
    }
    // A column is empty only when none of its rows holds a ball.
    auto tb = boards().build("#####\n#0..#\n#..0#\n#####");
    EXPECT_EQ(tb.board->getEmptyMiddleColumn(nullptr), 2);
}

TEST_F(BoardShift, ShiftsMoveEachBallWithRoomByOneColumn) {
    auto tb = boards().build(R"(
        #######
        #.01..#
        #0.1..#
        #0123.#
        #######
    )");
    auto moved = tb.at(1, 3);
    tb.board->shiftBallsRight(tb.board->getMatrix(), 4, 3);
    EXPECT_EQ(tb.render(), drawn(R"(
        #######
        #..01.#
        #.0.1.#
        #0123.#
        #######
    )"));
    EXPECT_EQ(moved->gridx(), 4);
    EXPECT_EQ(moved->direction(), Dir::SHIFT_RIGHT);
    EXPECT_EQ(tb.at(3, 1)->direction(), Dir::NONE);
    settle(tb);
    EXPECT_DOUBLE_EQ(moved->x(), 225);
    // The slide's length stays with the ball: its next push-up takes 3 steps.
    EXPECT_EQ(moved->framesToShift(), 3);

    tb.board->shiftBallsLeft(tb.board->getMatrix(), 1, 5);
    EXPECT_EQ(tb.render(), drawn(R"(
        #######
        #.01..#
        #0.1..#
        #0123.#
        #######
    )"));
    settle(tb);
    // Out of range, nothing moves into the border.
    tb.board->shiftBallsLeft(nullptr, -3, 5);
    tb.board->shiftBallsRight(nullptr, 99, 5);
    auto edge = boards().build("######\n#..01#\n######");
    edge.board->shiftBallsRight(nullptr, 99, 5);
    EXPECT_EQ(edge.render(), "######\n#..01#\n######\n");
}

TEST_F(BoardShift, AShiftLeavesTheEmptyMarkerEvenOnAHoleCell) {
    auto tb = boards().build("#####\n#o..#\n#...#\n#####");
    tb.board->createNewBall(1, 1);
    tb.board->shiftBallsRight(nullptr, 2, 5);
    EXPECT_TRUE(Cells::isEmpty(tb.cell(1, 1)));
    // A ball removed from a hole cell would give the hole back.
    tb.board->createNewBall(1, 1);
    tb.board->removeBallFromMatrix(tb.at(1, 1));
    EXPECT_TRUE(Cells::isHole(tb.cell(1, 1)));
}

TEST_F(BoardShift, RefillFromTheTop) {
    auto tb = boards().build(R"(
        #####
        #..1#
        #.01#
        #101#
        #####
    )");
    auto& board = *tb.board;
    struct {
        int col, topRow, startRow;
        int row;  // where the new ball stands, -1 for none
    } const cases[] = {
        {-1, 1, 3, -1}, {1, -1, 3, -1}, {5, 1, 3, -1}, {1, 1, 5, -1},  // off the grid
        {3, 1, 3, -1},                                                   // full column
        {2, 2, 3, -1},                                                   // no empty cell down to row 2
        {2, 1, 3, 1},  {1, 1, 3, 2},  {1, 1, 3, 1},                      // the lowest empty cell first
        {0, 0, 4, -1},                                                   // the border holds no empty cell
    };
    for (const auto& c : cases) {
        auto ball = board.addNewBallFromTopOnGridX(nullptr, c.col, c.topRow, c.startRow);
        if (c.row < 0) {
            EXPECT_EQ(ball, nullptr) << c.col << "," << c.topRow << "," << c.startRow;
            continue;
        }
        ASSERT_NE(ball, nullptr) << c.col << "," << c.topRow << "," << c.startRow;
        EXPECT_EQ(tb.at(c.row, c.col), ball);
        EXPECT_DOUBLE_EQ(ball->y(), 50.0 * c.row + 25);
    }
    EXPECT_EQ(board.ballsInMatrix().size(), 9u);
}

TEST_F(BoardShift, RefillTheColumnsOfDestroyedBalls) {
    auto tb = boards().pool(6).build("#####\n#...#\n#000#\n#####");
    auto record = tb.board->getMatchBallsFreeMode(tb.board->getMatrix(), 2, 1, 0);
    auto taken = tb.board->destroyBalls(record);
    ASSERT_EQ(taken.size(), 3u);
    // The destroyed balls are handed out again while the refill runs: their columns
    // were read first.
    tb.board->addNewBallsFromTopOnGridXFromVectorOfBalls(nullptr, taken, 1, 2);
    tb.board->addNewBallsFromTopOnGridXFromVectorOfBalls(nullptr, taken, 1, 2);
    EXPECT_EQ(cellsOf(tb.board->ballsInMatrix()), (CellList{{2, 3}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {1, 3}}));
    // With the pool empty nothing is placed.
    tb.board->removeBallFromMatrix(tb.at(1, 1));
    ASSERT_NE(tb.board->getFreeBall(), nullptr);
    LogCapture log;
    EXPECT_EQ(tb.board->addNewBallFromTopOnGridX(nullptr, 1, 1, 2), nullptr);
    EXPECT_EQ(log.messages(), std::vector<std::string>{kNoFreeBall});
    EXPECT_TRUE(Cells::isEmpty(tb.cell(1, 1)));
}

TEST_F(BoardShift, ColumnAndFruitQueries) {
    auto tb = boards().build(R"(
        #######
        #X.f..#
        #0M0f.#
        #######
    )");
    auto design = std::make_shared<Zyfo_MatrixGrid>(tb.grid());
    (*design)[1][5] = zyfo::make<Zyfo_MatrixDataBrick>();
    tb.board->fillMatrixFromSpecialMatrix(design, 3);
    tb.at(1, 3)->setDirection(Dir::DOWN);
    struct {
        int col;
        bool freeOfBricks, emptyOfBalls;
    } const cases[] = {{0, true, true}, {1, false, false}, {2, true, false}, {3, true, false},
                       {4, true, false}, {5, false, true}, {6, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(tb.board->isColumnFreeOfBricks(c.col), c.freeOfBricks) << c.col;
        EXPECT_EQ(tb.board->isColumnEmptyOfBalls(c.col), c.emptyOfBalls) << c.col;
    }
    // The falling fruit counts.
    EXPECT_EQ(tb.board->getCantFruitsInMatrix(), 2);
    tb.board->destroyUnicBall(tb.at(2, 4));
    EXPECT_EQ(tb.board->getCantFruitsInMatrix(), 1);
}
