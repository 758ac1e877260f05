// The start-up of the whole program, headless: the entry class's steps and the order in
// which the services start, the first state's work, the device record, focus changes and
// the reminder notification.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Zyfo_DefaultState.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/extensions/Zyfo_CoreMobile.h"
#include "engine/extensions/Zyfo_GameCenter.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleWindow.h"
#include "engine/system/input/Zyfo_KeyCodes.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "engine/utils/Zyfo_SpriteTools.h"
#include "game/gameCenter/GameCenterID.h"
#include "game/lang/LangKeys.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "game/states/StateInitApplication.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/states/StateShowLogo.h"
#include "tests/game/core/entry_fixture.h"
#include "platform/prerender.h"
#include "tests/platform/loopback_server.h"

namespace {

using entrytest::EntryFixture;
using Strings = std::vector<std::string>;

// The English texts of the reminder. They are compared with the notification calls, with the
// language table after the second table is refused, and with the desktop's log line.
const std::string REMINDER_TITLE = "There are many puzzles to solve!";
const std::string REMINDER_DESC = "Return & play Glimmora II";
// What arming the reminder asks of the notifications extension.
const Strings ARM_REMINDER = {
    "cancelNotification(100)", "cancelAllNotifications()", "timeFromNow(428400)",
    "scheduleNotification(100,428400000," + REMINDER_TITLE + "," + REMINDER_DESC + "," + REMINDER_DESC +
        ",{\"id\":100},0)"};

// The cast gives null when there is no view or the view is of another type, and both count as
// closed.
bool consoleOpen() {
    auto* window = dynamic_cast<Zyfo_ConsoleWindow*>(Zyfo_Console::getInstance()->view().get());
    return window && window->isOpen();
}

using StartUp = EntryFixture;

// Every pixel of the frame is opaque white.
bool allWhite(const rt::BitmapData& frame) {
    // The width is widened before the multiplication, so the product is not computed in int. A
    // frame without pixels would also count as white.
    return std::all_of(frame.data(), frame.data() + size_t(frame.width()) * frame.height(),
                       [](uint32_t p) { return p == 0xFFFFFFFFu; });
}

// Copies the pixels, so the result outlives the picture. A missing picture gives an empty list,
// and two missing ones would compare equal; callers that compare must first check that one side is
// not empty.
std::vector<uint32_t> pixelsOf(const std::shared_ptr<rt::BitmapData>& picture) {
    if (!picture) return {};
    return {picture->data(), picture->data() + size_t(picture->width()) * picture->height()};
}

// Worker threads for the game's vector art while it lives; none again after.
struct ArtThreads {
    // Set the count before the game starts, since the first state's drawing depends on it. The
    // destructor puts it back even when a failed assert leaves the test early, so the next test
    // draws on its own thread again.
    explicit ArtThreads(int count) { rt::VectorPrerender::setThreads(count); }
    ~ArtThreads() { rt::VectorPrerender::setThreads(0); }
};

// Walks the start in three stages: what the entry class has done before a step, what step 1 adds,
// and what step 2 adds. The order is read from the positions of journal lines, and the facts of a
// moment from the Moment stored with each line.
TEST_F(StartUp, ServicesStartInOrderThenTheFirstStateRendersTheBallsThenTheSplash) {
    // The maker's server: every list is missing, so the built-in ones stay.
    testutil::LoopbackServer server([](const testutil::HttpRequest&) { return testutil::HttpResponse{404, "none"}; },
                                    16, 20000);
    ASSERT_TRUE(server.ok());
    // The address must be in the environment before startGame(), because the lists are requested
    // while the entry class is built. TearDown removes it again.
    const std::string base = server.url("");
    ::setenv(AdNetworksSetup::SERVER_VARIABLE.c_str(), base.c_str(), 1);
    installFakes();
    startGame();

    // The device record is written whatever the device.
    auto* device = Zyfo_CurrentDevice::getInstance();
    EXPECT_EQ(device->currentPlatform(), 1);
    EXPECT_EQ(device->currentDevice(), 3);
    EXPECT_EQ(loop()->frameRate(), 24u);
    EXPECT_TRUE(current<Zyfo_DefaultState>()) << "the first state waits for the first logic step";

    // The services, in their order; the ad switches after the ads, the keys after the
    // game-services session.
    const int socialAt = at("make:social"), analyticsAt = at("make:analytics"), adsAt = at("make:admob"),
              rateAt = at("make:rate"), gamesAt = at("make:games"), notificationsAt = at("make:notifications");
    // at() gives -1 for a line that is missing. With the first position at 0 or more and each one
    // below the next, the whole chain is proved present, so one check against -1 is enough.
    ASSERT_GE(socialAt, 0);
    EXPECT_LT(socialAt, analyticsAt);
    EXPECT_LT(analyticsAt, adsAt);
    EXPECT_LT(adsAt, rateAt);
    EXPECT_LT(rateAt, gamesAt);
    EXPECT_LT(gamesAt, notificationsAt);
    // The two moments bracket the change: the switches are still off when AdMob is made and on
    // when the rate extension, the next service, is made.
    EXPECT_FALSE(momentAt(adsAt).adsOn);
    EXPECT_TRUE(momentAt(rateAt).adsOn);
    // Bracketed in the same way: no key has an identifier when the games extension is made, and
    // all ten have one when notifications are made.
    EXPECT_EQ(momentAt(gamesAt).keys, 0);
    EXPECT_EQ(momentAt(notificationsAt).keys, 10);
    EXPECT_LT(at("log:Kivelo support"), analyticsAt) << "social reports its support before analytics runs";
    for (const auto& call : journalOf("analytics:")) EXPECT_EQ(call.find("Kivelo"), std::string::npos) << call;
    // at() of the vector throws when there is no second call, where an index would read past the
    // end.
    EXPECT_EQ(journalOf("analytics:").at(1), "createTracker(" + GlimmoraII_Android::GOOGLE_ANALYTHICS_ID + ")");
    // The games list is asked for while the cross-promotion network is built, before the
    // rotation list.
    EXPECT_EQ(loadedDuringStart, (Strings{AdNetworksSetup::adsConfigUrl(base), AdNetworksSetup::telvariUrl(base)}));
    auto* ads = Zyfo_AdNetworksManager::getInstance();
    // Both requests were answered with 404, so these are the values the program carries itself.
    EXPECT_EQ(ads->listInterstitialId(), (std::vector<int>{0, 0, 4}));
    EXPECT_EQ(ads->listBannersId(), (std::vector<int>{0, 0, 4}));
    EXPECT_EQ(ads->frequentShowInterstitial(), 3);
    EXPECT_EQ(ads->frequentShowInterstitial2(), 2);
    EXPECT_EQ(ads->frequentShowInterstitial3(), 1);
    EXPECT_TRUE(ads->listIncentivizedId().empty());

    // The rate prompt keeps its default labels and counts, then never asks by itself.
    const auto create = std::find_if(rate->calls.begin(), rate->calls.end(),
                                     [](const std::string& c) { return c.rfind("create(", 0) == 0; });
    // Checked before the iterator is dereferenced below.
    ASSERT_NE(create, rate->calls.end());
    // The two escaped bytes are the UTF-8 form of an acute accent used as an apostrophe. The
    // escape ends at the t, which is not a hexadecimal digit.
    EXPECT_EQ(*create, "create(|" + GlimmoraII_Android::RATE_TITLE + "|" + GlimmoraII_Android::RATE_MESSAGE +
                           "|Rate Now|Not Now|Don\xC2\xB4t ask again|5,0,0,1|" + GlimmoraII_Android::ratingPage() + ")");
    EXPECT_EQ(rate->calls.back(), "setAutoPrompt(off)");

    // The ten keys, achievements then leaderboards; any other text has no identifier.
    auto* gameCenter = Zyfo_GameCenter::getInstance();
    const auto& ids = GlimmoraII_Android::gameServiceIds();
    ASSERT_EQ(ids.size(), 10u);
    for (size_t i = 0; i < ids.size(); ++i) {
        // The first five entries follow the achievements and the rest the leaderboards, shifted by
        // five: entry 7 is LEADERBOARDS[2].
        EXPECT_EQ(ids[i].first, i < 5 ? GameCenterID::ACHIEVEMENT[i] : GameCenterID::LEADERBOARDS[i - 5]);
        EXPECT_EQ(ids[i].second.size(), 18u);
        EXPECT_EQ(gameCenter->getValueFromDictionary(ids[i].first), ids[i].second);
    }
    EXPECT_EQ(gameCenter->getValueFromDictionary("leaderboardPuzzle"), "");

    // The reminder, armed last with the English texts.
    const Strings reminderCalls = journalOf("notifications:");
    // Arming takes four calls, so six are needed: the last four can then be cut off, and index 1
    // lies before them.
    ASSERT_GE(reminderCalls.size(), ARM_REMINDER.size() + 2);
    // The same delay appears in two units: timeFromNow gets 428400, and the schedule gets
    // 428400000, a thousand times as much.
    EXPECT_EQ(Strings(reminderCalls.end() - long(ARM_REMINDER.size()), reminderCalls.end()), ARM_REMINDER);
    EXPECT_EQ(reminderCalls[1], "registerForNotifications()");

    // Step 1: the first state. The interstitial preload comes before the balls are
    // rendered, the refused second text table after them.
    backend->step(1);
    ASSERT_TRUE(current<StateInitApplication>());
    const int preloadAt = at("analytics:event(AdNetwork,AdMob,'preload interstitial'");
    ASSERT_GE(preloadAt, 0);
    // No ball is in the package yet at this moment, which puts the preload before the rendering
    // without any log line from the rendering itself.
    EXPECT_EQ(momentAt(preloadAt).animations, 0);
    EXPECT_EQ(admob->calls().back(), "loadInterstitial(" + AdNetworksSetup::ADMOB_ID_INTERSTITIAL + ",false)");
    const int refusedAt = at("log:Zyfo_Language::addLanguage;");
    // Being above preloadAt, which is at least 0, also makes the position valid as an index below.
    ASSERT_GT(refusedAt, preloadAt);
    EXPECT_EQ(journal[size_t(refusedAt)],
              "log:Zyfo_Language::addLanguage;the 'language' parameter already exists in the dictionary, choose "
              "another diferent;Framework Error");
    EXPECT_EQ(momentAt(refusedAt).animations, 51);
    EXPECT_EQ(Zyfo_Language::getInstance()->getTextByKey(LangKeys::GENERIC_LABEL_NOTIFICATIONS_DESC), REMINDER_DESC)
        << "the first table is kept";
    EXPECT_FALSE(consoleOpen()) << "an error opens no console window in the game";
    EXPECT_EQ(Zyfo_ManagerHighScores::getInstance()->maxScores(), 9);

    // Step 2: the splash.
    backend->step(1);
    EXPECT_TRUE(current<StateShowLogo>());
    // The count is the same as after step 1: the splash adds no animations and drops none.
    EXPECT_EQ(ballAnimations(), 51);

    // The console's shortcut opens nothing either.
    for (uint32_t key : {Zyfo_KeyCodes::KEY_CRTL, Zyfo_KeyCodes::KEY_SHIFT, Zyfo_KeyCodes::KEY_C}) backend->keyDown(key);
    // The three keys are pressed and not released, so they are held together through these steps.
    backend->step(3);
    EXPECT_FALSE(consoleOpen());
}

TEST_F(StartUp, TheFirstFrameIsTheSplashWhite) {
    installFakes();
    startGame();
    backend->step(1);
    ASSERT_TRUE(current<StateInitApplication>());
    // The first state shows nothing of its own, so the player sees plain white before the logo and
    // no flash of another colour.
    EXPECT_TRUE(allWhite(*backend->snapshot()));
    backend->step(1);
    ASSERT_TRUE(current<StateShowLogo>());
    EXPECT_TRUE(allWhite(*backend->snapshot().get()) == false) << "the logo on the white";
}

TEST_F(StartUp, WithWorkerThreadsTheFramesStayWhiteUntilTheArtIsInAndItIsTheArtOfOneThread) {
    // Declared before the start and at the top of the body, so it is the last local destroyed and
    // the worker count holds for the whole test.
    const ArtThreads threads(4);
    installFakes();
    startGame();
    backend->step(1);
    ASSERT_TRUE(current<StateInitApplication>());
    // Without workers the same single step already leaves 51 animations.
    EXPECT_EQ(ballAnimations(), 0) << "drawn on the workers, registered when they are done";
    // Real time, not the backend's clock, because the workers run in real time. The limit turns a
    // drawing that never ends into a failure at the assert after the loop instead of a hang.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (current<StateInitApplication>() && std::chrono::steady_clock::now() < limit) {
        // Looks at the frame before stepping on, so the frames shown while drawings are still
        // pending are all checked. The short sleep leaves the workers time between steps.
        EXPECT_TRUE(allWhite(*backend->snapshot()));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        backend->step(1);
    }
    ASSERT_TRUE(current<StateShowLogo>()) << "the splash follows in the frame that takes the last drawing";
    EXPECT_EQ(ballAnimations(), 51);
    // The first state's remaining work is still done when its drawings arrive late: the high-score
    // limit is set, and the second text table is offered after the balls.
    EXPECT_EQ(Zyfo_ManagerHighScores::getInstance()->maxScores(), 9);
    const int refusedAt = at("log:Zyfo_Language::addLanguage;");
    ASSERT_GE(refusedAt, 0);
    EXPECT_EQ(momentAt(refusedAt).animations, 51) << "the text table again after the animations";

