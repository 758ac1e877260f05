// The game's frame loop: it names the first state, writes the platform and the device
// into the device record and carries the frame rate the entry class gives it.
//
// Built with zyfo::make<GameLoop>(platform, device, frameRate): the engine's start-up runs
// first and ends with create(), which requests StateInitApplication; the device record is
// written after that. The first state is built at the first logic step.
#pragma once
#include "engine/core/Zyfo_AbstractGameLoop.h"

class GameLoop : public Zyfo_AbstractGameLoop {
public:
    // The rate every frame-counted duration of the game assumes.
    static constexpr int FRAME_RATE = 24;

    GameLoop(int platform, int device, int frameRate = FRAME_RATE);

    void construct() override;

protected:
    void create() override;

private:
    int _platform;
    int _device;
};
