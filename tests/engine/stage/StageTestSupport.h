// Shared by the stage and input tests: a stage with its layers on a fresh runtime, the
// console's messages since a mark, and a capture object that writes what it hears into a
// journal.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/stage_root.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/input/IMouseCapture.h"
#include "platform/runtime.h"

namespace stagetest {

inline std::string fmt(rt::Point p) {
    auto num = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return "(" + num(p.x) + "," + num(p.y) + ")";
}

// "origin;message;type" of every message logged after the tap was made.
class LogTap {
public:
    LogTap() { _start = count(); }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        const auto* list = Zyfo_Console::messages();
        if (!list) return out;
        for (const auto& m : *list)
            if (m.msgCount() >= _start) out.push_back(m.origin() + ";" + m.message() + ";" + m.typeMessage());
        return out;
    }

private:
    static int count() {
        Zyfo_Console::getInstance();
        const auto* list = Zyfo_Console::messages();
        return list && !list->empty() ? list->back().msgCount() + 1 : 0;
    }
    int _start;
};

using Journal = std::vector<std::string>;

// A w by h box at its own origin whose every pixel has the alpha set in pixelAlpha.
class FakeCapture : public rt::Sprite, public IMouseCapture {
public:
    FakeCapture(std::string name, Journal* journal, double w = 50, double h = 40)
        : _name(std::move(name)), _journal(journal) {
        graphics().beginFill(0xFF0000);
        graphics().drawRect(0, 0, w, h);
        graphics().endFill();
    }
    void mouseDown() override { note("mouseDown"); }
    void mouseUp() override { note("mouseUp"); }
    void mouseOver() override { note("over"); }
    void mouseOut() override { note("out"); }
    void mouseWheel() override { note("wheel"); }
    void doubleClick() override { note("doubleClick"); }
    void mouseMove(rt::Point) override {}
    void mouseDownStage(rt::Point) override {}
    void mouseUpStage(rt::Point) override {}
    uint32_t getPixel32(rt::Point) override { return (pixelAlpha << 24) | 0xFFFFFF; }
    rt::Rectangle getObjectBounds() override { return concatenatedMatrix().transformRect(getBounds(this)); }
    void setAlphaOpacity(uint32_t a) override { _alpha = a; }
    uint32_t getAlphaOpacity() override { return _alpha; }
    void setUseMouse(bool v) override { _useMouse = v; }
    bool useMouse() override { return _useMouse; }
    void setUseMouseWithBoundingBox(bool v) override { _box = v; }
    bool useMouseWithBoundingBox() override { return _box; }
    std::shared_ptr<rt::DisplayObjectContainer> objectColliderMouse() override {
        return sharedAs<rt::DisplayObjectContainer>();
    }
    void setObjectColliderMouse(std::shared_ptr<rt::DisplayObjectContainer>) override {}

    uint32_t pixelAlpha = 255;
    // Stops writing (the journal's owner is going away while the object may live on).
    void detach() { _journal = nullptr; }

private:
    void note(const char* what) {
        if (_journal) _journal->push_back(_name + "." + what);
    }
    std::string _name;
    Journal* _journal;
    uint32_t _alpha = 255;
    bool _useMouse = false;
    bool _box = true;
};

// A fresh runtime stage holding an application root with the seven layers.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Runtime::instance().resetForTests(960, 640);
        stage = rt::Runtime::instance().stage();
        root = testutil::addRootWithLayers();
    }

    std::shared_ptr<rt::Sprite> element(const std::string& name = "") {
        auto e = std::make_shared<rt::Sprite>();
        e->setName(name);
        return e;
    }
    static int layerOf(const rt::DisplayObject& e) {
        for (int i = 0; i < 7; ++i)
            if (e.parent() == Zyfo_Stage::getLayerById(i).get()) return i;
        return -1;
    }

    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<rt::Sprite> root;
};

}  // namespace stagetest
