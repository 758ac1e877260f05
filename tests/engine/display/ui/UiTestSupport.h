// Shared by the control and window tests: a fresh runtime stage with the seven layers
// and the pointer dispatcher listening, clips made in code with frame labels and painted
// boxes, a journal of callbacks and a stage subscriber that notes what reaches it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/stage_root.h"
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/input/IMouseStage.h"
#include "engine/system/input/Zyfo_InputMouse.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace uitest {

using Journal = std::vector<std::string>;

// The three button labels on frames 1 to 3, then the two check-box labels.
inline std::vector<rt::FrameLabel> buttonLabels() {
    return {{"mouse_normal", 1}, {"mouse_over", 2}, {"mouse_down", 3}, {"mouse_checked", 4},
            {"mouse_checked_over", 5}};
}

// A clip of `frames` frames with the given labels, painted as a w by h box at x, y.
inline std::shared_ptr<rt::MovieClip> makeClip(std::vector<rt::FrameLabel> labels = buttonLabels(), int frames = 5,
                                               double x = 0, double y = 0, double w = 100, double h = 40) {
    auto def = std::make_shared<rt::ClipDefinition>();
    def->totalFrames = frames;
    def->labels = std::move(labels);
    auto clip = std::make_shared<rt::MovieClip>(def);
    clip->graphics().beginFill(0x3366CC);
    clip->graphics().drawRect(0, 0, w, h);
    clip->graphics().endFill();
    clip->setX(x);
    clip->setY(y);
    return clip;
}

inline std::shared_ptr<rt::TextField> makeField(const std::string& name, const std::string& text = "") {
    auto tf = std::make_shared<rt::TextField>();
    tf->setName(name);
    tf->setText(text);
    return tf;
}

// A callback that writes "id:type" into the journal.
inline Zyfo_GenericButton::Callback noting(Journal& journal) {
    return [&journal](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& b) {
        journal.push_back(b->id() + ":" + type);
    };
}

class StageListener : public rt::Object, public IMouseStage {
public:
    explicit StageListener(Journal& j) : _journal(j) {}
    void mouseDownStage(rt::Point) override { _journal.push_back("stage:down"); }
    void mouseUpStage(rt::Point) override { _journal.push_back("stage:up"); }

private:
    Journal& _journal;
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Runtime::instance().resetForTests(960, 640);
        stage = rt::Runtime::instance().stage();
        root = testutil::addRootWithLayers();
        // As in the game, whose entry class switches debugging off at start-up: a logged
        // error does not open the console window over the controls under test.
        Zyfo_Console::getInstance()->setDebugEnabled(false);
        Zyfo_InputMouse::getInstance()->init(stage);
        listener = std::make_shared<StageListener>(journal);
        Zyfo_InputMouse::getInstance()->suscribeStage(listener);
    }
    void TearDown() override { Zyfo_InputMouse::getInstance()->unsuscribeStage(listener); }

    // Puts a clip on the layer INTERFACE, taking pointer input.
    void place(const std::shared_ptr<rt::DisplayObjectContainer>& clip) {
        Zyfo_Stage::addElement(clip, Zyfo_StageLayerTypes::INTERFACE, true);
    }

    void move(double x, double y) { stage->injectMouseMove(x, y); }
    void down(double x, double y) { stage->injectMouseDown(x, y); }
    void up(double x, double y) { stage->injectMouseUp(x, y); }
    void click(double x, double y) {
        down(x, y);
        up(x, y);
    }

    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<rt::Sprite> root;
    Journal journal;
    std::shared_ptr<StageListener> listener;
};

}  // namespace uitest
