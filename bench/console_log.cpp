// One log call of the console as the log grows, with its window closed (as in the game,
// which never opens it) and open on the stage. The console keeps the last 1000 messages,
// so at 10,000 logged every call also drops the oldest one. The debug lines go to a sink
// that drops them, so the figures are the console's own work.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "platform/runtime.h"

namespace {

// Calls timed between two refills of a log shorter than the console keeps.
constexpr int kBatch = 10;

void logMessages(Zyfo_Console* console, int n) {
    for (int i = 0; i < n; ++i) console->addLog("Bench::fill", "message " + std::to_string(i), "Log");
}

void BM_AddLog(benchmark::State& state, bool windowOpen) {
    const int logged = static_cast<int>(state.range(0));
    auto& runtime = rt::Runtime::instance();
    runtime.resetForTests(960, 640);
    rt::setTraceSink([](const std::string&) {});
    auto root = std::make_shared<rt::Sprite>();
    runtime.stage()->addChild(root);
    Zyfo_Stage::initStage(root, 960, 640);

    auto* console = Zyfo_Console::getInstance();
    console->setDebugEnabled(true);
    if (!console->view()) {
        state.SkipWithError("the console has no window (no ConsoleMC in the art library)");
        return;
    }
    windowOpen ? console->show() : console->hide();
    console->clearLog();
    logMessages(console, logged);

    const size_t kept = Zyfo_Console::messages()->size();
    int sinceRefill = 0;
    for (auto _ : state) {
        console->addLog("Zyfo_Bench::addLog", "a message of an ordinary length", "Log");
        // Below the console's limit the log is brought back to its length now and then.
        if (kept < static_cast<size_t>(Zyfo_Console::TOTAL_MSG) && ++sinceRefill == kBatch) {
            state.PauseTiming();
            console->clearLog();
            logMessages(console, logged);
            sinceRefill = 0;
            state.ResumeTiming();
        }
    }
    state.counters["kept"] = static_cast<double>(Zyfo_Console::messages()->size());
    console->hide();
    console->clearLog();
    rt::setTraceSink(nullptr);
}

void BM_AddLogWindowClosed(benchmark::State& state) { BM_AddLog(state, false); }
void BM_AddLogWindowOpen(benchmark::State& state) { BM_AddLog(state, true); }

}  // namespace

BENCHMARK(BM_AddLogWindowClosed)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddLogWindowOpen)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
