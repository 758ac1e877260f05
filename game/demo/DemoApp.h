// The demo program on the engine root, a stand-in until the game exists: the frame loop,
// the maker's splash and the demo board state.
//
//   auto app = demo::start();        // on a backend whose runtime stage is ready
//   ...run frames...
//   app.stop();
#pragma once
#include <memory>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_AbstractMain.h"
#include "engine/states/Zyfo_StateShowLogo.h"
#include "game/demo/DemoBoard.h"

namespace demo {

constexpr int STAGE_WIDTH = 960;
constexpr int STAGE_HEIGHT = 640;
constexpr int LOGO_MS = 1500;

// The loop: its first state is the splash.
class DemoGameLoop : public Zyfo_AbstractGameLoop {
public:
    using Zyfo_AbstractGameLoop::Zyfo_AbstractGameLoop;

protected:
    void create() override;
};

// The maker's logo on white for LOGO_MS, then the board.
class DemoStateLogo : public Zyfo_StateShowLogo {
public:
    explicit DemoStateLogo(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    void destroy() override;

protected:
    void create() override;
    void onFinishShowLogo() override;

private:
    std::shared_ptr<rt::Sprite> _backdrop;
};

// The playing backdrop and the demo board; a board that fills up starts again.
class DemoStateBoard : public Zyfo_AbstractState {
public:
    explicit DemoStateBoard(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    void update() override;
    void destroy() override;
    const std::shared_ptr<DemoBoardManager>& manager() const { return _manager; }

protected:
    void create() override;

private:
    void newBoard();

    std::shared_ptr<rt::Sprite> _backdrop;
    std::shared_ptr<DemoBoardManager> _manager;
};

// What start() built.
struct DemoApp {
    std::shared_ptr<DemoGameLoop> loop;
    std::shared_ptr<Zyfo_AbstractMain> root;
    // Destroys the current state and the loop and takes the root off the stage.
    void stop();
};

// Registers the fonts, the ball animations, the sounds and the message keys, builds the
// loop and the root and puts the root on the runtime's stage. The first logic step then
// shows the splash.
DemoApp start();

}  // namespace demo
