// Ball movement: falls, holes, locked and fixed balls, travel and bounces, push-up and
// slides, and the board's stepping order.
#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/matchLibrary/board_builder.h"

namespace {
using Dir = Zyfo_BallDirections;
using State = Zyfo_BallState;

class BallMovement : public ::testing::Test {
protected:
    // Every draw of a test comes from a known source, also where the colour is not checked.
    SeededRandom fixtureRandom{20261226};
    void SetUp() override { initBallNamesLikeTheGame(); }
};

// Steps the board until nothing moves (at most limit steps); answers the steps taken.
int settle(TestBoard& tb, int limit = 200) {
    int steps = 0;
    do {
        tb.board->updateAllBallsFromMatrix();
        ++steps;
    } while (tb.board->checkIfThereIsAnyBallMoving() && steps < limit);
    return steps;
}

std::string column(int innerRows, char top) {
    std::string s = "###\n#";
    s += top;
    s += "#\n";
    for (int i = 1; i < innerRows; ++i) s += "#.#\n";
    return s + "###\n";
}
}  // namespace

TEST_F(BallMovement, FallAcceleratesToTheCapAndLandsSnappedToItsLastCell) {
    struct {
        int h, accel, innerRows;
        std::vector<double> moves;  // displacement of each fall step before the landing
        double landY;
        int landRow;
    } const cases[] = {
        {50, 12, 6, {12, 24, 36, 40, 40, 40, 40}, 325, 6},
        {50, 12, 3, {12, 24, 36}, 175, 3},
        {53, 10, 4, {9.5, 20, 30, 40, 42}, 238.5, 4},  // the cap is int(0.8 x 53) = 42
        {40, 39, 3, {39, 32}, 140, 3},
        {50, 12, 1, {}, 75, 1},
    };
    for (const auto& c : cases) {
        auto tb = BoardBuilder().slot(50, c.h).speeds(10, c.accel).build(column(c.innerRows, '2'));
        auto ball = tb.probe(1, 1);
        ASSERT_NE(ball, nullptr);
        const int first = ball->loop();
        if (c.innerRows == 1) {
            EXPECT_EQ(first, State::NO_MOVE);
            continue;
        }
        EXPECT_EQ(first, State::START_FALLING) << c.h;
        EXPECT_DOUBLE_EQ(ball->y(), c.h * 1.5);  // it does not move in that step
        std::vector<double> moves;
        int answer = State::MOVING_DOWN;
        for (int i = 0; i < 50 && answer == State::MOVING_DOWN; ++i) {
            const double before = ball->y();
            answer = ball->loop();
            if (answer == State::MOVING_DOWN) moves.push_back(ball->y() - before);
        }
        EXPECT_EQ(answer, State::STOP_MOVING_DOWN) << c.h;
        EXPECT_EQ(moves, c.moves) << c.h << "/" << c.accel;
        EXPECT_DOUBLE_EQ(ball->y(), c.landY) << c.h;
        EXPECT_DOUBLE_EQ(ball->x(), 75) << c.h;
        EXPECT_EQ(ball->gridy(), c.landRow) << c.h;
        EXPECT_EQ(tb.at(c.landRow, 1), ball) << c.h;
        EXPECT_EQ(ball->direction(), Dir::NONE) << c.h;
        // Every cell it left is empty again.
        for (int r = 1; r < c.landRow; ++r) EXPECT_TRUE(Zyfo_MatrixCells::isEmpty(tb.cell(r, 1))) << r;
    }
}

TEST_F(BallMovement, AFallingBallClaimsTheNextRowWhenItsCentreReachesItsOwnCellCentre) {
    auto tb = BoardBuilder().speeds(10, 12).build(column(4, '2'));
    auto ball = tb.probe(1, 1);
    ball->loop();
    ball->loop();  // y 87: past its own centre (75), already in row 2
    EXPECT_EQ(ball->gridy(), 2);
    EXPECT_DOUBLE_EQ(ball->y(), 87);
    EXPECT_EQ(tb.at(2, 1), ball);
    EXPECT_TRUE(Zyfo_MatrixCells::isEmpty(tb.cell(1, 1)));
}

