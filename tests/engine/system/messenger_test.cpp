/*
 * Checks the message bus by subscribing recording callbacks to string keys, sending values of
 * several types and comparing both the calls made and the log lines written. The tests share the
 * one bus that getInstance returns, and keys such as pauseApp stay registered after the test that
 * added them. The first test therefore has to find pauseApp unregistered, while later ones ignore
 * what registerKey returns. Each test has its own LogCapture, so the expected lists hold just the
 * lines of that test's calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log_capture.h"
#include "engine/system/messenger/Zyfo_Messenger.h"

namespace {
// A callback that records what it got under its name.
Zyfo_MessageCallbackPtr recorder(std::vector<std::string>& calls, const std::string& name) {
    // The vector is captured by reference and has to exist at each send that reaches the callback;
    // the name is copied into it.
    return zyfoCallback(
        [&calls, name](const std::any& m) {
            // Stays "none" for an empty message and for types other than int and std::string. The
            // typeid comparison is exact, so a const char* also ends up as "none".
            std::string got = "none";
            if (m.type() == typeid(int)) got = std::to_string(std::any_cast<int>(m));
            if (m.type() == typeid(std::string)) got = std::any_cast<std::string>(m);
            calls.push_back(name + ":" + got);
        },
        name);
}
}  // namespace

TEST(Messenger, RegistersKeysOnceAndDeliversInOrderOfSubscription) {
    auto* bus = Zyfo_Messenger::getInstance();
    LogCapture log;
    std::vector<std::string> calls;
    auto f = recorder(calls, "f");
    auto g = recorder(calls, "g");

    EXPECT_TRUE(bus->registerKey("pauseApp", true));
    bus->suscribe("pauseApp", f);
    bus->suscribe("pauseApp", g);
    bus->suscribe("pauseApp", f);  // twice: called twice
    // The refusal returns false and logs a warning, the first of the two lines compared at the
    // end.
    EXPECT_FALSE(bus->registerKey("pauseApp", false));
    bus->sendMessage("pauseApp", 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"f:5", "g:5", "f:5"})) << "a second registration keeps the callbacks";

    calls.clear();
    // The list f, g, f becomes g, f, which is why g now comes first.
    bus->unsuscribe("pauseApp", f);
    bus->sendMessage("pauseApp", std::string("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"g:x", "f:x"})) << "one unsuscribe removes the first f only";

    bus->unsuscribe("pauseApp", g);
    // The line above took out the last g, so this second removal finds nothing and logs an error.
    bus->unsuscribe("pauseApp", g);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_Messenger::registerKey;Key pauseApp is already registered;Warning",
                                  "Zyfo_KeyRegister::remove;Function g is not registered in the key;Framework Error"}));
}

TEST(Messenger, MisuseIsLoggedAndChangesNothing) {
    auto* bus = Zyfo_Messenger::getInstance();
    LogCapture log;
    std::vector<std::string> calls;
    auto f = recorder(calls, "f");

    bus->suscribe("later", f);
    // The null callback is the thing tested here: the help key needs no registerKey call, as the
    // last test shows by finding it listed.
    bus->suscribe("help", nullptr);
    bus->unsuscribe("later", f);
    bus->sendMessage("later", 1);
    // Unregistering an unknown key logs a Warning, where the misused calls above log a Framework
    // Error.
    EXPECT_FALSE(bus->unRegisterKey("later"));
    EXPECT_TRUE(bus->registerKey("later", false));
    bus->sendMessage("later", 1);  // no callbacks: nothing, no log
    EXPECT_TRUE(calls.empty()) << "the early suscribe subscribed nothing";
    bus->suscribe("later", f);
    // Drops f together with the key, so the send after the new registration reaches nobody.
    EXPECT_TRUE(bus->unRegisterKey("later"));
    EXPECT_TRUE(bus->registerKey("later", false));
    bus->sendMessage("later", 1);
    EXPECT_TRUE(calls.empty()) << "a key registered again starts with no callbacks";

    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_Messenger::suscribe;the key doesn't exists:later;Framework Error",
                                  "Zyfo_Messenger::suscribe;callback is null;Framework Error",
                                  "Zyfo_Messenger::unsuscribe;Key later is not registered;Framework Error",
                                  "Zyfo_Messenger::sendMessage;The key is not registered;Framework Error",
                                  "Zyfo_Messenger::unRegisterKey;Key later is not registered;Warning"}));
}

TEST(Messenger, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    auto* bus = Zyfo_Messenger::getInstance();
    bus->registerKey("activate", true);
    LogCapture log;
    std::vector<std::string> calls;
    auto f = recorder(calls, "f");
    auto g = zyfoCallback([](const std::any&) { throw std::runtime_error("boom"); }, "g");
    auto h = recorder(calls, "h");
    // The throwing g stands between two recorders, so h:7 proves that delivery goes on after the
    // exception.
    for (const auto& cb : {f, g, h}) bus->suscribe("activate", cb);
    bus->sendMessage("activate", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"f:7", "h:7"}));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_KeyRegister::sendMessage;Can't send message to function g;Framework Error"}));
}

TEST(Messenger, FalsyMessagesArriveAsNoMessage) {
    auto* bus = Zyfo_Messenger::getInstance();
    bus->registerKey("k", false);
    std::vector<bool> empty;
    // Notes true for a message that arrives without a value, giving one entry per send in the
    // order of the cases.
    bus->suscribe("k", zyfoCallback([&](const std::any& m) { empty.push_back(!m.has_value()); }));
    // The first eight, from the empty any to the empty C string, must lose their value on the way.
    // The last five must keep it, and among them the empty vector shows that an empty container is
    // not falsy.
    const std::any cases[] = {std::any(), std::any(nullptr), std::any(false), std::any(0), std::any(0.0),
                              std::any(std::nan("")), std::any(std::string()), std::any(""),
                              // not falsy:
                              std::any(true), std::any(1), std::any(-0.5), std::any(std::string("a")),
                              std::any(std::vector<std::string>{})};
    for (const auto& m : cases) bus->sendMessage("k", m);
    EXPECT_EQ(empty, (std::vector<bool>{true, true, true, true, true, true, true, true, false, false, false, false,
                                        false}));

    // A callback that needs its argument fails on no message and is logged.
    LogCapture log;
    // any_cast by value throws std::bad_any_cast on an empty any, and the bus turns that into a
    // log line.
    bus->suscribe("k", zyfoCallback([](const std::any& m) { (void)std::any_cast<int>(m); }, "needsInt"));
    bus->sendMessage("k");
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_KeyRegister::sendMessage;Can't send message to function needsInt;Framework Error"}));
}

TEST(Messenger, HelpListsTheConsoleCommands) {
    auto* bus = Zyfo_Messenger::getInstance();
    bus->registerKey("pauseApp", true);
    bus->registerKey("activate", true);
    // Registered with false, so it must be absent from the listing.
    bus->registerKey("internal", false);
    LogCapture log;
    bus->sendMessage(Zyfo_Messenger::HELP_MESSAGE, std::vector<std::string>{"ignored"});
    auto listed = log.messages();
    // Sorting keeps the test independent of the order in which the keys are listed.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Zyfo_Messenger::Command;activate;Log", "Zyfo_Messenger::Command;help;Log",
                                                "Zyfo_Messenger::Command;pauseApp;Log"}));
}
