// The game's pieces: the explosion sprite (its pictures, its six-second fade and the pool
// that uses it), the floating-score texts in the game's own format, and the fruit
// collector's spin and 25-frame wait.
#include <gtest/gtest.h>

#include "engine/gameplay/Zyfo_ManagerExplodeBalls.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeBonusBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeTimeBall.h"
#include "game/gamePlay/ExplodeBall.h"
#include "game/gamePlay/ManagerFallingFruits.h"
#include "game/gamePlay/ManagerShowScore.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "tests/engine/log_capture.h"
#include "tests/game/gamePlay/ball_package.h"
#include "tests/game/resources/screen_fixture.h"

namespace {

// The Error and Framework Error messages logged, one per line.
std::string errorsOf(const LogCapture& logs) {
    // Messages are picked by how they end, since the severity is the last field of a logged line.
    // An empty result means that nothing of these two kinds was logged, and comparing the whole
    // text lets a failed check print the messages themselves.
    std::string out;
    for (const auto& m : logs.messages())
        if (m.ends_with(";Error") || m.ends_with(";Framework Error")) out += m + "\n";
    return out;
}

// Time stands still here unless a test moves it: the runtime reads its clock from a field of the
// fixture, and tweens advance only through at(). That makes every point of a fade exact and
// repeatable.
class Pieces : public screentest::ScreenFixture {
protected:
    // Milliseconds, read through the clock installed in SetUp. A tween started by a test counts
    // from the value held here at that moment.
    int now = 0;
    SeededRandom random{28};

    void SetUp() override {
        screentest::ScreenFixture::SetUp();
        rt::Runtime::instance().setClock([this] { return now; });
        // Tweens outlive the objects that start them unless removed, so the list is emptied on
        // both sides of a test.
        rt::Tweener::clearAll();
        balltest::registerBallPackage();
    }
    void TearDown() override {
        rt::Tweener::clearAll();
        // The installed clock captures this fixture, so it has to be taken out before the fixture
        // is gone.
        rt::Runtime::instance().setClock(nullptr);
    }
    // The tweens at clock ms.
    void at(int ms) {
        // The clock moves before the tweens do, so code that runs inside the update and asks for
        // the time gets the same moment. Time jumps straight to ms, with no frames in between.
        now = ms;
        rt::Tweener::update(ms);
    }
    // The caller destroys the sprite, which also takes its fade out of the tweener.
    std::shared_ptr<ExplodeBall> explosion(const TestBoard& tb) { return zyfo::make<ExplodeBall>(tb.board, 50, 50, 7); }
};

}  // namespace

