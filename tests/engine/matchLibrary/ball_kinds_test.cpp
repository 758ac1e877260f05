// Ball kinds: the names they show, whether they play or stop, colours and copies.
#include <gtest/gtest.h>

#include <functional>

#include "engine/matchLibrary/ballType/Zyfo_TypeBonusBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeExplodeBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeSpecialColorBallSlide.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeTimeBall.h"
#include "engine/matchLibrary/matrixData/Zyfo_ExplodeBall.h"
#include "engine/log_capture.h"
#include "engine/matchLibrary/board_builder.h"

namespace {
using Names = Zyfo_SpecialBallsStringAnimations;
using KindPtr = std::shared_ptr<Zyfo_AbstractTypeBall>;
// The lists come from one shared instance, so the tests ask for them through this call after SetUp
// has run initBallNamesLikeTheGame.
Names* table() { return Names::getInstance(); }

// The fixture gives a test two balls on one 5 by 5 board: kinds are built on ball, and copies or a
// second kind go to other. What a kind does is then read back from the ball it was built on.
class BallKinds : public ::testing::Test {
protected:
    // Every draw of a test comes from a known source, also where the colour is not checked.
    SeededRandom fixtureRandom{20261226};
    // The names are set up first, because the kinds built in the tests take their name lists from
    // that table.
    void SetUp() override {
        initBallNamesLikeTheGame();
        board = zyfo::make<Zyfo_MatrixManager>();
        board->createMatrix(5, 5);
        ball = zyfo::make<ProbeBall>(board, 50, 50, 7);
        other = zyfo::make<ProbeBall>(board, 50, 50, 7);
    }
    // The balls are destroyed before the board they were made with.
    void TearDown() override {
        ball->destroy();
        other->destroy();
        board->destroy();
    }
    // A short form for the test bodies. The lambdas in the case table capture nothing, so they
    // call table() instead.
    Names* t() { return table(); }

    std::shared_ptr<Zyfo_MatrixManager> board;
    std::shared_ptr<ProbeBall> ball, other;
};

// The kind is held as a function, not as an object, so that the loop can build it on a fresh ball
// after its log capture has started.
struct KindCase {
    const char* what;
    std::function<KindPtr(const std::shared_ptr<Zyfo_Ball>&)> make;
    std::string shows;  // the name the ball shows after the kind is built
    bool playing;
};
}  // namespace

