// The rate prompt: start-up and the Amazon switch, launch counting on "activate", the
// handlers, the never answer in "ShareDataRateBox"; then the desktop prompt behind it,
// a native box answered at once, across new runs.
#include <gtest/gtest.h>

#include <deque>

#include "engine/extensions/Zyfo_RateBox.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_TypeDevices.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "services/rateBox/RateBoxClass.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using rt::ext::FakeRateExtension;
using Strings = std::vector<std::string>;

// These four texts reach both the service and the expected strings below, so a changed wording
// stays in step on both sides.
const std::string TITLE = "Rate My App";
const std::string MESSAGE = "If you like this app, please rate it 5 stars!";
const std::string PAGE = "https://play.example/store/apps/details?id=glimmora2";
// The two escaped bytes are the UTF-8 form of an acute accent, not an apostrophe. The second
// escape ends before the t because t is not a hexadecimal digit.
const std::string NEVER = "Don\xC2\xB4t ask again";

// Starts the service as the start-up does: every default, then automatic prompting off.
std::shared_ptr<RateBoxClass> startRateBox() {
    // The page address is set before startSession because the create call made during the start
    // already carries it. The empty second argument shows up as the empty first field of that
    // call.
    auto rate = std::make_shared<RateBoxClass>();
    rate->setRatingPage(PAGE);
    Zyfo_RateBox::getInstance()->startSession(rate, "", TITLE, MESSAGE);
    Zyfo_RateBox::getInstance()->disableAutoPromp();
    return rate;
}

// The service subscribes to this message during a supported start, so sending it stands for one
// launch of the game.
void activate() { Zyfo_Messenger::getInstance()->sendMessage("activate", std::any(nlohmann::json::object())); }

class RateTest : public servicetest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // The lambda reads the member when the service asks for an extension, not now. A test can
        // therefore put another fake in place and start again.
        rt::ext::setRateExtensionFactory([this] { return fake; });
    }
    std::shared_ptr<FakeRateExtension> fake = std::make_shared<FakeRateExtension>();
};

// The whole call list is compared, so the order matters as much as the content: support is asked
// first, then the prompt is created, then the store is chosen, and automatic prompting is turned
// off last.
TEST_F(RateTest, StartCreatesThePromptWithTheDefaultsAndWritesNoLog) {
    for (int device : {Zyfo_TypeDevices::ANDROID, Zyfo_TypeDevices::AMAZON}) {
        SCOPED_TRACE(device);
        // A fresh fake for each device keeps the calls of the first pass out of the second
        // comparison.
        fake = std::make_shared<FakeRateExtension>();
        Zyfo_CurrentDevice::getInstance()->setCurrentDevice(device);
        startRateBox();
        Strings expected = {"isSupported()", "create(|" + TITLE + "|" + MESSAGE + "|Rate Now|Not Now|" + NEVER +
                                                 "|5,0,0,1|" + PAGE + ")"};
        if (device == Zyfo_TypeDevices::AMAZON) expected.push_back("useAmazonAppStore()");
        expected.push_back("setAutoPrompt(off)");
        EXPECT_EQ(fake->calls, expected);
        // takeEvents also empties the record, so the second device is checked against its own
        // single event.
        EXPECT_EQ(takeEvents(), Strings{"RateBox|support"});
    }
    EXPECT_TRUE(log->messages().empty()) << "the rate prompt writes nothing to the console";
}

TEST_F(RateTest, EveryActivateCountsOneLaunch) {
    startRateBox();
    // Drops the calls made by the start, so that the exact comparison below holds only the two
    // launches.
    fake->calls.clear();
    activate();
    activate();
    EXPECT_EQ(fake->calls, (Strings{"incrementLaunchCount()", "incrementLaunchCount()"}));
    Zyfo_RateBox::getInstance()->incrementEventCount();
    EXPECT_EQ(fake->calls.back(), "incrementEventCount()");
}

