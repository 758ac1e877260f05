// The game's analytics: the hits of a session start on one device, every named helper's
// screen name or events on the first and the second call, the counters across runs,
// clearData and endSession, the generic trackers, and the desktop file after a session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "platform/ext/desktop_analytics.h"
#include "platform/ext/fake_analytics.h"
#include "services/googleAnalytics/GoogleAnalyticsManager.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/system/StoreTestSupport.h"

using nlohmann::json;
using Calls = std::vector<std::string>;

namespace {

// Goes into startSession and must come back both in the createTracker call and in each line of the
// desktop file.
const std::string TRACKER = "UA-12345678-01";

// Gives the tests a store that outlives a restart, and a fake extension that records each call as
// text. The fake member points at the latest one installed, so checks on fake->calls are about the
// latest start.
class GoogleAnalytics : public storetest::StoreFixture {
protected:
    void TearDown() override {
        // The factory is global state. Emptying it keeps a fake, or the desktop file of the last
        // test, from serving the next one.
        rt::ext::setAnalyticsExtensionFactory({});
        StoreFixture::TearDown();
    }
    // A new start of the game on this device: stores read again, a new implementation
    // over a new fake, started. The fake's record starts after the session's own hits.
    std::shared_ptr<GoogleAnalyticsManager> start(Calls* sessionHits = nullptr) {
        // Reading the stores again makes the counters come from what was saved, as in a real new
        // run. The fake is installed before the manager is made, so the manager works over this
        // one.
        restart();
        fake = rt::ext::FakeAnalyticsExtension::install();
        auto ga = std::make_shared<GoogleAnalyticsManager>();
        ga->startSession(ga, TRACKER, {});
        // The session's own hits are copied out before the record is cleared; otherwise a caller
        // asking for them would get an empty list.
        if (sessionHits) *sessionHits = fake->calls;
        fake->calls.clear();
        return ga;
    }
    // Counters are stored as an array with one number, such as [2]. A key that was never written,
    // or was cleared, gives a JSON null.
    static json stored(const std::string& key) { return Zyfo_SharedData::readKeyData("GoogleAnalyticsData", key); }

    std::shared_ptr<rt::ext::FakeAnalyticsExtension> fake;
};

// Builds the expected calls of one start in their exact order. With both flags true there are six,
// tracker creation included; with both false there are four, as the two "first time" events drop
// out. The count n comes in as text because its zero padding is part of what is tested.
Calls sessionStart(const std::string& n, bool firstSession, bool firstScreen) {
    Calls c = {"createTracker(" + TRACKER + ")", "screenView(Start Session)",
               "event(Session,start session,'" + n + "',NaN,null)"};
    if (firstSession) c.push_back("event(Session,start session first time,null,NaN,null)");
    c.push_back("event(Session,screen resolution,'960x640',NaN,null)");
    if (firstScreen) c.push_back("event(Session,screen resolution first time,'960x640',NaN,null)");
    return c;
}

}  // namespace

TEST_F(GoogleAnalytics, SessionStartsOnOneDeviceCountTheStarts) {
    Calls hits;
    start(&hits);
    EXPECT_EQ(hits, sessionStart("01", true, true)) << "1st";
    start(&hits);
    EXPECT_EQ(hits, sessionStart("02", false, false)) << "2nd";
    // Each pass overwrites hits, so the check after the loop sees the tenth start alone. Its label
    // "10" fills the two digits without padding.
    for (int i = 3; i <= 10; ++i) start(&hits);
    EXPECT_EQ(hits, sessionStart("10", false, false)) << "10th";
    // Planting 99 stands in for many real starts. The next start reads it back, counts to 100 and
    // sends three digits, so two is the least width and not a limit.
    Zyfo_SharedData::saveData("GoogleAnalyticsData", "Start_Session_Count", json::array({99}));
    start(&hits);
    EXPECT_EQ(hits, sessionStart("100", false, false)) << "100th";
    EXPECT_EQ(stored("Start_Session_Count"), json::array({100}));
    // The resolution counter was not planted, so it shows the real number of starts: ten, plus the
    // one after the planted value, makes 11.
    EXPECT_EQ(stored("Screen_Resolution_960_640"), json::array({11}));
}

