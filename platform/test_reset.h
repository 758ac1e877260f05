// Run-wide state put back between the cases of a test program, so that each case starts
// as a fresh process would. What keeps such state (a store cache, a class-wide list, a
// singleton's slot) says how to put it back when it is first made; the game itself never
// calls resetRunWideStateForTests.
#pragma once
#include <functional>

namespace rt {

// When a reset runs: RELEASE first (lists and caches let go of what they hold, while every
// singleton is still there for the destructors that reach one), then FORGET (singletons
// are dropped from their slots, so the next use builds a fresh one).
enum class ResetStage { RELEASE, FORGET };

// Registers how to put one piece of run-wide state back. Registrations last for the run.
void onResetForTests(std::function<void()> reset, ResetStage stage = ResetStage::RELEASE);

// Registers a class-wide value to go back to what it holds now.
template <class T>
void keepForTests(T& value) {
    onResetForTests([&value, kept = value] { value = kept; });
}

// Puts back every registered piece, stops broadcasts to every living dispatcher, then puts
// back the runtime (stage, clock, timers, tasks, tweens, random source, trace sink) and
// the main art library. For tests only.
void resetRunWideStateForTests();

}  // namespace rt
