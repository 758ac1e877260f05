// The game's device services: the order of request, analytics event and console line of
// every operation, the relay of notifications to the session callback, dialogs, and the
// reminder's re-arming on the fake and on the desktop schedule.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_CoreMobile.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "platform/ext/desktop_notifications.h"
#include "platform/ext/fake_notifications.h"
#include "services/coreMobile/CoreMobileApi.h"
#include "tests/engine/extensions/StubAnalytics.h"
#include "tests/engine/system/StoreTestSupport.h"

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// Analytics events as "track:category,action,label" into the shared sequence.
class JournalAnalytics : public StubAnalytics {
public:
    explicit JournalAnalytics(Lines& journal) : _journal(journal) {}
    void trackEvent(const std::string& c, const std::string& a, const OptText& l, double, const std::any&) override {
        // A present label is written in quotes and a missing one as bare null, so '100' and no
        // label at all stay apart in the expected lines. The event's value and its last argument
        // are left out of the line.
        _journal.push_back("track:" + c + "," + a + "," + (l ? "'" + *l + "'" : "null"));
    }

private:
    Lines& _journal;
};

// Requests to the extension, analytics events and console lines in one sequence.
class CoreMobile : public storetest::StoreFixture {
protected:
    // The trace sink is set last, so console lines written while the analytics session starts stay
    // out of the journal. That matters because the first test compares the journal from its very
    // first entry, which must be the extension's isSupported().
    void SetUp() override {
        StoreFixture::SetUp();
        Zyfo_Console::getInstance();
        Zyfo_Ganalytics::getInstance()->startSession(std::make_shared<JournalAnalytics>(journal), "UA-1", {});
        fake = rt::ext::FakeNotificationsExtension::install();
        fake->onCall = [this](const std::string& line) { journal.push_back("ext:" + line); };
        rt::setTraceSink([this](const std::string& line) { journal.push_back("log:" + line); });
    }
    void TearDown() override {
        rt::setTraceSink(nullptr);
        rt::ext::setNotificationsExtensionFactory({});
        StoreFixture::TearDown();
    }
    // The session as the reminder holder starts it, with a callback that writes down
    // what it gets.
    std::shared_ptr<CoreMobileApi> startSession(bool withCallback = true) {
        auto api = std::make_shared<CoreMobileApi>();
        ICoreMobile::NotificationCallback callback;
        if (withCallback)
            callback = [this](const std::string& type, const std::string& title, const std::string& message,
                              const json& extra) {
                received.push_back(type + "|" + title + "|" + message + "|" + extra.dump());
            };
        cm.startSession(api, "", callback, {});
        return api;
    }

    Zyfo_CoreMobile& cm = *Zyfo_CoreMobile::getInstance();
    Lines journal;
    Lines received;
    std::shared_ptr<rt::ext::FakeNotificationsExtension> fake;
};

// What the reminder holder of the shell does with the service: the re-arming at start and
// after every notification, and the analytics event of a resumed start from the reminder.
struct ReminderCaller {
    Zyfo_CoreMobile& cm = *Zyfo_CoreMobile::getInstance();
    // The callback captures this object, so it must stay alive as long as a notification can
    // arrive. Registration is needed for the relay: before it the extension has nothing to deliver
    // to.
    void start() {
        cm.startSession(std::make_shared<CoreMobileApi>(), "",
                        [this](const std::string& type, const std::string&, const std::string&, const json& extra) {
                            onNotification(type, extra);
                        },
                        {});
        cm.registerForNotifications();
        arm();
    }
    // Both cancels come before the schedule, so re-arming replaces the entry instead of adding to
    // it, and the new one is not wiped by the cancel-all. The delay is in seconds: 60 * 60 * 119 =
    // 428400, one hour short of five days, and it reaches the extension as 428400000 ms.
    void arm() {
        cm.cancelLocalNotification(100);
        cm.cancelAllLocalNotifications();
        cm.scheduleLocalNotification(100, 60 * 60 * 119, "There are many puzzles to solve!",
                                     "Return & play Glimmora II", "Return & play Glimmora II", json{{"id", 100}});
    }
    // Re-arms first and for either type of notification; only the analytics event depends on the
    // type and the id. Both conditions are needed: a reminder received while the game runs carries
    // id 100 too, but it did not bring the player back.
    void onNotification(const std::string& type, const json& extra) {
        arm();
        ++notifications;
        if (type == Zyfo_CoreMobile::RESUMED_FROM_LOCAL_NOTIFICATION && Zyfo_CoreMobile::extraId(extra) == 100)
            Zyfo_Ganalytics::getInstance()->trackEvent("CoreMobile", "5 Day Notification Succeed");
    }
    int notifications = 0;
};

