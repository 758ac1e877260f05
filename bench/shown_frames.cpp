// What showing frames costs when only what changed is drawn, against whole frames, in
// one run:
//   BM_IdleMainMenu  the whole game in the SDL window (a real one under an X server, or
//                    SDL's dummy driver headless), left on the main menu: the share of a
//                    core the process takes (CPU time over wall time, every thread),
//                    first with whole frames forced, then drawing only what changed.
//   BM_PlayFrame     a Classic level at 960x640 running frame after frame: the time to
//                    bring the frame picture up to date and upload it into a streaming
//                    texture (SDL's software renderer), whole and kept.
// GLIM_BENCH_IDLE_SECONDS sets how long each idle half runs (default 10).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_play.h"
#include "engine/core/Zyfo_Make.h"
#include "game/core/GameLoop.h"
#include "game/core/GlimmoraII_Android.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/modes/PlayingModeClassic.h"
#include "game/states/StatePrincipalMenu.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/stage_frame.h"
#include "platform/startup.h"
#include "platform/store.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void BM_IdleMainMenu(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* secondsText = std::getenv("GLIM_BENCH_IDLE_SECONDS");
    const double seconds = secondsText ? std::max(1.0, std::atof(secondsText)) : 10.0;
    std::string dir = (std::filesystem::temp_directory_path() / ("glim-bench-idle-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    rt::SharedObject::setDirectory(dir);
    rt::setTraceSink([](const std::string&) {});
    for (auto _ : state) {
        if (!rt::checkSurroundings()) {
            state.SkipWithError("the game's surroundings are missing");
            break;
        }
        rt::SdlBackend backend("Glimmora II", 960, 640);
        if (!backend.ok()) {
            state.SkipWithError("no SDL window");
            break;
        }
        auto game = zyfo::make<GlimmoraII_Android>();
        auto onMenu = [&] { return !!std::dynamic_pointer_cast<StatePrincipalMenu>(game->gameLoop()->currentStateObject()); };
        const auto start = Clock::now();
        while (!onMenu() && secondsSince(start) < 30) backend.pump();
        if (!onMenu()) {
            state.SkipWithError("the main menu did not come");
            break;
        }
        // The menu's entrance has ended.
        const auto settle = Clock::now();
        while (secondsSince(settle) < 2) backend.pump();
        auto measure = [&](bool full, const char* name) {
            backend.setFullFrames(full);
            const uint64_t shown0 = backend.shownFrames(), frames0 = rt::Runtime::instance().frameCount();
            const double cpu0 = cpuSeconds();
            const auto t0 = Clock::now();
            while (secondsSince(t0) < seconds) backend.pump();
            const double wall = secondsSince(t0);
            state.counters[std::string(name) + "_core_pct"] = 100 * (cpuSeconds() - cpu0) / wall;
            state.counters[std::string(name) + "_shown_per_s"] = double(backend.shownFrames() - shown0) / wall;
            state.counters[std::string(name) + "_frames_per_s"] =
                double(rt::Runtime::instance().frameCount() - frames0) / wall;
        };
        measure(true, "whole");
        measure(false, "kept");
        state.SetIterationTime(1);
        game.reset();
    }
    rt::setTraceSink(nullptr);
    rt::SharedObject::setDirectory("");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_IdleMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Arg 1: whole frames; 0: only what changed.
void BM_PlayFrame(benchmark::State& state) {
    BenchGame game;
    SettingsGamePlay::getInstance()->currentLevel = 39;
    auto m = zyfo::make<PlayingModeClassic>(std::make_shared<BenchHost>());
    m->createLevel(39, nullptr);
    if (auto w = m->windowObjectives()) w->hide();
    if (auto w = m->windowHelp()) w->hide();
    m->setPause(false);
    game.backend->step(3);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 960, 640) : nullptr;
    if (!texture) {
        state.SkipWithError("no SDL texture");
        return;
    }
    rt::StageFrame frame;
    frame.setFullFrames(state.range(0) == 1);
    const auto& stage = *rt::Runtime::instance().stage();
    frame.update(stage);
    double pixels = 0;
    for (auto _ : state) {
        game.backend->step(1);
        const auto t0 = Clock::now();
        frame.update(stage);
        const rt::BitmapData& pic = *frame.picture();
        for (const auto& r : frame.area()) {
            SDL_Rect rect{r.x, r.y, r.w, r.h};
            SDL_UpdateTexture(texture, &rect, pic.data() + size_t(r.y) * pic.width() + r.x, pic.stride());
            pixels += double(r.area());
        }
        state.SetIterationTime(secondsSince(t0));
    }
    state.counters["drawn_share_pct"] = benchmark::Counter(100 * pixels / (960.0 * 640), benchmark::Counter::kAvgIterations);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    m->destroy();
}
BENCHMARK(BM_PlayFrame)->ArgName("whole")->Arg(1)->Arg(0)->UseManualTime()->Iterations(480)->Unit(benchmark::kMillisecond);

}  // namespace
