// The playing manager's level set-up and teardown: the play screen of a level, what the
// level record switches on, the first frames, and a clean teardown.
#include <gtest/gtest.h>

#include "game/gamePlay/levels/LevelsClassic.h"
#include "tests/game/gamePlay/play_fixture.h"

namespace {

class PlayingSetup : public playtest::PlayFixture {};

TEST_F(PlayingSetup, ClassicLevelZeroShowsThePlayScreen) {
    LevelsClassic classic;
    auto m = makeLevel(classic, 0);
    step(2);
    save("playing-setup-classic-0.png");
    m->destroy();
    EXPECT_EQ(counts(), baseline);
}

}  // namespace
