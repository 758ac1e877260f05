/*
 * Checks that web requests report their outcome only through the log and that popups open only for
 * http and https addresses. Request results arrive as tasks posted to the runtime, so a test has
 * to drain those tasks through waitForLog before it can see them. Popups are checked without a
 * browser, by putting a recording function in place of the URL opener.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/log_capture.h"
#include "engine/utils/Zyfo_WebTools.h"
#include "platform/browser.h"
#include "platform/runtime.h"

namespace {
// Runs the runtime's posted tasks until a console message starts with prefix.
std::string waitForLog(LogCapture& log, const std::string& prefix) {
    // Up to 500 rounds with 10 ms sleeps, so roughly 5 seconds before giving up with an empty
    // string. Draining comes first in each round, since a message can only appear once its task
    // has run.
    for (int i = 0; i < 500; ++i) {
        rt::Runtime::instance().drainTasks();
        for (const auto& m : log.messages())
            if (m.rfind(prefix, 0) == 0) return m;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
}
}  // namespace

TEST(WebTools, VisitSiteLogsWhatComesBackAndTellsTheCallerNothing) {
    LogCapture log;
    Zyfo_WebTools::visitSite("ftp://example.com/form", {{"a", "1"}});
    EXPECT_TRUE(log.messages().empty()) << "nothing arrives inside the call";
    const std::string refused = waitForLog(log, "**++ securityErrorHandler: [SecurityErrorEvent");
    EXPECT_FALSE(refused.empty());
    EXPECT_EQ(refused.substr(refused.size() - 5), ";;Log") << "the message is empty";

    // A refused connection on loopback.
    Zyfo_WebTools::visitSite("http://127.0.0.1:1/form", {{"b", "2"}});
    EXPECT_FALSE(waitForLog(log, "**++ ioErrorHandler: [IOErrorEvent").empty());
    bool traced = false;
    // The same event must also show up in the captured lines, which are held apart from the log
    // messages.
    for (const auto& line : log.lines) traced = traced || line.rfind("**++ ioErrorHandler: [IOErrorEvent", 0) == 0;
    EXPECT_TRUE(traced);
}

TEST(WebTools, ResultHandlersWriteTheirMarkedLines) {
    LogCapture log;
    // The event is built by hand and given straight to the handler, so no server has to answer
    // 404.
    rt::HTTPStatusEvent status(rt::HTTPStatusEvent::HTTP_STATUS, 404);
    Zyfo_WebTools::httpStatusHandler(status);
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{"**++ httpStatusHandler: [HTTPStatusEvent type=\"httpStatus\" status=404];;Log"});
    // The traced line differs from the log message: it has no space after the colon and no ";;Log"
    // at the end.
    EXPECT_EQ(log.lines.back(), "**++ httpStatusHandler:[HTTPStatusEvent type=\"httpStatus\" status=404]");
}

TEST(WebTools, OpenPopupOpensHttpAndHttpsAddressesOnly) {
    std::vector<std::string> opened;
    // Records each address and answers true as if it had opened. The lambda holds a reference to
    // the local vector, so it must be taken out again before the test ends.
    rt::setURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme is matched without regard to case, and it must stand at the very start: leading
    // blanks or a missing scheme are refused.
    const Case cases[] = {
        {"http://example.com/more", true}, {"https://example.com/rate?id=1", true}, {"HTTPS://EXAMPLE.COM", true},
        {"", false},  {"javascript:alert(1)", false}, {"file:///etc/passwd", false}, {"ftp://example.com", false},
        {"market://details?id=x", false}, {"example.com", false}, {"  http://example.com", false},
    };
    LogCapture log;
    for (const auto& c : cases) {
        // Emptied for each case so that a refused address is compared with an empty list and not
        // with the one opened before it.
        opened.clear();
        Zyfo_WebTools::openPopup(c.url);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
    EXPECT_TRUE(log.messages().empty()) << "a refusal goes to the debug output only";

    // Variables go along in the query with a GET; a bare url takes none.
    const Zyfo_WebTools::Vars vars = {{"a", "1"}, {"b", "x y"}};
    opened.clear();
    // The pairs keep their order and the blank in "x y" is encoded as a plus sign. With an empty
    // method the same variables are ignored.
    Zyfo_WebTools::openPopup("https://example.com/p", "GET", &vars);
    Zyfo_WebTools::openPopup("https://example.com/p", "", &vars);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/p?a=1&b=x+y", "https://example.com/p"}));
    // Removes the recorder while the vector it refers to is still alive.
    rt::setURLOpener(nullptr);
}
