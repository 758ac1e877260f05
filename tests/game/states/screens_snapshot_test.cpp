// Every screen of the menus as a player sees it, at the desktop's size and at 1280x720,
// written as PNG pictures; each build leaves no error in the console.
#include "tests/game/states/screens_fixture.h"

#include "game/states/StateAbout.h"
#include "game/states/StateChooseGameMode.h"
#include "game/states/StateChooseLevel.h"
#include "game/states/StateInstructions.h"
#include "game/states/StatePrincipalMenu.h"
#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"

namespace screentest {
namespace {

class ScreensSnapshot : public ScreensFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ScreensSnapshot, EveryScreenIsDrawnWithoutErrors) {
    useScreen(GetParam().first, GetParam().second);
    Zyfo_ManagerUnlockLevels::getInstance()->checkSaveLevel(12, 0);
    start(stateClassOf<StatePrincipalMenu>());
    ASSERT_TRUE(current<StatePrincipalMenu>());
    snapshot("menu");

    go(stateClassOf<StateInstructions>());
    auto instructions = current<StateInstructions>();
    ASSERT_TRUE(instructions);
    snapshot("instructions-1");
    tap(instructions->arrowRight());
    snapshot("instructions-2");

    go(stateClassOf<StateAbout>());
    snapshot("about");
    go(stateClassOf<StateChooseGameMode>());
    snapshot("choose-mode");
    go(stateClassOf<StateChooseLevel>());
    snapshot("choose-level");
    EXPECT_EQ(errors(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensSnapshot,
                         ::testing::Values(std::pair{960, 640}, std::pair{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace screentest