TEST_F(BallMovement, StartFallOverATakenCellLandsInTheFirstStep) {
    auto tb = BoardBuilder().build(R"(
        ###
        #1#
        #2#
        ###
    )");
    auto ball = tb.probe(1, 1);
    ball->setX(3);  // a picture away from its cell jumps back to the cell centre
    EXPECT_TRUE(ball->startFall());
    EXPECT_EQ(ball->x(), 75);
    EXPECT_EQ(ball->stateField(), State::NO_MOVE);  // untouched by startFall
    EXPECT_FALSE(ball->startFall());
    EXPECT_EQ(ball->loop(), State::STOP_MOVING_DOWN);
    EXPECT_EQ(ball->gridy(), 1);
    EXPECT_DOUBLE_EQ(ball->y(), 75);
    EXPECT_EQ(ball->direction(), Dir::NONE);
}

TEST_F(BallMovement, ARunOfHolesIsPassedOnlyWhenTheCellBelowItIsEmpty) {
    struct {
        const char* before;
        const char* after;
    } const cases[] = {
        {"###\n#3#\n#o#\n#.#\n###\n", "###\n#.#\n#o#\n#3#\n###\n"},
        {"###\n#3#\n#o#\n#o#\n#.#\n###\n", "###\n#.#\n#o#\n#o#\n#3#\n###\n"},
        {"###\n#3#\n#o#\n#o#\n#1#\n###\n", "###\n#3#\n#o#\n#o#\n#1#\n###\n"},
        {"###\n#3#\n#o#\n#o#\n###\n", "###\n#3#\n#o#\n#o#\n###\n"},
        {"###\n#3#\n#o#\n#.#\n#o#\n###\n", "###\n#.#\n#o#\n#3#\n#o#\n###\n"},
        {"###\n#3#\n#.#\n#o#\n#.#\n###\n", "###\n#.#\n#.#\n#o#\n#3#\n###\n"},
    };
    for (const auto& c : cases) {
        auto tb = BoardBuilder().build(c.before);
        settle(tb);
        EXPECT_EQ(tb.render(), c.after) << c.before;
        EXPECT_FALSE(tb.board->checkIfThereIsAnyBallMoving()) << c.before;
    }
}

TEST_F(BallMovement, LockedBallsAndFixedBricksStayIdleUntilStartFallDropsThem) {
    auto tb = BoardBuilder().build(R"(
        #####
        #aX1#
        #.o.#
        #...#
        #####
    )");
    settle(tb);
    EXPECT_EQ(tb.render(), "#####\n#aX.#\n#.o.#\n#..1#\n#####\n");
    auto locked = tb.at(1, 1);
    auto brick = tb.at(1, 2);
    EXPECT_EQ(locked->loop(), State::NO_MOVE);
    EXPECT_EQ(brick->loop(), State::NO_MOVE);
    EXPECT_TRUE(locked->startFall());
    EXPECT_TRUE(brick->startFall());
    settle(tb);
    EXPECT_EQ(tb.render(), "#####\n#...#\n#.o.#\n#aX1#\n#####\n");
}

TEST_F(BallMovement, MovingBricksAndFruitFallLikeBalls) {
    auto tb = BoardBuilder().build("####\n#M@#\n#..#\n####");
    settle(tb);
    EXPECT_EQ(tb.render(), "####\n#..#\n#M@#\n####\n");
}

TEST_F(BallMovement, TravelBouncesAreAsymmetric) {
    // Row 1 is open inside; the walls are columns 0 and 4.
    auto tb = BoardBuilder().speeds(10, 12).build("#####\n#..1#\n#####");
    auto ball = std::dynamic_pointer_cast<ProbeBall>(tb.board->getFreeBall());
    ball->setGridy(1);
    ball->setGridx(3);
    ball->refreshCoordinatesFromGridXY();
    ball->setDirection(Dir::RIGHT);
    // Right wall: turns where it stands.
    EXPECT_EQ(ball->loop(), State::REBOTE_RIGHT);
    EXPECT_DOUBLE_EQ(ball->x(), 175);
    EXPECT_EQ(ball->direction(), Dir::LEFT);
    // On the way it passes over the ball in (1, 3) and the empty cells.
    const double xs[] = {165, 155, 145, 135, 125, 115, 105, 95, 85, 75};
    for (double x : xs) {
        EXPECT_EQ(ball->loop(), State::MOVING_LEFT) << x;
        EXPECT_DOUBLE_EQ(ball->x(), x);
    }
    // Left wall: moves by velx, then turns.
    EXPECT_EQ(ball->loop(), State::REBOTE_LEFT);
    EXPECT_DOUBLE_EQ(ball->x(), 65);
    EXPECT_EQ(ball->direction(), Dir::RIGHT);
    EXPECT_EQ(ball->gridx(), 1);
    EXPECT_EQ(ball->loop(), State::MOVING_RIGHT);
    EXPECT_DOUBLE_EQ(ball->x(), 75);
    // The grid itself never changed.
    EXPECT_EQ(tb.render(), "#####\n#..1#\n#####\n");
}

