// The desktop's game-services views drawn in the game: what they list, that they block the
// screen beneath, and that closing one sends "activate" once, before "onViewClosed" is
// tracked. Writes the leaderboard view over the menu background as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/extensions/Zyfo_GameCenter.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/core/Zyfo_Make.h"
#include "platform/library.h"
#include "platform/render.h"
#include "services/googlePlayGames/GooglePlayGamesManager.h"
#include "services/googlePlayGames/GooglePlayGamesView.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/platform/test_out.h"

namespace {

using rt::ext::GamesView;
using Strings = std::vector<std::string>;

// Rows show what is left of a key once this prefix and the word "leaderboard" or "achievement" are
// gone: PREFIX + "leaderboardClassic" reads "Classic" in the view.
const std::string PREFIX = "com.telvari.glimmora2.";

// Signs a player in before each test, because a signed-out player's scores are dropped and no view
// opens. The manager is a member initializer, so it exists by the time SetUp starts the session
// with it.
class ServicesView : public servicetest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        auto* gc = Zyfo_GameCenter::getInstance();
        const char* modes[] = {"Classic", "Adventure", "Puzzle", "Arcade", "Action"};
        // A mode has the same final digit in both ids: index 0 is Classic and index 4 is Action,
        // for its leaderboard and for its achievement. WhatEachViewLists relies on these digits
        // when it builds views by hand.
        for (int i = 0; i < 5; ++i) {
            gc->addPropToDictionary(PREFIX + "leaderboard" + modes[i], "CgkLB00000000000" + std::to_string(i));
            gc->addPropToDictionary(PREFIX + "achievement" + modes[i], "CgkACH0000000000" + std::to_string(i));
        }
        gc->startSession(manager, "", {});
        gc->login(nullptr);
        // The sign-in completes on the next frame, so without this step the assertion below would
        // fail, and a fatal failure in SetUp keeps the test body from running.
        nextFrame();
        ASSERT_TRUE(gc->isLogin());
    }
    // The centre of a display object on the stage.
    static rt::Point centre(const rt::DisplayObjectPtr& o) {
        // Bounds are taken in stage coordinates because backend.click is given stage positions.
        // Bounds at (100, 200) sized 40x20 give the point (120, 210).
        const rt::Rectangle r = o->getBounds(rt::Runtime::instance().stage().get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Child 0 of the view must be its MovieClip, which holds the text fields. A name without a
    // field gives "<missing>", so a blank field and an absent one can be told apart.
    static std::string text(const std::shared_ptr<GooglePlayGamesView>& v, const std::string& name) {
        auto tf = std::dynamic_pointer_cast<rt::TextField>(
            std::dynamic_pointer_cast<rt::MovieClip>(v->getChildAt(0))->getChildByName(name));
        return tf ? tf->text() : "<missing>";
    }

    std::shared_ptr<GooglePlayGamesManager> manager = std::make_shared<GooglePlayGamesManager>();
};

TEST_F(ServicesView, TheLeaderboardViewOverTheMenuBlocksItAndClosesWithActivate) {
    rt::HeadlessBackend backend(960, 640);
    auto* gc = Zyfo_GameCenter::getInstance();
    gc->reportScoreForCategory(12840, PREFIX + "leaderboardClassic");
    gc->reportScoreForCategory(3120, PREFIX + "leaderboardPuzzle");
    gc->reportScoreForCategory(7450, PREFIX + "leaderboardAction");
    // The second Classic score is lower than the first, and the view must still show 12840. Rows
    // are not sorted by score either: Puzzle's 3120 stands above Action's 7450.
    gc->reportScoreForCategory(9900, PREFIX + "leaderboardClassic");
    gc->reportAchievement(PREFIX + "achievementAdventure", 100);
    gc->reportAchievement(PREFIX + "achievementArcade", 40);
    // The extension answers reports on a later frame, so the results are let through before the
    // view opens.
    nextFrame();

    // The menu beneath: its background and one button.
    auto menu = std::make_shared<rt::Sprite>();
    menu->addChild(rt::ArtLibrary::main()->createClip("Asset_Background_Menu"));
    Zyfo_Stage::addElement(menu, Zyfo_StageLayerTypes::BACKGROUND);
    auto buttonClip = rt::ArtLibrary::main()->createClip("Asset_Menu_Button_Play");
    ASSERT_TRUE(buttonClip);
    auto holder = std::make_shared<rt::Sprite>();
    holder->addChild(buttonClip);
    holder->setX(480);
    holder->setY(420);
    Zyfo_Stage::addElement(holder, Zyfo_StageLayerTypes::INTERFACE, true);
    Strings pressed;
    // A click sends several mouse events to this callback; counting MOUSE_UP alone gives one
    // "play" for one click.
    auto play = zyfo::make<Zyfo_GenericButton>("play", buttonClip,
                                               [&](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>&) {
                                                   if (type == Zyfo_GenericButton::MOUSE_UP) pressed.push_back("play");
                                               });

    Strings activates;  // what analytics held when each "activate" came
    // Reading back() needs at least one tracked event, which the reports above have supplied. The
    // listener is kept in a variable because unsuscribe needs the same object.
    auto listener = zyfoCallback([&](const std::any&) { activates.push_back(analytics->events.back()); });
    Zyfo_Messenger::getInstance()->suscribe("activate", listener);

    gc->showLeaderboardForCategory("");  // the menu's button: every leaderboard
    auto view = GooglePlayGamesView::current();
    ASSERT_TRUE(view);
    EXPECT_EQ(Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM)->numChildren(), 1);
    EXPECT_EQ(text(view, "tfTitle"), "LEADERBOARDS");
    EXPECT_EQ(text(view, "tf00") + "=" + text(view, "tfValue00"), "Classic=12840");
    EXPECT_EQ(text(view, "tf01") + "=" + text(view, "tfValue01"), "Puzzle=3120");
    EXPECT_EQ(text(view, "tf02") + "=" + text(view, "tfValue02"), "Action=7450");
    // With three boards the fourth row's field is still there but blank; an absent field would
    // read "<missing>".
    EXPECT_EQ(text(view, "tf03"), "");
    backend.step(2);
    if (auto path = testutil::testOutFile("services-leaderboards-over-menu.png")) {
        EXPECT_TRUE(backend.snapshotPNG(*path));
    }

    // Taken once and clicked twice, with the view open and after it closes, so the open view is
    // the one difference between the two clicks.
    const rt::Point under = centre(buttonClip);
    backend.click(under.x, under.y);
    backend.step(1);
    EXPECT_TRUE(pressed.empty()) << "the view blocks the menu";

    auto close = std::dynamic_pointer_cast<rt::MovieClip>(view->getChildAt(0))->getChildByName("btnClose");
    ASSERT_TRUE(close);
    const rt::Point at = centre(close);
    backend.click(at.x, at.y);
    // The view leaves the layer and current() during the click itself, while its report waits for
    // the next frame. The checks before and after the step hold both halves.
    EXPECT_EQ(Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM)->numChildren(), 0);
    EXPECT_FALSE(GooglePlayGamesView::current());
    EXPECT_TRUE(activates.empty()) << "the close is reported on the next frame";
    backend.step(1);
    ASSERT_EQ(activates.size(), 1u) << "one activate for one closed view";
    // The last event at the time of "activate" was something else, and the last event now is
    // onViewClosed. Together the two checks prove the order.
    EXPECT_NE(activates[0], "GameCenter|onViewClosed") << "activate goes before onViewClosed is tracked";
    EXPECT_EQ(analytics->events.back(), "GameCenter|onViewClosed");

    backend.click(under.x, under.y);
    backend.step(1);
    // Exactly one press: the click that the view blocked is not delivered late.
    EXPECT_EQ(pressed, Strings{"play"}) << "the menu works again";

    // The achievements view lists what is stored: unlocked and in progress.
    gc->showAchievements();
    view = GooglePlayGamesView::current();
    ASSERT_TRUE(view);
    EXPECT_EQ(text(view, "tfTitle"), "ACHIEVEMENTS");
    EXPECT_EQ(text(view, "tf00") + "=" + text(view, "tfValue00"), "Adventure=Unlocked");
    EXPECT_EQ(text(view, "tf01") + "=" + text(view, "tfValue01"), "Arcade=40%");
    backend.step(1);
    if (auto path = testutil::testOutFile("services-achievements.png")) {
        EXPECT_TRUE(backend.snapshotPNG(*path));
    }
    // Closed by destroy() this time, not by the button; that too must bring one more "activate",
    // which makes two.
    view->destroy();
    backend.step(1);
    EXPECT_EQ(activates.size(), 2u);

    // The button's callback and the listener hold references to locals of this test, so both are
    // released before those go out of scope.
    play->destroy();
    Zyfo_Messenger::getInstance()->unsuscribe("activate", listener);
}

