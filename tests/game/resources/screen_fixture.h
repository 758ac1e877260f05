// Shared by the asset factory tests: the runtime's stage and full-screen size set to the
// screen under test, the engine's layers on a root, and helpers to read clips.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/stage_root.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace screentest {

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Runtime::instance().resetForTests(960, 640);
        useScreen(960, 640);
        root = testutil::addRootWithLayers(960, 640);
        Zyfo_Console::getInstance()->setDebugEnabled(false);
    }
    // The stage and the full-screen size both become width by height.
    static void useScreen(int width, int height) {
        auto stage = rt::Runtime::instance().stage();
        stage->setStageSize(width, height);
        stage->setFullScreenSize(width, height);
    }
    // Adds the classes of a small library document to the game's library.
    static void addArt(const std::string& classes) {
        auto extra = rt::ArtLibrary::parse("<library>" + classes + "</library>", rt::assetsDir() + "/art", false);
        ASSERT_TRUE(extra);
        rt::ArtLibrary::main()->merge(*extra);
    }
    // A clip class showing one rectangle of width by height whose top-left is at (x, y).
    static std::string rectClass(const std::string& name, double x, double y, double width, double height) {
        const std::string box = std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                                std::to_string(height);
        return "<clip class=\"" + name + "\"><place><svg viewBox=\"" + box + "\"><rect x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
               std::to_string(height) + "\" fill=\"#3366CC\"/></svg></place></clip>";
    }
    static rt::DisplayObjectPtr child(const rt::DisplayObjectPtr& clip, const std::string& name) {
        auto* container = dynamic_cast<rt::DisplayObjectContainer*>(clip.get());
        return container ? container->getChildByName(name) : nullptr;
    }

    std::shared_ptr<rt::Sprite> root;
};

}  // namespace screentest
