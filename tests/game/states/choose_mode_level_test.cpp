// The mode and level choice: the mode buttons on the menu grid and what their release
// sets, the back icon, the level grid's geometry (bound by width and by height), the
// buttons enabled from the stored unlock bound (corrupt values included), and a level's
// release through to the interstitial gate.
#include <gtest/gtest.h>

#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/resources/DataResources.h"
#include "game/states/StateChooseGameMode.h"
#include "game/states/StateChooseLevel.h"
#include "game/states/StateShowInterstitial.h"
#include "platform/keys.h"
#include "tests/game/states/screens_fixture.h"

namespace screentest {
namespace {

using Choice = ScreensFixture;

// Mode buttons are checked against the stored grid values, because the mode screen reuses the main
// menu's columns and rows. Classic alone takes the grid's button width, the other four a quarter
// of the screen width, 1600 / 4 = 400.
TEST_F(Choice, ModeButtonsSitOnTheMenuGridAndClassicKeepsTheGridWidth) {
    // A wide, low screen where the menu lowers its buttons, so that the grid's width and
    // the plain share of the screen width differ.
    useScreen(1600, 600);
    // Going through the menu comes first, since the expectations below read the grid that building
    // the menu leaves in DataResources.
    startThroughMenu(stateClassOf<StateChooseGameMode>());
    auto screen = current<StateChooseGameMode>();
    ASSERT_TRUE(screen);
    const auto* g = DataResources::getInstance();
    // If both widths were 400, the Classic row could not be told from the others and the test
    // would pass without proving anything.
    ASSERT_NE(g->widthButton, 400) << "the case needs a narrowed grid button";
    // Indexed by mode; c and r count grid steps from the first column and row, and fractions are
    // meant. The two lower buttons at c 0.5 and 1.5 stand centred under the gaps between the three
    // above them.
    const struct {
        double c, r;
        int width;
    } cells[] = {{0, -0.5, g->widthButton}, {1, -0.5, 400}, {2, -0.5, 400}, {0.5, 1, 400}, {1.5, 1, 400}};
    const char* labels[] = {"Classic", "Adventure", "Puzzle", "Arcade", "Action"};
    for (int mode = 0; mode < 5; ++mode) {
        SCOPED_TRACE(labels[mode]);
        auto clip = screen->modeButtons()[mode]->source();
        EXPECT_NEAR(clip->x(), g->xThreeColumn + cells[mode].c * g->deltaXThreeColumn, 1e-9);
        EXPECT_NEAR(clip->y(), g->yThreeColumn + cells[mode].r * g->deltaYThreeColumn, 1e-9) << "not truncated";
        EXPECT_EQ(static_cast<int>(clip->width()), cells[mode].width);
        EXPECT_EQ(screen->modeButtons()[mode]->text(), labels[mode]);
    }
    auto back = screen->backIcon()->source();
    // Taken from mode 1, one of the 400 wide buttons, since the narrowed Classic button may have
    // another height.
    const double side = screen->modeButtons()[1]->source()->height();
    EXPECT_NEAR(back->width(), side, 1e-6);
    EXPECT_NEAR(back->height(), side, 1e-6);
    EXPECT_NEAR(back->x(), back->width(), 1e-9);
    // 600 is the screen height: the icon's position lies one icon side in from the left edge and
    // one up from the bottom.
    EXPECT_NEAR(back->y(), 600 - back->height(), 1e-9);
    EXPECT_EQ(screen->textTitle()->parent()->y(), 120);
    EXPECT_FALSE(screen->backButton()) << "no text button of the base";
    snapshot("choose-mode-narrowed");
}

TEST_F(Choice, AModeSetsTheModeAndLevelZeroAndLeavesTheScore) {
    auto* run = SettingsGamePlay::getInstance();
    start(stateClassOf<StatePrincipalMenu>());
    // The order is not ascending and no mode repeats, so a mode left over from the previous pass
    // cannot satisfy the check.
    for (int mode : {4, 0, 2, 3, 1}) {
        SCOPED_TRACE(mode);
        go(stateClassOf<StateChooseGameMode>());
        // Level 9 and score 1234 are set after the screen is built and before the tap. The tap
        // must then write the zero itself, and must leave the score as it finds it.
        run->currentLevel = 9;
        run->currentScore = 1234;
        const int before = clicks();
        tap(current<StateChooseGameMode>()->modeButtons()[mode]);
        EXPECT_EQ(run->currentModeGame, mode);
        EXPECT_EQ(run->currentLevel, 0);
        EXPECT_EQ(run->currentScore, 1234);
        EXPECT_EQ(clicks() - before, 1);
        auto levels = current<StateChooseLevel>();
        ASSERT_TRUE(levels);
        EXPECT_EQ(levels->levelButtons().size(), 40u);
    }
}

TEST_F(Choice, TheBackIconAndEscReturnToTheMenu) {
    start(stateClassOf<StatePrincipalMenu>());
    go(stateClassOf<StateChooseGameMode>());
    tap(current<StateChooseGameMode>()->backIcon());
    EXPECT_TRUE(current<StatePrincipalMenu>());
    // The icon's tap has already left the mode screen, so Esc needs a new one.
    go(stateClassOf<StateChooseGameMode>());
    backend->keyDown(rt::key::ESCAPE);
    backend->keyUp(rt::key::ESCAPE);
    // The key only asks for the change of screen; this step lets the loop carry it out before the
    // check.
    backend->step(1);
    EXPECT_TRUE(current<StatePrincipalMenu>());
}

// The grid as a table: on a 960x800 screen the level button is bound by its width (the
// worked example: bw 71, x0 91, dx 111); at 960x640 the game's art 71 wide would be taller
// than hmax = 48, so it takes that height and the grid narrows with it, still centred.
TEST_F(Choice, LevelGridBoundByWidthAndByHeight) {
    // x0 and top place the first button, dx and dy are the steps between columns and rows, and
    // hmax is the greatest height allowed.
    struct Case {
        int W, H;
        int bw, height;  // height -1: bound by the width
        int hmax, x0, dx, top, dy;
    };
    // The rows follow the screen height: at 640 the first lies at 640 / 4 = 160, the step is 640 /
    // 8 = 80 and hmax is 0.6 of that step, 48. At 800 the same shares give 200, 100 and 60.
    const Case cases[] = {
        {960, 800, 71, -1, 60, 91, 111, 200, 100},
        {960, 640, 58, 48, 48, 163, 90, 160, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        // The previous case's program has to end first, so that the next one lays out its screens
        // at the new size.
        stop();
        useScreen(c.W, c.H);
        startThroughMenu(stateClassOf<StateChooseLevel>());
        auto screen = current<StateChooseLevel>();
        const auto& buttons = screen->levelButtons();
        ASSERT_EQ(buttons.size(), 40u);
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE(i);
            auto clip = buttons[i]->source();
            EXPECT_EQ(buttons[i]->id(), std::to_string(i));
            EXPECT_EQ(buttons[i]->text(), std::to_string(i + 1));
            // Eight columns by five rows, filled row by row: button 39 falls in column 7 and row
            // 4, at 960x800 on x = 91 + 7 * 111 = 868 and y = 200 + 4 * 100 = 600.
            EXPECT_EQ(clip->x(), c.x0 + c.dx * (i % 8));
            EXPECT_EQ(clip->y(), c.top + c.dy * (i / 8));
            EXPECT_EQ(static_cast<int>(clip->width()), c.bw);
            // Every button is made at the width bw, so a height-bound one is just under hmax.
            EXPECT_LE(clip->height(), c.hmax);
            if (c.height >= 0) {
                EXPECT_GT(clip->height(), c.height - 1);
            }
        }
        // Whole-pixel positions keep the margins from matching exactly. The last column stands at
        // 868 in the first case, leaving 92 against 91, and at 163 + 7 * 90 = 793 in the second,
        // leaving 167 against 163.
        EXPECT_NEAR(c.W - buttons[7]->source()->x(), c.x0, 7) << "as far from the right edge as from the left";
        const double h = buttons[39]->source()->height();
        // yb is the lower edge of the last row. The title goes halfway between the top of the
        // screen and the first row, the Menu button halfway between yb and the bottom. With h =
        // 47.6 at 960x640, yb is 503, the title 68 and the button 571.
        const int yb = static_cast<int>(c.top + 4 * c.dy + h / 2);
        EXPECT_EQ(screen->titleY(), static_cast<int>((c.top - h / 2) * 0.5));
        EXPECT_EQ(screen->menuY(), static_cast<int>(yb + (c.H - yb) / 2.0));
        EXPECT_EQ(screen->textTitle()->parent()->y(), screen->titleY());
        EXPECT_EQ(screen->backButton()->source()->y(), screen->menuY());
    }
}

// The stored value is the highest open level counted from 0, so the number of enabled buttons is
// one more, held between 1 and 40: 5 opens levels 0 to 5, 1000 opens all 40, and -7 still leaves
// the first. A value that is not a whole number counts as nothing stored.
TEST_F(Choice, LevelsEnabledUpToTheStoredBound) {
    struct Case {
        const char* name;
        std::optional<nlohmann::json> stored;
        int enabled;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 1},
        {"5", 5, 6},
        {"39", 39, 40},
        {"above the last level", 1000, 40},
        {"negative", -7, 1},
        {"not a number", "twelve", 1},
        {"not a whole number", 4.5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        // Without this, the value written by the case before would still be there.
        Zyfo_SharedData::clearData(Zyfo_ManagerUnlockLevels::LEVEL_UNLOCK);
        // Written straight to the store, because checkSaveLevel takes a level number and could not
        // put text or a fraction there. The key must name the mode selected on the next line.
        if (c.stored) Zyfo_SharedData::saveData(Zyfo_ManagerUnlockLevels::LEVEL_UNLOCK, "Mode2", *c.stored);
        SettingsGamePlay::getInstance()->currentModeGame = 2;
        startThroughMenu(stateClassOf<StateChooseLevel>());
        const auto& buttons = current<StateChooseLevel>()->levelButtons();
        ASSERT_EQ(buttons.size(), 40u);
        int enabled = 0;
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(buttons[i]->enabled(), i < c.enabled) << i;
            enabled += buttons[i]->enabled() ? 1 : 0;
        }
        EXPECT_EQ(enabled, c.enabled);
    }
}

TEST_F(Choice, AnEnabledLevelStartsThroughTheGateAndADisabledOneDoesNothing) {
    // Level 4 of mode 3 becomes the bound, so button 4 is the last enabled one and button 5 the
    // first disabled.
    Zyfo_ManagerUnlockLevels::getInstance()->checkSaveLevel(4, 3);
    SettingsGamePlay::getInstance()->currentModeGame = 3;
    startThroughMenu(stateClassOf<StateChooseLevel>());
    // Drops what was recorded on the way here, so the later call returns only what the two taps
    // caused.
    takeEvents();
    auto screen = current<StateChooseLevel>();
    const int before = clicks();
    tap(screen->levelButtons()[5]);
    // Comparing the object, not just its type, also rules out that the level screen was left and
    // built again.
    EXPECT_EQ(current<StateChooseLevel>(), screen);
    EXPECT_EQ(clicks(), before) << "a disabled button plays nothing";

    tap(screen->levelButtons()[4]);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel, 4);
    Strings starts;
    for (const auto& e : takeEvents())
        if (e.rfind("start|", 0) == 0) starts.push_back(e);
    // The entry holds the mode, then the level, and exactly one start is expected: the disabled
    // button must not have added its own.
    EXPECT_EQ(starts, Strings{"start|3|4"});
    EXPECT_TRUE(current<StateShowInterstitial>());
}

TEST_F(Choice, TheLevelChoiceMenuButtonReturnsToTheMenu) {
    startThroughMenu(stateClassOf<StateChooseLevel>());
    tap(current<StateChooseLevel>()->backButton());
    EXPECT_TRUE(current<StatePrincipalMenu>());
}

}  // namespace
}  // namespace screentest
