// Cost of the desktop stand-ins on the main thread: one analytics hit appended to the
// file (opened, written and closed per hit, rolling over at the cap), a named game helper
// with its store counter, and a frame of the notification schedule with nothing due.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "platform/ext/desktop_analytics.h"
#include "platform/ext/desktop_notifications.h"
#include "platform/runtime.h"
#include "platform/store.h"
#include "services/googleAnalytics/GoogleAnalyticsManager.h"

namespace {

struct TempStores {
    std::string dir;
    TempStores() {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/glim-bench-XXXXXX";
        dir = ::mkdtemp(tmpl.data());
        rt::SharedObject::setDirectory(dir);
    }
    ~TempStores() {
        rt::SharedObject::dropCacheForTests();
        rt::SharedObject::setDirectory("");
        std::filesystem::remove_all(dir);
    }
};

void AnalyticsHitToFile(benchmark::State& state) {
    TempStores stores;
    rt::ext::DesktopAnalyticsExtension ga;
    ga.createTracker("UA-12345678-01");
    for (auto _ : state) ga.event("Game", "start level", std::string("3:07"), NAN, nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AnalyticsHitToFile);

// A counted helper: the store counter (flushed at once) and three hits.
void GameHelperWithCounter(benchmark::State& state) {
    TempStores stores;
    auto ga = std::make_shared<GoogleAnalyticsManager>();
    ga->startSession(ga, "UA-12345678-01", {});
    for (auto _ : state) ga->logStartLevel("3", 7);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GameHelperWithCounter);

void NotificationFrameNothingDue(benchmark::State& state) {
    TempStores stores;
    auto ext = rt::ext::DesktopNotificationsExtension::create();
    for (int id = 0; id < 10; ++id)
        ext->scheduleNotification(id, ext->timeFromNow(3600 + id), "t", "m", "a", nlohmann::json{{"id", id}}, 0);
    for (auto _ : state) rt::Runtime::instance().runFrame();
}
BENCHMARK(NotificationFrameNothingDue);

}  // namespace

namespace {
// The same frame without the extension, for comparison.
void FrameAlone(benchmark::State& state) {
    for (auto _ : state) rt::Runtime::instance().runFrame();
}
BENCHMARK(FrameAlone);
}  // namespace
