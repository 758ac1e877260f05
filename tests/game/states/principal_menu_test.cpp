// The main menu: its grid and services row at 960x640, the buttons' rules and actions, the
// row following the sign-in state (also a late sign-in after the menu is gone), the store
// pages through the recording opener, and the share row behind its switch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/media/Zyfo_Language.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/lang/LangKeys.h"
#include "game/resources/DataResources.h"
#include "game/states/StateAbout.h"
#include "game/states/StateChooseGameMode.h"
#include "game/states/StateHighScore.h"
#include "game/states/StateInstructions.h"
#include "game/states/StateShowInterstitial.h"
#include "tests/game/states/screens_fixture.h"

namespace screentest {
namespace {

using M = StatePrincipalMenu;
using rt::ext::FakeGamesExtension;
using rt::ext::SocialResult;

class MainMenu : public ScreensFixture {
protected:
    // The switch is static and outlives a test. Left on, it would put share icons into the next
    // menu and break the test that expects none.
    void TearDown() override {
        M::canShowSocialButtons = false;
        ScreensFixture::TearDown();
    }
    std::shared_ptr<M> menu() const { return current<M>(); }
    // Goes through the current menu without a check, so call it only while the menu is the current
    // state. An id without a button gives an empty pointer, which the test of the default build
    // relies on.
    std::shared_ptr<Zyfo_GenericButton> button(const std::string& id) const { return menu()->button(id); }
    void signedIn() {
        // The login only starts the sign-in; it ends when the test fires the extension's handler.
        // Firing it here leaves the service signed in for whatever is built next.
        Zyfo_GameCenter::getInstance()->login(nullptr);
        FakeGamesExtension::fire(games->onSignedIn);
    }
    // Which of the services row shows: "icons", "sign-in" or "mixed".
    std::string rowShows() const {
        // All three buttons must exist, since each is asked for its visibility. A row that is only
        // partly switched gives "mixed", which no test expects, so a half-done refresh fails.
        const bool lb = button(M::BUTTON_LEADERBOARD)->visible(), ach = button(M::BUTTON_ACHIEVEMENT)->visible();
        const bool in = button(M::BUTTON_GOOGLE_PLAY_GAMES)->visible();
        if (lb && ach && !in) return "icons";
        if (!lb && !ach && in) return "sign-in";
        return "mixed";
    }
    // The menu's own events (the services track theirs under their own categories).
    Strings menuEvents() {
        // Taking the events also empties the record, so each call returns only what came since the
        // one before. Some tests call this just to drop earlier events. The "Post Succeed" events
        // pass the filter under whatever category they carry.
        Strings out;
        for (const auto& e : takeEvents())
            if (e.rfind("uiEvents|", 0) == 0 || e.find("Post Succeed") != std::string::npos) out.push_back(e);
        return out;
    }
    // Drops the support queries, then clears the list, so every check sees just the calls made
    // since the last one.
    Strings gameCalls() {
        Strings out;
        for (const auto& c : games->calls)
            if (c != "isSupported()") out.push_back(c);
        games->calls.clear();
        return out;
    }
};

TEST_F(MainMenu, GeometryAt960x640) {
    // Must be set before the start, because the menu makes its buttons while it is being built.
    M::canShowSocialButtons = true;
    start(stateClassOf<M>());
    const auto* grid = DataResources::getInstance();
    EXPECT_EQ(grid->xThreeColumn, 172);
    EXPECT_EQ(grid->deltaXThreeColumn, 307);
    EXPECT_EQ(grid->yThreeColumn, 318);
    EXPECT_EQ(grid->deltaYThreeColumn, 129);
    EXPECT_EQ(grid->widthButton, 240);

    // bh = 79, y0 = int(318 + 129 + 39.5) = 486, the row's y = int(486 + 154 x 0.65) = 586;
    // the sign-in art (118 high, centred) would pass the bottom edge by 5, so the row is
    // moved up to 578.
    struct Row {
        const std::string& id;
        double x, y, width, height;
        int childIndex;  // in the background, after its 10 drawings: the order of making
    };
    // The columns are 172, 172 + 307 = 479 and 479 + 307 = 786; the rows are 318 and 318 + 129 =
    // 447. The service icons stand 0.8 of their width either side of the middle column, at 479 -
    // 75.2 = 403.8 and 554.2. At y 578 the sign-in art ends at 578 + 59 = 637, inside the 640 of
    // the screen. A width or height of -1 is not checked.
    const Row rows[] = {
        {M::BUTTON_INSTRUCTIONS, 172, 318, 240, -1, 10},
        {M::BUTTON_ABOUT, 479, 447, 240, -1, 11},
        {M::BUTTON_HIGH_SCORES, 786, 318, 240, -1, 12},
        {M::BUTTON_PLAY, 479, 318, 240, -1, 13},
        {M::BUTTON_MOREGAMES, 172, 447, 240, -1, 14},
        {M::BUTTON_RATE_GAME, 786, 447, 240, -1, 15},
        {M::BUTTON_LEADERBOARD, 479 - 0.8 * 94, 578, 94, 94, 16},
        {M::BUTTON_ACHIEVEMENT, 479 + 0.8 * 94, 578, 94, 94, 17},
        {M::BUTTON_GOOGLE_PLAY_GAMES, 479, 578, -1, 118, 18},
        {M::BUTTON_FACEBOOK, 172 - 1.2 * 62, 578, 62, 62, 19},
        {M::BUTTON_TWITTER, 172 + 1.2 * 62, 578, 62, 62, 20},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        auto b = button(r.id);
        ASSERT_TRUE(b);
        auto clip = b->source();
        EXPECT_NEAR(clip->x(), r.x, 1e-9);
        EXPECT_NEAR(clip->y(), r.y, 1e-9);
        if (r.width >= 0) {
            EXPECT_NEAR(clip->width(), r.width, 1e-6);
        }
        if (r.height >= 0) {
            EXPECT_NEAR(clip->height(), r.height, 1e-6);
        }
        EXPECT_EQ(menu()->background()->getChildIndex(clip.get()), r.childIndex);
        // Measured in the stage's coordinates, so the place and scale of every parent count
        // towards the lower edge.
        const rt::Rectangle bounds = clip->getBounds(stage.get());
        EXPECT_LE(bounds.y + bounds.height, 640) << "nothing below the screen";
    }
    // The cast drops any fraction, which gives the 79 whose half, 39.5, enters the sum for y0
    // above.
    EXPECT_EQ(static_cast<int>(button(M::BUTTON_INSTRUCTIONS)->source()->height()), 79);
    EXPECT_EQ(std::static_pointer_cast<Zyfo_GenericButtonWithText>(button(M::BUTTON_RATE_GAME))->text(), "Rate Game");
    EXPECT_EQ(std::static_pointer_cast<Zyfo_GenericButtonWithText>(button(M::BUTTON_HIGH_SCORES))->text(),
              "High Score");
    EXPECT_EQ(errors(), Strings{});
    snapshot("menu-with-share-row");
    stop();
    EXPECT_EQ(Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::INTERFACE)->numChildren(), 0)
        << "the window takes the background and every button off the layer";
}

TEST_F(MainMenu, TheDefaultBuildHasNoShareIcons) {
    start(stateClassOf<M>());
    EXPECT_FALSE(button(M::BUTTON_FACEBOOK));
    EXPECT_FALSE(button(M::BUTTON_TWITTER));
    // Shows that the lookup does find buttons of this row, so the two empty results before it mean
    // missing icons.
    EXPECT_TRUE(button(M::BUTTON_GOOGLE_PLAY_GAMES));
}

TEST_F(MainMenu, ButtonsLeadToTheirScreens) {
    struct Case {
        const std::string& id;
        Zyfo_StateClass next;
    };
    const Case cases[] = {
        {M::BUTTON_INSTRUCTIONS, stateClassOf<StateInstructions>()},
        {M::BUTTON_ABOUT, stateClassOf<StateAbout>()},
        {M::BUTTON_HIGH_SCORES, stateClassOf<StateHighScore>()},
        {M::BUTTON_PLAY, stateClassOf<StateChooseGameMode>()},
    };
    start(stateClassOf<M>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The tap of the pass before has left the menu, so each pass returns to it and looks up
        // its button in a new one.
        go(stateClassOf<M>());
        // The click count runs on through the whole test, so each pass compares it with its own
        // starting value: one tap, one click.
        const int before = clicks();
        tap(button(c.id));
        EXPECT_EQ(loop->currentState(), c.next);
        EXPECT_EQ(clicks() - before, 1);
    }
    EXPECT_EQ(menuEvents(), Strings{}) << "screen changes send no click events";
}

TEST_F(MainMenu, PressReleasedElsewhereOnlyClicks) {
    start(stateClassOf<M>());
    const rt::Point p = middleOf(button(M::BUTTON_PLAY));
    backend->mouseDown(p.x, p.y);
    // Half the button's height is about 40, so a release 200 lower is well outside it. The press
    // alone makes the click, and the screen change needs the release on the button as well.
    backend->mouseUp(p.x, p.y + 200);
    backend->step(2);
    EXPECT_TRUE(menu());
    EXPECT_EQ(clicks(), 1);
}

TEST_F(MainMenu, PlayResetsLevelScoreAndTheGateCounterButKeepsTheMode) {
    auto* run = SettingsGamePlay::getInstance();
    // Every value starts away from zero, so a zero afterwards must have been written by Play, and
    // the mode that is still 3 was left alone.
    run->currentModeGame = 3;
    run->currentLevel = 17;
    run->currentScore = 4200;
    StateShowInterstitial::contShow = 5;
    start(stateClassOf<M>());
    tap(button(M::BUTTON_PLAY));
    EXPECT_EQ(run->currentLevel, 0);
    EXPECT_EQ(run->currentScore, 0);
    EXPECT_EQ(StateShowInterstitial::contShow, 0);
    EXPECT_EQ(run->currentModeGame, 3);
}

TEST_F(MainMenu, MoreGamesOpensTheMakersStorePageOfThePlatform) {
    struct Case {
        int platform;
        int device;
        Strings opened;
    };
    const Case cases[] = {
        {Zyfo_TypePlatform::ANDROID, Zyfo_TypeDevices::ANDROID, {M::MORE_GAMES_URL_ANDROID}},
        {Zyfo_TypePlatform::IOS, Zyfo_TypeDevices::IPHONE_5, {M::MORE_GAMES_URL_IOS}},
        {Zyfo_TypePlatform::BLACKBERRY, Zyfo_TypeDevices::BB_10, {M::MORE_GAMES_URL_BLACKBERRY}},
        {Zyfo_TypePlatform::WEB, Zyfo_TypeDevices::DESKTOP, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // The old menu is stopped before the platform changes, and the next one is built with the
        // new platform and device already in place.
        stop();
        // The list of opened pages grows through the test, so it is emptied for each platform. On
        // the web it must stay empty, yet the click event is still sent.
        opened.clear();
        menuEvents();
        Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(c.platform);
        Zyfo_CurrentDevice::getInstance()->setCurrentDevice(c.device);
        start(stateClassOf<M>());
        tap(button(M::BUTTON_MOREGAMES));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(menuEvents(), Strings{"uiEvents|click|Button More Games"});
        EXPECT_TRUE(menu()) << "the menu stays";
    }
}

TEST_F(MainMenu, RateGameOpensTheRatingPage) {
    start(stateClassOf<M>());
    tap(button(M::BUTTON_RATE_GAME));
    // On Android the rating page is the same address that the share button posts.
    EXPECT_EQ(opened, Strings{ManagerNotifications::FACEBOOK_URL_LINK_ANDROID});
    EXPECT_EQ(menuEvents(), Strings{"uiEvents|click|Button Rate Me"});
}

TEST_F(MainMenu, TheServicesRowFollowsTheSignInState) {
    start(stateClassOf<M>());
    EXPECT_EQ(rowShows(), "sign-in");
    // Drops the calls made while the menu was starting, so the next check sees only those of the
    // tap.
    gameCalls();

    // A failed sign-in refreshes the row, which stays as it was.
    tap(button(M::BUTTON_GOOGLE_PLAY_GAMES));
    EXPECT_EQ(menuEvents(), Strings{"uiEvents|click|Button Login GPG"});
    EXPECT_EQ(gameCalls(), Strings{"signIn()"});
    // The tap only asks for the sign-in, and the answer comes when the test fires it. After a
    // failure the sign-in button must still be there, because the next step taps it again.
    FakeGamesExtension::fire(games->onSignInFailed, rt::ext::GamesFailure{"signIn", "cancelled", ""});
    EXPECT_EQ(rowShows(), "sign-in");

    tap(button(M::BUTTON_GOOGLE_PLAY_GAMES));
    // The event and the call of this tap were checked the first time, so both are dropped here to
    // keep them out of the checks that follow.
    menuEvents();
    gameCalls();
    FakeGamesExtension::fire(games->onSignedIn);
    EXPECT_EQ(rowShows(), "icons");

    tap(button(M::BUTTON_LEADERBOARD));
    EXPECT_EQ(menuEvents(), Strings{"uiEvents|click|Button LeaderBoard"});
    EXPECT_EQ(gameCalls(), Strings{"showLeaderboard()"}) << "the view of the empty category";
    tap(button(M::BUTTON_ACHIEVEMENT));
    EXPECT_EQ(menuEvents(), Strings{"uiEvents|click|Button Achievement"});
    EXPECT_EQ(gameCalls(), Strings{"showAchievements()"});

    // Signed out behind the menu's back: the icons sign in again, with no event.
    FakeGamesExtension::fire(games->onSignedOut);
    // The row is not refreshed by a sign-out, so both icons can still be tapped; each tap looks at
    // the sign-in state and asks for a sign-in in place of opening its view. The first request
    // gets no answer before the second tap, which shows that an open request does not block
    // another.
    for (const auto* id : {&M::BUTTON_LEADERBOARD, &M::BUTTON_ACHIEVEMENT}) {
        SCOPED_TRACE(*id);
        tap(button(*id));
        EXPECT_EQ(menuEvents(), Strings{});
        EXPECT_EQ(gameCalls(), Strings{"signIn()"});
    }

    // A menu built while signed in shows the icons at once.
    signedIn();
    // Going to another screen and back makes a new menu, which must choose its row from the
    // sign-in state, as no sign-in event follows.
    go(stateClassOf<StateAbout>());
    go(stateClassOf<M>());
    EXPECT_EQ(rowShows(), "icons");
}

TEST_F(MainMenu, OnIosTheIconsShowSignedOut) {
    // The platform is set before the start, as the row is chosen while the menu is built. Nobody
    // has signed in here, and still the icons show and the sign-in button does not.
    Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(Zyfo_TypePlatform::IOS);
    Zyfo_CurrentDevice::getInstance()->setCurrentDevice(Zyfo_TypeDevices::IPHONE_5);
    start(stateClassOf<M>());
    EXPECT_EQ(rowShows(), "icons");
}

TEST_F(MainMenu, ASignInThatEndsAfterTheMenuIsGoneRefreshesNothing) {
    start(stateClassOf<M>());
    tap(button(M::BUTTON_GOOGLE_PLAY_GAMES));
    // A weak pointer, so the test itself does not keep the menu alive. That it expires while the
    // sign-in is still open shows that the waiting callback does not own the menu either.
    std::weak_ptr<M> gone = menu();
    tap(button(M::BUTTON_INSTRUCTIONS));
    ASSERT_TRUE(current<StateInstructions>());
    EXPECT_TRUE(gone.expired()) << "nothing keeps the old menu alive";
    // Counted with the instructions already on the layer; a late refresh that drew something would
    // change the number.
    const int onLayer = Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::INTERFACE)->numChildren();

    // The sign-in ends only now. The service still takes note of it, which is why the next menu
    // shows the icons.
    FakeGamesExtension::fire(games->onSignedIn);
    backend->step(1);
    EXPECT_TRUE(current<StateInstructions>());
    EXPECT_EQ(Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::INTERFACE)->numChildren(), onLayer);
    EXPECT_EQ(errors(), Strings{});

