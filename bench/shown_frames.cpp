// What showing frames costs when only what changed is drawn, against whole frames, in
// one run:
//   BM_IdleMainMenu  the whole game in the SDL window (a real one under an X server, or
//                    SDL's dummy driver headless), left on the main menu: the share of a
//                    core the process takes (CPU time over wall time, every thread),
//                    first with whole frames forced, then drawing only what changed.
//   BM_PlayFrame     the whole game headless in a Classic level at 960x640, a ball
//                    dropped every half second: the time to bring the frame picture up
//                    to date and upload it into a streaming texture (SDL's software
//                    renderer), whole and kept from the same frames, in CPU time of the
//                    drawing thread (the machine is shared) and in wall time; the two
//                    pictures are compared after every frame.
// Each needs a process of its own (--benchmark_filter): both run the whole game.
// GLIM_BENCH_IDLE_SECONDS sets how long each idle half runs (default 10).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Zyfo_Make.h"
#include "game/core/GameLoop.h"
#include "game/core/GlimmoraII_Android.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/states/StatePlayingGame.h"
#include "game/states/StatePrincipalMenu.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/stage_frame.h"
#include "platform/startup.h"
#include "platform/store.h"
#include "tests/game/states/player.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// CPU time of the calling thread: what drawing costs, whatever else the machine runs.
double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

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

// The whole game, headless, in a Classic level from its first screen: the player drops
// a ball every half second. The time is that of the kept picture, over every frame.
void BM_PlayFrame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / ("glim-bench-play-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    rt::SharedObject::setDirectory(dir);
    rt::setTraceSink([](const std::string&) {});
    static std::unique_ptr<rt::HeadlessBackend> backend;
    static std::shared_ptr<GlimmoraII_Android> game;
    if (!game) {
        backend = std::make_unique<rt::HeadlessBackend>(960, 640);
        game = zyfo::make<GlimmoraII_Android>();
    }
    flowtest::Player player([] { return std::shared_ptr<Zyfo_AbstractGameLoop>(game->gameLoop()); }, backend.get());
    player.stepUntil([&] { return !!player.current<StatePrincipalMenu>(); }, 24 * 10);
    auto* run = SettingsGamePlay::getInstance();
    run->currentModeGame = 0;
    run->currentLevel = 0;
    game->gameLoop()->changeState(stateClassOf<StatePlayingGame>());
    player.stepUntil([&] { return !!player.level(); }, 24 * 5);
    // A drop every half second, as a player drops.
    int frameNo = 0;
    auto play = [&] {
        if (++frameNo % 12 == 0) player.tapBoard();
        backend->step();
    };
    for (int i = 0; i < 96; ++i) play();
    // GLIM_BENCH_PNG=path writes the first measured frame, to look at.
    if (const char* png = std::getenv("GLIM_BENCH_PNG")) backend->snapshotPNG(png);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 960, 640) : nullptr;
    if (!texture || !player.level()) {
        state.SkipWithError(texture ? "no level" : "no SDL texture");
        return;
    }
    // Both pictures are kept up to date from the same frames: one drawn whole every
    // frame, one only where the stage changed. They must be the same.
    rt::StageFrame whole, kept;
    whole.setFullFrames(true);
    const auto& stage = *rt::Runtime::instance().stage();
    whole.update(stage);
    kept.update(stage);
    auto drawAndUpload = [&](rt::StageFrame& frame, double& cpu, double& wallSeconds) {
        const auto t0 = Clock::now();
        const double c0 = threadSeconds();
        frame.update(stage);
        const rt::BitmapData& pic = *frame.picture();
        for (const auto& r : frame.area()) {
            SDL_Rect rect{r.x, r.y, r.w, r.h};
            SDL_UpdateTexture(texture, &rect, pic.data() + size_t(r.y) * pic.width() + r.x, pic.stride());
        }
        cpu += threadSeconds() - c0;
        wallSeconds += secondsSince(t0);
    };
    // The counters are those of the frames in play (a lost level ends it).
    double wholeCpu = 0, wholeWall = 0, keptCpu = 0, keptWall = 0, pixels = 0, drawn = 0, differ = 0, n = 0;
    for (auto _ : state) {
        play();
        const bool inPlay = !!player.level();
        double wc = 0, ww = 0, kc = 0, kw = 0;
        drawAndUpload(whole, wc, ww);
        drawAndUpload(kept, kc, kw);
        state.SetIterationTime(kc);
        differ += std::memcmp(whole.picture()->data(), kept.picture()->data(), size_t(960) * 640 * 4) != 0;
        if (!inPlay) continue;
        n += 1;
        wholeCpu += wc;
        wholeWall += ww;
        keptCpu += kc;
        keptWall += kw;
        for (const auto& r : kept.area()) pixels += double(r.area());
        drawn += kept.lastDrawn() != rt::StageFrame::Drawn::NOTHING;
    }
    n = std::max(n, 1.0);
    state.counters["frames_in_play"] = n;
    state.counters["whole_ms"] = 1000 * wholeCpu / n;
    state.counters["kept_ms"] = 1000 * keptCpu / n;
    state.counters["kept_of_whole_pct"] = 100 * keptCpu / wholeCpu;
    state.counters["whole_wall_ms"] = 1000 * wholeWall / n;
    state.counters["kept_wall_ms"] = 1000 * keptWall / n;
    state.counters["drawn_share_pct"] = 100 * pixels / (960.0 * 640) / n;
    state.counters["frames_drawn_pct"] = 100 * drawn / n;
    state.counters["frames_differing"] = differ;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    rt::setTraceSink(nullptr);
}
BENCHMARK(BM_PlayFrame)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