// Title, message and action text of arm(), joined by commas as the fake writes them; a change to
// the texts there has to be made here as well.
const std::string REMINDER_TEXTS = "There are many puzzles to solve!,Return & play Glimmora II,Return & play Glimmora II";

}  // namespace

TEST_F(CoreMobile, EachOperationRequestsTracksAndLogsInItsOwnOrder) {
    startSession();
    EXPECT_EQ(journal, (Lines{"ext:isSupported()", "track:CoreMobile,support,null", "log:CoreMobile Support;;Log"}));
    struct Case {
        const char* what;
        std::function<void()> run;
        Lines records;
    };
    const std::string warn = ";Warning";
    // Vibrate, the one-button dialog and registration ask the extension first, then track, then
    // log. The two schedule calls track and log first, then turn the delay into a time and ask.
    // Queries, cancels and the yes/no dialog leave only the request. A delay is given in seconds
    // and goes out in milliseconds, 60 becoming 60000, while the repeat interval stays in seconds
    // at 3600. A repeat of 0 leaves a warning alone. Delays are clamped before the time is
    // computed: -30 becomes 0, and 2147483647 becomes 315360000, ten years of 365 days.
    const std::vector<Case> cases = {
        {"vibrate", [&] { cm.vibrate(250); },
         {"ext:vibrate(250)", "track:CoreMobile,vibrate,null", "log:CoreMobile;vibrate;Log"}},
        {"one-button dialog", [&] { cm.showModalConfirmationDialog("Facebook", "Shared!", "OK"); },
         {"ext:showConfirmationDialog(Facebook,Shared!,OK)", "track:CoreMobile,showModalConfirmationDialog,null",
          "log:CoreMobile;showModalConfirmationDialog;Log"}},
        {"register", [&] { cm.registerForNotifications(); },
         {"ext:registerForNotifications()", "track:CoreMobile,registerForNotifications,null",
          "log:CoreMobile;registerForNotifications;Log"}},
        {"schedule", [&] { cm.scheduleLocalNotification(100, 428400, "T", "M", "A", json{{"id", 100}}); },
         {"track:CoreMobile,scheduleLocalNotification,'100'", "log:CoreMobile:scheduleLocalNotification;id:100 title:T;Log",
          "ext:timeFromNow(428400)", "ext:scheduleNotification(100,428400000,T,M,A,{\"id\":100},0)"}},
        {"schedule repeating", [&] { cm.scheduleRepeatingLocalNotification(5, 60, 3600, "T", "M", "A", json()); },
         {"track:CoreMobile,scheduleRepeatingLocalNotification,'5'",
          "log:CoreMobile:scheduleRepeatingLocalNotification;id:5 title:T;Log", "ext:timeFromNow(60)",
          "ext:scheduleRepeatingNotification(5,60000,3600,T,M,A,null)"}},
        {"network type", [&] { EXPECT_EQ(cm.getNetworkType(), Zyfo_CoreMobile::NETWORK_WIFI); }, {"ext:networkType()"}},
        {"registered", [&] { EXPECT_TRUE(cm.isRegisteredForNotifications()); }, {"ext:isRegisteredForNotifications()"}},
        {"cancel", [&] { cm.cancelLocalNotification(100); }, {"ext:cancelNotification(100)"}},
        {"cancel all", [&] { cm.cancelAllLocalNotifications(); }, {"ext:cancelAllNotifications()"}},
        {"yes/no dialog", [&] { cm.showModalYesNoDialog("Q", "D", "Yes", "No", nullptr); },
         {"ext:showYesNoDialog(Q,D,Yes,No,null)"}},
        // Mended: a repeat that is no repeat is refused; delays out of range are clamped.
        {"repeat 0", [&] { cm.scheduleRepeatingLocalNotification(5, 60, 0, "T", "M", "A", json()); },
         {"log:CoreMobile:scheduleRepeatingLocalNotification;id:5 repeat 0 is not a repeat; refused" + warn}},
        {"negative delay", [&] { cm.scheduleLocalNotification(7, -30, "T", "M", "A", json()); },
         {"log:CoreMobile:scheduleLocalNotification;delay -30 s taken as 0 s" + warn,
          "track:CoreMobile,scheduleLocalNotification,'7'", "log:CoreMobile:scheduleLocalNotification;id:7 title:T;Log",
          "ext:timeFromNow(0)", "ext:scheduleNotification(7,0,T,M,A,null,0)"}},
        {"absurd delay", [&] { cm.scheduleRepeatingLocalNotification(8, INT_MAX, 1, "T", "M", "A", json()); },
         {"log:CoreMobile:scheduleRepeatingLocalNotification;delay 2147483647 s taken as 315360000 s" + warn,
          "track:CoreMobile,scheduleRepeatingLocalNotification,'8'",
          "log:CoreMobile:scheduleRepeatingLocalNotification;id:8 title:T;Log", "ext:timeFromNow(315360000)",
          "ext:scheduleRepeatingNotification(8,315360000000,1,T,M,A,null)"}},
    };
    for (const auto& c : cases) {
        // One session serves the whole table, so the support lines of its start and the previous
        // case's lines have to go first.
        journal.clear();
        c.run();
        EXPECT_EQ(journal, c.records) << c.what;
    }
}