TEST_F(GoogleAnalytics, EveryNamedHelperSendsItsScreenOrEventsAndFirstTimesOnlyOnce) {
    // One row per helper. Each call is made twice, so a "first time" event must show in the first
    // list and be gone from the second. A null key means that the row has no counter to check.
    struct Case {
        std::function<void(IGanalytics&)> call;
        Calls first;
        Calls second;  // empty: the same as the first
        const char* key = nullptr;  // the counter it moves, now at 2
    };
    auto screen = [](const char* name) { return Calls{std::string("screenView(") + name + ")"}; };
    // Writes an event the way the fake records it: the label in single quotes, then NaN for no
    // value and null for no custom data.
    auto ev = [](const std::string& cat, const std::string& action, const std::string& label) {
        return "event(" + cat + "," + action + ",'" + label + "',NaN,null)";
    };
    auto ad = [&](const std::string& network, const std::string& label) { return Calls{ev("AdNetwork", network, label)}; };
    // Labels pad the level to two digits, while the counter keys do not: mode "1" with level 4
    // sends "1:04" and counts under "Start_Game_1_4". The "by mode" event carries the mode alone
    // and comes between the plain event and the "first time" one; leaving a level sends no such
    // event.
    const std::vector<Case> cases = {
        {[](IGanalytics& g) { g.logScreenAbout(); }, screen("Screen About"), {}},
        {[](IGanalytics& g) { g.logScreenPlaying(); }, screen("Screen Playing"), {}},
        {[](IGanalytics& g) { g.logScreenShowInterstitial(); }, screen("Screen Show Interstitial"), {}},
        {[](IGanalytics& g) { g.logScreenSettings(); }, screen("Screen Settings"), {}},
        {[](IGanalytics& g) { g.logScreenEnterScore(); }, screen("Screen Enter Score"), {}},
        {[](IGanalytics& g) { g.logScreenChooseMode(); }, screen("Screen Choose Mode"), {}},
        {[](IGanalytics& g) { g.logScreenChooseLevel(); }, screen("Screen Choose Level"), {}},
        {[](IGanalytics& g) { g.logScreenPrincipalMenu(); }, screen("Screen Menu Principal"), {}},
        {[](IGanalytics& g) { g.logScreenLocalization(); }, screen("Screen Localization"), {}},
        {[](IGanalytics& g) { g.logScreenHighScores(); }, screen("Screen HighScores"), {}},
        {[](IGanalytics& g) { g.logScreenInstructions(); }, screen("Screen Instructions"), {}},
        {[](IGanalytics& g) { g.logScreenResolution(1280, 800); },
         {ev("Session", "screen resolution", "1280x800"), ev("Session", "screen resolution first time", "1280x800")},
         {ev("Session", "screen resolution", "1280x800")},
         "Screen_Resolution_1280_800"},
        {[](IGanalytics& g) { g.logStartGame("1", 4); },
         {ev("Game", "start game", "1:04"), ev("Game", "start game by mode", "1"),
          ev("Game", "start game first time", "1:04")},
         {ev("Game", "start game", "1:04"), ev("Game", "start game by mode", "1")},
         "Start_Game_1_4"},
        {[](IGanalytics& g) { g.logStartLevel("3", 0); },
         {ev("Game", "start level", "3:00"), ev("Game", "start level by mode", "3"),
          ev("Game", "start level first time", "3:00")},
         {ev("Game", "start level", "3:00"), ev("Game", "start level by mode", "3")},
         "Start_Level_3_0"},
        {[](IGanalytics& g) { g.logEndLevel("3", 39); },
         {ev("Game", "end level", "3:39"), ev("Game", "end level by mode", "3"),
          ev("Game", "end level fisrt time", "3:39")},
         {ev("Game", "end level", "3:39"), ev("Game", "end level by mode", "3")},
         "End_Level_3_39"},
        {[](IGanalytics& g) { g.logLeaveLevel("2", 12); },
         {ev("Game", "leave level", "2:12"), ev("Game", "leave level first time", "2:12")},
         {ev("Game", "leave level", "2:12")},
         "Leave_Level_2_12"},
        {[](IGanalytics& g) { g.logGameOver("0", 7); },
         {ev("Game", "game over", "0:07"), ev("Game", "game over by mode", "0"),
          ev("Game", "game over first time", "0:07")},
         {ev("Game", "game over", "0:07"), ev("Game", "game over by mode", "0")},
         "GameOver_0_7"},
        {[](IGanalytics& g) { g.logEnterScore("4", 100); }, {ev("Game", "enter score", "4:100")}, {}},
        {[](IGanalytics& g) { g.adNetworkSupport("AdMob"); }, ad("AdMob", "support"), {}},
        {[](IGanalytics& g) { g.adNetworkNotSupport("AdMob"); }, ad("AdMob", "not support"), {}},
        {[](IGanalytics& g) { g.preloadInterstitial("AdMob"); }, ad("AdMob", "preload interstitial"), {}},
        {[](IGanalytics& g) { g.loadInterstitial("Telvari"); }, ad("Telvari", "load interstitial"), {}},
        {[](IGanalytics& g) { g.errorInterstitial("AdMob"); }, ad("AdMob", "error interstitial"), {}},
        {[](IGanalytics& g) { g.successInterstitial("Telvari"); }, ad("Telvari", "success interstitial"), {}},
        {[](IGanalytics& g) { g.successInterstitialPreload("AdMob"); }, ad("AdMob", "success interstitial preload"), {}},
        {[](IGanalytics& g) { g.finishInterstitial("AdMob"); }, ad("AdMob", "finish interstitial"), {}},
        {[](IGanalytics& g) { g.clickInterstitial("Telvari"); }, ad("Telvari", "click interstitial"), {}},
        {[](IGanalytics& g) { g.loadBanner("AdMob"); }, ad("AdMob", "load banner"), {}},
        {[](IGanalytics& g) { g.errorBanner("AdMob"); }, ad("AdMob", "error banner"), {}},
        {[](IGanalytics& g) { g.successBanner("Telvari"); }, ad("Telvari", "success banner"), {}},
        {[](IGanalytics& g) { g.clickBanner("Telvari"); }, ad("Telvari", "click banner"), {}},
    };
    // One session serves the whole table, so rows share the stored counters and each keyed row
    // needs a mode and level of its own. The resolution row uses 1280x800 because the start itself
    // has already counted 960x640.
    auto ga = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.front());
        // Cleared before each of the two calls, so that each comparison sees the hits of one call.
        fake->calls.clear();
        c.call(*ga);
        EXPECT_EQ(fake->calls, c.first);
        fake->calls.clear();
        c.call(*ga);
        EXPECT_EQ(fake->calls, c.second.empty() ? c.first : c.second);
        if (c.key) {
            // Both calls were counted, though the second sent no "first time" event.
            EXPECT_EQ(stored(c.key), json::array({2}));
        }
    }
    // Screens and the other helpers count nothing: only the session's keys and the table's.
    size_t keys = 0;
    // Six rows name a key. The session adds Start_Session_Count and Screen_Resolution_960_640, so
    // the store must hold eight entries. A helper that began to count without a key in its row
    // would break this sum.
    for (const auto& c : cases) keys += c.key != nullptr;
    EXPECT_EQ(rt::SharedObject::getLocal("GoogleAnalyticsData")->data().size(), keys + 2);
}

