// The menu-like screen base: its container is on the INTERFACE layer before the screen's
// create runs, the title and the text button are placed and sized by the screen and the
// menu grid, the button acts on its release only, two releases make one change, Esc acts
// as the text button's release, and the teardown leaves nothing on the layer.
#include <gtest/gtest.h>

#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "game/resources/DataResources.h"
#include "game/states/StateBaseGMUI.h"
#include "platform/keys.h"
#include "tests/game/states/screens_fixture.h"

namespace screentest {
namespace {

// Counts the screens of this class that were built.
class ProbeTarget : public StateBaseGMUI {
public:
    static inline int built = 0;
    explicit ProbeTarget(std::shared_ptr<Zyfo_AbstractStateParameters> params) : StateBaseGMUI(std::move(params)) {}

protected:
    void create() override { ++built; }
};

// A screen with a title at y 100 and a text button at y 500 (or a 60-pixel icon at y 400)
// that leads to ProbeTarget; it notes where its container was while create ran.
class ProbeScreen : public StateBaseGMUI {
public:
    static inline bool withIcon = false;
    static inline bool containerOnLayerInCreate = false;
    explicit ProbeScreen(std::shared_ptr<Zyfo_AbstractStateParameters> params) : StateBaseGMUI(std::move(params)) {}

protected:
    void create() override {
        containerOnLayerInCreate =
            _containerSource->parent() == Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::INTERFACE).get();
        createTitle("Title", 100);
        if (withIcon)
            createButtonIcon(GetAssets::getInstance()->getButtonPlay(), 60, stateClassOf<ProbeTarget>(), 400);
        else
            createButton("Menu", 500, stateClassOf<ProbeTarget>());
    }
};

class ScreenBase : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ProbeTarget::built = 0;
        ProbeScreen::withIcon = false;
        ProbeScreen::containerOnLayerInCreate = false;
    }
    static rt::DisplayObjectContainer& interfaceLayer() {
        return *Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::INTERFACE);
    }
};

TEST_F(ScreenBase, ContainerFirstThenTitleInItAndTheTextButtonAboveIt) {
    startThroughMenu(stateClassOf<ProbeScreen>());
    const int heightButton = DataResources::getInstance()->heightButton;
    ASSERT_GT(heightButton, 10);
    auto screen = current<ProbeScreen>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(ProbeScreen::containerOnLayerInCreate);

    auto& layer = interfaceLayer();
    auto title = screen->textTitle();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->parent()->parent(), screen->containerSource().get()) << "the title's clip is in the container";
    EXPECT_EQ(title->parent()->x(), 480);
    EXPECT_EQ(title->parent()->y(), 100);
    EXPECT_EQ(title->getTextFormat().size, static_cast<int>(0.8 * heightButton)) << "whatever the art's size";
    EXPECT_FALSE(title->parent()->mouseEnabled());

    auto button = screen->backButton()->source();
    EXPECT_EQ(button->parent(), &layer) << "straight on the layer, not in the container";
    EXPECT_GT(layer.getChildIndex(button.get()), layer.getChildIndex(screen->containerSource().get()));
    EXPECT_EQ(static_cast<int>(button->width()), 240) << "int(0.25 W), not the grid's button width";
    EXPECT_EQ(button->x(), 480);
    EXPECT_EQ(button->y(), 500);
    EXPECT_EQ(screen->backButton()->text(), "Menu");

    stop();
    EXPECT_EQ(layer.numChildren(), 0) << "the container and the button leave the layer";
}

// Scripted pointer sequences on the base's button; each starts a new screen.
TEST_F(ScreenBase, TheButtonClicksOnPressAndActsOnReleaseOverIt) {
    struct Case {
        const char* name;
        bool icon;
        bool pressOnButton;
        int releasesOnButton;  // releases over the button (after the press)
        int changes;
    };
    const Case cases[] = {
        {"press and release on the text button", false, true, 1, 1},
        {"press on it, release elsewhere", false, true, 0, 0},
        {"two releases before the next step", false, true, 2, 1},
        {"release without a press on it", false, false, 1, 1},
        {"press and release on the icon", true, true, 1, 1},
        {"icon pressed, released elsewhere", true, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        ProbeTarget::built = 0;
        ProbeScreen::withIcon = c.icon;
        const int clicksBefore = clicks();
        start(stateClassOf<ProbeScreen>());
        auto screen = current<ProbeScreen>();
        ASSERT_TRUE(screen);
        auto button = c.icon ? screen->iconButton() : std::static_pointer_cast<Zyfo_GenericButton>(screen->backButton());
        const rt::Point p = middleOf(button);
        if (c.pressOnButton) backend->mouseDown(p.x, p.y);
        if (c.releasesOnButton == 0) backend->mouseUp(5, 5);
        for (int i = 0; i < c.releasesOnButton; ++i) backend->mouseUp(p.x, p.y);
        backend->step(2);
        EXPECT_EQ(clicks() - clicksBefore, c.pressOnButton ? 1 : 0);
        EXPECT_EQ(ProbeTarget::built, c.changes);
        EXPECT_EQ(c.changes == 1, current<ProbeTarget>() != nullptr);
    }
}

TEST_F(ScreenBase, TheIconIsASquareOfTheGivenSide) {
    ProbeScreen::withIcon = true;
    start(stateClassOf<ProbeScreen>());
    auto icon = current<ProbeScreen>()->iconButton()->source();
    EXPECT_NEAR(icon->width(), 60, 1e-9);
    EXPECT_NEAR(icon->height(), 60, 1e-9);
    EXPECT_EQ(icon->x(), 480);
    EXPECT_EQ(icon->y(), 400);
    EXPECT_EQ(icon->parent(), &interfaceLayer());
}

TEST_F(ScreenBase, EscActsAsTheTextButtonButNotAsTheIcon) {
    for (bool icon : {false, true}) {
        SCOPED_TRACE(icon ? "icon" : "text button");
        stop();
        ProbeTarget::built = 0;
        ProbeScreen::withIcon = icon;
        start(stateClassOf<ProbeScreen>());
        backend->keyDown(rt::key::ESCAPE);
        backend->keyUp(rt::key::ESCAPE);
        backend->step(1);
        EXPECT_EQ(ProbeTarget::built, icon ? 0 : 1);
        EXPECT_EQ(clicks(), 0);
    }
}

}  // namespace
}  // namespace screentest