TEST_F(BallMovement, TravelKeepsThePictureOffsetAndTruncatesX) {
    auto tb = BoardBuilder().slot(45, 50).speeds(7.5, 12).build("######\n#....#\n#....#\n######");
    auto ball = tb.board->getFreeBall();
    ball->setGridy(1);
    ball->setGridx(1);
    ball->setOffsetYFromMovingBall(-20);
    ball->refreshCoordinatesFromOffsetYMovingBall();
    ball->setDirection(Dir::RIGHT);
    EXPECT_DOUBLE_EQ(ball->y(), 55);
    EXPECT_EQ(ball->loop(), State::MOVING_RIGHT);
    EXPECT_DOUBLE_EQ(ball->x(), 75);  // int(67.5 + 7.5)
    EXPECT_DOUBLE_EQ(ball->y(), 55);
    EXPECT_EQ(ball->loop(), State::MOVING_RIGHT);
    EXPECT_DOUBLE_EQ(ball->x(), 82);  // int(82.5)
}

TEST_F(BallMovement, ATravellingPictureInABorderRowBouncesAtEveryStep) {
    auto tb = BoardBuilder().build("#####\n#...#\n#####");
    auto ball = tb.board->getFreeBall();
    ball->setGridy(0);
    ball->setGridx(2);
    ball->refreshCoordinatesFromGridXY();
    ball->setDirection(Dir::RIGHT);
    const int expected[] = {State::REBOTE_RIGHT, State::REBOTE_LEFT, State::REBOTE_RIGHT, State::REBOTE_LEFT};
    for (int e : expected) EXPECT_EQ(ball->loop(), e);
}

TEST_F(BallMovement, PushUpTakesItsStepsPlusAStopStep) {
    struct {
        int frames;
        std::vector<double> ys;  // y after each MOVING_UP step
    } const cases[] = {
        {5, {165, 155, 145, 135, 125}},
        {2, {150, 125}},
        {1, {125}},
        {0, {}},
        {-3, {}},
    };
    for (const auto& c : cases) {
        auto tb = BoardBuilder().build("###\n#.#\n#2#\n#.#\n###");
        auto ball = tb.probe(2, 1);
        ball->setFramesToShift(c.frames);
        ball->animateShiftUp();
        EXPECT_DOUBLE_EQ(ball->y(), 175) << c.frames;  // the centre of the cell below
        std::vector<double> ys;
        int answer;
        while ((answer = ball->loop()) == State::MOVING_UP) ys.push_back(ball->y());
        EXPECT_EQ(ys, c.ys) << c.frames;
        EXPECT_EQ(answer, State::STOP_MOVING_UP) << c.frames;
        EXPECT_DOUBLE_EQ(ball->y(), 125) << c.frames;
        EXPECT_EQ(ball->direction(), Dir::NONE) << c.frames;
    }
}