// Follows one store through a second run, a clear and the end of the session. The steps build on
// each other, so their order matters.
TEST_F(GoogleAnalytics, CountersGoOnInTheNextRunUntilClearDataAndNothingMovesAfterEndSession) {
    auto ga = start();
    ga->logStartLevel("3", 0);
    ga->logEndLevel("3", 0);

    ga = start();
    ga->logStartLevel("3", 0);
    // The first run has already counted this level, so the second sends two events and no "first
    // time".
    EXPECT_EQ(fake->calls, (Calls{"event(Game,start level,'3:00',NaN,null)", "event(Game,start level by mode,'3',NaN,null)"}));
    EXPECT_EQ(stored("Start_Level_3_0"), json::array({2}));
    // Still 1, because this run did not end the level: the start and end counters move apart from
    // each other.
    EXPECT_EQ(stored("End_Level_3_0"), json::array({1}));

    // Emptied: the interstitial total goes too, and every first time comes again.
    Zyfo_SharedData::saveData("GoogleAnalyticsData", "number_interstitial_total", json::array({5}));
    ga->clearData();
    EXPECT_TRUE(stored("number_interstitial_total").is_null());
    fake->calls.clear();
    ga->logStartLevel("3", 0);
    EXPECT_EQ(fake->calls.back(), "event(Game,start level first time,'3:00',NaN,null)");
    // Reads the stores from disk again. The result is 1 and not 3, so the earlier count of 2 was
    // gone from the saved data as well as from memory.
    restart();
    EXPECT_EQ(stored("Start_Level_3_0"), json::array({1})) << "cleared on disk too";

    // Ended: nothing is sent or counted, screen views and generic trackers included.
    ga->endSession();
    EXPECT_FALSE(ga->sessionStarted());
    // Starts the record afresh after endSession, so the check below is about the seven calls that
    // follow and not about what ending the session may record.
    fake->calls.clear();
    ga->logStartSession();
    ga->logScreenResolution(1, 2);
    ga->logStartLevel("3", 0);
    ga->logScreenPlaying();
    ga->trackEvent("Session", "activate");
    ga->trackTiming("t", 1);
    ga->adNetworkSupport("AdMob");
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_EQ(stored("Start_Level_3_0"), json::array({1}));
    // clearData removed this key and the logStartSession call above came after the session's end,
    // so it must not have come back.
    EXPECT_TRUE(stored("Start_Session_Count").is_null());
    // Clearing still works with no session running: the start level counter left above goes too.
    ga->clearData();
    EXPECT_TRUE(rt::SharedObject::getLocal("GoogleAnalyticsData")->data().empty());
}

