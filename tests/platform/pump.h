// Running the main thread's task queue in tests that wait for worker or audio results.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/runtime.h"

namespace testutil {

// Drains the runtime's posted tasks until pred holds or ms pass; answers pred.
inline bool pumpUntil(const std::function<bool()>& pred, int ms = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        rt::Runtime::instance().drainTasks();
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
}

// Drains the posted tasks for ms.
inline void pumpFor(int ms) {
    pumpUntil([] { return false; }, ms);
}

}  // namespace testutil