// The kinds are handed to the sprite directly, so the choice of picture is tested apart from the
// pool. Each colour in the table differs from the default where it can, so a lost colour would
// show in the name's suffix.
TEST_F(Pieces, AnExplosionShowsTheFirstFrameOfTheDestroyedBallsPictureByItsExactKind) {
    LogCapture logs;
    auto tb = BoardBuilder().build(R"(
        ##########
        #0123*vM=#
        #a@X.....#
        ##########)");
    auto* t = Zyfo_SpecialBallsStringAnimations::getInstance();
    auto source = tb.at(1, 3);  // colour 2
    // The factor chooses the picture family, 4 for the first bonus set and anything else for the
    // second. The colour is written in afterwards, and the source ball keeps its own kind, so one
    // ball can serve for both factors.
    auto bonus = [&](int factor) {
        auto kind = zyfo::make<Zyfo_TypeBonusBall>(source, factor == 4 ? t->typeBonus1Balls() : t->typeBonus2Balls(),
                                                   false, 7, factor);
        kind->_color = 2;
        return std::shared_ptr<Zyfo_AbstractTypeBall>(kind);
    };
    auto timeBall = zyfo::make<Zyfo_TypeTimeBall>(source, t->typeTempoBalls(), false, 7);
    timeBall->_color = 3;
    auto star = tb.at(1, 2);
    // This changes the kind of the ball on the board, so it must come before the table below reads
    // getTypeBall() from it.
    star->transformBallToSpecialColorBallDestroySameColor();  // colour 1

    struct Case {
        const char* what;
        std::shared_ptr<Zyfo_AbstractTypeBall> kind;
        std::string shown;
    } const cases[] = {
        {"plain colour 0", tb.at(1, 1)->getTypeBall(), "normalBall_0"},
        {"x4 of colour 2", bonus(4), "bonus1Ball_2"},
        {"x6 of colour 2", bonus(6), "bonus2Ball_2"},
        {"star of colour 1", star->getTypeBall(), "specialColorBallDestroySameColor_1"},
        {"time ball of colour 3", timeBall, "tempoBall_3"},
        {"bomb", tb.at(1, 5)->getTypeBall(), "bombDestroy"},
        {"down ball", tb.at(1, 6)->getTypeBall(), "downDestroy"},
        {"moving brick", tb.at(1, 7)->getTypeBall(), "brickAnimation"},
        {"side ball", tb.at(1, 8)->getTypeBall(), "sideBall"},
        // A locked ball is a subclass of the colour kind: it shows as a plain ball.
        {"locked ball of colour 0", tb.at(2, 1)->getTypeBall(), "normalBall_0"},
    };
    for (const auto& c : cases) {
        auto sprite = explosion(tb);
        EXPECT_EQ(sprite->currentAnimation(), nullptr) << c.what << ": a new sprite shows nothing";
        sprite->setTypeBall(c.kind);
        EXPECT_EQ(sprite->getCurrentAnimationName(), c.shown) << c.what;
        EXPECT_EQ(sprite->getCurrentFrame(), 1u) << c.what << ": the first frame";
        // An update would move a playing animation on to its next frame; staying at 1 shows that
        // it is stopped.
        sprite->update();
        EXPECT_EQ(sprite->getCurrentFrame(), 1u) << c.what << ": stopped, a still picture";
        EXPECT_EQ(sprite->getCurrentAnimationName(), c.shown) << c.what;
        sprite->destroy();
    }

    // Kinds with no picture among the explosion's keep the picture shown before.
    auto sprite = explosion(tb);
    // The sprite is shared by both passes of the loop below, so the name left by this colour 3
    // ball must survive each kind that has no picture.
    sprite->setTypeBall(tb.at(1, 4)->getTypeBall());
    for (int col : {2, 3}) {
        sprite->setTypeBall(tb.at(2, col)->getTypeBall());
        EXPECT_EQ(sprite->getCurrentAnimationName(), "normalBall_3") << "fruit, fixed brick";
    }
    sprite->destroy();
    // Kinds without a picture must be passed over silently, too, and not merely leave the old
    // picture in place.
    EXPECT_EQ(errorsOf(logs), "");
}

TEST_F(Pieces, AnExplosionHoldsTheLibrarysPicturesOnly) {
    auto tb = BoardBuilder().build("###\n#0#\n###");
    auto sprite = explosion(tb);
    const auto& package = Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS;
    int held = 0;
    for (const auto& name : allBallNames()) {
        if (!sprite->hasAnimation(name)) continue;
        ++held;
        sprite->playAnimation(name, false);
        // Comparing pointers, not contents, is what tells a shared animation from an equal copy.
        EXPECT_EQ(sprite->currentAnimation(), Zyfo_AnimationLibrary::getInstance()->getAnimation(package, name))
            << name << " is the library's own, not a copy";
    }
    // 5 x 7 + 4 = 39. The five coloured families are normal, both bonuses, star and time; the
    // single pictures are bomb, down, brick and side.
    EXPECT_EQ(held, 39) << "five per colour for seven colours, and four single pictures";
    for (const char* name : {"lockedBall_0", "fruits", "fixedBrick", "explodeBall_0"})
        EXPECT_FALSE(sprite->hasAnimation(name)) << name;
    sprite->destroy();
}

TEST_F(Pieces, AnExplosionFadesOutOverSixSecondsOfRealTime) {
    auto tb = BoardBuilder().build("###\n#0#\n###");
    auto sprite = explosion(tb);
    EXPECT_TRUE(sprite->hasFinished()) << "never started";

    // Values that differ from the starting ones, so the checks after start() prove that it resets
    // them.
    sprite->setScaleX(0.2);
    sprite->setAlpha(0.3);
    sprite->start();
    EXPECT_FALSE(sprite->hasFinished());
    EXPECT_EQ(sprite->scaleX(), 1.0);
    EXPECT_EQ(sprite->scaleY(), 1.0);
    EXPECT_EQ(sprite->alpha(), 1.0);

    // Exponential ease-out: most of the way after a tenth of the time.
    at(600);
    // The curve is 1 - 2^(-10t/d): at 600 of 6000 ms that is 1 - 2^-1 = 0.5. Scale and alpha have
    // gone half of the way from 1 to 0, and rotation half of 360 degrees.
    EXPECT_NEAR(sprite->scaleX(), 0.5, 1e-6);
    EXPECT_NEAR(sprite->alpha(), 0.5, 1e-6);
    EXPECT_NEAR(sprite->rotation(), 180, 1e-6);
    at(5999);
    EXPECT_FALSE(sprite->hasFinished());
    at(6000);
    EXPECT_TRUE(sprite->hasFinished());
    EXPECT_EQ(sprite->scaleX(), 0.0);
    EXPECT_EQ(sprite->alpha(), 0.0);
    EXPECT_EQ(sprite->rotation(), 0.0) << "a full turn";

    // Started again it turns again from upright.
    sprite->start();
    // The second fade began with the clock at 6000, so 6600 is again a tenth of the way through.
    at(6600);
    EXPECT_NEAR(sprite->rotation(), 180, 1e-6);
    // Destroyed during the fade: the tween is gone and ends nothing later.
    sprite->destroy();
    EXPECT_FALSE(rt::Tweener::isTweening(sprite.get()));
    at(20000);
    // Alpha keeps the value of the last tween step, at 6600. A fade still alive would have brought
    // it to 0 by now.
    EXPECT_NEAR(sprite->alpha(), 0.5, 1e-6);
}

// Freeing takes two steps: the tweener ends the fade, then the pool's own update notices it and
// takes the sprite off the layer. Each check therefore moves the clock first and updates the pool
// second.
TEST_F(Pieces, ThePoolFreesItsExplosionsWhenTheirFadeEndsAndDropsTheRest) {
    LogCapture logs;
    auto tb = BoardBuilder().build(R"(
        #####
        #012#
        #3*M#
        #####)");
    auto layer = std::make_shared<rt::Sprite>();
    auto templ = explosion(tb);
    auto pool = zyfo::make<Zyfo_ManagerExplodeBalls>(4, templ, layer);
    // The template goes before the pool is used, so the pool's sprites have to stand on their own.
    templ->destroy();
    ASSERT_EQ(pool->explodeBalls().size(), 4u);
    for (const auto& sprite : pool->explodeBalls()) {
        EXPECT_NE(dynamic_cast<ExplodeBall*>(sprite.get()), nullptr);
        EXPECT_TRUE(sprite->isFree());
        EXPECT_TRUE(sprite->hasFinished());
    }

    // Six balls, four sprites: the first four in order get one.
    Zyfo_BallList balls = {tb.at(2, 3), tb.at(1, 1), tb.at(2, 2), tb.at(1, 3), tb.at(1, 2), tb.at(2, 1)};
    pool->addBall(balls);
    ASSERT_EQ(layer->numChildren(), 4);
    const auto& sprites = pool->explodeBalls();
    const char* shown[] = {"brickAnimation", "normalBall_0", "bombDestroy", "normalBall_2"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sprites[i]->getCurrentAnimationName(), shown[i]);
        EXPECT_EQ(sprites[i]->x(), balls[i]->x());
        EXPECT_EQ(sprites[i]->y(), balls[i]->y());
    }
    at(3000);
    pool->update();
    EXPECT_EQ(layer->numChildren(), 4) << "still fading";
    pool->addBall({tb.at(1, 2)});
    EXPECT_EQ(layer->numChildren(), 4) << "no sprite free: no explosion";

    at(6000);
    pool->update();
    EXPECT_EQ(layer->numChildren(), 0);
    for (const auto& sprite : sprites) EXPECT_TRUE(sprite->isFree());

    // Busy sprites at teardown: taken off the layer, their fades cancelled.
    pool->addBall({tb.at(1, 1), tb.at(1, 2)});
    pool->destroy();
    EXPECT_EQ(layer->numChildren(), 0);
    // Well past the end of both cancelled fades: one left running would act on a destroyed sprite
    // here.
    at(20000);
    EXPECT_EQ(errorsOf(logs), "");
}

TEST_F(Pieces, FloatingScoresUseTheGamesScoreTextAtTheInterfaceSize) {
    // Set before the pool is built, because the labels take their size while being made. 25
    // differs from the skin's 30, so the check below can tell which one was used.
    DataResourcesPlaying::getInstance()->fontSizeTextInterfaz(25);
    auto layer = std::make_shared<rt::Sprite>();
    auto skin = std::make_shared<Zyfo_AnimatedScoreSkin>(0xFFFFFF, 30, "Arial Embed", 23, 33);
    // Built in two phases: the game's fields are in place from the base's first label on.
    auto pool = zyfo::make<ManagerShowScore>(layer, 10, skin);
    ASSERT_EQ(pool->labels().size(), 10u);
    auto art = GetAssets::getInstance()->getAssetTextFieldLeftScore();
    auto artField = std::dynamic_pointer_cast<rt::TextField>(art->getChildByName("tfText"));
    ASSERT_NE(artField, nullptr);
    for (const auto& label : pool->labels()) {
        const auto& field = label->textField();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->defaultTextFormat().size, 25.0);
        EXPECT_EQ(field->defaultTextFormat().font, artField->defaultTextFormat().font) << "not the skin's font";
        EXPECT_EQ(field->defaultTextFormat().bold, artField->defaultTextFormat().bold);
        EXPECT_EQ(field->text(), "999");
        EXPECT_EQ(field->parent(), nullptr) << "taken out of the art's clip";
    }
    EXPECT_NE(pool->labels()[0]->textField(), pool->labels()[1]->textField());

    // Eleven scores within a label's life: ten shown, none lost to a crash.
    for (int i = 0; i < 11; ++i) pool->add(100 + i, 50, std::to_string(10 * (i + 1)));
    EXPECT_EQ(layer->numChildren(), 10);
    EXPECT_EQ(pool->labels()[9]->textField()->text(), "100");
    // No label is in use after these updates, although none was released by hand.
    for (int i = 0; i < 33; ++i) pool->update();
    for (const auto& label : pool->labels()) EXPECT_FALSE(label->inUse());
    pool->destroy();
}

