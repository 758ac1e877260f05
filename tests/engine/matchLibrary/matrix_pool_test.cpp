// The board grid: markers, the pool, and placing, moving and removing balls.
#include <gtest/gtest.h>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeBonusBall.h"
#include "engine/log_capture.h"
#include "engine/matchLibrary/board_builder.h"

namespace {
using Cells = Zyfo_MatrixCells;
using Loop = Zyfo_AbstractGameLoop;
// Builds small boards from drawings and checks Zyfo_MatrixManager through the rendered board, the
// pool, the list of balls in play and the log. A ball travels from the pool through getFreeBall
// into a cell and the in-play list, and removeBallFromMatrix makes it free again. The loop's
// element count also outlives a single board, so tests that use it take a baseline and compare
// differences. Scripted draws fix the colours wherever a test checks one that comes from a draw.
const char* kNoFreeBall = "Zyfo_MatrixManager::getFreeBall;There is no Free Ball in buffer;Framework Error";

// Unlike the fill tests' fixture, this one puts no stage layers in place, so balls leaving a board
// can log refusals. The tests that compare the whole list of messages do so before any ball is
// removed.
class MatrixPool : public ::testing::Test {
protected:
    // Every draw of a test comes from a known source, also where the colour is not checked.
    SeededRandom fixtureRandom{20261226};
    void SetUp() override { initBallNamesLikeTheGame(); }
};

// Compares pointers, so it asks for this very ball and not for one of equal colour. One entry is
// enough; the list can hold the same ball twice.
bool inPlay(const Zyfo_MatrixManager& board, const std::shared_ptr<Zyfo_Ball>& b) {
    const auto& list = board.ballsInMatrix();
    return std::find(list.begin(), list.end(), b) != list.end();
}
}  // namespace

// Comparing opposite corners of the frame, and opposite corners of the field, compares pointers:
// equality means the cells share one marker object instead of holding equal copies.
TEST_F(MatrixPool, CreateMatrixFramesTheFieldWithTheSharedBlockedMarker) {
    auto tb = BoardBuilder().build(R"(
        #################
        #...............#
        #...............#
        #...............#
        #...............#
        #...............#
        #...............#
        #...............#
        #...............#
        #...............#
        #...............#
        #################
    )");
    EXPECT_EQ(tb.board->maxy(), 12);
    EXPECT_EQ(tb.board->maxx(), 17);
    EXPECT_EQ(tb.grid().size(), 12u);
    for (const auto& row : tb.grid()) EXPECT_EQ(row.size(), 17u);
    // One marker object per kind of cell.
    EXPECT_EQ(tb.grid()[0][0], tb.grid()[11][16]);
    EXPECT_EQ(tb.grid()[1][1], tb.grid()[10][15]);
    EXPECT_TRUE(Cells::isBloqued(tb.cell(5, 0)));
    EXPECT_TRUE(Cells::isBloqued(tb.cell(5, 16)));
    EXPECT_TRUE(Cells::isEmpty(tb.cell(5, 1)));
    EXPECT_TRUE(Cells::isEmpty(tb.cell(10, 15)));
}

// One manager is given every size in turn without a destroy in between, so each createMatrix has
// to replace the previous grid completely. With fewer than three rows no inner cell is left, which
// is why 2 by 4 is all border, and zero or negative rows draw nothing.
TEST_F(MatrixPool, SmallAndDegenerateGrids) {
    auto board = zyfo::make<Zyfo_MatrixManager>();
    struct {
        int rows, cols;
        const char* drawing;
    } const cases[] = {{3, 3, "###\n#.#\n###\n"}, {2, 4, "####\n####\n"}, {1, 2, "##\n"}, {0, 5, ""}, {-2, 3, ""}};
    TestBoard view;
    view.board = board;
    for (const auto& c : cases) {
        board->createMatrix(c.rows, c.cols);
        EXPECT_EQ(view.render(), c.drawing) << c.rows << "x" << c.cols;
    }
    // The view gives up its reference first, so it is not left holding a destroyed board.
    view.board.reset();
    board->destroy();
}

