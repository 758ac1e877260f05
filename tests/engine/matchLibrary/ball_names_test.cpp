// The ball animation names table and the level record.
#include <gtest/gtest.h>

#include "engine/gameplay/match3/Zyfo_MatchGamesLevelConfig.h"
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"

namespace {
using T = Zyfo_SpecialBallsStringAnimations;
using Names = std::vector<std::string>;

// Pairs a base name with the getter of its list, held as a pointer to a const member function. The
// tests call it as (t->*l.get)(), so one loop covers all the lists, and each call fetches the list
// the table holds at that moment.
struct PerColourList {
    const char* base;
    const Zyfo_AnimationNames& (T::*get)() const;
};
const PerColourList kPerColour[] = {
    {"normalBall", &T::typeNormalBalls},
    {"lockedBall", &T::typeLockedBalls},
    {"explodeBall", &T::typeExplodeBalls},
    {"specialColorBallSlide", &T::typeSpecialColorBallsSlide},
    {"explodeSpecialColorBallSlide", &T::typeExplodeSpecialColorBallsSlide},
    {"specialColorBallDestroySameColor", &T::typeSpecialColorBallsDestroySameColor},
    {"explodeSpecialColorBallDestroySameColor", &T::typeExplodeSpecialColorBallsDestroySameColor},
    {"bonus1Ball", &T::typeBonus1Balls},
    {"bonus2Ball", &T::typeBonus2Balls},
    {"tempoBall", &T::typeTempoBalls},
};
// initColorBallsAnimations leaves these at their single base name. Fruits and gelatinas are in
// neither table because setTypeFruits and initGelatinas number them separately.
const PerColourList kNeverNumbered[] = {
    {"fixedBrick", &T::typeFixedBrick}, {"brickAnimation", &T::typeAnimationBrick},
    {"bombDestroy", &T::typeBombDestroy}, {"downDestroy", &T::typeDownDestroy},
    {"sideBall", &T::typeSideBall},
};
}  // namespace

// Needs a table nobody has numbered yet, since the first checks expect each list to hold just its
// base name.
TEST(BallNames, EveryListStartsWithItsBaseNameAndTheColourListsAreNumbered) {
    auto* t = T::getInstance();
    EXPECT_EQ(T::PACKAGE_BALLS, "packageBalls");
    for (const auto& l : kPerColour) EXPECT_EQ(*(t->*l.get)(), Names{l.base}) << l.base;
    EXPECT_EQ(*t->typeFruits(), Names{"fruits"});
    EXPECT_EQ(*t->typeGelatinas(), Names{"gelatinas"});

    t->initColorBallsAnimations(7);
    t->initGelatinas(3);
    for (const auto& l : kPerColour) {
        const auto& list = *(t->*l.get)();
        // Must be an ASSERT: the loop below indexes entries 0 to 6 and would read past the end of
        // a shorter list.
        ASSERT_EQ(list.size(), 7u) << l.base;
        for (int i = 0; i < 7; ++i) EXPECT_EQ(list[static_cast<size_t>(i)], std::string(l.base) + "_" + std::to_string(i));
    }
    // The parentheses stop the preprocessor from splitting the braced list at its commas into
    // extra macro arguments. One-name lists do without them.
    EXPECT_EQ(*t->typeGelatinas(), (Names{"gelatinas_0", "gelatinas_1", "gelatinas_2"}));
    for (const auto& l : kNeverNumbered) EXPECT_EQ(*(t->*l.get)(), Names{l.base}) << l.base;
    EXPECT_EQ(*t->typeFruits(), Names{"fruits"});
}

TEST(BallNames, AListTakenBeforeTheNumberingKeepsItsNames) {
    auto* t = T::getInstance();
    // Plain auto copies the shared pointer. With auto& the variable would refer to the table's own
    // member and follow the swap made by the numbering.
    auto before = t->typeNormalBalls();
    t->initColorBallsAnimations(7);
    EXPECT_EQ(*before, Names{"normalBall"});
    EXPECT_NE(before, t->typeNormalBalls());
    EXPECT_EQ(t->typeNormalBalls()->front(), "normalBall_0");
}

TEST(BallNames, NumberingForNoColoursEmptiesTheColourListsOnly) {
    auto* t = T::getInstance();
    t->initColorBallsAnimations(0);
    for (const auto& l : kPerColour) EXPECT_TRUE((t->*l.get)()->empty()) << l.base;
    // A negative count acts like zero: the lists stay present but empty, so callers can still
    // dereference them.
    t->initColorBallsAnimations(-3);
    for (const auto& l : kPerColour) EXPECT_TRUE((t->*l.get)()->empty()) << l.base;
    for (const auto& l : kNeverNumbered) EXPECT_EQ(*(t->*l.get)(), Names{l.base}) << l.base;
    t->setTypeFruits(2);
    EXPECT_EQ(*t->typeFruits(), (Names{"fruits_0", "fruits_1"}));
}

// The base names are writable statics read at two moments. NORMAL_BALL changes before the table is
// made, so its list starts as "plain". BOMB_DESTROY changes afterwards and is never numbered, so
// its list keeps "bombDestroy". LOCKED_BALL also changes afterwards, but the numbering reads it
// again and gives "rope_0" and "rope_1".
TEST(BallNames, BaseNamesAreReadWhenTheTableIsMadeAndWhenAListIsNumbered) {
    T::NORMAL_BALL = "plain";
    auto* t = T::getInstance();
    EXPECT_EQ(*t->typeNormalBalls(), Names{"plain"});
    T::BOMB_DESTROY = "boom";
    T::LOCKED_BALL = "rope";
    EXPECT_EQ(*t->typeBombDestroy(), Names{"bombDestroy"});
    t->initColorBallsAnimations(2);
    EXPECT_EQ(*t->typeLockedBalls(), (Names{"rope_0", "rope_1"}));
    EXPECT_EQ(*t->typeBombDestroy(), Names{"bombDestroy"});
}

TEST(BallNames, SettersReplaceTheListObject) {
    auto* t = T::getInstance();
    auto mine = std::make_shared<Names>(Names{"a", "b"});
    // The table keeps the caller's pointer and not a copy of the names, so the later push_back on
    // mine shows through the getter.
    t->setTypeTempoBalls(mine);
    EXPECT_EQ(t->typeTempoBalls(), mine);
    mine->push_back("c");
    EXPECT_EQ(t->typeTempoBalls()->size(), 3u);
}

TEST(LevelRecord, FreshRecordHoldsOnlyTheMatchSizes) {
    Zyfo_MatchGamesLevelConfig r;
    EXPECT_EQ(r.cantMatch, 3);
    EXPECT_EQ(r.cantMatchDiagonal, 4);
    // The braced list needs one common element type, so a field of another type has to be checked
    // outside this loop, as winGelatines is.
    for (int v : {r.level, r.velx, r.vely, r.slowVelx, r.slowVely, r.cantColors, r.cantMovingBalls, r.matrixCantFill,
                  r.maxx, r.maxy, r.percBallNormal, r.percBallX4, r.percBallX6, r.percBallTempo, r.percBallSameColor,
                  r.percBallBomb, r.percBallExplodeDown, r.percBallSide, r.winFinishSourmeter, r.timeSlowDown,
                  r.addRowFramesStart, r.cantFruits, r.stepNextFruit, r.cantFruitSimultaneos})
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(r.winGelatines);
    EXPECT_EQ(r.matrix, nullptr);
    EXPECT_FALSE(r.matrixInt.has_value());
    EXPECT_FALSE(r.winBallsRemaining.has_value());
}
