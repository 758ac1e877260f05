// Shared by the service tests: stores in a directory of the test's own, the stage with its
// seven layers, the message key "activate" registered as the entry class does, analytics
// started with an implementation that writes down every event, and the console log.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "platform/ext/games.h"
#include "platform/ext/rate.h"
#include "platform/ext/social.h"
#include "tests/engine/extensions/StubAnalytics.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/system/StoreTestSupport.h"

namespace servicetest {

// Every event as "category|action", with "|label" when a label came.
class RecordingAnalytics : public StubAnalytics {
public:
    std::vector<std::string> events;
    void trackEvent(const std::string& c, const std::string& a, const OptText& l, double, const std::any&) override {
        events.push_back(c + "|" + a + (l ? "|" + *l : ""));
    }
};

class ServiceFixture : public storetest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Zyfo_Messenger::getInstance()->registerKey("activate", true);
        Zyfo_Ganalytics::getInstance()->startSession(analytics, "UA-TEST", {});
        log = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        log.reset();
        rt::ext::setGamesExtensionFactory(nullptr);
        rt::ext::setSocialExtensionFactory(nullptr);
        rt::ext::setRateExtensionFactory(nullptr);
        rt::ext::setGamesViewPresenter(nullptr);
        StoreFixture::TearDown();
    }
    // Runs what the platform posted for the next frame.
    static void nextFrame() { rt::Runtime::instance().drainTasks(); }

    // The console messages of one origin since the test started, as "origin;message".
    std::vector<std::string> logsOf(const std::string& origin) const {
        std::vector<std::string> out;
        for (const auto& m : log->messages())
            if (m.rfind(origin + ";", 0) == 0) out.push_back(m.substr(0, m.rfind(';')));
        return out;
    }
    // Every event since the last call, and forgets them.
    std::vector<std::string> takeEvents() {
        auto out = analytics->events;
        analytics->events.clear();
        return out;
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<LogCapture> log;
};

}  // namespace servicetest
