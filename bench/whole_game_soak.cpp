// A soak of the whole game, outside the test run: the program from start-up on the
// headless backend, every extension over its fake and the recording browser opener, driven
// by random taps (some aimed at the current screen's own controls, drops during play, a
// name typed now and then, interstitials that arrive and are closed) for 30 minutes of
// game time (43200 frames at 24 fps). It runs once and reports frames, state changes,
// screens seen, the resident memory at the first menu, after five minutes, half-way, at its peak
// and at the end, the allocator's bytes in use at the same points, and the stage's and
// loop's objects on the menu at the start and end.
//   build/bench_whole_game_soak [--benchmark_counters_tabular=true]
// GLIMMORA_SOAK_MINUTES changes the game time.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/loader/Zyfo_Loader.h"
#include "engine/stage/Zyfo_Stage.h"
#include "game/core/GameLoop.h"
#include "game/core/GlimmoraII_Android.h"
#include "game/states/StateChooseGameMode.h"
#include "game/states/StateChooseLevel.h"
#include "game/states/StatePrincipalMenu.h"
#include "platform/browser.h"
#include "platform/ext/admob.h"
#include "platform/ext/fake_analytics.h"
#include "platform/ext/fake_notifications.h"
#include "platform/ext/games.h"
#include "platform/ext/rate.h"
#include "platform/ext/social.h"
#include "platform/keys.h"
#include "platform/render.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "tests/game/states/player.h"

namespace {

double residentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes the allocator has handed out and not had back, in MB.
double heapMB() { return static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0); }

int stageObjects() {
    int n = 0;
    for (int l = 0; l < 7; ++l)
        if (auto layer = Zyfo_Stage::getLayerById(l)) n += layer->numChildren();
    return n;
}

std::unique_ptr<rt::HeadlessBackend> g_backend;
std::shared_ptr<GlimmoraII_Android> g_game;

