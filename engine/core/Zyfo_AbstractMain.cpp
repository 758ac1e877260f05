/*
 * Brings the engine up once the root clip has a stage. construct either runs initStage at once or
 * waits for ADDED_TO_STAGE. initStage then sets the frame rate, builds the stage layers and starts
 * keyboard and mouse input.
 */
#include "engine/core/Zyfo_AbstractMain.h"

#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/input/Zyfo_InputKeyboard.h"
#include "engine/system/input/Zyfo_InputMouse.h"
#include "platform/events.h"

Zyfo_AbstractMain::Zyfo_AbstractMain(std::shared_ptr<Zyfo_AbstractGameLoop> gameLoop, int stageWidth, int stageHeight)
    : _gameLoop(std::move(gameLoop)), _stageWidth(stageWidth), _stageHeight(stageHeight) {}

Zyfo_AbstractMain::~Zyfo_AbstractMain() { removeListenersOf(this); }

void Zyfo_AbstractMain::construct() {
    rt::MovieClip::construct();
    if (stage()) {
        initStage();
        return;
    }
    std::weak_ptr<Zyfo_AbstractMain> weak = sharedAs<Zyfo_AbstractMain>();
    addEventListener(rt::Event::ADDED_TO_STAGE, this, [weak](rt::Event&) {
        if (auto root = weak.lock()) {
            // The listener is removed before the set-up, so later additions to the stage do not
            // call it again.
            root->removeEventListener(rt::Event::ADDED_TO_STAGE, root.get());
            root->initStage();
        }
    });
}

void Zyfo_AbstractMain::initStage() {
    // Set before the work starts, so the set-up runs at most once, even if initStage is entered
    // again while it is running.
    if (_stageReady) return;
    _stageReady = true;
    rt::Stage* runtimeStage = stage();
    // The display runs at the loop's rate: one logic step per displayed frame.
    if (_gameLoop && runtimeStage) runtimeStage->setFrameRate(_gameLoop->frameRate());
    Zyfo_Stage::initStage(sharedAs<rt::DisplayObjectContainer>(), _stageWidth, _stageHeight);
    Zyfo_InputKeyboard::getInstance()->init(runtimeStage);
    Zyfo_InputMouse::getInstance()->init(runtimeStage);
}