    // Each kind of picture, made again now on this thread alone: the same bytes.
    auto* assets = GetAssets::getInstance();
    auto* library = Zyfo_AnimationLibrary::getInstance();
    // Pairs a name in the package with the call that draws that picture again. The number after
    // the underscore is the index passed on, as in lockedBall_6 and getLockedBall with 6;
    // fixedBrick has no number and uses 0.
    const struct {
        const char* name;
        std::function<std::shared_ptr<rt::MovieClip>()> make;
    } pictures[] = {
        {"normalBall_0", [assets] { return assets->getTypeBall("Asset_Ball_Normal_", 0); }},
        {"lockedBall_6", [assets] { return assets->getLockedBall("Asset_Ball_Normal_", 6); }},
        {"bonus2Ball_3", [assets] { return assets->getTypeBall("Asset_Ball_X6_", 3); }},
        {"specialColorBallDestroySameColor_5", [assets] { return assets->getTypeBall("Asset_Ball_Star_", 5); }},
        {"tempoBall_1", [assets] { return assets->getTypeBall("Asset_Ball_Tempo_", 1); }},
        {"gelatinas_0", [assets] { return assets->getGelatina(0); }},
        {"gelatinas_2", [assets] { return assets->getGelatina(2); }},
        {"fixedBrick", [assets] { return assets->getTypeBall("Asset_Ball_FixedBrick_", 0); }},
    };
    for (const auto& p : pictures) {
        auto animation = library->getAnimation(Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS, p.name);
        ASSERT_TRUE(animation) << p.name;
        const auto again = Zyfo_SpriteTools::createSecuence(p.make());
        ASSERT_TRUE(again && again->getFrame(1)) << p.name;
        const auto shown = pixelsOf(animation->getFrame(1)->bData());
        // Must hold for the comparison to mean anything, since two missing bitmaps would both give
        // empty lists.
        EXPECT_FALSE(shown.empty()) << p.name;
        EXPECT_TRUE(shown == pixelsOf(again->getFrame(1)->bData())) << p.name;
    }
    // The board's background picture too.
    const auto board = DataResourcesPlaying::getInstance()->movieClip();
    ASSERT_TRUE(board);
    assets->proccessPlayingAssets();
    const auto boardAgain = DataResourcesPlaying::getInstance()->movieClip();
    // Without a new clip the comparison below would set the board against itself and pass whatever
    // the threads had drawn.
    ASSERT_NE(board, boardAgain);
    auto drawn = [](const std::shared_ptr<rt::MovieClip>& clip) {
        // Both clips are drawn over the same empty, transparent picture of stage size, so a
        // difference in bytes can come only from the clips.
        auto picture = rt::BitmapData::create(GlimmoraII_Android::STAGE_WIDTH, GlimmoraII_Android::STAGE_HEIGHT, true, 0);
        picture->draw(*clip);
        return pixelsOf(picture);
    };
    EXPECT_TRUE(drawn(board) == drawn(boardAgain));

