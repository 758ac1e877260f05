/*
 * Sets the game's start values on the engine loop: frame rate, platform, device and first state.
 */
#include "game/core/GameLoop.h"

#include "engine/release/Zyfo_CurrentDevice.h"
#include "game/states/StateInitApplication.h"

// A zero or negative rate becomes 24 before the unsigned conversion, which would turn -1 into a
// huge value.
GameLoop::GameLoop(int platform, int device, int frameRate)
    : Zyfo_AbstractGameLoop(frameRate > 0 ? uint32_t(frameRate) : uint32_t(FRAME_RATE)),
      _platform(platform),
      _device(device) {}

void GameLoop::construct() {
    Zyfo_AbstractGameLoop::construct();
    auto* device = Zyfo_CurrentDevice::getInstance();
    device->setCurrentPlatform(_platform);
    device->setCurrentDevice(_device);
}

void GameLoop::create() {
    Zyfo_AbstractGameLoop::create();
    // The engine's default state is current, so this only records the request.
    changeState(stateClassOf<StateInitApplication>());
}
