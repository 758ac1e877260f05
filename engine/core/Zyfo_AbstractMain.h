// The application's root clip. Given the frame loop and the design size; once on the
// runtime's stage it builds the stage layers and starts keyboard and pointer input.
// Built with zyfo::make<Main>(gameLoop, width, height).
#pragma once
#include <memory>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "platform/display.h"

class Zyfo_AbstractMain : public rt::MovieClip {
public:
    Zyfo_AbstractMain(std::shared_ptr<Zyfo_AbstractGameLoop> gameLoop, int stageWidth, int stageHeight);
    ~Zyfo_AbstractMain() override;

    // Runs the stage set-up at once when the root already stands on the stage, otherwise
    // when it is added to it.
    void construct() override;

protected:
    std::shared_ptr<Zyfo_AbstractGameLoop> _gameLoop;

private:
    void initStage();

    int _stageWidth;
    int _stageHeight;
    bool _stageReady = false;
};