    // The splash runs out into the menu, whose art was drawn meanwhile.
    backend->advanceClock(StateShowLogo::TIME_SHOW_MS);
    backend->step(3);
    EXPECT_TRUE(current<StatePrincipalMenu>());
}

TEST_F(StartUp, TheBallPackageHoldsExactlyTheFiftyOneNames) {
    installFakes();
    startGame();
    backend->step(1);
    auto package = Zyfo_AnimationLibrary::getInstance()->getAnimationBuffer("packageBalls");
    ASSERT_TRUE(package);
    // The names are kept in the order the package gives them and are not sorted here, so the
    // comparison below also expects the package to run in name order.
    Strings names;
    for (const auto& [name, animation] : *package) {
        names.push_back(name);
        EXPECT_TRUE(animation) << name;
    }
    Strings expected;
    for (const char* base : {"normalBall", "lockedBall", "bonus1Ball", "bonus2Ball",
                             "specialColorBallDestroySameColor", "tempoBall"})
        for (int i = 0; i < 7; ++i) expected.push_back(std::string(base) + "_" + std::to_string(i));
    // The total is 6 kinds in 7 variants, 42, plus these 3 and the 6 single pieces: 51.
    for (int j = 0; j < 3; ++j) expected.push_back("gelatinas_" + std::to_string(j));
    for (const char* piece : {"fruits", "bombDestroy", "downDestroy", "sideBall", "brickAnimation", "fixedBrick"})
        expected.push_back(piece);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const auto& name : names) EXPECT_EQ(name.find("explode"), std::string::npos) << name;
}

