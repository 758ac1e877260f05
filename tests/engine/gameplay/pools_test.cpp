// The explosion pool and the floating-score pool: exhaustion, freeing, teardown, and each
// label's scale and opacity at each step.
#include <gtest/gtest.h>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/gameplay/Zyfo_ManagerExplodeBalls.h"
#include "engine/gameplay/showScore/Zyfo_ManagerShowScore.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeExplodeBall.h"
#include "tests/engine/matchLibrary/board_builder.h"

namespace {
using Loop = Zyfo_AbstractGameLoop;

// An explosion that holds every ball animation and finishes when the test says so.
class ProbeExplode : public Zyfo_ExplodeBall {
public:
    using Zyfo_ExplodeBall::Zyfo_ExplodeBall;
    // Static, so one switch holds for the template and every copy in the pool. SetUp() resets both
    // statics, as they outlive a test.
    static inline bool finished = true;
    static inline int starts = 0;
    void construct() override {
        Zyfo_ExplodeBall::construct();
        addAllBallAnimations(*this);
    }
    // Counts and does not call the base, so nothing starts to play.
    void start() override { ++starts; }
    bool hasFinished() override { return finished; }
    // Without this the pool's copies would not be of the type whose start() and hasFinished() the
    // test controls.
    std::shared_ptr<Zyfo_Ball> duplicate() override { return duplicateAs<ProbeExplode>(); }
};

// A small board, a template and an empty container. Pools are made by the tests through pool() and
// also destroyed by them; only the template is left to TearDown().
class ExplosionPool : public ::testing::Test {
protected:
    SeededRandom random{111};
    TestBoard tb;
    std::shared_ptr<rt::Sprite> container = std::make_shared<rt::Sprite>();
    std::shared_ptr<ProbeExplode> templ;

    void SetUp() override {
        initBallNamesLikeTheGame();
        ProbeExplode::finished = true;
        ProbeExplode::starts = 0;
        // Digits are ball colours: row 1 holds colours 0 to 3 in columns 1 to 4, and row 2 begins
        // with colour 4.
        tb = BoardBuilder().build("######\n#0123#\n#4*v=#\n######");
        templ = zyfo::make<ProbeExplode>(tb.board, 50, 50, 7);
        // Set after the template is made, because the type takes the template as its argument.
        templ->setTypeBall(zyfo::make<Zyfo_TypeExplodeBall>(
            templ, Zyfo_SpecialBallsStringAnimations::getInstance()->typeExplodeBalls(), false));
    }
    void TearDown() override { templ->destroy(); }
    // Every pool of a test shares the same template and container; n is the number of explosions
    // that can run at once.
    std::shared_ptr<Zyfo_ManagerExplodeBalls> pool(int n) {
        return zyfo::make<Zyfo_ManagerExplodeBalls>(n, templ, container);
    }
};
}  // namespace

TEST_F(ExplosionPool, MoreBallsThanFreeSpritesExplodeInListOrderUntilThePoolRunsOut) {
    // The board and the template are already built here, so the differences below belong to the
    // pool alone.
    const int baseline = Loop::elementCount();
    auto explosions = pool(3);
    EXPECT_EQ(Loop::elementCount(), baseline + 1) << "the pool itself; free sprites are off the loop";
    ASSERT_EQ(explosions->explodeBalls().size(), 3u);

    ProbeExplode::finished = false;
    // The order is mixed on purpose to the colours 3, 1, 4, 0. With three sprites, the last ball
    // gets none.
    const Zyfo_BallList balls = {tb.at(1, 4), tb.at(1, 2), tb.at(2, 1), tb.at(1, 1)};
    explosions->addBall(balls);
    EXPECT_EQ(container->numChildren(), 3);
    // The pool itself and three busy sprites.
    EXPECT_EQ(Loop::elementCount(), baseline + 4);
    EXPECT_EQ(ProbeExplode::starts, 3);
    const auto& sprites = explosions->explodeBalls();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(sprites[static_cast<size_t>(i)]->isFree());
        // The sprite stands at its ball's own position, in the order of the list.
        EXPECT_DOUBLE_EQ(sprites[static_cast<size_t>(i)]->x(), balls[static_cast<size_t>(i)]->x());
        EXPECT_DOUBLE_EQ(sprites[static_cast<size_t>(i)]->y(), balls[static_cast<size_t>(i)]->y());
    }
    // Each takes the look of its ball's colour from the explosion names.
    const auto& names = *Zyfo_SpecialBallsStringAnimations::getInstance()->typeExplodeBalls();
    // The index into the names is the colour of the ball: the first one in the list has colour 3.
    EXPECT_EQ(sprites[0]->getCurrentAnimationName(), names[3]);
    EXPECT_EQ(sprites[1]->getCurrentAnimationName(), names[1]);
    EXPECT_EQ(sprites[2]->getCurrentAnimationName(), names[4]);

    // Nothing has finished: an update frees none, a further call finds no sprite.
    explosions->update();
    // All three are still busy, so the call changes neither the container nor the count of starts.
    explosions->addBall({tb.at(1, 3)});
    EXPECT_EQ(container->numChildren(), 3);
    EXPECT_EQ(ProbeExplode::starts, 3);

    // Finished sprites leave the container and the loop; the next call finds them.
    ProbeExplode::finished = true;
    // Freeing happens in update(), not at the moment an animation ends, so a finished sprite stays
    // taken until the next step.
    explosions->update();
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_EQ(Loop::elementCount(), baseline + 1);
    // The search begins at the front, so sprite 0 is taken again and sprite 1 stays free. The null
    // ball is skipped and uses up no sprite.
    explosions->addBall({tb.at(1, 3), nullptr});
    EXPECT_EQ(container->numChildren(), 1);
    EXPECT_TRUE(sprites[1]->isFree());
    EXPECT_FALSE(sprites[0]->isFree());
    explosions->addBall({});
    explosions->destroy();
}

