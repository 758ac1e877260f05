// The device-services manager: what reaches the implementation for each kind of session,
// the answers when nothing is reached, later sessions, and reading a notification's id.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_CoreMobile.h"
#include "tests/engine/extensions/SessionCases.h"
#include "tests/engine/log_capture.h"

using nlohmann::json;

namespace {

// Writes down every call as "name(arg,...)". A started one answers the session callback
// and every dialog callback at once, so a test sees whether they could ever be called.
class RecordingCoreMobile : public ICoreMobile {
public:
    // Without support the object should never be started, so its callbacks then stay silent as
    // well.
    explicit RecordingCoreMobile(bool supported) : _supported(supported) {}
    std::vector<std::string> calls;
    // Kept out of calls, so that a refused implementation can be shown to have an empty record
    // although it was asked.
    int supportQuestions = 0;

    bool isSupported() override {
        ++supportQuestions;
        return _supported;
    }
    // "self" in the record shows that the manager passes on the very object it was given. Only the
    // presence of options is written, not their value.
    void startSession(const std::shared_ptr<ICoreMobile>& impl, const std::string& id, NotificationCallback callback,
                      const std::any& options) override {
        rec("startSession(" + std::string(impl.get() == this ? "self" : "other") + "," + id + "," +
            (options.has_value() ? "options" : "none") + ")");
        // Tests also start sessions with a null callback, and calling an empty std::function would
        // throw.
        if (callback) callback("LOCAL_NOTIFICATION_RECEIVED", "t", "m", json{{"id", 1}});
    }
    // Cut to an int because to_string of a double would write 500.000000.
    void vibrate(double d) override { rec("vibrate(" + std::to_string(int(d)) + ")"); }
    int getNetworkType() override {
        rec("getNetworkType()");
        // Differs from the NETWORK_NONE expected without a started implementation, so the answer
        // tells who gave it. The true from isRegisteredForNotifications serves the same end.
        return Zyfo_CoreMobile::NETWORK_MOBILE;
    }
    void showModalConfirmationDialog(const std::string& t, const std::string& m, const std::string& b) override {
        rec("showModalConfirmationDialog(" + t + "," + m + "," + b + ")");
    }
    void registerForNotifications() override { rec("registerForNotifications()"); }
    bool isRegisteredForNotifications() override {
        rec("isRegisteredForNotifications()");
        return true;
    }
    void scheduleLocalNotification(int id, int delay, const std::string& t, const std::string& m,
                                   const std::string& a, const json& e) override {
        // dump() without arguments gives compact JSON, so the record reads {"id":100} with no
        // spaces.
        rec("scheduleLocalNotification(" + std::to_string(id) + "," + std::to_string(delay) + "," + t + "," + m +
            "," + a + "," + e.dump() + ")");
    }
    void scheduleRepeatingLocalNotification(int id, int delay, int repeat, const std::string& t, const std::string& m,
                                            const std::string& a, const json& e) override {
        rec("scheduleRepeatingLocalNotification(" + std::to_string(id) + "," + std::to_string(delay) + "," +
            std::to_string(repeat) + "," + t + "," + m + "," + a + "," + e.dump() + ")");
    }
    void cancelLocalNotification(int id) override { rec("cancelLocalNotification(" + std::to_string(id) + ")"); }
    void cancelAllLocalNotifications() override { rec("cancelAllLocalNotifications()"); }
    void showModalYesNoDialog(const std::string& t, const std::string& d, const std::string& y, const std::string& n,
                              DialogCallback cb) override {
        rec("showModalYesNoDialog(" + t + "," + d + "," + y + "," + n + ")");
        // Answers with the label of the yes button. The check is needed because a dialog may be
        // shown with no callback.
        if (cb) cb(y);
    }

private:
    void rec(const std::string& line) { calls.push_back(line); }
    bool _supported;
};

class CoreMobileSession : public ::testing::TestWithParam<SessionCase> {};

}  // namespace

