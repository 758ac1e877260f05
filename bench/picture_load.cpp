// A large picture given to the display loader as bytes from the network: the time until
// it is shown, and the longest the main thread is kept busy by it in one turn (the
// decode runs on a worker, so that figure stays near zero).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/loader.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;

// A 4096 x 4096 gradient as PNG: small on the wire, 64 MB once decoded.
std::string largePng() {
    auto pic = rt::BitmapData::create(4096, 4096, false, 0);
    for (int y = 0; y < 4096; ++y)
        for (int x = 0; x < 4096; ++x) pic->setPixel32(x, y, 0xFF000000u | uint32_t((x >> 4) << 8) | uint32_t(y >> 4));
    const std::string path = "/tmp/glim-bench-picture-load.png";
    rt::writePNG(*pic, path);
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    std::remove(path.c_str());
    return bytes;
}

void BM_LoadLargePictureFromBytes(benchmark::State& state) {
    static const std::string png = largePng();
    double longestTurnMs = 0;
    for (auto _ : state) {
        auto loader = rt::make<rt::Loader>();
        bool done = false;
        loader->addEventListener(rt::Event::COMPLETE, &done, [&](rt::Event&) { done = true; });
        loader->addEventListener(rt::ErrorEvent::IO_ERROR, &done, [&](rt::Event&) { done = true; });
        loader->loadBytes(png);
        while (!done) {
            const auto t0 = Clock::now();
            rt::Runtime::instance().drainTasks();
            longestTurnMs = std::max(longestTurnMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    state.counters["png_bytes"] = double(png.size());
    state.counters["longest_main_thread_turn_ms"] = longestTurnMs;
}
BENCHMARK(BM_LoadLargePictureFromBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