TEST_F(RateTest, HandlersTrackThenStoreThenCallTheHeldCallback) {
    startRateBox();
    // Each row points at a handler slot of the current fake. The fake must not be replaced while
    // the table is in use, and the slot is read only when it is fired.
    struct Case {
        const char* what;
        std::function<void()>* event;
        std::string action;
        std::string code;  // "" for none
    };
    // The never row has to stay last: it stores 1 under WillNeverRate, and the rows before it
    // expect to read null there.
    const std::vector<Case> cases = {
        {"rate", &fake->onDidRate, "RateBox|onDidRate", "RATE_SUCCESS"},
        {"later", &fake->onDeclinedToRate, "RateBox|onDeclinedToRate", "RATE_DECLINED"},
        {"displayed", &fake->onRateDisplayed, "RateBox|onRateDisplayed", ""},
        {"no network", &fake->onRateNotDisplayed, "RateBox|onRateNotDisplayed", ""},
        {"never", &fake->onWillNeverRate, "RateBox|onWillNeverRate", "RATE_NEVER_ASK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        takeEvents();
        Strings codes;
        // The callback notes what it can already see when it runs, which turns the order of
        // tracking, storing and calling into one comparable text.
        Zyfo_RateBox::getInstance()->showRatingDialog("Rate us", "Please", [&](const std::string& code) {
            // tracked and stored before the callback
            codes.push_back(code + ":" + analytics->events.back() + ":" +
                            Zyfo_SharedData::readKeyData("ShareDataRateBox", "WillNeverRate").dump());
        });
        EXPECT_EQ(fake->calls.back(), "showRatingPrompt(Rate us|Please)");
        EXPECT_EQ(takeEvents(), Strings{"RateBox|show rating dialog"});
        FakeRateExtension::fire(*c.event);
        EXPECT_EQ(takeEvents(), Strings{c.action});
        const bool never = c.code == "RATE_NEVER_ASK";
        // For the later row the text is RATE_DECLINED:RateBox|onDeclinedToRate:null, and for the
        // never row it ends in 1. The displayed and no network rows have no code, so the callback
        // must not run at all.
        EXPECT_EQ(codes, c.code.empty() ? Strings{} : Strings{c.code + ":" + c.action + ":" + (never ? "1" : "null")});
        // Firing the same handler again without a new dialog adds a second entry, because the
        // callback is not dropped after its first use.
        FakeRateExtension::fire(*c.event);
        EXPECT_EQ(codes.size(), c.code.empty() ? 0u : 2u) << "the callback stays held";
    }
    // A prompt with no callback: tracked, and stored for never, with no call.
    Zyfo_SharedData::clearData("ShareDataRateBox");
    // Passing null also matters because the callback held from the loop refers to a local list
    // that no longer exists by now.
    Zyfo_RateBox::getInstance()->showRatingDialog("t", "m", nullptr);
    FakeRateExtension::fire(fake->onWillNeverRate);
    EXPECT_EQ(Zyfo_SharedData::readKeyData("ShareDataRateBox", "WillNeverRate"), 1);
    EXPECT_TRUE(log->messages().empty());
}

TEST_F(RateTest, ThePromptUnlessRatedOrRefused) {
    startRateBox();
    struct Case {
        const char* what;
        bool rated;
        nlohmann::json stored;  // under WillNeverRate; null for absent
        bool shown;
    };
    // Only a number equal to 1 counts as a refusal, whether stored as an integer or a real. The
    // number 2 and the text "1" do not, so the prompt still appears for them.
    const std::vector<Case> cases = {
        {"nothing stored", false, nullptr, true},
        {"rated", true, nullptr, false},
        {"never", false, 1, false},
        {"never, stored as a real", false, 1.0, false},
        {"another number", false, 2, true},
        {"a text", false, "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake->rated = c.rated;
        // Clearing first keeps the answer of one row from deciding the next, since the rows with
        // null save nothing.
        Zyfo_SharedData::clearData("ShareDataRateBox");
        if (!c.stored.is_null()) Zyfo_SharedData::saveData("ShareDataRateBox", "WillNeverRate", c.stored);
        fake->calls.clear();
        Zyfo_RateBox::getInstance()->showRatingsDialogIfDontRate("Enjoying it?", "Rate it", nullptr);
        EXPECT_EQ(fake->calls.back() == "showRatingPrompt(Enjoying it?|Rate it)", c.shown);
        // called directly, the prompt shows whatever is stored
        Zyfo_RateBox::getInstance()->showRatingDialog("Direct", "x", nullptr);
        EXPECT_EQ(fake->calls.back(), "showRatingPrompt(Direct|x)");
    }
}

TEST_F(RateTest, UnsupportedNothingIsShownCountedOrStored) {
    // Support is asked once the session starts, so the flag has to be lowered before startRateBox.
    fake->supported = false;
    startRateBox();
    EXPECT_FALSE(Zyfo_RateBox::getInstance()->isSupported());
    EXPECT_EQ(takeEvents(), Strings{"RateBox|not support"});
    // Removes the calls of the start and of the support question, leaving an empty list that must
    // remain empty through every request below.
    fake->calls.clear();
    activate();
    Zyfo_RateBox::getInstance()->showRatingsPageNow();
    Zyfo_RateBox::getInstance()->showRatingsDialogIfDontRate("t", "m", nullptr);
    Zyfo_RateBox::getInstance()->enableAutoPromp();
    EXPECT_TRUE(fake->calls.empty()) << "not even subscribed to activate";
    EXPECT_TRUE(takeEvents().empty());
}

// The desktop prompt behind the service: a native box answered at once by the test.
class DesktopRateTest : public servicetest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Each box takes the oldest queued press. With no press queued it answers -1, which is the
        // same as closing the box without a button.
        rt::setDialogPresenter([this](const rt::DialogRequest& r) {
            boxes.push_back(r);
            if (presses.empty()) return -1;
            const int p = presses.front();
            presses.pop_front();
            return p;
        });
        // The answer is read at each opening, so a test can switch between a browser that accepts
        // and one that refuses.
        rt::setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return openerAnswer;
        });
        // Every start builds a new extension with the version held at that moment, and desktop
        // then points at the latest one. A changed version has no effect until the next newRun.
        rt::ext::setRateExtensionFactory([this] {
            desktop = std::make_shared<rt::ext::DesktopRateExtension>(version);
            return desktop;
        });
    }
    void TearDown() override {
        // The presenter and the opener hold a pointer to this fixture, so they are removed before
        // it goes away.
        rt::setDialogPresenter(nullptr);
        rt::setURLOpener(nullptr);
        ServiceFixture::TearDown();
    }
    // A new run of the game: stores read again, the service started again.
    void newRun() {
        restart();
        rate = startRateBox();
    }
    // Asks as the level-complete screen does; answers what the callback got ("" for
    // nothing) once the box's answer has come.
    std::string ask(int press) {
        // If no box is shown, this press stays in the queue and the next box takes it before any
        // newer one. Tests that ask again after an unshown box therefore rely on the leftover
        // press having the same number.
        presses.push_back(press);
        std::string got;
        Zyfo_RateBox::getInstance()->showRatingsDialogIfDontRate("Enjoying Glimmora II?", "Rate it!",
                                                                 [&](const std::string& code) { got = code; });
        nextFrame();
        return got;
    }

    std::vector<rt::DialogRequest> boxes;
    std::deque<int> presses;
    Strings opened;
    bool openerAnswer = true;
    std::string version = "1.0.0";
    std::shared_ptr<rt::ext::DesktopRateExtension> desktop;
    std::shared_ptr<RateBoxClass> rate;
};

