// The instructions and about screens: panels, title and Menu button placed by the first
// panel's height, arrows on the Menu button's line that step without wrapping, the about
// text, and the way back to the main menu.
#include <gtest/gtest.h>

#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "game/states/StateAbout.h"
#include "game/states/StateInstructions.h"
#include "tests/game/states/screens_fixture.h"

namespace screentest {
namespace {

using Screens = ScreensFixture;

// Each step names the arrow tapped and the panel expected afterwards. Exactly one of the two
// panels may be visible, and both arrows stay enabled even at the ends, where a tap still clicks
// but moves nothing.
TEST_F(Screens, InstructionsArrowsStepBetweenTwoPanelsWithoutWrapping) {
    startThroughMenu(stateClassOf<StateInstructions>());
    auto screen = current<StateInstructions>();
    ASSERT_TRUE(screen);
    struct Step {
        const char* arrow;
        int panel;
    };
    // Left at the first panel and right at the last change nothing, and still click.
    const Step steps[] = {{"left", 0}, {"right", 1}, {"right", 1}, {"left", 0}, {"left", 0}};
    // The count runs on from whatever the way through the menu has already added.
    int expectedClicks = clicks();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.arrow);
        // Wrapping the name in a string compares the text; two plain character pointers would
        // compare addresses.
        tap(std::string(s.arrow) == "left" ? screen->arrowLeft() : screen->arrowRight());
        ++expectedClicks;
        EXPECT_EQ(screen->currentPanel(), s.panel);
        EXPECT_EQ(screen->panel(0)->visible(), s.panel == 0);
        EXPECT_EQ(screen->panel(1)->visible(), s.panel == 1);
        EXPECT_TRUE(screen->arrowLeft()->enabled() && screen->arrowRight()->enabled());
        EXPECT_EQ(clicks(), expectedClicks);
    }
    // The same object is still current, so the arrows switch panels within one screen.
    EXPECT_EQ(current<StateInstructions>(), screen);
}

TEST_F(Screens, InstructionsLayoutFollowsTheFirstPanel) {
    startThroughMenu(stateClassOf<StateInstructions>());
    auto screen = current<StateInstructions>();
    // With the second panel showing, the checks prove that the layout still goes by the first
    // panel's height.
    tap(screen->arrowRight());
    const double p = screen->panel(0)->height();
    auto menu = screen->backButton()->source();
    // The strip above the centred panel is (640 - p) / 2 high and the title sits in its middle,
    // with the Menu button mirrored below. Both are cut to whole pixels: p = 401 gives 59.75 and
    // 580.25, so 59 and 580.
    EXPECT_EQ(screen->textTitle()->parent()->y(), static_cast<int>((640 - p) / 4));
    EXPECT_EQ(menu->y(), static_cast<int>(640 - (640 - p) / 4));
    for (const auto& panel : {screen->panel(0), screen->panel(1)}) {
        EXPECT_EQ(panel->x(), 480);
        EXPECT_EQ(panel->y(), 320);
        EXPECT_EQ(panel->parent(), screen->containerSource().get());
    }
    // A quarter and three quarters of the 960 wide screen.
    const struct {
        std::shared_ptr<Zyfo_GenericButton> arrow;
        double x;
    } arrows[] = {{screen->arrowLeft(), 240}, {screen->arrowRight(), 720}};
    for (const auto& a : arrows) {
        auto clip = a.arrow->source();
        EXPECT_EQ(clip->parent(), screen->containerSource().get());
        EXPECT_EQ(clip->x(), a.x);
        EXPECT_EQ(clip->y(), menu->y());
        // The arrows are scaled to the Menu button's height without its fraction, so 40.7 would
        // give 40.
        EXPECT_NEAR(clip->height(), static_cast<int>(menu->height()), 1e-6);
    }
}

TEST_F(Screens, AboutShowsItsTextAndBothScreensLeadBackToTheMenu) {
    startThroughMenu(stateClassOf<StateAbout>());
    auto about = current<StateAbout>();
    ASSERT_TRUE(about);
    // The cast gives null if the child is absent or is no text field, and the assertion then stops
    // the test before the field is used.
    auto field = std::dynamic_pointer_cast<rt::TextField>(about->panel()->getChildByName("tf00"));
    ASSERT_TRUE(field);
    EXPECT_NE(field->text().find("Glimmora II"), std::string::npos);
    EXPECT_NE(field->text().find('\n'), std::string::npos) << "the line breaks apply";
    EXPECT_FALSE(field->selectable);
    EXPECT_FALSE(field->mouseEnabled());
    const double p = about->panel()->height();
    EXPECT_EQ(about->textTitle()->parent()->y(), static_cast<int>((640 - p) / 4));
    EXPECT_EQ(about->backButton()->source()->y(), static_cast<int>(640 - (640 - p) / 4));
    EXPECT_EQ(about->backButton()->text(), "Menu");

    tap(about->backButton());
    EXPECT_TRUE(current<StatePrincipalMenu>());
    // The menu is already running, so the second screen is reached from it without a restart, and
    // the error check at the end covers both visits.
    go(stateClassOf<StateInstructions>());
    tap(current<StateInstructions>()->backButton());
    EXPECT_TRUE(current<StatePrincipalMenu>());
    EXPECT_EQ(errors(), Strings{});
}

}  // namespace
}  // namespace screentest