TEST_F(StartUp, FocusLossSendsPauseAppThenItsEventAndRegainingItResumesNothing) {
    installFakes();
    startGame();
    backend->step(2);
    auto* messenger = Zyfo_Messenger::getInstance();
    // Makes a subscriber that writes its message into the same journal as the analytics calls, so
    // their order can be compared.
    auto record = [this](const std::string& key) {
        return zyfoCallback(
            [this, key](const std::any& message) {
                // The pointer form of any_cast gives null for another type instead of throwing,
                // and the journal then says so.
                const auto* json = std::any_cast<nlohmann::json>(&message);
                // Pushed straight into the journal, past note(), so no Moment is stored with it.
                // From here on the positions of journal and moments no longer match, and
                // momentAt() cannot be used for later lines.
                journal.push_back("message:" + key + ":" + (json ? json->dump() : "not a record"));
            },
            "test::" + key);
    };
    auto onPause = record("pauseApp"), onActivate = record("activate");
    messenger->suscribe("pauseApp", onPause);
    messenger->suscribe("activate", onActivate);
    // Keeps only messages and analytics events from a given position on; other lines, such as the
    // console's, may come between them without failing the test.
    auto lines = [this](size_t from) {
        Strings out;
        for (size_t i = from; i < journal.size(); ++i)
            if (journal[i].rfind("message:", 0) == 0 || journal[i].rfind("analytics:event(", 0) == 0)
                out.push_back(journal[i]);
        return out;
    };
    const size_t rateCallsBefore = rate->calls.size();

    size_t from = journal.size();
    // No step follows before the check: the message and the event must be sent within this call.
    rt::Runtime::instance().setActive(false);
    EXPECT_EQ(lines(from), (Strings{"message:pauseApp:{}", "analytics:event(Session,deactivate,null,NaN,null)"}));
    EXPECT_FALSE(loop()->isPaused());

    from = journal.size();
    rt::Runtime::instance().setActive(true);
    EXPECT_EQ(lines(from), (Strings{"message:activate:{}", "analytics:event(Session,activate,null,NaN,null)"}));
    EXPECT_FALSE(loop()->isPaused());
    // Only the calls made since the count was taken are compared, so the start-up's own calls do
    // not matter.
    EXPECT_EQ(Strings(rate->calls.begin() + long(rateCallsBefore), rate->calls.end()),
              Strings{"incrementLaunchCount()"})
        << "the rate prompt counts a launch on activate";
    backend->step(1);
    EXPECT_TRUE(current<StateShowLogo>()) << "the splash goes on";
}