TEST_F(GoogleAnalytics, BeforeTheSessionNothingIsSentOrCounted) {
    // The fake is installed by hand because start() would open a session, which is what this test
    // must do without.
    fake = rt::ext::FakeAnalyticsExtension::install();
    GoogleAnalyticsManager ga;
    ga.logStartSession();
    ga.logStartGame("0", 0);
    ga.logScreenAbout();
    ga.trackEvent("Game", "error");
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(rt::SharedObject::getLocal("GoogleAnalyticsData")->data().empty());
}

// Each line mixes given and left-out arguments to show how they are recorded. An empty string
// stays '' while nullopt becomes null, and a number that is not given becomes NaN while 0 stays 0.
TEST_F(GoogleAnalytics, GenericTrackersPassTheirArgumentsThrough) {
    auto ga = start();
    // The zero here is a real value and must not be taken for "no value"; the custom data is
    // recorded as JSON text.
    ga->trackEvent("Game", "error", "", 0, json{{"row", 3}});
    ga->trackEvent("Kivelo", "share", std::nullopt, 2.5, std::string("x"));
    // NO_VALUE is recorded as NaN. Custom data of a type that cannot be turned into JSON is
    // recorded as null, and the event is still sent.
    ga->trackEvent("uiEvents", "click", "Button Play", IGanalytics::NO_VALUE, std::vector<int>{1});  // no JSON form
    ga->trackSocial("fb", "like", "page");
    ga->trackTransaction("t", "shop", 9.5, 1, IGanalytics::NO_VALUE, "EUR");
    // The nullopt in the middle is recorded as null in its own place, so the arguments after it do
    // not shift. The last one, 7, is custom data.
    ga->trackItem("t", "pack", "sku", 2, std::nullopt, 3, "EUR", 7);
    ga->trackException("boom", false, true);
    ga->trackTiming("load", 120, "art", std::nullopt);
    EXPECT_EQ(fake->calls, (Calls{
                               "event(Game,error,'',0,{\"row\":3})",
                               "event(Kivelo,share,null,2.5,\"x\")",
                               "event(uiEvents,click,'Button Play',NaN,null)",
                               "social(fb,like,'page',null)",
                               "transaction(t,shop,9.5,1,NaN,'EUR',null)",
                               "item(t,pack,sku,2,null,3,'EUR',7)",
                               "exception(boom,false,true)",
                               "timing(load,120,'art',null,null)",
                           }));
}