TEST_F(BallKinds, EachKindShowsItsNameAndPlaysOrStops) {
    // Every colour draw picks colour 3 of 7.
    ScriptedRandom rnd({drawFor(3, 7)});
    // Kinds that take the count 7 draw a colour and show the list entry with that number, so
    // colour 3 gives "normalBall_3". Those without a count show a single name and leave the ball
    // stopped.
    const KindCase cases[] = {
        {"colour", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeColorBall>(b, table()->typeNormalBalls(), false, 7); }, "normalBall_3", true},
        {"bonus x4", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeBonusBall>(b, table()->typeBonus1Balls(), false, 7, 4); }, "bonus1Ball_3", true},
        {"bonus x6", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeBonusBall>(b, table()->typeBonus2Balls(), false, 7, 6); }, "bonus2Ball_3", true},
        {"time", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeTimeBall>(b, table()->typeTempoBalls(), false, 7); }, "tempoBall_3", true},
        {"star", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeDestroySameColorBall>(b, table()->typeSpecialColorBallsDestroySameColor(), false, 7); }, "specialColorBallDestroySameColor_3", true},
        {"locked", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeLockedBall>(b, table()->typeLockedBalls(), false, 7); }, "lockedBall_3", true},
        {"slide", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeSpecialColorBallSlide>(b, table()->typeSpecialColorBallsSlide(), true, 7); }, "specialColorBallSlide_3", true},
        {"bomb", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeBombBall>(b, table()->typeBombDestroy(), false); }, "bombDestroy", false},
        {"down", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeDestroyDownBall>(b, table()->typeDownDestroy(), false); }, "downDestroy", false},
        {"side", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeSideBall>(b, table()->typeSideBall(), false); }, "sideBall", false},
        {"fixed brick", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeFixedBrick>(b, table()->typeFixedBrick(), false); }, "fixedBrick", false},
        {"moving brick", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeMovingBrick>(b, table()->typeAnimationBrick(), false); }, "brickAnimation", false},
        {"fruit", [](auto b) -> KindPtr { return zyfo::make<Zyfo_TypeFruit>(b, table()->typeFruits(), false); }, "fruits", false},
    };
    for (const auto& c : cases) {
        // A new ball for each case, so the name and the playing state cannot be left over from the
        // kind before.
        auto b = zyfo::make<ProbeBall>(board, 50, 50, 7);
        LogCapture log;
        auto kind = c.make(b);
        EXPECT_EQ(b->getCurrentAnimationName(), c.shows) << c.what;
        EXPECT_EQ(b->isPlaying(), c.playing) << c.what;
        EXPECT_TRUE(log.messages().empty()) << c.what;
        // Its copy for another ball shows the same on that ball.
        auto copy = kind->duplicate(other);
        // The checks below dereference the copy, so a null one has to end the test here.
        ASSERT_NE(copy, nullptr) << c.what;
        // Both pointers are of the base type; typeid on the objects compares their real classes,
        // so a copy that fell back to a base kind fails.
        EXPECT_EQ(typeid(*copy), typeid(*kind)) << c.what;
        EXPECT_EQ(copy->getAnimation(), kind->getAnimation()) << c.what;
        // The same other ball serves all cases and still shows the previous case's name until the
        // copy changes it. Neighbouring cases have different names, so a copy that did not refresh
        // its ball would be noticed.
        EXPECT_EQ(other->getCurrentAnimationName(), c.shows) << c.what;
        b->destroy();
    }
}

TEST_F(BallKinds, SlideAndStarLoopWhenBuiltWithTheLoopFlag) {
    ScriptedRandom rnd({drawFor(1, 7)});
    zyfo::make<Zyfo_TypeSpecialColorBallSlide>(ball, t()->typeSpecialColorBallsSlide(), true, 7);
    EXPECT_TRUE(ball->loopEnabled());
    // Built on the same ball, which is looping by now: a kind built with false has to switch the
    // loop off again, not just leave it alone.
    zyfo::make<Zyfo_TypeColorBall>(ball, t()->typeNormalBalls(), false, 7);
    EXPECT_FALSE(ball->loopEnabled());
}

TEST_F(BallKinds, ExplosionKindShowsNothingWhenBuilt) {
    // The kind gets a full list of names, yet picks none by itself. Its picture comes later, when
    // setTypeFromBall tells it which ball was destroyed.
    zyfo::make<Zyfo_TypeExplodeBall>(ball, t()->typeNormalBalls(), false);
    EXPECT_EQ(ball->currentAnimation(), nullptr);
}

// A colour kind whose refresh notes what it sees, to show the order of construction.
class NotingColorKind : public Zyfo_TypeColorBall {
public:
    using Zyfo_TypeColorBall::Zyfo_TypeColorBall;
    std::vector<std::pair<int, int>> seen;  // (colour, cantColors) at each refresh
    // The fields are noted before the base method runs, so an entry holds the state in which the
    // refresh was entered.
    void refreshAnimation() override {
        seen.emplace_back(_color, _cantColors);
        Zyfo_TypeColorBall::refreshAnimation();
    }
};