// Calls the static titleOf and rowsOf on hand-built data, so no view is put on the stage.
TEST_F(ServicesView, WhatEachViewLists) {
    struct Case {
        const char* what;
        GamesView view;
        std::string title;
        Strings rows;  // "name=value"
    };
    GamesView one;
    one.leaderboardId = "CgkLB000000000000";
    one.player = "ana";
    one.boards = {{"CgkLB000000000000", {900, 450}}};
    GamesView empty;
    GamesView hidden;
    hidden.kind = GamesView::Kind::ACHIEVEMENTS;
    // The first entry has no progress and both flags false, so it gets no row. The second is cut
    // down to whole percent, not rounded: 12.7 reads "12%".
    hidden.achievements = {{"CgkACH0000000000" "4", 0, false, false}, {"UNKNOWN_ID", 12.7, false, true}};
    GamesView many;
    // These ids have no key in the table and so appear as they are. Twelve boards go in; LB10 and
    // LB11 are cut off.
    for (int i = 0; i < 12; ++i) many.boards.push_back({"LB" + std::to_string(i), {i}});
    const std::vector<Case> cases = {
        {"one leaderboard: rank, player, score", one, "LEADERBOARD Classic", {"1.  ana=900", "2.  ana=450"}},
        {"nothing stored yet", empty, "LEADERBOARDS", {"No scores yet="}},
        {"hidden achievements stay hidden; an id no key maps reads as itself", hidden, "ACHIEVEMENTS",
         {"UNKNOWN_ID=12%"}},
        {"at most ten rows", many, "LEADERBOARDS",
         {"LB0=0", "LB1=1", "LB2=2", "LB3=3", "LB4=4", "LB5=5", "LB6=6", "LB7=7", "LB8=8", "LB9=9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GooglePlayGamesView::titleOf(c.view), c.title);
        Strings rows;
        for (const auto& r : GooglePlayGamesView::rowsOf(c.view)) rows.push_back(r.name + "=" + r.value);
        EXPECT_EQ(rows, c.rows);
    }
    GamesView noAchievements;
    noAchievements.kind = GamesView::Kind::ACHIEVEMENTS;
    EXPECT_EQ(GooglePlayGamesView::rowsOf(noAchievements).front().name, "No achievements yet");
}

}  // namespace