TEST_F(ExplosionPool, DestroyWhileBusyTakesTheSpritesOutFirst) {
    const int baseline = Loop::elementCount();
    const int templateOnScreen = container->numChildren();
    auto explosions = pool(4);
    // Keeps both explosions running, so that destroy() meets sprites still in the container and on
    // the loop.
    ProbeExplode::finished = false;
    explosions->addBall({tb.at(1, 1), tb.at(1, 2)});
    explosions->destroy();
    explosions->destroy();
    EXPECT_EQ(container->numChildren(), templateOnScreen);
    EXPECT_EQ(Loop::elementCount(), baseline);
    EXPECT_TRUE(explosions->explodeBalls().empty());
    // The pool is empty now, so a late step or a late ball must pass without effect.
    explosions->update();
    explosions->addBall({tb.at(1, 1)});
    EXPECT_EQ(container->numChildren(), 0);
}

namespace {
// The container for the labels and the skin they are drawn with. The skin's last two numbers are
// the step where growing ends, 23, and the step where the label is free again, 33.
class ScorePool : public ::testing::Test {
protected:
    std::shared_ptr<rt::Sprite> container = std::make_shared<rt::Sprite>();
    // The game's skin.
    std::shared_ptr<Zyfo_AnimatedScoreSkin> skin =
        std::make_shared<Zyfo_AnimatedScoreSkin>(0xFFFFFF, 30, "Arial Embed", 23, 33);
};

// Hands each label a field of its own, as the game does.
class FieldPool : public Zyfo_ManagerShowScore {
public:
    using Zyfo_ManagerShowScore::Zyfo_ManagerShowScore;
    int fieldsMade = 0;

protected:
    // The count reaches 10 only because the labels are made after the constructors have run. A
    // virtual call from the base constructor would go to the base's own version and not to this
    // one.
    std::shared_ptr<rt::TextField> getTextField() override {
        ++fieldsMade;
        return std::make_shared<rt::TextField>();
    }
};
}  // namespace

TEST_F(ScorePool, ALabelGrowsThenShrinksAndFadesAndIsFreeAtTheFinishStep) {
    auto pool = zyfo::make<Zyfo_ManagerShowScore>(container, 1, skin);
    pool->add(120, 80, "50");
    auto label = pool->labels()[0];
    EXPECT_TRUE(label->inUse());
    EXPECT_EQ(label->x(), 120);
    EXPECT_EQ(label->y(), 80);
    // At scale 0 the label cannot be seen until the first update.
    EXPECT_EQ(label->scaleX(), 0.0);
    ASSERT_EQ(label->numChildren(), 1);
    EXPECT_EQ(label->getChildAt(0), label->textField());
    EXPECT_EQ(label->textField()->text(), "50");

    // Up to step 23 the scale grows by 0.05 a step, 23 * 0.05 = 1.15. After that each step takes
    // 0.05 off the scale and 0.1 off the opacity: step 27 is four steps on, so 1.15 - 0.20 = 0.95
    // and 1.0 - 0.4 = 0.6.
    struct Step {
        int step;
        double scale, alpha;
    } const steps[] = {{1, 0.05, 1.0},  {2, 0.10, 1.0},  {21, 1.05, 1.0}, {22, 1.10, 1.0}, {23, 1.15, 1.0},
                       {24, 1.10, 0.9}, {27, 0.95, 0.6}, {31, 0.75, 0.2}, {32, 0.70, 0.1}};
    int at = 0;
    for (const auto& s : steps) {
        // Goes on from the step reached before, so the table has to be in rising order.
        while (at < s.step) {
            pool->update();
            ++at;
        }
        // Compared with a margin, since adding 0.05 again and again is not exact in floating
        // point.
        EXPECT_NEAR(label->scaleX(), s.scale, 1e-9) << "step " << s.step;
        EXPECT_NEAR(label->scaleY(), s.scale, 1e-9) << "step " << s.step;
        EXPECT_NEAR(label->alpha(), s.alpha, 1e-9) << "step " << s.step;
        EXPECT_TRUE(label->inUse()) << "step " << s.step;
        // The field is centred on the label's origin, so the text grows around the point given to
        // add() and not from its left edge.
        EXPECT_DOUBLE_EQ(label->textField()->x(), -label->textField()->width() / 2);
    }
    pool->update();
    EXPECT_FALSE(label->inUse()) << "step 33";
    EXPECT_EQ(label->numChildren(), 0);
    EXPECT_EQ(label->parent(), container.get()) << "a free label stays in the container, empty";
    // Read after the label became free; one more update must leave it as it is.
    const double scaleAtEnd = label->scaleX();
    pool->update();
    EXPECT_EQ(label->scaleX(), scaleAtEnd) << "a free label is not stepped";

    // Restarted, it starts again at scale 0 with the counter at 0.
    pool->add(10, 10, "70");
    // Both the counter and the scale must be reset, or a used label would begin in the middle of
    // its fade.
    EXPECT_EQ(label->contAnimation(), 0);
    EXPECT_EQ(label->scaleX(), 0.0);
    pool->update();
    EXPECT_NEAR(label->scaleX(), 0.05, 1e-9);
    pool->destroy();
}

