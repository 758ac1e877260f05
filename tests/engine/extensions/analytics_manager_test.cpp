// The analytics manager: what reaches the implementation for each kind of session, every
// operation handed on with its own arguments, and the interstitial counts in the store.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "tests/engine/extensions/SessionCases.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/system/StoreTestSupport.h"

using nlohmann::json;

namespace {

// Writes down every call it receives as "name(arg,arg,...)".
class RecordingAnalytics : public IGanalytics {
public:
    // The answer is fixed here and cannot change later, so one object stands for one kind of
    // implementation through a whole test.
    explicit RecordingAnalytics(bool supported) : _supported(supported) {}
    std::vector<std::string> calls;
    // Questions about support are counted apart from calls, so a test can compare the complete
    // call list and still check how often the manager asked.
    int supportQuestions = 0;
    // Only the address is kept, to be compared with the implementation handed in. It stays null
    // until startSession runs, and it does not keep the object alive.
    const IGanalytics* startedWith = nullptr;

    bool isSupported() override {
        ++supportQuestions;
        return _supported;
    }
    // The implementation pointer goes to startedWith and not into the text, because an address
    // differs from run to run and could not stand in an expected string.
    void startSession(const std::shared_ptr<IGanalytics>& impl, const std::string& id, const std::any& o) override {
        startedWith = impl.get();
        rec("startSession", {id, any(o)});
    }
    // An omitted label is written as null and an omitted value as NaN, so the record shows which
    // defaults the manager passed on.
    void trackEvent(const std::string& c, const std::string& a, const OptText& l, double v,
                    const std::any& e) override {
        rec("trackEvent", {c, a, opt(l), num(v), any(e)});
    }
    void trackScreenView(const std::string& n) override { rec("trackScreenView", {n}); }
    void trackSocial(const std::string& n, const std::string& a, const OptText& t, const std::any& e) override {
        rec("trackSocial", {n, a, opt(t), any(e)});
    }
    void trackTransaction(const std::string& i, const std::string& a, double r, double t, double s, const OptText& c,
                          const std::any& e) override {
        rec("trackTransaction", {i, a, num(r), num(t), num(s), opt(c), any(e)});
    }
    void trackItem(const std::string& t, const std::string& n, const std::string& s, double p, const OptText& c,
                   double q, const OptText& cc, const std::any& e) override {
        rec("trackItem", {t, n, s, num(p), opt(c), num(q), opt(cc), any(e)});
    }
    void trackException(const std::string& d, bool f, const std::any& e) override {
        rec("trackException", {d, f ? "true" : "false", any(e)});
    }
    void trackTiming(const std::string& c, double i, const OptText& n, const OptText& l, const std::any& e) override {
        rec("trackTiming", {c, num(i), opt(n), opt(l), any(e)});
    }
    void logStartSession() override { rec("logStartSession", {}); }
    // The integers go through num as doubles. 960 still prints as "960", but from 1000000 on the
    // six significant digits of the stream would give "1e+06", so the test arguments have to stay
    // small.
    void logScreenResolution(int w, int h) override { rec("logScreenResolution", {num(w), num(h)}); }
    void logScreenAbout() override { rec("logScreenAbout", {}); }
    void logScreenPlaying() override { rec("logScreenPlaying", {}); }
    void logScreenShowInterstitial() override { rec("logScreenShowInterstitial", {}); }
    void logScreenSettings() override { rec("logScreenSettings", {}); }
    void logScreenEnterScore() override { rec("logScreenEnterScore", {}); }
    void logScreenChooseMode() override { rec("logScreenChooseMode", {}); }
    void logScreenChooseLevel() override { rec("logScreenChooseLevel", {}); }
    void logScreenPrincipalMenu() override { rec("logScreenPrincipalMenu", {}); }
    void logScreenLocalization() override { rec("logScreenLocalization", {}); }
    void logStartGame(const std::string& m, int l) override { rec("logStartGame", {m, num(l)}); }
    void logStartLevel(const std::string& m, int l) override { rec("logStartLevel", {m, num(l)}); }
    void logEndLevel(const std::string& m, int l) override { rec("logEndLevel", {m, num(l)}); }
    void logLeaveLevel(const std::string& m, int l) override { rec("logLeaveLevel", {m, num(l)}); }
    void logGameOver(const std::string& m, int l) override { rec("logGameOver", {m, num(l)}); }
    void adNetworkSupport(const std::string& n) override { rec("adNetworkSupport", {n}); }
    void adNetworkNotSupport(const std::string& n) override { rec("adNetworkNotSupport", {n}); }
    void loadInterstitial(const std::string& n) override { rec("loadInterstitial", {n}); }
    void preloadInterstitial(const std::string& n) override { rec("preloadInterstitial", {n}); }
    void successInterstitial(const std::string& n) override { rec("successInterstitial", {n}); }
    void successInterstitialPreload(const std::string& n) override { rec("successInterstitialPreload", {n}); }
    void clickInterstitial(const std::string& n) override { rec("clickInterstitial", {n}); }
    void finishInterstitial(const std::string& n) override { rec("finishInterstitial", {n}); }
    void errorInterstitial(const std::string& n) override { rec("errorInterstitial", {n}); }
    void loadBanner(const std::string& n) override { rec("loadBanner", {n}); }
    void errorBanner(const std::string& n) override { rec("errorBanner", {n}); }
    void successBanner(const std::string& n) override { rec("successBanner", {n}); }
    void clickBanner(const std::string& n) override { rec("clickBanner", {n}); }
    void endSession() override { rec("endSession", {}); }
    void clearData() override { rec("clearData", {}); }
    void logScreenHighScores() override { rec("logScreenHighScores", {}); }
    void logScreenInstructions() override { rec("logScreenInstructions", {}); }
    void logEnterScore(const std::string& m, int l) override { rec("logEnterScore", {m, num(l)}); }