// Placing a ball writes into the grid already handed out, while createMatrix puts a new one in its
// place. Code that keeps the pointer across createMatrix goes on looking at the old grid.
TEST_F(MatrixPool, GetMatrixIsTheLiveGridAndOldBallsKeepTheirGrid) {
    auto tb = BoardBuilder().build("#####\n#...#\n#...#\n#####");
    const auto grid = tb.board->getMatrix();
    auto ball = tb.board->createNewBall(1, 2);
    EXPECT_EQ(tb.board->getMatrix(), grid);
    EXPECT_EQ((*grid)[1][2], ball);
    tb.board->createMatrix(6, 8);
    EXPECT_NE(tb.board->getMatrix(), grid);
    auto probe = std::dynamic_pointer_cast<ProbeBall>(ball);
    // Still the 5 columns and 4 rows of the board the ball was placed on, not the 8 and 6 of the
    // new one.
    EXPECT_EQ(probe->maxx(), 5);
    EXPECT_EQ(probe->maxy(), 4);
}

TEST_F(MatrixPool, PoolIsMadeOfFreeCopiesOfTheTemplate) {
    // Starting with an empty pool makes the three balls below the only ones createBufferBalls has
    // made.
    auto tb = BoardBuilder().pool(0).build("####\n#..#\n####");
    const int before = Loop::elementCount();
    tb.board->createBufferBalls(tb.templateBall, 3);
    const auto& pool = tb.board->ballsBuffer();
    ASSERT_EQ(pool.size(), 3u);
    for (const auto& b : pool) {
        EXPECT_NE(b, tb.templateBall);
        EXPECT_NE(std::dynamic_pointer_cast<ProbeBall>(b), nullptr);
        EXPECT_TRUE(b->isFree());
    }
    // Free balls do not count as loop elements: three more exist, yet the count has not moved.
    // They join it when they are handed out.
    EXPECT_EQ(Loop::elementCount(), before);
    // This copy of the pointer keeps the ball alive while the pool is replaced. Asking for a pool
    // of 0 drops the old balls from the list without destroying them, so the test has to destroy
    // this one itself.
    auto old = pool[0];
    tb.board->createBufferBalls(tb.templateBall, 0);
    EXPECT_TRUE(tb.board->ballsBuffer().empty());
    EXPECT_FALSE(old->isDestroyed());
    old->destroy();
    LogCapture log;
    EXPECT_EQ(tb.board->getFreeBall(), nullptr);
    EXPECT_TRUE(log.logged(kNoFreeBall));
}

TEST_F(MatrixPool, PoolHandsOutTheFirstFreeBallByIndexAndRunsOut) {
    auto tb = BoardBuilder().pool(3).build("######\n#....#\n######");
    const auto pool = tb.board->ballsBuffer();
    const int before = Loop::elementCount();
    std::vector<std::shared_ptr<Zyfo_Ball>> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(tb.board->createNewBall(1, i + 1));
    // Equal element by element: the balls went out in index order 0, 1, 2.
    EXPECT_EQ(taken, pool);
    EXPECT_EQ(Loop::elementCount(), before + 3);
    {
        LogCapture log;
        EXPECT_EQ(tb.board->getFreeBall(), nullptr);
        // With no ball to place, createNewBall returns null and leaves both the cell and the
        // in-play list as they were. It reports through getFreeBall, so the two calls log the same
        // message twice.
        EXPECT_EQ(tb.board->createNewBall(1, 4), nullptr);
        EXPECT_EQ(log.messages(), (std::vector<std::string>{kNoFreeBall, kNoFreeBall}));
        EXPECT_TRUE(Cells::isEmpty(tb.cell(1, 4)));
        EXPECT_EQ(tb.board->ballsInMatrix().size(), 3u);
    }
    // Ball 0 stays in use throughout. After balls 1 and 2 are returned, a search from the start of
    // the pool therefore meets 1 first and then 2.
    tb.board->removeBallFromMatrix(pool[1]);
    EXPECT_TRUE(pool[1]->isFree());
    EXPECT_EQ(Loop::elementCount(), before + 2);
    tb.board->removeBallFromMatrix(pool[2]);
    // A returned ball goes out again before any free ball of higher index.
    EXPECT_EQ(tb.board->getFreeBall(), pool[1]);
    EXPECT_EQ(tb.board->getFreeBall(), pool[2]);
}

