// A placement factory for the life of the guard; the one it replaced comes back after, so
// the art library's own factory is still there for the cases that follow.
#pragma once
#include <utility>

#include "platform/display.h"

namespace testutil {

class FactoryGuard {
public:
    explicit FactoryGuard(rt::PlacementFactory factory) : previous_(rt::setPlacementFactory(std::move(factory))) {}
    ~FactoryGuard() { rt::setPlacementFactory(std::move(previous_)); }
    FactoryGuard(const FactoryGuard&) = delete;
    FactoryGuard& operator=(const FactoryGuard&) = delete;

private:
    rt::PlacementFactory previous_;
};

}  // namespace testutil