// Support is switched off before the start because that is when it is asked; the journal holds one
// isSupported() for all the calls after it. Registration never reaches the extension, so
// fireReceived() finds no handler and returns false, and the network type is answered as
// NETWORK_NONE without a request.
TEST_F(CoreMobile, WithoutSupportTheQueryIsTrackedAndNothingElseHappens) {
    fake->supported = false;
    startSession();
    cm.registerForNotifications();
    cm.scheduleLocalNotification(100, 1, "T", "M", "A", json());
    EXPECT_EQ(cm.getNetworkType(), Zyfo_CoreMobile::NETWORK_NONE);
    EXPECT_FALSE(fake->fireReceived("T", "M", json()));
    EXPECT_EQ(journal,
              (Lines{"ext:isSupported()", "track:CoreMobile,not support,null", "log:CoreMobile Not Support;;Log"}));
}

TEST_F(CoreMobile, NotificationsAreRelayedOnceEachToTheSessionCallbackAfterRegistration) {
    auto api = startSession();
    EXPECT_FALSE(fake->fireReceived("T", "M", json{{"id", 100}})) << "nothing is attached before registration";
    cm.registerForNotifications();
    cm.registerForNotifications();  // attaching again adds no second relay
    journal.clear();
    // Each of the three events yields one analytics event and one console line, which makes the
    // six entries checked below; a second relay from the repeated registration would double them.
    fake->fireResumed("There are many", "Return", json{{"id", 100}});
    fake->fireReceived("T", "M", json::object());  // an extra record without id
    fake->fireReceived("T", "M", json());          // none at all
    EXPECT_EQ(received, (Lines{"RESUMED_FROM_LOCAL_NOTIFICATION|There are many|Return|{\"id\":100}",
                               "LOCAL_NOTIFICATION_RECEIVED|T|M|{}", "LOCAL_NOTIFICATION_RECEIVED|T|M|null"}));
    EXPECT_EQ(journal[0], "track:CoreMobile,onNotification:RESUMED_FROM_LOCAL_NOTIFICATION,'There are many Return'");
    EXPECT_EQ(journal[1], "log:CoreMobile;type:RESUMED_FROM_LOCAL_NOTIFICATIONmessage:Returnextra:{\"id\":100};Log");
    EXPECT_EQ(journal.size(), 6u);

    // The events of an implementation that is gone reach nothing.
    auto handler = fake->onNotificationReceived;
    api.reset();
    cm.startSession(std::make_shared<CoreMobileApi>(), "", nullptr, {});
    received.clear();
    handler({rt::ext::NotificationEvent::RECEIVED, "T", "M", json()});
    EXPECT_TRUE(received.empty());
}

// fireResumed() returns true because registration did attach a handler; the journal stays empty
// because the missing callback is noticed before anything is tracked or logged.
TEST_F(CoreMobile, WithoutASessionCallbackEventsAreDroppedWithoutAnalytics) {
    startSession(false);
    cm.registerForNotifications();
    journal.clear();
    EXPECT_TRUE(fake->fireResumed("T", "M", json{{"id", 100}}));
    EXPECT_TRUE(journal.empty());
}

// dismissDialog() reports whether the pressed label reached a callback, hence true for the first
// dialog and false for the second, which was opened with a null callback.
TEST_F(CoreMobile, AYesNoDialogAnswersThePressedLabelAndANullCallbackGetsNothing) {
    startSession();
    Lines answers;
    cm.showModalYesNoDialog("Q", "D", "Yes", "No", [&](const std::string& label) { answers.push_back(label); });
    EXPECT_TRUE(fake->dismissDialog("No"));
    cm.showModalYesNoDialog("Q", "D", "Yes", "No", nullptr);
    EXPECT_FALSE(fake->dismissDialog("Yes"));
    EXPECT_EQ(answers, Lines{"No"});
    EXPECT_EQ(fake->callsOf("showYesNoDialog"),
              (Lines{"showYesNoDialog(Q,D,Yes,No,callback)", "showYesNoDialog(Q,D,Yes,No,null)"}));
}