TEST_F(StartUp, EveryNotificationEventArmsTheReminderAgainFirst) {
    installFakes();
    startGame();
    const struct {
        const char* name;
        bool resumed;
        // A nullptr becomes a JSON null, the case of a notification that carries no data at all.
        nlohmann::json extra;
        bool succeeds;  // ("CoreMobile", "5 Day Notification Succeed")
    } cases[] = {
        {"received while running", false, {{"id", 100}}, false},
        {"started from the reminder", true, {{"id", 100}}, true},
        {"started from another notification", true, {{"id", 7}}, false},
        {"started from a notification without a record", true, nullptr, false},
        {"an id given as text", true, {{"id", "100"}}, false},
    };
    // Success needs both a start from the notification and the number 100 as id: the same id
    // received while running does not count, nor does the text "100".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string type = c.resumed ? "RESUMED_FROM_LOCAL_NOTIFICATION" : "LOCAL_NOTIFICATION_RECEIVED";
        const std::string logged = "log:CoreMobile;" + type + ";Log";
        const std::string succeed = "analytics:event(CoreMobile,5 Day Notification Succeed,null,NaN,null)";
        const size_t from = journal.size();
        ASSERT_TRUE(c.resumed ? notifications->fireResumed("T", "M", c.extra)
                              : notifications->fireReceived("T", "M", c.extra));
        // In order: the reminder armed again, the event logged, the analytics event.
        Strings seen;
        for (size_t i = from; i < journal.size(); ++i) {
            const std::string& line = journal[i];
            // 14 is the length of "notifications:". All calls to that extension are collected, so
            // one more or one fewer than the arming makes the case fail.
            if (line.rfind("notifications:", 0) == 0) seen.push_back(line.substr(14));
            // The log line must match in full, but whatever mentions the 5 day event is taken, so
            // a success reported in the wrong case shows up too.
            if (line == logged || line.find("5 Day Notification") != std::string::npos) seen.push_back(line);
        }
        Strings expected = ARM_REMINDER;
        expected.push_back(logged);
        if (c.succeeds) expected.push_back(succeed);
        EXPECT_EQ(seen, expected);
    }
}

