// Shared by the console window tests: a fresh stage with the seven layers and the pointer
// and key dispatchers listening, the console built on it from the art library, and
// helpers that press the console's controls through the stage.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/stage_root.h"
#include "engine/log_capture.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleWindow.h"
#include "engine/system/input/Zyfo_InputKeyboard.h"
#include "engine/system/input/Zyfo_InputMouse.h"
#include "platform/runtime.h"

namespace consoletest {

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Runtime::instance().resetForTests(960, 640);
        stage = rt::Runtime::instance().stage();
        root = testutil::addRootWithLayers();
        Zyfo_InputMouse::getInstance()->init(stage);
        Zyfo_InputKeyboard::getInstance()->init(stage);
        console = Zyfo_Console::getInstance();
        window = std::dynamic_pointer_cast<Zyfo_ConsoleWindow>(console->view());
        ASSERT_TRUE(window) << "the console builds its window from ConsoleMC";
        panel = window->panel();
        ASSERT_TRUE(panel);
    }

    // The window on the layer SYSTEM, taking the pointer.
    void open() {
        console->show();
        ASSERT_TRUE(window->window()->parent()) << "the console window is on the stage";
    }

    // Presses and releases the pointer at the centre of a display object.
    void click(const rt::DisplayObject& obj) {
        const rt::Point p = centre(obj);
        stage->injectMouseMove(p.x, p.y);
        stage->injectMouseDown(p.x, p.y);
        stage->injectMouseUp(p.x, p.y);
    }
    static rt::Point centre(const rt::DisplayObject& obj) {
        const rt::Rectangle b = obj.getBounds(obj.stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void click(const std::shared_ptr<Zyfo_GenericButton>& button) {
        ASSERT_TRUE(button && button->source());
        click(*button->source());
    }

    static std::shared_ptr<rt::MovieClip> clipIn(const rt::DisplayObjectContainer& parent, const std::string& name) {
        return std::dynamic_pointer_cast<rt::MovieClip>(parent.getChildByName(name));
    }
    static std::shared_ptr<rt::TextField> fieldIn(const rt::DisplayObjectContainer& parent, const std::string& name) {
        return std::dynamic_pointer_cast<rt::TextField>(parent.getChildByName(name));
    }

    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<rt::Sprite> root;
    Zyfo_Console* console = nullptr;
    std::shared_ptr<Zyfo_ConsoleWindow> window;
    std::shared_ptr<Zyfo_ConsoleElementsController> panel;
};

}  // namespace consoletest