// A virtual call made inside a C++ constructor would not reach this override. The first entry
// therefore shows that the base's refresh runs when the whole object already exists, though its
// colour fields still hold 0.
TEST_F(BallKinds, TheBaseConstructionRefreshesTheMostDerivedKindBeforeItsOwnFieldsAreSet) {
    ScriptedRandom rnd({drawFor(5, 7)});
    auto kind = zyfo::make<NotingColorKind>(ball, t()->typeNormalBalls(), false, 7);
    ASSERT_EQ(kind->seen.size(), 2u);
    EXPECT_EQ(kind->seen[0], std::make_pair(0, 0));  // from the base: colour 0, no count yet
    EXPECT_EQ(kind->seen[1], std::make_pair(5, 7));  // after the colour draw
    EXPECT_EQ(ball->getCurrentAnimationName(), "normalBall_5");
}

TEST_F(BallKinds, OneNameListShowsOnlyColourZero) {
    // The table before its per-colour lists are numbered.
    auto oneName = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"normalBall_0"});
    {
        // The inner block ends this script and this capture before the second half sets up its
        // own.
        ScriptedRandom rnd({drawFor(0, 7)});
        LogCapture log;
        zyfo::make<Zyfo_TypeColorBall>(ball, oneName, false, 7);
        EXPECT_EQ(ball->getCurrentAnimationName(), "normalBall_0");
        EXPECT_TRUE(log.messages().empty());
    }
    // Colour 4 lies beyond a list of one name. The refresh from the base construction has already
    // shown entry 0, the refresh after the draw then finds no entry 4 and logs, and the ball keeps
    // "normalBall_0" while the kind keeps colour 4.
    ScriptedRandom rnd({drawFor(4, 7)});
    LogCapture log;
    auto kind = zyfo::make<Zyfo_TypeColorBall>(other, oneName, false, 7);
    EXPECT_EQ(kind->_color, 4);
    EXPECT_EQ(other->getCurrentAnimationName(), "normalBall_0");
    EXPECT_TRUE(log.logged("Zyfo_TypeColorBall::refreshAnimation;Invalid color animation, _color:4;Framework Error"));
}

TEST_F(BallKinds, SetColorRefusesColoursOutOfRange) {
    ScriptedRandom rnd({drawFor(2, 7)});
    auto kind = zyfo::make<Zyfo_TypeColorBall>(ball, t()->typeNormalBalls(), false, 7);
    // The cases run in order on one kind, and a refused colour leaves the last accepted one. That
    // is why 7 and -1 both expect 0, set by the case before them. With 7 colours the valid range
    // is 0 to 6.
    struct {
        int colour;
        int after;
        const char* log;
    } const cases[] = {
        {6, 6, nullptr},
        {0, 0, nullptr},
        {7, 0, "Zyfo_TypeColorBall::setColor;invalid _color:7;Framework Error"},
        {-1, 0, "Zyfo_TypeColorBall::setColor;invalid _color:-1;Framework Error"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the comparison with the full message list sees this
        // call's messages and no earlier ones.
        LogCapture log;
        kind->setColor(c.colour);
        EXPECT_EQ(kind->_color, c.after) << c.colour;
        EXPECT_EQ(ball->getCurrentAnimationName(), "normalBall_" + std::to_string(c.after)) << c.colour;
        if (c.log)
            EXPECT_EQ(log.messages(), std::vector<std::string>{c.log});
        else
            EXPECT_TRUE(log.messages().empty());
    }
}

TEST_F(BallKinds, ColourDrawIsUniformAndAZeroCountRefusesEveryColour) {
    // Colour c owns the draws from c/7 up to, but not including, (c+1)/7, and both ends are tried.
    // For c = 2 these are about 0.2857 and just under 0.4286.
    for (int c = 0; c < 7; ++c) {
        ScriptedRandom low({c / 7.0});
        EXPECT_EQ(zyfo::make<Zyfo_TypeColorBall>(ball, t()->typeNormalBalls(), false, 7)->_color, c);
        ScriptedRandom high({(c + 1) / 7.0 - 1e-9});
        EXPECT_EQ(zyfo::make<Zyfo_TypeColorBall>(ball, t()->typeNormalBalls(), false, 7)->_color, c);
    }
    // With a count of 0 even a draw of 0.9 gives colour 0, and 0 is refused too because no colour
    // is below the count. The field stays at its starting 0.
    ScriptedRandom rnd({0.9});
    LogCapture log;
    auto none = zyfo::make<Zyfo_TypeColorBall>(ball, t()->typeNormalBalls(), false, 0);
    none->changeColor();
    EXPECT_EQ(none->_color, 0);
    EXPECT_TRUE(log.logged("Zyfo_TypeColorBall::setColor;invalid _color:0;Framework Error"));
}

TEST_F(BallKinds, BonusCopyKeepsBonusAndColourOnTheOtherBall) {
    // The two draws differ on purpose: a copy that kept a draw of its own would show colour 5
    // instead of the original's 2.
    ScriptedRandom rnd({drawFor(2, 7), drawFor(5, 7)});
    auto bonus = zyfo::make<Zyfo_TypeBonusBall>(ball, t()->typeBonus2Balls(), false, 7, 6);
    ASSERT_EQ(bonus->_color, 2);
    // duplicate answers the base type, so the cast is needed to reach getBonus, and it also proves
    // the class of the copy.
    auto copy = std::dynamic_pointer_cast<Zyfo_TypeBonusBall>(bonus->duplicate(other));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getBonus(), 6);
    EXPECT_EQ(copy->_color, 2);
    EXPECT_EQ(copy->cantColors(), 7);
    EXPECT_EQ(other->getCurrentAnimationName(), "bonus2Ball_2");
    EXPECT_EQ(ball->getCurrentAnimationName(), "bonus2Ball_2");
}