TEST_F(BallMovement, SlidesTakeTheirStepsAndLeaveTheirCountForTheNextPushUp) {
    struct {
        bool right;
        int frames;
        std::vector<double> xs;
    } const cases[] = {
        {true, 4, {87.5, 100, 112.5, 125}},
        {false, 4, {112.5, 100, 87.5, 75}},
        {true, 1, {125}},
        {true, 0, {}},
        {false, -2, {}},
    };
    for (const auto& c : cases) {
        auto tb = BoardBuilder().build("####\n#..#\n####");
        auto ball = tb.board->getFreeBall();
        ball->setGridy(1);
        ball->setGridx(c.right ? 1 : 2);
        ball->refreshCoordinatesFromGridXY();
        // The board gives the ball its new column, then starts the slide.
        ball->setGridx(c.right ? 2 : 1);
        c.right ? ball->shiftRight(c.frames) : ball->shiftLeft(c.frames);
        const int sliding = c.right ? State::SHIFTING_RIGHT : State::SHIFTING_LEFT;
        const int stop = c.right ? State::STOP_SHIFTING_RIGHT : State::STOP_SHIFTING_LEFT;
        std::vector<double> xs;
        int answer;
        while ((answer = ball->loop()) == sliding) xs.push_back(ball->x());
        EXPECT_EQ(xs, c.xs) << c.frames;
        EXPECT_EQ(answer, stop) << c.frames;
        EXPECT_DOUBLE_EQ(ball->x(), c.right ? 125 : 75) << c.frames;
        EXPECT_EQ(ball->framesToShift(), c.frames);
    }
    // A push-up after a slide of 4 takes 4 steps.
    auto tb = BoardBuilder().build("###\n#.#\n#2#\n#.#\n###");
    auto ball = tb.probe(2, 1);
    ball->shiftRight(4);
    while (ball->loop() == State::SHIFTING_RIGHT) {
    }
    ball->animateShiftUp();
    int ups = 0;
    while (ball->loop() == State::MOVING_UP) ++ups;
    EXPECT_EQ(ups, 4);
}

TEST_F(BallMovement, DirectionsWithoutAStepDoNothing) {
    auto tb = BoardBuilder().build("###\n#2#\n#.#\n###");
    auto ball = tb.probe(1, 1);
    for (int d : {Dir::FREEZE, Dir::SHIFT_UP, Dir::SHIFT_DOWN, Dir::DOWN_BY_GRID, 0, 42}) {
        ball->setDirection(d);
        EXPECT_EQ(ball->loop(), State::NO_MOVE) << d;
        EXPECT_EQ(ball->direction(), d);
        EXPECT_DOUBLE_EQ(ball->y(), 75);
        EXPECT_EQ(ball->gridy(), 1);
    }
}

TEST_F(BallMovement, TryMoveChangesTheColumnOnlyOverAnEmptyCell) {
    auto tb = BoardBuilder().build("#####\n#.21#\n#####");
    auto ball = tb.at(1, 2);
    EXPECT_FALSE(ball->tryMoveRight());
    EXPECT_TRUE(ball->tryMoveLeft());
    EXPECT_EQ(ball->gridx(), 1);
    EXPECT_DOUBLE_EQ(ball->x(), 75);
    EXPECT_FALSE(ball->tryMoveLeft());
    EXPECT_EQ(tb.at(1, 2), ball);  // the grid is the caller's business
}

TEST_F(BallMovement, StepAnswersTheLandedBallsLastAddedFirstInOneReusedList) {
    auto tb = BoardBuilder().build(R"(
        #####
        #2.3#
        #...#
        #####
    )");
    const auto* list = &tb.board->updateAllBallsFromMatrix();  // both start to fall
    EXPECT_TRUE(list->empty());
    const auto& landed = tb.board->updateAllBallsFromMatrix();  // both claim row 2
    EXPECT_EQ(&landed, list);
    EXPECT_TRUE(landed.empty());
    EXPECT_TRUE(tb.board->updateAllBallsFromMatrix().empty());  // still in row 2's upper half
    const auto& last = tb.board->updateAllBallsFromMatrix();     // both land
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0], tb.at(2, 3));  // added second, stepped first
    EXPECT_EQ(last[1], tb.at(2, 1));
    EXPECT_TRUE(tb.board->updateAllBallsFromMatrix().empty());
    EXPECT_EQ(&tb.board->updateAllBallsFromMatrix(), list);
}

TEST_F(BallMovement, PushUpsAndSlidesEndWithoutAnAnswer) {
    auto tb = BoardBuilder().build("####\n#..#\n#2.#\n####");
    auto ball = tb.at(2, 1);
    ball->animateShiftUp();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(tb.board->updateAllBallsFromMatrix().empty());
    EXPECT_EQ(ball->getState(), State::STOP_MOVING_UP);
}