TEST_F(MatrixPool, AFreshPoolBallIsAnIdlePlainColourBallOnTheLoop) {
    auto tb = BoardBuilder().pool(1).build("####\n#..#\n####");
    auto ball = std::dynamic_pointer_cast<ProbeBall>(tb.board->createNewBall(1, 1));
    // Type, motion, speed and check flag are all changed before the ball goes back, so the checks
    // after the second hand-out show which of them getFreeBall resets and which it leaves alone.
    ball->transformBallToLockedBall();
    ball->setMotion(Zyfo_BallDirections::DOWN, Zyfo_BallState::MOVING_DOWN, 4);
    ball->setVely(30);
    ball->checkFlag = true;
    tb.board->removeBallFromMatrix(ball);

    // Scripts the draw that picks colour 5 of 7; finding that colour later shows that it is drawn
    // at the hand-out, not kept from the ball's last use.
    ScriptedRandom rnd({drawFor(5, 7)});
    auto again = std::dynamic_pointer_cast<ProbeBall>(tb.board->getFreeBall());
    ASSERT_EQ(again, ball);
    EXPECT_FALSE(again->isFree());
    EXPECT_EQ(again->direction(), Zyfo_BallDirections::NONE);
    EXPECT_EQ(again->stateField(), Zyfo_BallState::NO_MOVE);
    EXPECT_EQ(again->contFramesToShift(), 0);
    // typeid compares the exact type; a cast would also accept a type derived from
    // Zyfo_TypeColorBall.
    EXPECT_EQ(typeid(*again->getTypeBall()), typeid(Zyfo_TypeColorBall));
    EXPECT_FALSE(again->isLockedBall());
    EXPECT_EQ(again->getColor(), 5);
    // What the caller sets stays as it was.
    EXPECT_EQ(again->vely(), 30);
    EXPECT_TRUE(again->checkFlag);
    EXPECT_EQ(again->gridx(), 1);
}

TEST_F(MatrixPool, CreateNewBallPlacesARandomColourAtTheCellCentre) {
    auto tb = BoardBuilder().slot(45, 37).build("#####\n#...#\n#...#\n#####");
    // Two draws are needed: getFreeBall uses the first for colour 2, and createNewBall then draws
    // again and gets 6.
    ScriptedRandom rnd({drawFor(2, 7), drawFor(6, 7)});
    auto ball = tb.board->createNewBall(2, 3);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(tb.at(2, 3), ball);
    EXPECT_EQ(ball->gridx(), 3);
    EXPECT_EQ(ball->gridy(), 2);
    // Column 3 with slots 45 wide: 3 * 45 + 22.5 = 157.5. Row 2 with slots 37 high: 2 * 37 + 18.5
    // = 92.5.
    EXPECT_DOUBLE_EQ(ball->x(), 157.5);
    EXPECT_DOUBLE_EQ(ball->y(), 92.5);
    EXPECT_EQ(ball->getColor(), 6);  // the pool's draw, then a fresh one
    EXPECT_TRUE(inPlay(*tb.board, ball));
    EXPECT_NE(tb.board->getChildAt(0), nullptr);
    // Balls hang in the board's first child and not directly under the board.
    EXPECT_EQ(ball->parent(), tb.board->getChildAt(0).get());
}