TEST_F(DesktopRateTest, TheBoxCarriesTheLabelsAndLaterOrClosedAsksAgain) {
    newRun();
    // A press is the index of a label: 0 is Rate Now, 1 is Not Now and 2 is the never answer.
    EXPECT_EQ(ask(1), "RATE_DECLINED");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Enjoying Glimmora II?");
    EXPECT_EQ(boxes[0].message, "Rate it!");
    EXPECT_EQ(boxes[0].buttons, (Strings{"Rate Now", "Not Now", NEVER}));
    EXPECT_EQ(ask(-1), "RATE_DECLINED") << "closed without a button";
    EXPECT_EQ(boxes.size(), 2u) << "later asks again";
    const Strings events = takeEvents();
    // Only the last three events are compared, because the record also holds those of the start
    // and of the first question.
    EXPECT_EQ(Strings(events.end() - 3, events.end()),
              (Strings{"RateBox|show rating dialog", "RateBox|onRateDisplayed", "RateBox|onDeclinedToRate"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopRateTest, NeverPersistsIntoANewRun) {
    newRun();
    EXPECT_EQ(ask(2), "RATE_NEVER_ASK");
    // Press 0 would give RATE_SUCCESS and open the page if a box appeared, so the empty answer
    // proves that none did.
    EXPECT_EQ(ask(0), "");
    EXPECT_EQ(boxes.size(), 1u);
    newRun();
    EXPECT_EQ(ask(0), "");
    EXPECT_EQ(boxes.size(), 1u) << "not asked in a later run either";
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopRateTest, RatingOpensThePageAndARatedVersionIsNotAskedAgain) {
    newRun();
    openerAnswer = false;  // the browser refused: this version is not rated
    // The player's choice is reported as a success even though the page did not open. Only an
    // accepted opening marks the version as rated, which is why the next question still shows a
    // box.
    EXPECT_EQ(ask(0), "RATE_SUCCESS");
    EXPECT_EQ(opened, Strings{PAGE});
    openerAnswer = true;
    EXPECT_EQ(ask(0), "RATE_SUCCESS");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(ask(1), "");
    EXPECT_EQ(boxes.size(), 2u);
    newRun();
    EXPECT_EQ(ask(1), "") << "rated is kept across runs";
    version = "1.1.0";
    newRun();
    EXPECT_EQ(ask(1), "RATE_DECLINED") << "a new version asks again";

    // The menu's rate button opens the page directly.
    opened.clear();
    Zyfo_RateBox::getInstance()->showRatingsPageNow();
    EXPECT_EQ(opened, Strings{PAGE});
    EXPECT_EQ(takeEvents().back(), "RateBox|show rating page now");
    // Version 1.1.0 was declined just above, so it is this direct opening that marks it as rated.
    EXPECT_TRUE(desktop->hasRatedCurrentVersion());
}

TEST_F(DesktopRateTest, AutomaticPromptingOffAsksNothingOnItsOwn) {
    newRun();
    // Eight launches go past the threshold of 5, so the lack of a box comes from the switch and
    // not from too low a count.
    for (int i = 0; i < 8; ++i) activate();
    nextFrame();
    EXPECT_EQ(desktop->launches(), 8);
    EXPECT_TRUE(boxes.empty()) << "automatic prompting is off";
    Zyfo_RateBox::getInstance()->enableAutoPromp();
    presses.push_back(1);
    activate();
    EXPECT_TRUE(boxes.empty()) << "never inside the count";
    nextFrame();
    nextFrame();
    ASSERT_EQ(boxes.size(), 1u) << "on, the threshold of 5 launches asks";
    // The automatic box uses the default texts given at the start, not those passed by ask.
    EXPECT_EQ(boxes[0].title, TITLE);
    EXPECT_EQ(boxes[0].message, MESSAGE);
}

TEST_F(DesktopRateTest, TheAmazonSwitch) {
    for (int device : {Zyfo_TypeDevices::ANDROID, Zyfo_TypeDevices::AMAZON}) {
        // The device is set before newRun because the store is chosen during the start.
        Zyfo_CurrentDevice::getInstance()->setCurrentDevice(device);
        newRun();
        EXPECT_EQ(desktop->amazonStore(), device == Zyfo_TypeDevices::AMAZON);
    }
}

TEST_F(DesktopRateTest, AFailedFlushOfTheNeverAnswerWarnsAndAsksAgainInALaterRun) {
    newRun();
    // Both failures are needed: with one, the second flush would succeed and the refusal would
    // still be found in the next run.
    rt::SharedObject::injectFlushFailures(2);  // the prompt's own store, then "ShareDataRateBox"
    EXPECT_EQ(ask(2), "RATE_NEVER_ASK");
    EXPECT_TRUE(Zyfo_SharedData::hasShownErrorMsg()) << "the stores' own warning";
    EXPECT_EQ(ask(1), "") << "kept in memory for this run";
    newRun();
    EXPECT_EQ(ask(1), "RATE_DECLINED") << "lost on disk: asked again";
}

}  // namespace

namespace {

TEST_F(RateTest, ASecondStartWithAnUnstartedImplementationForwardsNothing) {
    startRateBox();
    // Keeps the first fake within reach after the member is replaced, so that both can be checked
    // for calls.
    auto first = fake;
    fake = std::make_shared<FakeRateExtension>();
    fake->supported = false;
    startRateBox();
    EXPECT_TRUE(Zyfo_RateBox::getInstance()->isSupported()) << "never set back";
    first->calls.clear();
    fake->calls.clear();
    // The first fake gets nothing because the second start took its place, and the second gets
    // nothing because it reported no support.
    Zyfo_RateBox::getInstance()->showRatingsPageNow();
    Zyfo_RateBox::getInstance()->showRatingDialog("t", "m", nullptr);
    EXPECT_TRUE(first->calls.empty());
    EXPECT_TRUE(fake->calls.empty());
}

}  // namespace
