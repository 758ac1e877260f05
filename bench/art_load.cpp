// Load time of the game's whole art library: every library file of assets/art parsed,
// its SVG prepared and merged, as the game does once at start-up (the target is well
// under 200 ms). A second case measures making one instance of every clip class.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/library.h"

namespace {

std::vector<std::string> libraryFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(rt::assetsDir() + "/art", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".xml") files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::shared_ptr<rt::ArtLibrary> loadAll(const std::vector<std::string>& files, bool* ok) {
    auto lib = std::make_shared<rt::ArtLibrary>();
    for (const auto& f : files) *ok = lib->loadFile(f) && *ok;
    return lib;
}

void BM_LoadWholeArtLibrary(benchmark::State& state) {
    auto files = libraryFiles();
    if (files.empty()) {
        state.SkipWithError("no library files under assets/art");
        return;
    }
    size_t classes = 0;
    for (auto _ : state) {
        bool ok = true;
        auto lib = loadAll(files, &ok);
        if (!ok) {
            state.SkipWithError("a library file did not load");
            return;
        }
        classes = lib->classNames().size();
        benchmark::DoNotOptimize(lib);
    }
    state.counters["files"] = double(files.size());
    state.counters["classes"] = double(classes);
}
BENCHMARK(BM_LoadWholeArtLibrary)->Unit(benchmark::kMillisecond);

void BM_InstantiateEveryClip(benchmark::State& state) {
    bool ok = true;
    auto lib = loadAll(libraryFiles(), &ok);
    std::vector<std::string> clips;
    for (const auto& n : lib->classNames())
        if (lib->clipDefinition(n)) clips.push_back(n);
    for (auto _ : state)
        for (const auto& n : clips) benchmark::DoNotOptimize(lib->createClip(n));
    state.counters["clips"] = double(clips.size());
}
BENCHMARK(BM_InstantiateEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace
