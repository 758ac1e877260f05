// The ball: coordinates, colour, kinds and transforms, copies, pool flag and teardown.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeBonusBall.h"
#include "engine/log_capture.h"
#include "engine/matchLibrary/board_builder.h"

namespace {
using Loop = Zyfo_AbstractGameLoop;
// The whole text getColor logs for a ball without a colour kind; tests compare it exactly.
const char* kNotColour = "Zyfo_Ball::getColor;The Type Ball is not Color Ball;Framework Error";

// Whether obj is on the frame loop's per-step list (it is put back where it was not).
bool onLoop(const std::shared_ptr<Zyfo_Ball>& obj) {
    // Membership is found by trying to remove the element. A false result means it was not listed
    // and nothing changed; a listed one has to go back, or the element count and later checks
    // would be off by one.
    if (!Loop::unsuscribeElement(obj)) return false;
    Loop::suscribeElement(obj);
    return true;
}

// The random source is the first member, so it is built before SetUp runs and outlives the board
// and the balls. A ScriptedRandom inside a test goes on top of it and hands control back when it
// ends.
class BallTest : public ::testing::Test {
protected:
    // Every draw of a test comes from a known source, also where the colour is not checked.
    SeededRandom fixtureRandom{20261226};
    // The names are numbered first because a ProbeBall collects its animations while it is
    // constructed; one made earlier would lack names such as "normalBall_3". The board gets 12
    // rows and 17 columns, in that order.
    void SetUp() override {
        initBallNamesLikeTheGame();
        board = zyfo::make<Zyfo_MatrixManager>();
        board->createMatrix(12, 17);
    }
    // Balls go before the board they point to. A test may already have destroyed its ball, so this
    // relies on destroy being repeatable.
    void TearDown() override {
        for (auto& b : made) b->destroy();
        board->destroy();
    }
    // Registers the ball for TearDown. It starts in cell 1, 1 with speeds 10 and 12, and has no
    // kind until a test gives it one.
    std::shared_ptr<ProbeBall> ball(int w = 50, int h = 50, int colours = 7) {
        made.push_back(zyfo::make<ProbeBall>(board, w, h, colours, 1, 1, 10, 12));
        return made.back();
    }
    // A plain colour ball of the given colour.
    std::shared_ptr<ProbeBall> colourBall(int colour) {
        // The draw sits in the middle of the colour's share: colour 3 of 7 gives 3.5 / 7 = 0.5.
        // The script ends with this function, so later draws come from the fixture's source again.
        ScriptedRandom rnd({drawFor(colour, 7)});
        auto b = ball();
        b->initializeToTypeColorBall();
        return b;
    }

    std::shared_ptr<Zyfo_MatrixManager> board;
    std::vector<std::shared_ptr<ProbeBall>> made;
};
}  // namespace

TEST_F(BallTest, NewBallIsFreeOffTheLoopWithoutKindAndReadsTheGrid) {
    const int before = Loop::elementCount();
    auto b = ball();
    EXPECT_TRUE(b->isFree());
    EXPECT_FALSE(onLoop(b));
    EXPECT_EQ(Loop::elementCount(), before);
    EXPECT_EQ(b->getTypeBall(), nullptr);
    EXPECT_EQ(b->maxx(), 17);
    EXPECT_EQ(b->maxy(), 12);
    // The ball stands in cell 1, whose centre would be 75, but its position stays 0 until a
    // refresh computes it from the cell.
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(b->direction(), Zyfo_BallDirections::NONE);
    EXPECT_EQ(b->stateField(), Zyfo_BallState::NO_MOVE);
    EXPECT_EQ(b->framesToShift(), 5);
    EXPECT_EQ(b->acelerationx(), 10);
    EXPECT_EQ(b->acelerationy(), 12);
    // NaN compares unequal even to itself, so an equality check could not express this.
    EXPECT_TRUE(std::isnan(b->limitVelx()));
}

// Examples: 53 * 0.8 = 42.4 gives 42, and 37 * 0.8 = 29.6 gives 29, which rounding would turn into
// 30. A slot of height 1 ends with a cap of 0.
TEST_F(BallTest, FallCapIsTheTruncatedFourFifthsOfTheSlotHeight) {
    const std::pair<int, double> cases[] = {{50, 40}, {53, 42}, {37, 29}, {1, 0}, {64, 51}};
    for (auto [h, cap] : cases) EXPECT_EQ(ball(50, h)->limitVely(), cap) << h;
}