TEST_F(GoogleAnalytics, SupportIsTheExtensionsAnswerWithAConsoleLine) {
    for (bool supported : {true, false}) {
        // A new fake for each pass, with its answer set before the manager asks for it.
        fake = rt::ext::FakeAnalyticsExtension::install();
        fake->supported = supported;
        LogCapture log;
        GoogleAnalyticsManager ga;
        EXPECT_EQ(ga.isSupported(), supported);
        // Compares the whole list, so one question must give exactly one line: "Google Analytics
        // is supported" or "Google Analytics is not supported", with the method's name before it.
        EXPECT_EQ(log.messages(), Calls{std::string("GoogleAnalyticsManager::isSupported;Google Analytics is ") +
                                        (supported ? "" : "not ") + "supported;Log"});
    }
}

// Through the run's manager onto the desktop file: one line per hit, rolled over once
// at the cap.
TEST_F(GoogleAnalytics, AScriptedSessionWritesOneLinePerHitToTheDesktopFile) {
    const std::string file = dir.file("analytics.jsonl");
    // The factory stays set until TearDown, when this test's locals are gone, so the path is
    // captured by value. The cap of 4000 is in bytes.
    rt::ext::setAnalyticsExtensionFactory(
        [file] { return std::make_shared<rt::ext::DesktopAnalyticsExtension>(file, 4000); });
    // Goes through the shared front rather than the implementation alone, because the numbering of
    // interstitials appears on this path.
    auto& manager = *Zyfo_Ganalytics::getInstance();
    manager.startSession(std::make_shared<GoogleAnalyticsManager>(), TRACKER, {});
    manager.logScreenPrincipalMenu();
    manager.logStartGame("2", 0);
    manager.logScreenShowInterstitial();
    manager.logScreenPlaying();
    manager.logStartLevel("2", 0);
    manager.trackEvent("Session", "deactivate");
    // In call order: session start 5, menu 1, start game 3, interstitial 3, playing 1, start level
    // 3, deactivate 1, which makes 17. The session has 5 and not 6 because creating the tracker is
    // no hit.
    const size_t hits = 5 + 1 + 3 + 3 + 1 + 3 + 1;

    // json::parse throws on a broken line, so reading the file also checks that each line is
    // complete JSON by itself.
    auto read = [](const std::string& path) {
        std::vector<json> lines;
        std::ifstream in(path);
        for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
        return lines;
    };
    auto lines = read(file);
    ASSERT_EQ(lines.size(), hits);
    EXPECT_EQ(lines[0]["hit"], "screenView");
    EXPECT_EQ(lines[0]["name"], "Start Session");
    EXPECT_EQ(lines[2]["action"], "start session first time");
    // A label that is null is left out of the line, not written as null.
    EXPECT_FALSE(lines[2].contains("label"));
    EXPECT_EQ(lines[10]["action"], "show interstitial number");
    EXPECT_EQ(lines[10]["label"], "1");
    EXPECT_EQ(lines.back()["action"], "deactivate");
    for (const auto& l : lines) EXPECT_EQ(l["tracker"], TRACKER);

    // Past the cap the file rolls over once; no hit is lost from the two files.
    while (!std::filesystem::exists(file + ".1")) manager.logScreenPlaying();
    for (int i = 0; i < 5; ++i) manager.logScreenAbout();
    EXPECT_LE(std::filesystem::file_size(file + ".1"), 4000u);
    EXPECT_EQ(read(file).back()["name"], "Screen About");
    // The rolled file still begins with the very first hit. Had the log rolled over twice, that
    // line would have been replaced.
    EXPECT_EQ(read(file + ".1").front()["name"], "Start Session");
}
