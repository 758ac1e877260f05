#include "platform/test_reset.h"

#include <vector>

#include "platform/events.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace rt {

namespace {
using Resets = std::vector<std::function<void()>>;

// Never freed: registrations are made from static initialisers and first uses alike.
Resets& resets(ResetStage stage) {
    static auto* release = new Resets();
    static auto* forget = new Resets();
    return stage == ResetStage::RELEASE ? *release : *forget;
}

// Runs by index: a reset may register another piece (a singleton built while a list lets
// go), which then runs in this pass too.
void runAll(ResetStage stage) {
    for (size_t i = 0; i < resets(stage).size(); ++i) {
        auto reset = resets(stage)[i];
        reset();
    }
}
}  // namespace

void onResetForTests(std::function<void()> reset, ResetStage stage) {
    if (reset) resets(stage).push_back(std::move(reset));
}

void resetRunWideStateForTests() {
    runAll(ResetStage::RELEASE);
    runAll(ResetStage::FORGET);
    EventDispatcher::stopBroadcastsForTests();
    Runtime& runtime = Runtime::instance();
    runtime.resetForTests();
    runtime.setClock(nullptr);
    setRandomSource(nullptr);
    setTraceSink(nullptr);
    ArtLibrary::restoreMainForTests();
}

}  // namespace rt
