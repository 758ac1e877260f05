// The long seeded soak of play, run once: random taps on levels of every mode until
// 100,000 frames have been played (GLIM_SOAK_FRAMES sets another total), the board's
// bookkeeping, the score and the hand-backs checked after every frame. Build it with the
// sanitizers to run it as the soak is meant:
//   cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIM_SANITIZE=ON -DGLIM_TESTS=OFF
//   cmake --build build-soak --target bench_playing_soak
//   LSAN_OPTIONS=suppressions=scripts/lsan.supp build-soak/bench_playing_soak
// Broken rules and the losses are printed; the counters give the totals.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "bench/bench_play.h"
#include "tests/game/gamePlay/soak_driver.h"

namespace {

void BM_PlaySoak(benchmark::State& state) {
    const char* env = std::getenv("GLIM_SOAK_FRAMES");
    const long total = env ? std::atol(env) : 100000;
    soak::Report report;
    for (auto _ : state) {
        BenchGame game;
            std::mt19937 rng(2028);
        const int levels[] = {0, 3, 7, 11, 15, 17, 18, 22, 26, 29, 31, 33, 34, 36, 38, 39};
        for (int pass = 0; report.frames < total; ++pass)
            for (int level : levels)
                for (int mode = 0; mode < 5 && report.frames < total; ++mode)
                    soak::playLevel(
                        mode, level, 700, rng, [&] { game.backend->step(); },
                        [&](double x, double y) { game.backend->click(x, y); }, report);
    }
    std::cout << report.frames << " frames, " << report.levels << " levels, " << report.won << " won, "
              << report.lost << " lost, " << report.taps << " taps, " << report.violations << " broken rules\n";
    for (const auto& v : report.firstViolations) std::cout << "BROKEN " << v << "\n";
    state.counters["frames"] = static_cast<double>(report.frames);
    state.counters["levels"] = report.levels;
    state.counters["won"] = report.won;
    state.counters["lost"] = report.lost;
    state.counters["broken"] = static_cast<double>(report.violations);
}
BENCHMARK(BM_PlaySoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