// Makes the same calls for every kind of session and then compares records, answers and callbacks.
// It takes for granted that the shared manager holds no started implementation yet, since a
// started one would stay in place and answer the cases that expect silence.
TEST_P(CoreMobileSession, DecidesWhetherCallsReachTheImplementationAndWhatQueriesAnswer) {
    const auto& c = GetParam();
    auto& cm = *Zyfo_CoreMobile::getInstance();
    auto impl = std::make_shared<RecordingCoreMobile>(c.session == Session::SUPPORTED);
    std::vector<std::string> callbacks;
    // Captures the local list by reference, which works because the recording implementation calls
    // back during startSession and keeps no copy.
    auto sessionCallback = [&](const std::string& type, const std::string&, const std::string&, const json&) {
        callbacks.push_back("notification " + type);
    };
    if (c.session == Session::NULL_IMPL) cm.startSession(nullptr, "", sessionCallback, {});
    // Relies on the order of the Session values: UNSUPPORTED and those after it hand over the
    // implementation.
    if (c.session >= Session::UNSUPPORTED) cm.startSession(impl, "app", sessionCallback, std::any(3));

    cm.vibrate(500);
    // The two answers are kept now and checked below, because the call order is part of the
    // expected record.
    const int network = cm.getNetworkType();
    cm.showModalConfirmationDialog("Facebook", "Shared!", "OK");
    cm.registerForNotifications();
    const bool registered = cm.isRegisteredForNotifications();
    cm.scheduleLocalNotification(100, 428400, "T", "M", "A", json{{"id", 100}});
    cm.scheduleRepeatingLocalNotification(5, 60, 3600, "T", "M", "A", json::object());
    cm.cancelLocalNotification(100);
    cm.cancelAllLocalNotifications();
    cm.showModalYesNoDialog("Q", "D", "Yes", "No", [&](const std::string& l) { callbacks.push_back("dialog " + l); });
    // A null callback must not stop the dialog from being forwarded, so the expected list has this
    // line twice.
    cm.showModalYesNoDialog("Q", "D", "Yes", "No", nullptr);

    const std::vector<std::string> forwarded = {
        "startSession(self,app,options)",
        "vibrate(500)",
        "getNetworkType()",
        "showModalConfirmationDialog(Facebook,Shared!,OK)",
        "registerForNotifications()",
        "isRegisteredForNotifications()",
        "scheduleLocalNotification(100,428400,T,M,A,{\"id\":100})",
        "scheduleRepeatingLocalNotification(5,60,3600,T,M,A,{})",
        "cancelLocalNotification(100)",
        "cancelAllLocalNotifications()",
        "showModalYesNoDialog(Q,D,Yes,No)",
        "showModalYesNoDialog(Q,D,Yes,No)",
    };
    EXPECT_EQ(impl->calls, c.forwards ? forwarded : std::vector<std::string>{});
    EXPECT_EQ(cm.isSupported(), c.forwards);
    EXPECT_EQ(network, c.forwards ? Zyfo_CoreMobile::NETWORK_MOBILE : Zyfo_CoreMobile::NETWORK_NONE);
    EXPECT_EQ(registered, c.forwards);
    // The session callback fires during the start, so it comes first. The dialog without a
    // callback adds nothing, which leaves two entries for three chances to call back.
    const std::vector<std::string> called = {"notification LOCAL_NOTIFICATION_RECEIVED", "dialog Yes"};
    EXPECT_EQ(callbacks, c.forwards ? called : std::vector<std::string>{});
    EXPECT_EQ(impl->supportQuestions, c.session >= Session::UNSUPPORTED ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sessions, CoreMobileSession, everySession(), sessionName);

// Follows one manager through five starts: unsupported, supported, unsupported, none, supported. A
// refused start must leave the running implementation untouched.
TEST(CoreMobileManager, ALaterSessionWithoutSupportKeepsTheStartedImplementation) {
    auto& cm = *Zyfo_CoreMobile::getInstance();
    auto unsupported = std::make_shared<RecordingCoreMobile>(false);
    auto first = std::make_shared<RecordingCoreMobile>(true);
    cm.startSession(unsupported, "", nullptr, {});
    cm.startSession(first, "", nullptr, {});  // unsupported before: the supported one takes over
    // Created only after the first two starts, so that the exact comparison of messages below sees
    // just the two refusals.
    LogCapture log;
    auto later = std::make_shared<RecordingCoreMobile>(false);
    cm.startSession(later, "", nullptr, {});
    cm.startSession(nullptr, "", nullptr, {});
    cm.cancelLocalNotification(100);
    // The empty id leaves two commas side by side in the start record. The cancel call arrives
    // here although two other starts came in between.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"startSession(self,,none)", "cancelLocalNotification(100)"}));
    EXPECT_TRUE(later->calls.empty());
    EXPECT_EQ(later->supportQuestions, 1);
    // Exactly two equal warnings: a missing implementation is refused in the same words as one
    // without support.
    EXPECT_EQ(log.messages(), std::vector<std::string>(2, "Zyfo_CoreMobile::startSession;the service is running; an "
                                                          "implementation without support is refused;Warning"));

    auto next = std::make_shared<RecordingCoreMobile>(true);
    cm.startSession(next, "x", nullptr, {});
    cm.vibrate(1);
    EXPECT_EQ(next->calls, (std::vector<std::string>{"startSession(self,x,none)", "vibrate(1)"}));
    // The replaced implementation gets neither the new start nor the vibrate call, so its record
    // stays at two lines.
    EXPECT_EQ(first->calls.size(), 2u);
    EXPECT_TRUE(unsupported->calls.empty());
}

// extraId gives an id only for an object whose "id" is an integer that fits an int. Everything
// else gives no value instead of an error, so a malformed record can be passed in.
TEST(CoreMobileManager, TheIdOfAnExtraRecordIsAWholeNumberOrNothing) {
    const struct {
        // The type has to be an integer in the JSON itself: 100.0 and "100" are turned down
        // although they look like 100. 1 << 40 is 1099511627776, too large for an int, and cutting
        // it to 32 bits would wrongly give 0.
        json extra;
        std::optional<int> id;
    } cases[] = {
        {json{{"id", 100}}, 100},
        {json{{"id", -3}, {"other", "x"}}, -3},
        {json(), std::nullopt},
        {json::object(), std::nullopt},
        {json{{"id", "100"}}, std::nullopt},
        {json{{"id", 100.0}}, std::nullopt},
        {json{{"id", nullptr}}, std::nullopt},
        {json{{"id", 1LL << 40}}, std::nullopt},
        {json::array({100}), std::nullopt},
        {json("id"), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Zyfo_CoreMobile::extraId(c.extra), c.id) << c.extra.dump();
}