TEST_F(BallKinds, AbstractKindHasNoCopyAndADestroyedKindLogsOnRefresh) {
    auto bare = zyfo::make<Zyfo_AbstractTypeBall>(ball, t()->typeBombDestroy(), false);
    EXPECT_EQ(bare->duplicate(other), nullptr);
    auto bomb = zyfo::make<Zyfo_TypeBombBall>(ball, t()->typeBombDestroy(), false);
    // After destroy the kind has no ball and no animation list. A late refresh is still allowed:
    // it logs an error and returns.
    bomb->destroy();
    LogCapture log;
    bomb->refreshAnimation();
    EXPECT_EQ(bomb->getAnimation(), nullptr);
    EXPECT_TRUE(log.logged("Zyfo_AbstractTypeBall::refreshAnimation;Ball reference is null;Framework Error"));
    auto empty = std::make_shared<std::vector<std::string>>();
    // The first capture is still alive here, but log2 counts from the messages present now, so the
    // error above cannot satisfy its check.
    LogCapture log2;
    zyfo::make<Zyfo_TypeSideBall>(ball, empty, false);
    EXPECT_TRUE(log2.logged("Zyfo_AbstractTypeBall::refreshAnimation;Invalid _animation:;Framework Error"));
}

TEST_F(BallKinds, ExplosionKindShowsADestroyedBallFromItsOwnList) {
    ScriptedRandom rnd({drawFor(3, 7)});
    // Both kinds are built on the same ball, which ends up showing the bomb. The bonus cases still
    // expect colour 3, so the explosion must read the kind it is given and not the picture on that
    // ball.
    auto bonus = zyfo::make<Zyfo_TypeBonusBall>(other, t()->typeBonus2Balls(), false, 7, 6);
    auto bomb = zyfo::make<Zyfo_TypeBombBall>(other, t()->typeBombDestroy(), false);
    struct {
        const char* what;
        // The list the explosion kind is built with. A destroyed kind with a colour picks the
        // entry at that index, so bonus colour 3 with the normal list gives "normalBall_3". A kind
        // without a colour is looked up by its name, and a name that is not in the list shows
        // nothing and logs nothing.
        Zyfo_AnimationNames own;
        KindPtr destroyed;
        std::string shows;  // "" for nothing shown
        const char* log;
    } const cases[] = {
        {"bonus by its colour", t()->typeBonus2Balls(), bonus, "bonus2Ball_3", nullptr},
        {"colour from the normal list", t()->typeNormalBalls(), bonus, "normalBall_3", nullptr},
        {"bomb not in the list", t()->typeNormalBalls(), bomb, "", nullptr},
        {"bomb by its name", t()->typeBombDestroy(), bomb, "bombDestroy", nullptr},
        {"colour beyond the list", std::make_shared<std::vector<std::string>>(std::vector<std::string>{"x"}), bonus,
         "", "Zyfo_TypeExplodeBall::setTypeFromBall;Invalid color animation, _color:3;Framework Error"},
    };
    for (const auto& c : cases) {
        // A fresh sprite shows nothing yet, so a null animation at the end means that this call
        // chose none.
        auto sprite = zyfo::make<ProbeBall>(board, 50, 50, 7);
        auto kind = zyfo::make<Zyfo_TypeExplodeBall>(sprite, c.own, false);
        LogCapture log;
        kind->setTypeFromBall(c.destroyed);
        if (c.shows.empty()) {
            EXPECT_EQ(sprite->currentAnimation(), nullptr) << c.what;
        } else {
            EXPECT_EQ(sprite->getCurrentAnimationName(), c.shows) << c.what;
            EXPECT_FALSE(sprite->isPlaying()) << c.what;
        }
        if (c.log)
            EXPECT_EQ(log.messages(), std::vector<std::string>{c.log}) << c.what;
        else
            EXPECT_TRUE(log.messages().empty()) << c.what;
        sprite->destroy();
    }
}

