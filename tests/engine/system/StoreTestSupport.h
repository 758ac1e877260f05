// Shared by the store tests: stores in a directory of the test's own, a runtime stage with
// the seven layers (the storage warning reads the screen size), and a restart of the store
// layer.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/stage_root.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "platform/runtime.h"
#include "platform/store.h"
#include "tests/platform/temp_dir.h"

namespace storetest {

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SharedObject::setDirectory(dir.path());
        rt::Runtime::instance().resetForTests(960, 640);
        stage = rt::Runtime::instance().stage();
        stage->setFullScreenSize(960, 640);
        if (withLayers) root = testutil::addRootWithLayers();
        // As in the game: the failed-write error does not open the console window beside
        // the storage warning on the layer SYSTEM.
        Zyfo_Console::getInstance()->setDebugEnabled(false);
    }
    void TearDown() override {
        rt::SharedObject::injectFlushFailures(0);
        rt::SharedObject::injectReadFailures(0);
        rt::SharedObject::dropCacheForTests();
        rt::SharedObject::setDirectory("");
    }
    // Every store is read from its file again, as after a new start of the game.
    static void restart() { rt::SharedObject::dropCacheForTests(); }

    bool withLayers = true;  // false: the test builds them itself, as the game's start does
    testutil::TempDir dir;
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<rt::Sprite> root;
};

}  // namespace storetest
