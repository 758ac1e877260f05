// The desktop notifications under an injected clock: delivery while running, the schedule
// across a restart, overdue entries at start, cancellation, repeats; its dialogs and its
// network answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/ext/desktop_notifications.h"
#include "platform/ext/fake_notifications.h"
#include "platform/ext/null_notifications.h"
#include "platform/runtime.h"
#include "platform/store.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/trace_capture.h"

using nlohmann::json;
using rt::ext::DesktopNotificationsExtension;
using rt::ext::NotificationEvent;

namespace {

constexpr int64_t START = 1'800'000'000'000;  // ms since the epoch

// Holds the fake clock, the store directory and the log of deliveries. The extensions call back
// into this object through the captured this, which works because those made in a test body are
// gone before the fixture is.
class DesktopNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SharedObject::setDirectory(dir.path());
        rt::Runtime::instance().resetForTests();
    }
    // The presenter goes first because it may refer to locals of the test body, which no longer
    // exist here. The cache is dropped before the directory changes, so no store of the temporary
    // directory is carried over.
    void TearDown() override {
        rt::setDialogPresenter(nullptr);
        rt::SharedObject::dropCacheForTests();
        rt::SharedObject::setDirectory("");
    }
    // A new start of the game: the stores are read again and a new extension is made.
    std::shared_ptr<DesktopNotificationsExtension> start() {
        // Without this the schedule could come from memory; now only what was flushed to disk
        // comes back.
        rt::SharedObject::dropCacheForTests();
        // The clock reads the member on each call, so changing now moves time for an extension
        // that already exists.
        auto ext = DesktopNotificationsExtension::create([this] { return now; });
        ext->onNotificationReceived = [this](const NotificationEvent& e) {
            received.push_back(e.type + "|" + e.title + "|" + e.message + "|" + e.extra.dump());
            // Called after the delivery is logged, and still inside it, so a test can reschedule
            // from the handler.
            if (onReceived) onReceived(e);
        };
        return ext;
    }
    // The clock has to move before the frame runs, because due notifications are delivered during
    // the frame.
    void frameAt(int64_t t) {
        now = t;
        rt::Runtime::instance().runFrame();
    }
    // The id goes into the title and the extra data, so a delivery can be traced back: id 100 is
    // logged with T100 and {"id":100}.
    void schedule(DesktopNotificationsExtension& ext, int id, int seconds) {
        ext.scheduleNotification(id, ext.timeFromNow(seconds), "T" + std::to_string(id), "M", "A", json{{"id", id}},
                                 0);
    }

    testutil::TempDir dir;
    int64_t now = START;
    std::vector<std::string> received;
    std::function<void(const NotificationEvent&)> onReceived;
};

}  // namespace