// An explosion sprite that holds the ball animations, as the game's explosion does.
class ProbeExplosion : public Zyfo_ExplodeBall {
public:
    using Zyfo_ExplodeBall::Zyfo_ExplodeBall;
    // Adding the animations during construction means they are in place before a test gives the
    // sprite a kind to show.
    void construct() override {
        Zyfo_ExplodeBall::construct();
        addAllBallAnimations(*this);
    }
};

TEST_F(BallKinds, ExplosionSpriteKeepsItsFirstKindAndShowsLaterOnes) {
    ScriptedRandom rnd({drawFor(4, 7)});
    auto sprite = zyfo::make<ProbeExplosion>(board, 50, 50, 7);
    auto own = zyfo::make<Zyfo_TypeExplodeBall>(sprite, t()->typeNormalBalls(), false);
    // The first kind given to the sprite becomes its own and stays so; later calls only lend it a
    // destroyed ball's look.
    sprite->setTypeBall(own, false);
    EXPECT_EQ(sprite->getTypeBall(), own);
    EXPECT_TRUE(sprite->hasFinished());

    auto destroyed = zyfo::make<Zyfo_TypeLockedBall>(other, t()->typeLockedBalls(), false, 7);
    // The locked ball has colour 4, and the sprite looks that up in its own normal list, hence
    // "normalBall_4" and not "lockedBall_4". Since its kind is unchanged, isLockedBall stays
    // false.
    sprite->setTypeBall(destroyed);
    EXPECT_EQ(sprite->getTypeBall(), own);
    EXPECT_FALSE(sprite->isLockedBall());
    EXPECT_EQ(sprite->getCurrentAnimationName(), "normalBall_4");

    auto copy = std::dynamic_pointer_cast<Zyfo_ExplodeBall>(sprite->duplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isFree());
    ASSERT_NE(copy->getTypeBall(), nullptr);
    EXPECT_EQ(typeid(*copy->getTypeBall()), typeid(Zyfo_TypeExplodeBall));
    // The copy needs a kind object of its own: same class, but not shared with the sprite.
    EXPECT_NE(copy->getTypeBall(), own);
    copy->destroy();
    sprite->destroy();
}