TEST_F(MatrixPool, BuilderDrawingsComeBackFromTheBoard) {
    auto tb = BoardBuilder().build(R"(
        #########
        #0123456#
        #abcdefg#
        #ABC.XMF#
        #*v=....#
        #########
    )");
    EXPECT_EQ(tb.render(), "#########\n#0123456#\n#abcdefg#\n#ABC.XMF#\n#*v=....#\n#########\n");
    // The letter c stands for a locked ball of colour 2, as the digit 2 does for a plain one.
    EXPECT_TRUE(tb.at(2, 3)->isLockedBall());
    EXPECT_EQ(tb.at(2, 3)->getColor(), 2);
    EXPECT_TRUE(tb.at(3, 5)->isFixedBrick());
    // The builder places balls in reading order, so the list starts with the 0 in the first row
    // and ends with the = in the last.
    EXPECT_EQ(tb.board->ballsInMatrix().front(), tb.at(1, 1));
    EXPECT_EQ(tb.board->ballsInMatrix().back(), tb.at(4, 3));
}

TEST_F(MatrixPool, BuilderTakesCharactersOfOnesOwn) {
    // Returns the function the builder runs on the ball it has put at the character; 4 picks the
    // first bonus animation name, any other number the second.
    auto bonus = [](int times) {
        return [times](const std::shared_ptr<Zyfo_Ball>& b) {
            auto* t = Zyfo_SpecialBallsStringAnimations::getInstance();
            b->setTypeBall(zyfo::make<Zyfo_TypeBonusBall>(b, times == 4 ? t->typeBonus1Balls() : t->typeBonus2Balls(),
                                                          false, 7, times));
        };
    };
    auto tb = BoardBuilder().define('x', bonus(4)).define('y', bonus(6)).build("######\n#x1y.#\n######");
    EXPECT_EQ(tb.render(), "######\n#x1y.#\n######\n");
    EXPECT_EQ(std::dynamic_pointer_cast<Zyfo_TypeBonusBall>(tb.at(1, 3)->getTypeBall())->getBonus(), 6);
    // A wrong drawing is an invalid_argument, while one that needs two balls from a pool of one is
    // a runtime_error.
    EXPECT_THROW(BoardBuilder().build("####\n#?.#\n####"), std::invalid_argument);
    EXPECT_THROW(BoardBuilder().build("####\n#.#.#\n####"), std::invalid_argument);
    EXPECT_THROW(BoardBuilder().pool(1).build("####\n#12#\n####"), std::runtime_error);
}

TEST_F(MatrixPool, AddBallStoresWhateverTheCellHeldAndAppendsWithoutATest) {
    auto tb = BoardBuilder().build("#####\n#1..#\n#####");
    auto ball = tb.at(1, 1);
    auto spare = tb.board->getFreeBall();
    spare->setGridx(1);
    spare->setGridy(1);
    // Overwrites the cell of the ball drawn there without taking that ball off the in-play list.
    // Callers that want it gone have to remove it first.
    tb.board->addBallToMatrix(spare, 1, 1);
    EXPECT_EQ(tb.at(1, 1), spare);
    tb.board->addBallToMatrix(spare, 1, 2);
    EXPECT_EQ(std::count(tb.board->ballsInMatrix().begin(), tb.board->ballsInMatrix().end(), spare), 2);
    // Nothing is written outside the grid.
    LogCapture log;
    // Row 7 lies below the three rows of this grid.
    tb.board->addBallToMatrix(ball, 7, 1);
    tb.board->addBallToMatrix(nullptr, 1, 1);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_MatrixManager::addBallToMatrix;The cell is outside the grid;Framework Error",
                                  "Zyfo_MatrixManager::addBallToMatrix;The ball is null;Framework Error"}));
    // The drawn ball once and the spare twice; the two refused calls appended nothing.
    EXPECT_EQ(tb.board->ballsInMatrix().size(), 3u);
}