// A centre is cell * size + size / 2. For column 3 of width 51 that is 153 + 25.5 = 178.5, where
// integer division would give 178.
TEST_F(BallTest, CellCentresUseRealDivisionForOddSlotSizes) {
    struct {
        int w, h, row, col;
        double x, y;
    } const cases[] = {
        {50, 50, 1, 1, 75, 75},
        {51, 37, 2, 3, 178.5, 92.5},
        {45, 45, 10, 15, 697.5, 472.5},
        {1, 3, 0, 0, 0.5, 1.5},
    };
    for (const auto& c : cases) {
        auto b = ball(c.w, c.h);
        b->setGridx(c.col);
        b->setGridy(c.row);
        b->refreshCoordinatesFromGridXY();
        EXPECT_DOUBLE_EQ(b->x(), c.x);
        EXPECT_DOUBLE_EQ(b->y(), c.y);
        // The offset shifts only y, measured from the cell centre: 92.5 - 7 = 85.5 in the second
        // case.
        b->setOffsetYFromMovingBall(-7);
        b->refreshCoordinatesFromOffsetYMovingBall();
        EXPECT_DOUBLE_EQ(b->x(), c.x);
        EXPECT_DOUBLE_EQ(b->y(), c.y - 7);
        // And back: the cell from the position, truncated.
        b->setGridx(0);
        // Cell and position are both reset first, so the values set earlier cannot make the
        // reverse check pass. Then 178.5 / 51 = 3.5 truncates to column 3 and 92.5 / 37 = 2.5 to
        // row 2.
        b->setGridy(0);
        b->refreshCoordinatesFromGridXY();
        b->setX(c.x);
        b->setY(c.y);
        b->refreshGridXYFromCoordinates();
        EXPECT_EQ(b->gridx(), c.col);
        EXPECT_EQ(b->gridy(), c.row);
    }
    // Setting the cell moves nothing on screen.
    auto b = ball(51, 37);
    b->setX(3);
    b->setGridx(9);
    EXPECT_EQ(b->x(), 3);
}

TEST_F(BallTest, SetColorStaysWithinTheColourCount) {
    auto b = colourBall(3);
    struct {
        int colour, after;
        bool logs;
    } const cases[] = {{0, 0, false}, {6, 6, false}, {7, 6, true}, {-1, 6, true}, {100, 6, true}};
    // The cases share one ball and depend on their order: 6 is the last accepted colour, so each
    // refused one must leave 6 in place.
    for (const auto& c : cases) {
        LogCapture log;
        b->setColor(c.colour);
        EXPECT_EQ(b->getColor(), c.after) << c.colour;
        EXPECT_EQ(b->getCurrentAnimationName(), "normalBall_" + std::to_string(c.after));
        // Compared with c.logs and not just expected true, so an accepted colour must also stay
        // silent.
        EXPECT_EQ(log.logged("Zyfo_TypeColorBall::setColor;invalid _color:" + std::to_string(c.colour) +
                             ";Framework Error"),
                  c.logs)
            << c.colour;
    }
}

TEST_F(BallTest, ColourOperationsOnANonColourBall) {
    auto b = colourBall(2);
    b->transformBallToFruit();
    LogCapture log;
    b->setColor(1);
    b->changeColor();
    // Has to come before getColor, which is the call that logs. The single message at the end also
    // shows that isColorBall adds none.
    EXPECT_TRUE(log.messages().empty());
    EXPECT_FALSE(b->isColorBall());
    EXPECT_EQ(b->getColor(), -1);
    EXPECT_EQ(log.messages(), std::vector<std::string>{kNotColour});
}

