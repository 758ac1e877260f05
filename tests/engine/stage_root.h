// An application root with the engine's seven layers, for tests that need the stage set up.
#pragma once
#include <memory>

#include "engine/stage/Zyfo_Stage.h"
#include "platform/runtime.h"

namespace testutil {

// Adds a new root to the runtime's stage and builds the layers on it.
inline std::shared_ptr<rt::Sprite> addRootWithLayers(int width = 960, int height = 640) {
    auto root = std::make_shared<rt::Sprite>();
    rt::Runtime::instance().stage()->addChild(root);
    Zyfo_Stage::initStage(root, width, height);
    return root;
}

}  // namespace testutil