TEST_F(MatrixPool, MoveBallChangesOnlyTheRowOfTheBallsOwnColumn) {
    auto tb = BoardBuilder().build(R"(
        #####
        #.3.#
        #...#
        #...#
        #####
    )");
    auto ball = tb.at(1, 2);
    // Row 3 is taken from the call but column 2 from the ball, so the 1 passed here does not shift
    // it sideways. The grid and gridy change, the pixel position does not.
    tb.board->moveBall(ball, 3, 1);  // the column argument is not read
    EXPECT_EQ(tb.render(), "#####\n#...#\n#...#\n#.3.#\n#####\n");
    EXPECT_EQ(ball->gridy(), 3);
    EXPECT_EQ(ball->gridx(), 2);
    EXPECT_EQ(ball->y(), 75);  // the picture is the fall step's business
}

TEST_F(MatrixPool, RemoveBallFreesABallInPlayAndOnlyClearsTheCellOfAnyOther) {
    auto tb = BoardBuilder().build(R"(
        ######
        #12..#
        ######
    )");
    auto first = tb.at(1, 1);
    auto second = tb.at(1, 2);
    // Fetched before the removal, to show that only the removed ball leaves the container.
    auto container = tb.board->getChildAt(0);
    tb.board->removeBallFromMatrix(first);
    EXPECT_EQ(tb.render(), "######\n#.2..#\n######\n");
    EXPECT_TRUE(first->isFree());
    EXPECT_FALSE(inPlay(*tb.board, first));
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), container.get());

    // A ball that is not in play names a cell; that cell is cleared, whatever it held.
    first->setGridx(2);
    // The ball still has row 1 and now names column 2, where the second ball stands. That ball
    // loses its cell but stays in the list and in use.
    tb.board->removeBallFromMatrix(first);
    EXPECT_EQ(tb.render(), "######\n#....#\n######\n");
    EXPECT_TRUE(inPlay(*tb.board, second));
    EXPECT_FALSE(second->isFree());
}

TEST_F(MatrixPool, DestroyEmptiesTheBoardOnceAndIsSafeToRepeat) {
    const int base = Loop::elementCount();
    auto tb = BoardBuilder().build("#####\n#12.#\n#3..#\n#####");
    // A copy of the list, so the balls can still be examined after the board has emptied its own.
    const auto pool = tb.board->ballsBuffer();
    auto grid = tb.board->getMatrix();
    EXPECT_EQ(Loop::elementCount(), base + 4 /*markers*/ + 3 /*balls in use*/);
    tb.board->destroy();
    tb.board->destroy();
    // Back at the baseline after two calls: the second destroy takes nothing off the count again.
    EXPECT_EQ(Loop::elementCount(), base);
    EXPECT_EQ(tb.board->getMatrix(), nullptr);
    EXPECT_TRUE(tb.board->ballsInMatrix().empty());
    EXPECT_TRUE(tb.board->ballsBuffer().empty());
    EXPECT_EQ(tb.board->numChildren(), 0);
    // Covers the balls that were in play as well as those never handed out.
    for (const auto& b : pool) {
        EXPECT_TRUE(b->isDestroyed());
        EXPECT_TRUE(b->isFree());
    }
    // A destroyed board hands out nothing and writes nowhere.
    LogCapture log;
    EXPECT_EQ(tb.board->getFreeBall(), nullptr);
    tb.board->removeBallFromMatrix(pool[0]);
    tb.board->moveBall(pool[0], 1, 1);
    EXPECT_TRUE(log.logged(kNoFreeBall));
}

TEST_F(MatrixPool, ABallDestroyedByItsOwnerIsNeverHandedOutAgain) {
    auto tb = BoardBuilder().pool(2).build("####\n#..#\n####");
    auto pool = tb.board->ballsBuffer();
    pool[0]->destroy();
    // The destroyed ball has the lower index and would have been first in turn; the search passes
    // over it.
    EXPECT_EQ(tb.board->getFreeBall(), pool[1]);
    // The board's teardown may meet it again.
    tb.board->destroy();
    EXPECT_TRUE(pool[1]->isDestroyed());
}