void BM_WholeGameSoak(benchmark::State& state) {
    static char dir[] = "/tmp/glim-soak-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    rt::SharedObject::setDirectory(dir);
    rt::setSoundBackend(std::make_shared<rt::RecordingSoundBackend>());
    rt::setTraceSink([](const std::string&) {});
    int opened = 0;
    rt::setURLOpener([&opened](const std::string&) {
        ++opened;
        return true;
    });
    auto analytics = std::make_shared<rt::ext::FakeAnalyticsExtension>();
    auto notifications = std::make_shared<rt::ext::FakeNotificationsExtension>();
    auto social = std::make_shared<rt::ext::FakeSocialExtension>();
    auto games = std::make_shared<rt::ext::FakeGamesExtension>();
    auto rate = std::make_shared<rt::ext::FakeRateExtension>();
    auto admob = std::make_shared<rt::ext::FakeAdMobExtension>(true);
    analytics->supported = notifications->supported = social->supported = games->supported = rate->supported = true;
    rt::ext::setAnalyticsExtensionFactory([=] { return analytics; });
    rt::ext::setNotificationsExtensionFactory([=] { return notifications; });
    rt::ext::setSocialExtensionFactory([=] { return social; });
    rt::ext::setGamesExtensionFactory([=] { return games; });
    rt::ext::setRateExtensionFactory([=] { return rate; });
    rt::ext::setAdMobExtensionFactory([=] { return admob; });

    const char* minutesText = std::getenv("GLIMMORA_SOAK_MINUTES");
    const int minutes = minutesText ? std::max(1, std::atoi(minutesText)) : 30;
    const int frames = minutes * 60 * 24;

    for (auto _ : state) {
        g_backend = std::make_unique<rt::HeadlessBackend>(960, 640);
        g_game = zyfo::make<GlimmoraII_Android>();
        flowtest::Player player([] { return std::shared_ptr<Zyfo_AbstractGameLoop>(g_game->gameLoop()); },
                                g_backend.get());
        player.stepUntil([&] { return !!player.current<StatePrincipalMenu>(); }, 24 * 5);
        // As with the maker's server configured: the gate asks for interstitials.
        Zyfo_CurrentDevice::getInstance()->setAllowInterstitials(true);
        const double mbStart = residentMB();
        const int objectsStart = stageObjects();
        const int elementsStart = Zyfo_AbstractGameLoop::elementCount();

        std::mt19937 gen(20261226);
        std::uniform_real_distribution<double> x(0, 960), y(0, 640), p(0, 1);
        std::set<std::string> screens;
        int changes = 0, ads = 0;
        const Zyfo_AbstractState* last = nullptr;
        double mbPeak = mbStart;
        // Read after the first five minutes, once the art, texts and levels in use are made.
        double mbWarm = mbStart;
        double mbHalf = mbStart;
        const double heapStart = heapMB();
        double heapWarm = heapStart, heapHalf = heapStart;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 2400 == 0) {
                mbPeak = std::max(mbPeak, residentMB());
                // What the fakes write down is the soak's, not the game's: let it go.
                admob->clearCalls();
                analytics->calls.clear();
                notifications->calls.clear();
                social->calls.clear();
                games->calls.clear();
                rate->calls.clear();
            }
            if (frame == 5 * 60 * 24) {
                mbWarm = residentMB();
                heapWarm = heapMB();
            }
            if (frame == frames / 2) {
                mbHalf = residentMB();
                heapHalf = heapMB();
            }
            const auto current = g_game->gameLoop()->currentStateObject();
            if (current.get() != last) {
                last = current.get();
                ++changes;
                screens.insert(typeid(*current).name());
            }
            // An interstitial that comes up is closed again after a while.
            if (admob->interstitialLoading() && p(gen) < 0.05) admob->interstitialArrives();
            if (admob->interstitialOnScreen() && p(gen) < 0.02) {
                admob->dismiss();
                ++ads;
            }
            const double roll = p(gen);
            if (roll < 0.15) {
                player.tapAControl(gen);
            } else if (roll < 0.2 && player.current<StateEnterScore>()) {
                g_backend->typeText("soak<&");
                g_backend->keyDown(rt::key::ENTER);
                g_backend->keyUp(rt::key::ENTER);
            } else if (roll < 0.6) {
                player.playFrame();
                continue;
            } else if (roll < 0.85) {
                g_backend->click(x(gen), y(gen));
            }
            g_backend->step();
        }
        // Back on the menu, to compare like with like.
        g_game->gameLoop()->changeState(stateClassOf<StatePrincipalMenu>());
        g_backend->step(2);
        state.counters["frames"] = frames;
        state.counters["state_changes"] = changes;
        state.counters["screens_seen"] = static_cast<double>(screens.size());
        state.counters["ads_closed"] = ads;
        state.counters["pages_opened"] = opened;
        state.counters["rss_start_MB"] = mbStart;
        state.counters["rss_5min_MB"] = mbWarm;
        state.counters["rss_half_MB"] = mbHalf;
        state.counters["rss_peak_MB"] = mbPeak;
        state.counters["rss_end_MB"] = residentMB();
        state.counters["heap_start_MB"] = heapStart;
        state.counters["heap_5min_MB"] = heapWarm;
        state.counters["heap_half_MB"] = heapHalf;
        state.counters["heap_end_MB"] = heapMB();
        state.counters["loader_items_end"] = Zyfo_Loader::getInstance()->itemCount();
        state.counters["stage_objects_start"] = objectsStart;
        state.counters["stage_objects_end"] = stageObjects();
        state.counters["loop_elements_start"] = elementsStart;
        state.counters["loop_elements_end"] = Zyfo_AbstractGameLoop::elementCount();
    }
    rt::SharedObject::setDirectory("");
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_WholeGameSoak)->Iterations(1)->Unit(benchmark::kSecond);