TEST_F(BallTest, TransformsSetKindNameFlagsAndKeepTheColour) {
    struct Flags {
        bool locked, fixed, moving, fruit, slide, star;
        bool operator==(const Flags&) const = default;
    };
    struct {
        const char* what;
        void (Zyfo_Ball::*transform)();
        int colour;  // -1: not a colour ball afterwards
        std::string shows;
        bool playing;
        Flags flags;
    } const cases[] = {
        {"locked", &Zyfo_Ball::transformBallToLockedBall, 3, "lockedBall_3", true, {true, false, false, false, false, false}},
        {"slide", &Zyfo_Ball::transformBallToSpecialColorBallSlide, 3, "specialColorBallSlide_3", true, {false, false, false, false, true, false}},
        {"star", &Zyfo_Ball::transformBallToSpecialColorBallDestroySameColor, 3, "specialColorBallDestroySameColor_3", true, {false, false, false, false, false, true}},
        {"normal", &Zyfo_Ball::transformToNormal, 3, "normalBall_3", true, {}},
        {"fixed brick", &Zyfo_Ball::transformBallToFixedBrick, -1, "fixedBrick", false, {false, true, false, false, false, false}},
        {"moving brick", &Zyfo_Ball::transformBallToMovingBrick, -1, "brickAnimation", false, {false, false, true, false, false, false}},
        {"fruit", &Zyfo_Ball::transformBallToFruit, -1, "fruits", false, {false, false, false, true, false, false}},
    };
    // Each case starts from a new ball of colour 3, so no flag or kind carries over from the
    // transform before it.
    for (const auto& c : cases) {
        auto b = colourBall(3);
        // Fresh colour draws would pick 5; the transform must keep 3.
        ScriptedRandom rnd({drawFor(5, 7)});
        LogCapture log;
        ((*b).*c.transform)();
        // Silence shows that the old colour was read while the ball still had a colour kind, and
        // that a valid one was passed on.
        EXPECT_TRUE(log.messages().empty()) << c.what;
        EXPECT_EQ(b->isColorBall(), c.colour >= 0) << c.what;
        // Asking a brick or fruit for its colour would log an error and return -1, so the colour
        // is read only where one is expected.
        if (c.colour >= 0) {
            EXPECT_EQ(b->getColor(), c.colour) << c.what;
        }
        // Colour kinds show the entry at their colour's index. The fruit shows plain "fruits"
        // because the fixture does not number that list.
        EXPECT_EQ(b->getCurrentAnimationName(), c.shows) << c.what;
        EXPECT_EQ(b->isPlaying(), c.playing) << c.what;
        Flags got{b->isLockedBall(), b->isFixedBrick(), b->isMovingBrick(), b->isFruit(), b->isSpecialColorBallSide(),
                  b->isSpecialColorBallDestroySameColor()};
        EXPECT_TRUE(got == c.flags) << c.what;
    }
}

TEST_F(BallTest, UnlockAndNormalLeaveNonColourBallsAlone) {
    auto locked = colourBall(4);
    locked->transformBallToLockedBall();
    locked->unlockBall();
    // typeid compares the exact class. A dynamic_cast to the colour kind would also accept a kind
    // derived from it and could miss a ball that is still locked.
    EXPECT_EQ(typeid(*locked->getTypeBall()), typeid(Zyfo_TypeColorBall));
    EXPECT_EQ(locked->getColor(), 4);
    EXPECT_FALSE(locked->isLockedBall());

    for (auto transform : {&Zyfo_Ball::transformBallToFruit, &Zyfo_Ball::transformBallToFixedBrick}) {
        auto b = colourBall(1);
        ((*b).*transform)();
        // Holding the pointer lets the test see that the kind object itself stays, not merely one
        // of the same class. It also keeps the address from being reused by a new kind.
        auto kind = b->getTypeBall();
        LogCapture log;
        b->transformToNormal();
        b->unlockBall();
        EXPECT_EQ(b->getTypeBall(), kind);
        EXPECT_TRUE(log.messages().empty());
    }
}

// The brick has no colour to hand over, so getColor logs and returns -1. The new locked kind has
// already drawn its own colour, 6, and setColor refuses the -1 with a second message, which leaves
// the 6 standing.
TEST_F(BallTest, SameColourTransformOfANonColourBallEndsWithARandomColour) {
    auto b = colourBall(1);
    b->transformBallToMovingBrick();
    ScriptedRandom rnd({drawFor(6, 7)});
    LogCapture log;
    b->transformBallToLockedBall();
    EXPECT_TRUE(b->isLockedBall());
    EXPECT_EQ(b->getColor(), 6);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{kNotColour, "Zyfo_TypeColorBall::setColor;invalid _color:-1;Framework Error"}));
}