TEST_F(ScorePool, ElevenScoresWithTenLabelsShowTen) {
    auto pool = zyfo::make<FieldPool>(container, 10, skin);
    EXPECT_EQ(pool->fieldsMade, 10);
    // The texts run from 100 to 110. The last add finds every label busy and is dropped, so 110
    // must not appear below.
    for (int i = 0; i < 11; ++i) pool->add(i, 0, std::to_string(100 + i));
    EXPECT_EQ(container->numChildren(), 10);
    for (const auto& label : pool->labels()) {
        EXPECT_TRUE(label->inUse());
        EXPECT_NE(label->textField()->text(), "110");
    }
    // The last label added is on top; an add with a label that is a child moves it up.
    EXPECT_EQ(container->getChildAt(9), pool->labels()[9]);
    // All ten were started before the first update, so step 33 frees them together.
    for (int i = 0; i < 33; ++i) pool->update();
    pool->add(5, 5, "7");
    EXPECT_EQ(container->numChildren(), 10);
    // The first free label is used again. It was at the bottom of the container and is now on top,
    // while the number of children stays 10.
    EXPECT_EQ(container->getChildAt(9), pool->labels()[0]);
    pool->destroy();
}

TEST_F(ScorePool, WithoutAFieldALabelMakesItsOwnAndShowsItsBitmapUntilStarted) {
    // The base class hands out no field here, so the label has to make one from the skin; the last
    // argument is its first text.
    auto pool = zyfo::make<Zyfo_ManagerShowScore>(container, 2, skin, "123");
    auto label = pool->labels()[0];
    const auto& field = label->textField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(field->defaultTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(field->defaultTextFormat().size, 30.0);
    EXPECT_EQ(field->defaultTextFormat().font, "Arial Embed");
    EXPECT_FALSE(field->wordWrap);
    EXPECT_FALSE(field->embedFonts);
    EXPECT_EQ(field->autoSize(), rt::TextField::AutoSize::LEFT);
    ASSERT_EQ(label->numChildren(), 1);
    EXPECT_EQ(label->getChildAt(0), label->bitmap());
    EXPECT_EQ(label->bitmap()->x(), 0.0) << "not centred before a start";

    // A start without text keeps the children; a bitmap start renders anew and centres.
    label->start();
    EXPECT_EQ(label->getChildAt(0), label->bitmap());
    // Unlike start() without text, this draws the bitmap again, so its width and its centring
    // follow the new text.
    label->startBitmap("45");
    ASSERT_EQ(label->numChildren(), 1);
    EXPECT_EQ(label->getChildAt(0), label->bitmap());
    EXPECT_TRUE(label->bitmap()->smoothing());
    EXPECT_DOUBLE_EQ(label->bitmap()->x(), -label->bitmap()->width() / 2);
    EXPECT_TRUE(label->inUse());

    label->setColor(0x112233);
    // The colour is written into the skin, which the labels share, but the field of the other
    // label keeps the format it was given before.
    EXPECT_EQ(skin->color, 0x112233u);
    EXPECT_EQ(pool->labels()[1]->textField()->defaultTextFormat().color, 0xFFFFFFu);
    pool->destroy();
}

TEST_F(ScorePool, DestroyLeavesTheLoopAndEmptiesBusyLabelsInPlace) {
    const int baseline = Loop::elementCount();
    auto pool = zyfo::make<Zyfo_ManagerShowScore>(container, 3, skin);
    // Only the pool is on the loop; it steps its labels itself.
    EXPECT_EQ(Loop::elementCount(), baseline + 1);
    pool->add(1, 1, "10");
    auto busy = pool->labels()[0];
    pool->destroy();
    pool->destroy();
    EXPECT_EQ(Loop::elementCount(), baseline);
    EXPECT_TRUE(pool->labels().empty());
    // The busy label loses its content but not its place in the container.
    EXPECT_EQ(busy->parent(), container.get());
    EXPECT_EQ(busy->numChildren(), 0);
    // With no labels left the score is dropped; the one child counted below is the emptied label
    // from before.
    pool->add(1, 1, "20");
    pool->update();
    EXPECT_EQ(container->numChildren(), 1);
}