TEST_F(BallMovement, SteppingOrderDelaysTheBallAbove) {
    // Two balls stacked over an empty column. The ball added last is stepped first, so
    // an upper ball added after the lower one still sees it in the step in which the
    // lower one leaves, and starts one step later.
    for (bool upperLast : {false, true}) {
        auto tb = BoardBuilder().build("###\n#1#\n#2#\n#.#\n#.#\n###");
        auto upper = tb.at(1, 1);
        auto lower = tb.at(2, 1);
        if (upperLast) {
            // Put the upper ball back in play after the lower one.
            tb.board->removeBallFromMatrix(upper);
            auto again = tb.board->getFreeBall();
            ASSERT_EQ(again, upper);
            again->setGridy(1);
            again->refreshCoordinatesFromGridXY();
            tb.board->addBallToMatrix(again, 1, 1);
        }
        int lowerStart = 0, upperStart = 0;
        for (int step = 1; step <= 6 && !upperStart; ++step) {
            tb.board->updateAllBallsFromMatrix();
            if (!lowerStart && lower->getState() == State::START_FALLING) lowerStart = step;
            if (upper->getState() == State::START_FALLING) upperStart = step;
        }
        // In drawing order the upper ball was added first and is stepped last, so it sees
        // the cell below empty in the step in which the lower ball leaves it.
        EXPECT_EQ(lowerStart, 1) << upperLast;
        EXPECT_EQ(upperStart, upperLast ? 3 : 2) << upperLast;
    }
}

TEST_F(BallMovement, QueriesSeeMovingAndIdleBalls) {
    auto tb = BoardBuilder().build(R"(
        #####
        #...#
        #1..#
        #...#
        #.X.#
        #####
    )");
    EXPECT_TRUE(tb.board->checkIfThereIsAnyBallInMatrix());
    EXPECT_TRUE(tb.board->checkIfThereIsAnyIdleBallInRow(2));
    EXPECT_TRUE(tb.board->checkIfThereIsAnyIdleBallInRow(4));  // bricks count
    EXPECT_FALSE(tb.board->checkIfThereIsAnyIdleBallInRow(1));
    EXPECT_FALSE(tb.board->checkIfThereIsAnyBallMoving());
    tb.board->updateAllBallsFromMatrix();  // starts to fall
    EXPECT_TRUE(tb.board->checkIfThereIsAnyBallMoving());
    EXPECT_FALSE(tb.board->checkIfThereIsAnyIdleBallInRow(2));
    settle(tb);
    EXPECT_FALSE(tb.board->checkIfThereIsAnyBallMoving());
    EXPECT_TRUE(tb.board->checkIfThereIsAnyIdleBallInRow(4));
    // A ball being pushed up moves; a travelling ball is not in play at all.
    tb.at(4, 1)->animateShiftUp();
    EXPECT_TRUE(tb.board->checkIfThereIsAnyBallMoving());
    settle(tb);
    auto pair = tb.board->getFreeBall();
    pair->setDirection(Dir::RIGHT);
    EXPECT_FALSE(tb.board->checkIfThereIsAnyBallMoving());
    for (const auto& b : std::vector<std::shared_ptr<Zyfo_Ball>>(tb.board->ballsInMatrix()))
        tb.board->removeBallFromMatrix(b);
    EXPECT_FALSE(tb.board->checkIfThereIsAnyBallInMatrix());
    EXPECT_TRUE(tb.board->updateAllBallsFromMatrix().empty());
}

TEST_F(BallMovement, ARowWithOnlyAFallingOrRisingBallHasNoIdleBall) {
    auto tb = BoardBuilder().build("###\n#.#\n#2#\n#.#\n###");
    auto ball = tb.at(2, 1);
    tb.board->updateAllBallsFromMatrix();
    EXPECT_FALSE(tb.board->checkIfThereIsAnyIdleBallInRow(2));
    settle(tb);
    EXPECT_TRUE(tb.board->checkIfThereIsAnyIdleBallInRow(3));
    // Pushed up into row 2: the board moves it, then the rise starts.
    tb.board->moveBall(ball, 2, 1);
    ball->animateShiftUp();
    EXPECT_FALSE(tb.board->checkIfThereIsAnyIdleBallInRow(2));
    settle(tb);
    EXPECT_TRUE(tb.board->checkIfThereIsAnyIdleBallInRow(2));
}