// Every service without support: start-up completes all the same, the key table is
// filled, no reminder is scheduled, and focus changes still send their messages.
TEST_F(StartUp, WithoutAnySupportedServiceTheGameStillStartsAndFocusStillSendsItsMessages) {
    installFakes(false);
    startGame();
    backend->step(2);
    EXPECT_TRUE(current<StateShowLogo>());
    // Entry 7 comes after the five achievements and is therefore the third leaderboard.
    EXPECT_EQ(Zyfo_GameCenter::getInstance()->getValueFromDictionary(GameCenterID::LEADERBOARD_PUZZLE),
              GlimmoraII_Android::gameServiceIds()[7].second);
    // Asking for support is the one call allowed; registering or scheduling would show up here.
    for (const auto& call : journalOf("notifications:")) EXPECT_EQ(call, "isSupported()");
    EXPECT_FALSE(Zyfo_CurrentDevice::getInstance()->allowBanners()) << "no server configured";
    EXPECT_FALSE(Zyfo_CurrentDevice::getInstance()->allowInterstitials());

    int paused = 0, activated = 0;
    // Adds 1 only when the message carries a value, so the counts below also prove that a record
    // was sent.
    auto onPause = zyfoCallback([&paused](const std::any& m) { paused += m.has_value(); }, "test::pause");
    auto onActivate = zyfoCallback([&activated](const std::any& m) { activated += m.has_value(); }, "test::activate");
    Zyfo_Messenger::getInstance()->suscribe("pauseApp", onPause);
    Zyfo_Messenger::getInstance()->suscribe("activate", onActivate);
    const size_t analyticsCalls = analytics->calls.size();
    rt::Runtime::instance().setActive(false);
    rt::Runtime::instance().setActive(true);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(analytics->calls.size(), analyticsCalls) << "nothing reaches an unsupported analytics";
}

// The desktop's own services, no ad server: the program reaches the menu with no error
// but the refused second text table, and the reminder waits in the desktop schedule.
TEST_F(StartUp, OnTheDesktopServicesTheGameReachesTheMenuWithoutErrors) {
    startGame();
    // Two steps lead to the splash, as with the fakes, and 40 more let it run out into the menu.
    backend->step(2 + 40);
    Strings errors;
    // Both endings are needed: "Framework Error" has a space before its last word, so ";Error"
    // does not match it. journalOf() has already cut "log:", which is why the expected text lacks
    // it.
    for (const auto& line : journalOf("log:"))
        if (line.ends_with(";Error") || line.ends_with(";Framework Error")) errors.push_back(line);
    EXPECT_EQ(errors, Strings{"Zyfo_Language::addLanguage;the 'language' parameter already exists in the dictionary, "
                              "choose another diferent;Framework Error"});
    EXPECT_TRUE(current<StatePrincipalMenu>());
    save(*backend, "start-up-menu.png");
    // Position 0 is a valid find; only -1 means that the line is missing.
    EXPECT_TRUE(at("log:CoreMobile:scheduleLocalNotification;id:100 title:" + REMINDER_TITLE + ";Log") >= 0);
    EXPECT_TRUE(Zyfo_CoreMobile::getInstance()->isSupported());
}

}  // namespace

namespace {

// The development switch keeps the console: the first error opens its window.
TEST_F(StartUp, WithTheDevelopmentSwitchTheConsoleOpensOnTheFirstError) {
    ::setenv(GlimmoraII_Android::DEBUG_CONSOLE_VARIABLE.c_str(), "1", 1);
    probeMoments = false;  // a probe before the ball package exists logs an error itself
    installFakes();
    startGame();
    // Still closed after the start itself, so it is the error in the step below that opens the
    // window.
    EXPECT_FALSE(consoleOpen());
    backend->step(1);
    EXPECT_TRUE(consoleOpen()) << "the refused second text table is a Framework Error";
}

}  // namespace