TEST_F(CoreMobile, TheReminderIsReArmedAtStartAndAfterEveryNotification) {
    ReminderCaller reminder;
    reminder.start();
    const Lines arming = {"cancelNotification(100)", "cancelAllNotifications()", "timeFromNow(428400)",
                          "scheduleNotification(100,428400000," + REMINDER_TEXTS + ",{\"id\":100},0)"};
    // Takes the requests since its last call: it keeps the lines that begin with cancel, schedule
    // or timeFromNow and then clears the fake's list. isSupported() and registerForNotifications()
    // from the start drop out, and arming twice for one notification would show up as eight lines
    // instead of four.
    auto requests = [&] {
        Lines out;
        for (const auto& c : fake->calls)
            if (c.rfind("cancel", 0) == 0 || c.rfind("schedule", 0) == 0 || c.rfind("timeFromNow", 0) == 0)
                out.push_back(c);
        fake->calls.clear();
        return out;
    };
    EXPECT_EQ(requests(), arming);

    // Every case must re-arm, but only the first earns the event. The id has to be the number 100:
    // the text "100", a missing id and a null record all fail the comparison without disturbing
    // the re-arming.
    struct Case {
        const char* what;
        bool resumed;
        json extra;
        bool succeed;
    } const cases[] = {
        {"resumed from the reminder", true, json{{"id", 100}}, true},
        {"received while running", false, json{{"id", 100}}, false},
        {"resumed, another id", true, json{{"id", 7}}, false},
        {"resumed, id as text", true, json{{"id", "100"}}, false},
        {"resumed, no id", true, json::object(), false},
        {"resumed, no extra record", true, json(), false},
    };
    for (const auto& c : cases) {
        journal.clear();
        if (c.resumed)
            fake->fireResumed("T", "M", c.extra);
        else
            fake->fireReceived("T", "M", c.extra);
        EXPECT_EQ(requests(), arming) << c.what;
        const bool sent =
            std::find(journal.begin(), journal.end(), "track:CoreMobile,5 Day Notification Succeed,null") != journal.end();
        EXPECT_EQ(sent, c.succeed) << c.what;
    }
    EXPECT_EQ(reminder.notifications, 6);
}

TEST_F(CoreMobile, OnTheDesktopTheReminderFallsDueOnceAndIsArmedAgain) {
    // Milliseconds, captured by reference below: adding to this variable is what moves the
    // extension's clock.
    int64_t now = 1'800'000'000'000;
    std::shared_ptr<rt::ext::DesktopNotificationsExtension> desktop;
    rt::ext::setNotificationsExtensionFactory([&] {
        desktop = rt::ext::DesktopNotificationsExtension::create([&] { return now; });
        return desktop;
    });
    const int64_t ahead = 428'400'000;
    ReminderCaller reminder;
    reminder.start();
    EXPECT_EQ(desktop->scheduledIds(), std::vector<int>{100});
    EXPECT_EQ(desktop->dueTime(100), now + ahead);

    // Due while running: delivered once, and exactly one id-100 entry 119 hours ahead.
    now += ahead;
    // The clock stands exactly on the due time, which already counts as due. The first frame
    // delivers and the callback re-arms; the second shows that the new entry, 428400000 ms ahead,
    // is not delivered with it.
    rt::Runtime::instance().runFrame();
    rt::Runtime::instance().runFrame();
    EXPECT_EQ(reminder.notifications, 1);
    EXPECT_EQ(desktop->scheduledIds(), std::vector<int>{100});
    EXPECT_EQ(desktop->dueTime(100), now + ahead);

    // A new start a minute later finds it and arms it afresh from then.
    rt::SharedObject::dropCacheForTests();
    // The due time moves by the same 60000 ms: the entry is replaced by a fresh one, not kept at
    // its old time.
    now += 60'000;
    ReminderCaller second;
    second.start();
    EXPECT_EQ(desktop->scheduledIds(), std::vector<int>{100});
    EXPECT_EQ(desktop->dueTime(100), now + ahead);

    // A start after it fell due meanwhile drops it unseen and arms a new one.
    rt::SharedObject::dropCacheForTests();
    // One millisecond past the due time of the entry the second start armed.
    now += ahead + 1;
    ReminderCaller third;
    third.start();
    rt::Runtime::instance().runFrame();
    EXPECT_EQ(second.notifications + third.notifications, 0);
    EXPECT_EQ(desktop->dueTime(100), now + ahead);
}
