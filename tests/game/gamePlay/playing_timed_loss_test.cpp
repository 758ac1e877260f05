// The game's timed pressure: a pushed row lifts every column by one, also the pieces
// above locked balls and bricks, so a start board whose column reaches row 3 loses at
// the first push; and where row 3 holds bricks over the pair's own columns, a pair left
// to drop by itself loses at once.
#include <gtest/gtest.h>

#include "game/gamePlay/levels/LevelsAdventure.h"
#include "game/gamePlay/levels/LevelsClassic.h"
#include "game/gamePlay/levels/LevelsPuzzle.h"
#include "game/gamePlay/modes/PlayingModeAdventure.h"
#include "game/gamePlay/modes/PlayingModeClassic.h"
#include "game/gamePlay/modes/PlayingModePuzzle.h"
#include "game/gamePlay/StatesPlaying.h"
#include "tests/game/gamePlay/play_fixture.h"

namespace {

class TimedLoss : public playtest::PlayFixture {
protected:
    // Plays without a tap until the hand-back or `seconds`; answers the played seconds
    // at the hand-back, or -1. With the pair held still it never drops.
    double playUntilHandBack(AbstractMainManager& m, double seconds, bool holdPair) {
        startPlay(m);
        const int start = backend->now();
        while (backend->now() - start < seconds * 1000) {
            if (holdPair)
                for (const auto& ball : m.movingBalls())
                    if (ball) ball->setVelx(0);
            step();
            if (!host->calls.empty()) return (backend->now() - start) / 1000.0;
        }
        return -1;
    }
};

}  // namespace

TEST_F(TimedLoss, AColumnReachingRowThreeLosesAtTheFirstPush) {
    struct Case {
        int mode, level;
        double push;
    } const cases[] = {{0, 31, 52}, {0, 36, 52}, {0, 39, 52}, {2, 18, 50}};
    for (const auto& c : cases) {
        host->calls.clear();
        LevelsClassic classic;
        LevelsPuzzle puzzle;
        std::shared_ptr<AbstractMainManager> m;
        if (c.mode == 0)
            m = makeLevel<PlayingModeClassic>(classic, c.level);
        else
            m = makeLevel<PlayingModePuzzle>(puzzle, c.level);
        const double lostAt = playUntilHandBack(*m, c.push + 3, true);
        EXPECT_GE(lostAt, c.push) << "mode " << c.mode << " level " << c.level << ": nothing before the push";
        EXPECT_LT(lostAt, c.push + 1) << "mode " << c.mode << " level " << c.level;
        EXPECT_EQ(m->stateLoop(), StatesPlaying::GAME_OVER);
        EXPECT_EQ(host->calls, std::vector<std::string>{"gameOver"});
        m->destroy();
    }
}

TEST_F(TimedLoss, AdventureLevelThirtyFourLosesToAPairLeftToDropByItself) {
    LevelsAdventure adventure;
    auto m = makeLevel<PlayingModeAdventure>(adventure, 34);
    int drops = 0;
    bool pair = true;
    startPlay(*m);
    for (int f = 0; f < 24 * 10 && host->calls.empty(); ++f) {
        step();
        const bool now = m->movingBalls().at(0) != nullptr;
        drops += pair && !now;
        pair = now;
    }
    EXPECT_EQ(host->calls, std::vector<std::string>{"gameOver"});
    EXPECT_EQ(drops, 1) << "the first pair that drops by itself rests on the bricks in the strip";
}