TEST_F(Pieces, AFruitSpinsInTheBottomRowAndIsCollectedUprightOnItsTwentyFifthFrame) {
    auto tb = BoardBuilder().build(R"(
        #####
        #...#
        #.@.#
        #####)");
    auto fruit = tb.at(2, 2);
    ManagerFallingFruits fruits(tb.board, 3, 10, 1);
    EXPECT_EQ(Zyfo_ManagerFallingFruits::framesWaitFruitDisapear(), 25);

    struct Step {
        // Counts run on through the whole table, so the rows must be in rising order. The first
        // three frames do not turn the fruit; after that the angle is (count - 3) x 10, so 18
        // gives 150 and 24 gives 210, which a sprite reports as -150.
        int count;
        double rotation;
    } const steps[] = {{1, 0}, {3, 0}, {4, 10}, {5, 20}, {18, 150}, {24, -150 /* 210 */}};
    int count = 0;
    for (const auto& s : steps) {
        while (count < s.count) {
            fruits.update();
            ++count;
        }
        EXPECT_EQ(fruit->tempCont(), s.count);
        EXPECT_NEAR(fruit->rotation(), s.rotation, 1e-9) << "count " << s.count;
        EXPECT_EQ(fruits.fruitsCaught(), 0) << "count " << s.count;
        EXPECT_EQ(tb.at(2, 2), fruit);
    }
    // The 25th update does everything at once: it counts the fruit, clears its angle and counter
    // for the next use, and empties its cell.
    fruits.update();
    EXPECT_EQ(fruits.fruitsCaught(), 1) << "count 25";
    EXPECT_EQ(fruit->rotation(), 0.0);
    EXPECT_EQ(fruit->tempCont(), 0);
    EXPECT_TRUE(fruit->isFree()) << "back in the pool";
    EXPECT_EQ(tb.at(2, 2), nullptr);
}

// The wait is a static value shared by the engine's class and the game's, so it outlasts the
// collector that changed it. The first collector is gone before the second board is made.
TEST_F(Pieces, OnceTheGamesCollectorWasBuiltEveryLaterCollectorWaitsTwentyFiveFrames) {
    EXPECT_EQ(Zyfo_ManagerFallingFruits::framesWaitFruitDisapear(), 20) << "the engine's own wait";
    {
        auto first = BoardBuilder().build("###\n#.#\n###");
        ManagerFallingFruits collector(first.board, 1, 1, 1);
    }
    // A later level's collector, even one of the engine's own class.
    auto tb = BoardBuilder().build("####\n#@@#\n####");
    ManagerFallingFruits game(tb.board, 5, 1, 1);
    Zyfo_ManagerFallingFruits engine(tb.board, 5, 1, 1);
    // Only the engine's collector is updated, so the game's one on the same board cannot advance
    // the fruits. With a wait of 20 they would be gone within these 24 updates.
    for (int i = 0; i < 24; ++i) engine.update();
    EXPECT_EQ(engine.fruitsCaught(), 0);
    engine.update();
    EXPECT_EQ(engine.fruitsCaught(), 2);
    EXPECT_EQ(tb.at(1, 1), nullptr);
}