TEST_F(DesktopNotifications, ADueNotificationIsDeliveredOnceAfterLeavingTheSchedule) {
    auto ext = start();
    schedule(*ext, 100, 60);
    schedule(*ext, 7, 120);
    EXPECT_EQ(ext->dueTime(100), START + 60'000);

    // The handler schedules id 100 again, as the reminder does; it sees the old entry gone.
    std::vector<std::vector<int>> seenByHandler;
    onReceived = [&](const NotificationEvent&) {
        seenByHandler.push_back(ext->scheduledIds());
        schedule(*ext, 100, 428400);
    };
    // One millisecond early, which must not be enough; the next frame falls exactly on the due
    // time.
    frameAt(START + 59'999);
    EXPECT_TRUE(received.empty());
    frameAt(START + 60'000);
    EXPECT_EQ(received, std::vector<std::string>{"LOCAL_NOTIFICATION_RECEIVED|T100|M|{\"id\":100}"});
    // Only id 7 was left when the handler ran. If entry 100 were removed after the handler
    // instead, the one just scheduled under the same id would be lost.
    EXPECT_EQ(seenByHandler, (std::vector<std::vector<int>>{{7}}));
    frameAt(START + 61'000);
    EXPECT_EQ(received.size(), 1u) << "delivered once";
    // The ids come back in numeric order; text keys would put 100 before 7.
    EXPECT_EQ(ext->scheduledIds(), (std::vector<int>{7, 100}));
    // Counted from the clock at delivery, START + 60'000, plus 428400 seconds in milliseconds.
    EXPECT_EQ(ext->dueTime(100), START + 60'000 + 428'400'000);
}

TEST_F(DesktopNotifications, TheScheduleSurvivesARestartButWhatFellDueMeanwhileIsDropped) {
    {
        auto ext = start();
        schedule(*ext, 1, 10);
        schedule(*ext, 2, 1000);
        ext->scheduleRepeatingNotification(3, ext->timeFromNow(5), 60, "R", "M", "A", json{{"id", 3}});
    }
    now = START + 100'000;  // the game was closed for 100 s
    // Capturing starts before start(), which is where the missed notification is dropped and
    // traced.
    TraceCapture trace;
    auto ext = start();
    EXPECT_EQ(ext->scheduledIds(), (std::vector<int>{2, 3}));
    EXPECT_EQ(ext->dueTime(2), START + 1'000'000);
    // First due at 5 s with a period of 60 s, its times are 5, 65 and 125 s. At 100 s the first
    // two have passed, so 125 s is next.
    EXPECT_EQ(ext->dueTime(3), START + 125'000) << "a repeating one moves on to its next time";
    EXPECT_TRUE(trace.contains("notification 1 was due while the game was not running"));
    frameAt(START + 110'000);
    EXPECT_TRUE(received.empty()) << "never delivered to a player who has just come back";

    // The repeating one fires on its time and once per period after it.
    frameAt(START + 125'000);
    frameAt(START + 126'000);
    frameAt(START + 185'000);
    // The frames at 125 s and 185 s each deliver once, and the one at 126 s delivers nothing. The
    // next time is 185 + 60 = 245 s.
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(ext->dueTime(3), START + 245'000);
}

TEST_F(DesktopNotifications, CancelledNotificationsNeverFire) {
    auto ext = start();
    schedule(*ext, 1, 10);
    schedule(*ext, 2, 10);
    schedule(*ext, 3, 10);
    ext->cancelNotification(2);
    ext->cancelNotification(99);  // nothing scheduled: nothing happens
    EXPECT_EQ(ext->scheduledIds(), (std::vector<int>{1, 3}));
    // Ids 1 and 3 are still scheduled here, so this call has something to remove. Id 4 is added
    // afterwards to show that scheduling still works and that a single cancel also reaches it.
    ext->cancelAllNotifications();
    schedule(*ext, 4, 20);
    ext->cancelNotification(4);
    frameAt(START + 30'000);
    EXPECT_TRUE(received.empty());
    auto again = start();
    EXPECT_TRUE(again->scheduledIds().empty()) << "the cancellations were written";
}

TEST_F(DesktopNotifications, RefusesRepeatsBelowOneSecondAndDropsUnreadableEntries) {
    // Two kinds of unreadable entry: here the key is no number, and in the next one the value is
    // text instead of a record.
    rt::SharedObject::getLocal(DesktopNotificationsExtension::STORE_NAME)->set("x", json{{"time", 1}});
    rt::SharedObject::getLocal(DesktopNotificationsExtension::STORE_NAME)->set("5", "text");
    // start() drops the cached stores, so entries that were not flushed would never be read.
    rt::SharedObject::getLocal(DesktopNotificationsExtension::STORE_NAME)->flush();
    TraceCapture trace;
    auto ext = start();
    EXPECT_TRUE(ext->scheduledIds().empty());
    EXPECT_TRUE(trace.contains("cannot be read is dropped: x"));
    for (int repeat : {0, -5}) ext->scheduleRepeatingNotification(1, ext->timeFromNow(1), repeat, "t", "m", "a", {});
    EXPECT_TRUE(ext->scheduledIds().empty());
    // A record whose texts are not texts is delivered with empty ones.
    ext.reset();
    auto store = rt::SharedObject::getLocal(DesktopNotificationsExtension::STORE_NAME);
    store->set("6", json{{"time", START + 1}, {"title", 5}});
    store->flush();
    auto later = start();
    // The clock still stood at START when the extension was made, so an entry due a millisecond
    // later was not overdue then and is delivered now.
    frameAt(START + 2);
    // The numeric title and the missing message both become empty, and the missing extra data is
    // dumped as null.
    EXPECT_EQ(received, std::vector<std::string>{"LOCAL_NOTIFICATION_RECEIVED|||null"});
}

TEST_F(DesktopNotifications, DialogsAnswerTheLabelOnTheNextFrameAndAClosedBoxIsNo) {
    int press = 0;
    std::vector<rt::DialogRequest> shown;
    // The presenter answers with the index of the pressed button, or -1 for a box closed without a
    // choice.
    rt::setDialogPresenter([&](const rt::DialogRequest& r) {
        shown.push_back(r);
        return press;
    });
    auto ext = start();
    std::vector<std::string> answers;
    for (int p : {0, 1, -1}) {
        press = p;
        ext->showYesNoDialog("Q", "Sure?", "Yes", "No", [&](const std::string& l) { answers.push_back(l); });
        // The presenter has already run inside the call, so shown is one ahead of answers until
        // the tasks are drained. On the first round that is 1 shown and 0 answered.
        EXPECT_EQ(answers.size(), shown.size() - 1) << "never inside the call";
        rt::Runtime::instance().drainTasks();
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"Yes", "No", "No"}));
    // A dialog without a callback is allowed: it is shown, and draining the tasks must cope with
    // there being nobody to answer.
    ext->showYesNoDialog("Q", "Sure?", "Yes", "No", nullptr);
    ext->showConfirmationDialog("Shared", "Done", "Ok");
    rt::Runtime::instance().drainTasks();
    // Three dialogs from the loop and two after it. The check is fatal because the last one is
    // indexed below.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[4].buttons, std::vector<std::string>{"Ok"});
    EXPECT_EQ(shown[4].title, "Shared");
}

// The first flag of an interface says that it is up, the second that it is the loopback. {true,
// true} is a running loopback and does not count, {false, false} is a real interface that is down,
// and only {true, false} gives WIFI.
TEST(DesktopNetworkType, WifiWhileAnInterfaceOtherThanLoopbackIsUp) {
    using I = DesktopNotificationsExtension::Interface;
    using rt::ext::NetworkType;
    struct Case {
        std::vector<I> interfaces;
        NetworkType answer;
    } const cases[] = {
        {{}, NetworkType::NONE},
        {{{true, true}}, NetworkType::NONE},
        {{{true, true}, {false, false}}, NetworkType::NONE},
        {{{true, true}, {true, false}}, NetworkType::WIFI},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopNotificationsExtension::networkTypeOf(c.interfaces), c.answer);
}

TEST(NotificationsFactory, DesktopByDefaultAndWhatATestInstalls) {
    using namespace rt::ext;
    testutil::TempDir dir;
    // The desktop extension keeps its schedule in a shared object, so the directory is set before
    // one is made.
    rt::SharedObject::setDirectory(dir.path());
    EXPECT_NE(std::dynamic_pointer_cast<DesktopNotificationsExtension>(makeNotificationsExtension()), nullptr);
    auto fake = FakeNotificationsExtension::install();
    EXPECT_EQ(makeNotificationsExtension(), fake);
    setNotificationsExtensionFactory([] { return std::shared_ptr<NotificationsExtension>(); });
    auto none = makeNotificationsExtension();
    // A factory that returns null still leaves callers with an object, which is unsupported and
    // reports no network.
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->isSupported());
    EXPECT_EQ(none->networkType(), NetworkType::NONE);
    setNotificationsExtensionFactory({});
    // Dropped while the temporary directory is still set, in the same order as in the fixture's
    // TearDown.
    rt::SharedObject::dropCacheForTests();
    rt::SharedObject::setDirectory("");
}