TEST_F(BallTest, SetTypeBallTakesTheColourCountOfAColourKindAndRefreshesOnRequest) {
    auto b = ball(50, 50, 7);
    ScriptedRandom rnd({drawFor(2, 4)});
    auto kind = zyfo::make<Zyfo_TypeColorBall>(b, Zyfo_SpecialBallsStringAnimations::getInstance()->typeNormalBalls(),
                                               false, 4);
    // The ball was made for 7 colours and takes over the kind's 4. False skips the refresh of the
    // animation.
    b->setTypeBall(kind, false);
    EXPECT_EQ(b->cantColors(), 4);
    EXPECT_EQ(b->getTypeBall(), kind);
    // A plain reset builds its colour kind with the ball's count.
    ScriptedRandom rnd2({drawFor(3, 4)});
    // The draw is 3.5 / 4 = 0.875. With 4 colours it picks 3, while with the original 7 it would
    // pick 6, so the result tells which count was used.
    b->reset();
    EXPECT_EQ(b->getColor(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<Zyfo_TypeColorBall>(b->getTypeBall())->cantColors(), 4);
}

TEST_F(BallTest, DuplicateOfABonusBallCopiesKindAndTakesSpeedsAsAccelerations) {
    ScriptedRandom rnd({drawFor(2, 7)});
    auto b = ball();
    b->setTypeBall(zyfo::make<Zyfo_TypeBonusBall>(
        b, Zyfo_SpecialBallsStringAnimations::getInstance()->typeBonus2Balls(), false, 7, 6));
    b->setGridx(4);
    b->setGridy(6);
    // Speeds 3 and 33 differ from the 10 and 12 the ball was made with, so the checks can tell
    // whether the copy's accelerations come from the current speeds or from the old accelerations.
    b->setVelx(3);
    b->setVely(33);
    // Taken off the free state and flagged on purpose, to show that the copy starts free, off the
    // loop and unflagged whatever its source was.
    b->setIsFree(false);
    b->checkFlag = true;

    // duplicate returns the base type; the cast also proves that the copy has the test ball's own
    // class.
    auto copy = std::dynamic_pointer_cast<ProbeBall>(b->duplicate());
    ASSERT_NE(copy, nullptr);
    // The copy did not come from ball(), so it is added by hand for TearDown to destroy.
    made.push_back(copy);
    auto kind = std::dynamic_pointer_cast<Zyfo_TypeBonusBall>(copy->getTypeBall());
    ASSERT_NE(kind, nullptr);
    EXPECT_NE(copy->getTypeBall(), b->getTypeBall());
    EXPECT_EQ(kind->getBonus(), 6);
    EXPECT_EQ(kind->_color, 2);
    EXPECT_EQ(copy->getCurrentAnimationName(), "bonus2Ball_2");
    EXPECT_EQ(copy->gridx(), 4);
    EXPECT_EQ(copy->gridy(), 6);
    EXPECT_EQ(copy->acelerationx(), 3);
    EXPECT_EQ(copy->acelerationy(), 33);
    EXPECT_EQ(copy->vely(), 33);
    EXPECT_TRUE(copy->isFree());
    EXPECT_FALSE(onLoop(copy));
    EXPECT_FALSE(copy->checkFlag);
}

// The locked state lives in two places: the kind, which is copied along with its colour, and a
// flag on the ball, which stays false in the copy.
TEST_F(BallTest, DuplicateDoesNotCopyTheKindFlags) {
    auto b = colourBall(3);
    b->transformBallToLockedBall();
    auto copy = b->duplicate();
    EXPECT_EQ(typeid(*copy->getTypeBall()), typeid(Zyfo_TypeLockedBall));
    EXPECT_EQ(copy->getColor(), 3);
    EXPECT_FALSE(copy->isLockedBall());
    copy->destroy();
}

TEST_F(BallTest, IsFreeAlwaysMatchesMembershipOfTheFrameLoop) {
    auto b = ball();
    // Counted while the ball is free, so one in use must add exactly 1.
    const int base = Loop::elementCount();
    auto check = [&](bool free) {
        EXPECT_EQ(b->isFree(), free);
        EXPECT_EQ(onLoop(b), !free);
        EXPECT_EQ(Loop::elementCount(), base + (free ? 0 : 1));
    };
    check(true);
    b->setIsFree(false);
    check(false);
    {
        LogCapture log;
        b->setIsFree(false);  // refused by the loop: still listed once
        EXPECT_FALSE(log.messages().empty());
        check(false);
    }
    b->setIsFree(true);
    check(true);
    b->setIsFree(true);
    check(true);
    b->setIsFree(false);
    // Destroying a ball in use takes it off the loop and makes it free again. After that,
    // setIsFree(false) has no effect, so a destroyed ball cannot return to the loop.
    b->destroy();
    check(true);
    b->setIsFree(false);
    check(true);
}

TEST_F(BallTest, DestroyIsSafeToRepeatAndDestroysTheKind) {
    auto b = colourBall(2);
    b->setIsFree(false);
    // Keeps the kind alive past the ball's teardown, so its cleared animation and its lost link to
    // the ball can be examined.
    auto kind = b->getTypeBall();
    b->destroy();
    EXPECT_TRUE(b->isDestroyed());
    EXPECT_EQ(b->getTypeBall(), nullptr);
    EXPECT_EQ(kind->getAnimation(), nullptr);
    b->destroy();
    // An update after destroy must do nothing, even though the ball no longer has a kind.
    b->update();
    EXPECT_FALSE(onLoop(b));
    // The ball's memory stays valid for whoever still holds it.
    EXPECT_EQ(b->gridx(), 1);
    LogCapture log;
    // With its ball gone, the kind reports the missing reference in the log and returns instead of
    // dereferencing null.
    kind->refreshAnimation();
    EXPECT_TRUE(log.logged("Zyfo_TypeColorBall::refreshAnimation;Ball reference is null;Framework Error"));
}