    go(stateClassOf<M>());
    EXPECT_EQ(rowShows(), "icons") << "the next menu reads the sign-in state afresh";
}

TEST_F(MainMenu, ShareButtonsReachTheSocialServiceAndAnswerWithADialog) {
    Zyfo_Facebook::getInstance()->startSession(std::make_shared<FacebookApi>(), "123456789012345", {});
    ManagerNotifications::getInstance();  // as the start-up: the share link of the platform
    // The expected share text below is built from this link, so the test stops here if another
    // platform's link was chosen.
    ASSERT_EQ(ManagerNotifications::FACEBOOK_URL_LINK, ManagerNotifications::FACEBOOK_URL_LINK_ANDROID);
    const std::string socialLabel = Zyfo_Language::getInstance()->getTextByKey(LangKeys::GENERIC_LABEL_SOCIAL);
    M::canShowSocialButtons = true;
    start(stateClassOf<M>());
    // Both strings list the dialog's title, text and button, joined by commas. The thanks have no
    // text, hence the two commas in a row.
    const std::string sorry = "showConfirmationDialog(Sorry!,We cannot complete the request. Please try again later.,Ok)";
    const std::string thanks = "showConfirmationDialog(Thanks for sharing the game with your friends!,,Ok)";
    struct Case {
        const std::string& id;
        SocialResult::Kind result;
        std::string event;
        std::string dialog;
        Strings after;
    };
    // A finished share gives the thanks and one more event. A cancelled and a failed one both give
    // the apology and no event.
    const Case cases[] = {
        {M::BUTTON_FACEBOOK, SocialResult::Kind::FINISHED, "Button Facebook", thanks, {"Kivelo|Facebook Post Succeed|"}},
        {M::BUTTON_FACEBOOK, SocialResult::Kind::CANCELLED, "Button Facebook", sorry, {}},
        {M::BUTTON_TWITTER, SocialResult::Kind::FINISHED, "Button Twitter", thanks, {"Kivelo|Twitter Post Succeed|"}},
        {M::BUTTON_TWITTER, SocialResult::Kind::FAILED, "Button Twitter", sorry, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + " " + c.event);
        // Both lists are cleared so that a pass finds only its own dialog and share.
        notifications->calls.clear();
        social->calls.clear();
        tap(button(c.id));
        // Read before the share is answered: the tap alone sends the click event, and the success
        // event may come only after the answer.
        EXPECT_EQ(menuEvents(), Strings{"uiEvents|click|" + c.event});
        const auto shares = social->calls;
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(shares.empty());
        if (c.id == M::BUTTON_FACEBOOK)
            EXPECT_EQ(shares.back(), "facebookShareDialog(" + socialLabel + "||" + ManagerNotifications::FACEBOOK_URL_LINK +
                                         "|" + ManagerNotifications::FACEBOOK_URL_IMAGE + ")");
        else
            EXPECT_EQ(shares.back(), "tweet(" + socialLabel + ")");
        ASSERT_TRUE(social->finish({c.result, std::nullopt, ""}));
        EXPECT_EQ(notifications->callsOf("showConfirmationDialog"), Strings{c.dialog});
        EXPECT_EQ(menuEvents(), c.after);
    }

    // A share answered after the menu is gone reaches nothing.
    tap(button(M::BUTTON_FACEBOOK));
    go(stateClassOf<StateAbout>());
    notifications->calls.clear();
    // Removes the click event of the tap above, so anything found after the late answer would come
    // from that answer. Not even the success event may appear.
    menuEvents();
    ASSERT_TRUE(social->finish({SocialResult::Kind::FINISHED, std::nullopt, ""}));
    EXPECT_EQ(notifications->callsOf("showConfirmationDialog"), Strings{});
    EXPECT_EQ(menuEvents(), Strings{});
}

}  // namespace
}  // namespace screentest
