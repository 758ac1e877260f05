// The whole program from the splash through the menus: the menu that the splash leads to,
// a visit to the instructions and back, then Play, a mode and a level up to the
// interstitial gate, with the services as the start-up sets them up.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/states/StateChooseGameMode.h"
#include "game/states/StateChooseLevel.h"
#include "game/states/StateInstructions.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/states/StateShowInterstitial.h"
#include "tests/game/core/entry_fixture.h"

namespace entrytest {
namespace {

class MenuFlow : public EntryFixture {
protected:
    void tap(const std::shared_ptr<Zyfo_GenericButton>& button) {
        ASSERT_TRUE(button);
        const rt::Rectangle r = button->source()->getBounds(rt::Runtime::instance().stage().get());
        backend->mouseDown(r.x + r.width / 2, r.y + r.height / 2);
        backend->mouseUp(r.x + r.width / 2, r.y + r.height / 2);
        backend->step(1);
    }
};

TEST_F(MenuFlow, FromTheSplashThroughTheMenusToTheGate) {
    installFakes();
    startGame();
    backend->step(2 + 38);
    auto* menu = current<StatePrincipalMenu>();
    ASSERT_TRUE(menu) << "the splash leads to the menu";

    tap(menu->button(StatePrincipalMenu::BUTTON_INSTRUCTIONS));
    ASSERT_TRUE(current<StateInstructions>());
    tap(current<StateInstructions>()->backButton());
    ASSERT_TRUE(current<StatePrincipalMenu>());

    rate->calls.clear();
    tap(current<StatePrincipalMenu>()->button(StatePrincipalMenu::BUTTON_RATE_GAME));
    EXPECT_EQ(rate->calls, std::vector<std::string>{"showRatingPageNow()"});

    tap(current<StatePrincipalMenu>()->button(StatePrincipalMenu::BUTTON_PLAY));
    ASSERT_TRUE(current<StateChooseGameMode>());
    tap(current<StateChooseGameMode>()->modeButtons()[2]);
    ASSERT_TRUE(current<StateChooseLevel>());
    tap(current<StateChooseLevel>()->levelButtons()[0]);
    EXPECT_TRUE(current<StateShowInterstitial>());
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame, 2);
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel, 0);

    const auto logs = journalOf("log:");
    const auto errors = std::count_if(logs.begin(), logs.end(), [](const std::string& l) {
        return l.find(";Error") != std::string::npos;
    });
    EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace entrytest
