// The game's ball: what it holds when made and copied, the row rounding and the cell kept
// inside the field, and the fall stretch.
#include <gtest/gtest.h>

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeBombBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"
#include "game/gamePlay/levels/LevelsClassic.h"
#include "tests/engine/extensions/StubAnalytics.h"
#include "tests/game/gamePlay/play_fixture.h"

namespace {

class EventLog : public StubAnalytics {
public:
    std::vector<std::string> events;
    void trackEvent(const std::string& category, const std::string& action, const OptText& label, double,
                    const std::any&) override {
        events.push_back(category + "/" + action + "/" + label.value_or(""));
    }
};

class GameBall : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        level = makeLevel(classic, 0);
        board = level->matrixManager();
    }
    // A ball of 46-pixel slots on the level's board.
    std::shared_ptr<Ball> ball() { return zyfo::make<Ball>(board, 46, 46, 4, 3, 5, 7, 9); }
    LevelsClassic classic;
    std::shared_ptr<AbstractMainManager> level;
    std::shared_ptr<Zyfo_MatrixManager> board;
};

TEST_F(GameBall, MadeWithEveryBallAnimationAsAPlainBallAndCopiedAsANewOne) {
    auto b = ball();
    for (const char* name : {"normalBall_0", "normalBall_6", "lockedBall_3", "bonus1Ball_2", "bonus2Ball_5",
                             "specialColorBallDestroySameColor_4", "tempoBall_1", "sideBall", "bombDestroy",
                             "downDestroy", "fruits", "brickAnimation", "fixedBrick"})
        EXPECT_TRUE(b->hasAnimation(name)) << name;
    ASSERT_TRUE(b->getTypeBall());
    EXPECT_EQ(typeid(*b->getTypeBall()), typeid(Zyfo_TypeColorBall));
    EXPECT_TRUE(b->isFree());
    EXPECT_FALSE(b->downEffect());

    b->setTypeBall(zyfo::make<Zyfo_TypeBombBall>(b, Zyfo_SpecialBallsStringAnimations::getInstance()->typeBombDestroy(),
                                                 false));
    auto copy = std::dynamic_pointer_cast<Ball>(b->duplicate());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, b);
    EXPECT_EQ(typeid(*copy->getTypeBall()), typeid(Zyfo_TypeColorBall)) << "the kind is not copied";
    EXPECT_EQ(copy->gridx(), 3);
    EXPECT_EQ(copy->gridy(), 5);
    EXPECT_EQ(copy->acelerationx(), 7);
    EXPECT_EQ(copy->acelerationy(), 9);
    EXPECT_EQ(copy->cantColors(), 4);
    EXPECT_TRUE(copy->isFree());
    EXPECT_TRUE(copy->hasAnimation("tempoBall_6"));
}

// Column cut, row rounded with halves up, the cell kept in the field; every clamp but a
// column of 0 or less is reported.
TEST_F(GameBall, GridFromCoordinatesRoundsTheRowAndKeepsTheCellInTheField) {
    auto events = std::make_shared<EventLog>();
    Zyfo_Ganalytics::getInstance()->startSession(events, "UA-TEST", {});
    struct Case {
        double x, y;
        int col, row;
        const char* event;
    };
    const Case cases[] = {
        {183, 114, 3, 2, ""},             // 2.48 rows: row 2
        {183, 115, 3, 3, ""},             // 2.5 rows: halves go up
        {183, 111, 3, 2, ""},             // the pair, drawn a little above the strip's centre
        {91.9, 300, 1, 7, ""},            // a column is cut, not rounded
        {10, 114, 1, 2, ""},              // column 0: 1, quietly
        {-5, 114, 1, 2, ""},
        {46 * 16 + 1, 114, 15, 2, "gridx>=maxx"},
        {46 * 15 + 40, 114, 15, 2, ""},
        {183, 10, 3, 1, "gridy<=0"},
        {183, 46 * 10.4, 3, 10, ""},
        {183, 46 * 10.5, 3, 10, "gridy>=maxy"},
        {183, 46 * 11, 3, 10, "gridy>=maxy"},
    };
    auto b = ball();
    for (const auto& k : cases) {
        events->events.clear();
        b->setX(k.x);
        b->setY(k.y);
        b->refreshGridXYFromCoordinates();
        EXPECT_EQ(b->gridx(), k.col) << k.x << "," << k.y;
        EXPECT_EQ(b->gridy(), k.row) << k.x << "," << k.y;
        const std::vector<std::string> expected =
            *k.event ? std::vector<std::string>{std::string("Game/error/") + k.event} : std::vector<std::string>{};
        EXPECT_EQ(events->events, expected) << k.x << "," << k.y;
    }
}

// A ball narrows by 0.03 a frame for 10 frames while it falls, widens by 0.09 a rest
// step after it lands, and comes back from the pool upright and full width.
TEST_F(GameBall, FallStretchAndItsReset) {
    auto b = std::dynamic_pointer_cast<Ball>(board->getFreeBall());
    ASSERT_TRUE(b);
    b->setGridx(4);
    b->setGridy(4);
    b->refreshCoordinatesFromGridXY();
    board->addBallToMatrix(b, 4, 4);
    b->setRotation(30);
    ASSERT_EQ(b->loop(), Zyfo_BallState::START_FALLING);
    EXPECT_TRUE(b->downEffect());
    EXPECT_EQ(b->rotation(), 0);
    std::vector<double> widths;
    for (int i = 0; i < 12; ++i) {
        b->update();
        widths.push_back(b->scaleX());
    }
    EXPECT_NEAR(widths[0], 0.97, 1e-9);
    EXPECT_NEAR(widths[4], 0.85, 1e-9);
    EXPECT_NEAR(widths[9], 0.70, 1e-9);
    EXPECT_NEAR(widths[11], 0.70, 1e-9) << "no narrower than after 10 steps";
    EXPECT_TRUE(b->startFall() == false) << "already falling";
    int guard = 0;
    while (b->loop() != Zyfo_BallState::STOP_MOVING_DOWN && ++guard < 100) {
    }
    EXPECT_EQ(b->gridy(), 9) << "on the bottom row's balls";
    std::vector<double> rest;
    for (int i = 0; i < 5; ++i) {
        b->loop();
        rest.push_back(b->scaleX());
        EXPECT_FALSE(b->downEffect());
    }
    EXPECT_NEAR(rest[0], 0.79, 1e-9);
    EXPECT_NEAR(rest[2], 0.97, 1e-9);
    EXPECT_NEAR(rest[3], 1.0, 1e-9);
    EXPECT_NEAR(rest[4], 1.0, 1e-9);

    // A fall started from outside (the pair's drop) starts the stretch from 0.
    b->setScaleX(0.8);
    b->setRotation(45);
    b->ballDestroyed();
    EXPECT_EQ(b->scaleX(), 1.0);
    EXPECT_EQ(b->rotation(), 0);
    EXPECT_FALSE(b->downEffect());
    EXPECT_TRUE(b->startFall());
    EXPECT_TRUE(b->downEffect());
    EXPECT_EQ(b->indDownEffect(), 0);
}

}  // namespace