    // The quotes keep an absent text apart from one that spells the same word: no value gives
    // null, while the text null gives 'null'.
    static std::string opt(const OptText& t) { return t ? "'" + *t + "'" : "null"; }
    // NaN is tested first because the way a stream prints it depends on the platform. Other values
    // use the default stream format, which drops trailing zeros: 2.5 gives "2.5" and 120.0 gives
    // "120".
    static std::string num(double v) {
        if (std::isnan(v)) return "NaN";
        std::ostringstream s;
        s << v;
        return s.str();
    }
    // Only an int can be read back, because any_cast needs the exact type: 5 gives "#5", an empty
    // value gives "none", and a long or a string would give "?". Options used in these tests
    // therefore have to be plain ints.
    static std::string any(const std::any& a) {
        if (!a.has_value()) return "none";
        if (auto* i = std::any_cast<int>(&a)) return "#" + std::to_string(*i);
        return "?";
    }

private:
    // The comma is put before every argument but the first, so {"a", "b"} gives name(a,b) and an
    // empty list gives name(). Texts are not escaped, so an argument containing a comma would look
    // like two.
    void rec(const std::string& name, const std::vector<std::string>& args) {
        std::string s = name + "(";
        for (size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + args[i];
        calls.push_back(s + ")");
    }
    bool _supported;
};

// Each operation other than startSession and isSupported, called on the manager with
// arguments of its own, and the record that the implementation must make of it.
struct Call {
    // The parameter is the interface type on purpose: default arguments of a virtual function are
    // taken from the static type, so the short calls in the table use the defaults declared in
    // IGanalytics.
    std::function<void(IGanalytics&)> run;
    // Has to match the output of rec exactly, including the quotes around optional texts and the
    // "#" before an int option.
    std::string expected;
};

// Operations with optional arguments mostly appear twice, once with the defaults and once with
// every argument given, so that a swapped or dropped argument shows up. logScreenShowInterstitial
// is left out because a single call to it leaves three records, and the session test runs it
// separately. A new operation of the interface needs an entry here to be covered.
std::vector<Call> everyForwardedCall() {
    // An int, so that it is recorded as "#5". The lambdas capture it by value because they are run
    // after this function has returned.
    const std::any x = 5;
    return {
        {[](IGanalytics& g) { g.trackEvent("uiEvents", "click"); }, "trackEvent(uiEvents,click,null,NaN,none)"},
        {[x](IGanalytics& g) { g.trackEvent("Game", "error", "lbl", 2.5, x); }, "trackEvent(Game,error,'lbl',2.5,#5)"},
        {[](IGanalytics& g) { g.trackScreenView("Screen"); }, "trackScreenView(Screen)"},
        {[](IGanalytics& g) { g.trackSocial("fb", "like"); }, "trackSocial(fb,like,null,none)"},
        {[x](IGanalytics& g) { g.trackSocial("fb", "like", "t", x); }, "trackSocial(fb,like,'t',#5)"},
        {[](IGanalytics& g) { g.trackTransaction("id", "shop", 9.5); },
         "trackTransaction(id,shop,9.5,NaN,NaN,null,none)"},
        {[x](IGanalytics& g) { g.trackTransaction("id", "shop", 9.5, 1, 2, "EUR", x); },
         "trackTransaction(id,shop,9.5,1,2,'EUR',#5)"},
        {[](IGanalytics& g) { g.trackItem("t", "n", "s", 3); }, "trackItem(t,n,s,3,null,1,null,none)"},
        {[x](IGanalytics& g) { g.trackItem("t", "n", "s", 3, "c", 4, "USD", x); }, "trackItem(t,n,s,3,'c',4,'USD',#5)"},
        {[](IGanalytics& g) { g.trackException("boom", true); }, "trackException(boom,true,none)"},
        {[](IGanalytics& g) { g.trackTiming("load", 120); }, "trackTiming(load,120,null,null,none)"},
        {[x](IGanalytics& g) { g.trackTiming("load", 120, "n", "l", x); }, "trackTiming(load,120,'n','l',#5)"},
        {[](IGanalytics& g) { g.logStartSession(); }, "logStartSession()"},
        {[](IGanalytics& g) { g.logScreenResolution(960, 640); }, "logScreenResolution(960,640)"},
        {[](IGanalytics& g) { g.logScreenAbout(); }, "logScreenAbout()"},
        {[](IGanalytics& g) { g.logScreenPlaying(); }, "logScreenPlaying()"},
        {[](IGanalytics& g) { g.logScreenSettings(); }, "logScreenSettings()"},
        {[](IGanalytics& g) { g.logScreenEnterScore(); }, "logScreenEnterScore()"},
        {[](IGanalytics& g) { g.logScreenChooseMode(); }, "logScreenChooseMode()"},
        {[](IGanalytics& g) { g.logScreenChooseLevel(); }, "logScreenChooseLevel()"},
        {[](IGanalytics& g) { g.logScreenPrincipalMenu(); }, "logScreenPrincipalMenu()"},
        {[](IGanalytics& g) { g.logScreenLocalization(); }, "logScreenLocalization()"},
        {[](IGanalytics& g) { g.logStartGame("1", 4); }, "logStartGame(1,4)"},
        {[](IGanalytics& g) { g.logStartLevel("2", 0); }, "logStartLevel(2,0)"},
        {[](IGanalytics& g) { g.logEndLevel("3", 39); }, "logEndLevel(3,39)"},
        {[](IGanalytics& g) { g.logLeaveLevel("4", 7); }, "logLeaveLevel(4,7)"},
        {[](IGanalytics& g) { g.logGameOver("0", 12); }, "logGameOver(0,12)"},
        {[](IGanalytics& g) { g.adNetworkSupport("AdMob"); }, "adNetworkSupport(AdMob)"},
        {[](IGanalytics& g) { g.adNetworkNotSupport("AdMob"); }, "adNetworkNotSupport(AdMob)"},
        {[](IGanalytics& g) { g.loadInterstitial("Telvari"); }, "loadInterstitial(Telvari)"},
        {[](IGanalytics& g) { g.preloadInterstitial("AdMob"); }, "preloadInterstitial(AdMob)"},
        {[](IGanalytics& g) { g.successInterstitial("AdMob"); }, "successInterstitial(AdMob)"},
        {[](IGanalytics& g) { g.successInterstitialPreload("AdMob"); }, "successInterstitialPreload(AdMob)"},
        {[](IGanalytics& g) { g.clickInterstitial("Telvari"); }, "clickInterstitial(Telvari)"},
        {[](IGanalytics& g) { g.finishInterstitial("AdMob"); }, "finishInterstitial(AdMob)"},
        {[](IGanalytics& g) { g.errorInterstitial("AdMob"); }, "errorInterstitial(AdMob)"},
        {[](IGanalytics& g) { g.loadBanner("AdMob"); }, "loadBanner(AdMob)"},
        {[](IGanalytics& g) { g.errorBanner("AdMob"); }, "errorBanner(AdMob)"},
        {[](IGanalytics& g) { g.successBanner("Telvari"); }, "successBanner(Telvari)"},
        {[](IGanalytics& g) { g.clickBanner("Telvari"); }, "clickBanner(Telvari)"},
        {[](IGanalytics& g) { g.endSession(); }, "endSession()"},
        {[](IGanalytics& g) { g.clearData(); }, "clearData()"},
        {[](IGanalytics& g) { g.logScreenHighScores(); }, "logScreenHighScores()"},
        {[](IGanalytics& g) { g.logScreenInstructions(); }, "logScreenInstructions()"},
        {[](IGanalytics& g) { g.logEnterScore("1", 2); }, "logEnterScore(1,2)"},
    };
}

class AnalyticsManager : public storetest::StoreFixture {
protected:
    // The reference is taken once for each test and is still used after restart(), so a restart of
    // the store has to leave this instance alive.
    Zyfo_Ganalytics& ga = *Zyfo_Ganalytics::getInstance();
    // Returns the raw stored value: null when no total was ever written, otherwise a list whose
    // first element is the count. Tests rely on the null to tell "never counted" from a number.
    json total() { return Zyfo_SharedData::readKeyData("GoogleAnalyticsData", "number_interstitial_total"); }
};

}  // namespace

// Adds the session parameter to the fixture, so that the parameterised test can use ga and total()
// as the plain tests do.
class AnalyticsSession : public AnalyticsManager, public ::testing::WithParamInterface<SessionCase> {};

// One body serves every kind of session. The expected list is built next to the calls and stays
// empty unless the case says that calls are forwarded, so the single comparison below proves both
// the forwarding and the silence.
TEST_P(AnalyticsSession, DecidesWhetherEveryCallReachesTheImplementation) {
    const auto& c = GetParam();
    // Created for every case, even where it is never handed to the manager, so that its empty
    // record can be checked there too.
    auto impl = std::make_shared<RecordingAnalytics>(c.session == Session::SUPPORTED);
    // A session kind named neither here nor in the next line makes no startSession call at all,
    // which covers a manager that was never started.
    if (c.session == Session::NULL_IMPL) ga.startSession(nullptr, "UA-1", {});
    if (c.session == Session::UNSUPPORTED || c.session == Session::SUPPORTED) ga.startSession(impl, "UA-1", std::any(7));
    std::vector<std::string> expected;
    // The start itself is the first record, ahead of all forwarded calls, and the option 7 shows
    // up in it as "#7".
    if (c.forwards) expected.push_back("startSession(UA-1,#7)");
    for (const auto& call : everyForwardedCall()) {
        call.run(ga);
        if (c.forwards) expected.push_back(call.expected);
    }
    // Called after the table because it makes more than one record: the screen call and then two
    // events made by the manager itself.
    ga.logScreenShowInterstitial();
    if (c.forwards) {
        expected.push_back("logScreenShowInterstitial()");
        // Both counts are 1 here: the run count because this is the first interstitial of the run,
        // the total because the store held none. They travel as the label, hence the quotes, while
        // the event value stays at its NaN default.
        expected.push_back("trackEvent(AdNetwork,show interstitial number,'1',NaN,none)");
        expected.push_back("trackEvent(AdNetwork,show interstitial total,'1',NaN,none)");
    }
    // Comparing whole lists also catches a call that is doubled, missing, out of order or sent to
    // the wrong operation.
    EXPECT_EQ(impl->calls, expected);
    EXPECT_EQ(ga.isSupported(), c.forwards);
    // The comparison relies on the order of the Session values: those from UNSUPPORTED on hand
    // over an implementation. It is asked exactly once, at the start, although many calls and the
    // isSupported() above have followed, so the manager has to remember the answer.
    EXPECT_EQ(impl->supportQuestions, c.session >= Session::UNSUPPORTED ? 1 : 0);
    if (c.forwards) {
        EXPECT_EQ(impl->startedWith, impl.get());
    }
    // The stored total follows the same rule as the calls: where nothing is forwarded, the
    // interstitial must not be counted, and the key stays absent.
    EXPECT_EQ(total().is_null(), !c.forwards);
}

INSTANTIATE_TEST_SUITE_P(Sessions, AnalyticsSession, everySession(), sessionName);

// Walks one manager through four starts in a row: supported, unsupported, none, supported. The
// order matters, since each step checks what the steps before it left in place.
TEST_F(AnalyticsManager, CallsBeforeStartSessionAreLostAndSupportIsNeverTakenBack) {
    auto impl = std::make_shared<RecordingAnalytics>(true);
    ga.logScreenAbout();
    ga.trackEvent("Session", "activate");
    EXPECT_FALSE(ga.isSupported());
    ga.startSession(impl, "UA-1", {});
    EXPECT_TRUE(ga.isSupported());
    // The two calls made before the start are absent, which shows that they are dropped and not
    // queued for replay.
    EXPECT_EQ(impl->calls, (std::vector<std::string>{"startSession(UA-1,none)"}));

    // A later session with an unsupported implementation, or with none, is refused: the
    // calls keep going to the started one, which never sees those sessions.
    LogCapture log;
    auto later = std::make_shared<RecordingAnalytics>(false);
    ga.startSession(later, "UA-2", {});
    ga.startSession(nullptr, "UA-3", {});
    EXPECT_TRUE(ga.isSupported());
    ga.logScreenPlaying();
    EXPECT_TRUE(later->calls.empty());
    // The refused implementation was asked once, and the answer alone decided; the calls that
    // followed did not ask it again.
    EXPECT_EQ(later->supportQuestions, 1);
    EXPECT_EQ(impl->calls, (std::vector<std::string>{"startSession(UA-1,none)", "logScreenPlaying()"}));
    EXPECT_TRUE(log.logged("Zyfo_Ganalytics::startSession;the service is running; an implementation without support "
                           "is refused;Warning"));

    // A supported one takes over and is started.
    auto next = std::make_shared<RecordingAnalytics>(true);
    // Replacing a started implementation is allowed as long as the new one has support.
    ga.startSession(next, "UA-4", {});
    ga.logScreenAbout();
    EXPECT_EQ(next->calls, (std::vector<std::string>{"startSession(UA-4,none)", "logScreenAbout()"}));
    // Still the start and the playing screen: once replaced, the earlier implementation receives
    // nothing more, not even an endSession.
    EXPECT_EQ(impl->calls.size(), 2u);
}

// Two calls in one run, starting from an empty store, so the run count and the total move in step:
// 1 and 1, then 2 and 2.
TEST_F(AnalyticsManager, InterstitialScreenSendsRunCountAndStoredTotal) {
    auto impl = std::make_shared<RecordingAnalytics>(true);
    ga.startSession(impl, "UA-1", {});
    // Drops the start record so that the expected list holds only what the interstitial calls
    // cause.
    impl->calls.clear();
    ga.logScreenShowInterstitial();
    ga.logScreenShowInterstitial();
    EXPECT_EQ(impl->calls, (std::vector<std::string>{
                               "logScreenShowInterstitial()",
                               "trackEvent(AdNetwork,show interstitial number,'1',NaN,none)",
                               "trackEvent(AdNetwork,show interstitial total,'1',NaN,none)",
                               "logScreenShowInterstitial()",
                               "trackEvent(AdNetwork,show interstitial number,'2',NaN,none)",
                               "trackEvent(AdNetwork,show interstitial total,'2',NaN,none)",
                           }));
    restart();  // the file holds the total
    EXPECT_EQ(total(), json::array({2}));
}

// Separates the two counts, which look alike while the store starts empty: with 41 stored, the
// first interstitial gives 1 for the run and 41 + 1 = 42 in total.
TEST_F(AnalyticsManager, TotalGoesOnFromAnEarlierRunWhileTheRunCountStartsAtOne) {
    // Saved as a list with one number, the same form in which the manager writes the total.
    Zyfo_SharedData::saveData("GoogleAnalyticsData", "number_interstitial_total", json::array({41}));
    restart();
    auto impl = std::make_shared<RecordingAnalytics>(true);
    ga.startSession(impl, "UA-1", {});
    impl->calls.clear();
    ga.logScreenShowInterstitial();
    // Stops the test here when the number of records is wrong, because the next lines index into
    // the list.
    ASSERT_EQ(impl->calls.size(), 3u);
    EXPECT_EQ(impl->calls[1], "trackEvent(AdNetwork,show interstitial number,'1',NaN,none)");
    EXPECT_EQ(impl->calls[2], "trackEvent(AdNetwork,show interstitial total,'42',NaN,none)");
    EXPECT_EQ(ga.numberIntertitialShow(), 1);

    // Emptying the store starts the total again.
    Zyfo_SharedData::clearData("GoogleAnalyticsData");
    // The run count is not kept in the store, so clearing it leaves that count going on to 2 while
    // the total falls back to 1.
    ga.logScreenShowInterstitial();
    EXPECT_EQ(impl->calls.back(), "trackEvent(AdNetwork,show interstitial total,'1',NaN,none)");
    // The run count is sent just before the total, so it is the last record but one.
    EXPECT_EQ(impl->calls[impl->calls.size() - 2], "trackEvent(AdNetwork,show interstitial number,'2',NaN,none)");
}

// The refusal has to come before any counting: neither the count in memory nor the stored one may
// move for a screen that nobody is told about.
TEST_F(AnalyticsManager, UnsupportedInterstitialScreenMovesNoCount) {
    auto impl = std::make_shared<RecordingAnalytics>(false);
    ga.startSession(impl, "UA-1", {});
    ga.logScreenShowInterstitial();
    EXPECT_TRUE(impl->calls.empty());
    EXPECT_EQ(ga.numberIntertitialShow(), 0);
    EXPECT_TRUE(total().is_null());
}

// getCountId is no plain read: it adds one to the first element, writes the list back and returns
// the new number. Anything that does not start with a number counts as zero, so the answer is then
// 1.
TEST_F(AnalyticsManager, CountingAKeyFromWhatTheStoreHolds) {
    struct Case {
        const char* name;
        json stored;
        // The expected result after adding one. A real is cut to a whole number first, so 4.9
        // becomes 4 and then 5, while the text "7" is not parsed and gives 1.
        int count;
        // The list written back. Only the first element is replaced, so [2, "x"] becomes [3, "x"],
        // and a value that was no list is replaced by a new one.
        json after;
    } const cases[] = {
        {"absent", nullptr, 1, json::array({1})},
        {"one element", json::array({6}), 7, json::array({7})},
        {"further elements kept", json::array({2, "x"}), 3, json::array({3, "x"})},
        {"not a list", "7", 1, json::array({1})},
        {"empty list", json::array(), 1, json::array({1})},
        {"first element a text", json::array({"7"}), 1, json::array({1})},
        {"first element a real", json::array({4.9}), 5, json::array({5})},
    };
    for (const auto& c : cases) {
        // A null in the table stands for a missing key, so the group is emptied instead of a null
        // being saved. In the other cases saving overwrites what the case before left under "k".
        if (c.stored.is_null())
            Zyfo_SharedData::clearData("GoogleAnalyticsData");
        else
            Zyfo_SharedData::saveData("GoogleAnalyticsData", "k", c.stored);
        EXPECT_EQ(Zyfo_Ganalytics::getCountId("k"), c.count) << c.name;
        // Read after getCountId on purpose, to see the stored effect of the call and not only its
        // answer.
        EXPECT_EQ(Zyfo_SharedData::readKeyData("GoogleAnalyticsData", "k"), c.after) << c.name;
    }
}
