/*
 * Puts the demo on the engine's stage and moves it from splash to board. Starting registers art,
 * sounds and message keys, then builds the loop and the root; the loop opens with the logo state,
 * which asks for the board state once the logo has finished. The board state owns a board manager
 * and replaces it when the board reports itself full. Both states add a backdrop to the background
 * layer and have to take it off again when they are destroyed.
 */
#include "game/demo/DemoApp.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "game/demo/DemoArt.h"
#include "platform/events.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace demo {

namespace {
const char* const PAUSE_APP = "pauseApp";
const char* const ACTIVATE_APP = "activate";
}  // namespace

void DemoGameLoop::create() { changeState(stateClassOf<DemoStateLogo>()); }

// ---------------------------------------------------------------------------------------

DemoStateLogo::DemoStateLogo(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_StateShowLogo(std::move(params)) {}

void DemoStateLogo::create() {
    // 0.3 of 960 makes the logo 288 wide. It is placed at (0, 0) because showLogo is given the
    // real position, the middle of the stage at (480, 320).
    auto logo = placeClip("Asset_Logo_Telvari", 0, 0, 0.3 * STAGE_WIDTH);
    if (logo) showLogo(logo, STAGE_WIDTH / 2, STAGE_HEIGHT / 2, LOGO_MS);
    _backdrop = std::make_shared<rt::Sprite>();
    auto white = std::make_shared<rt::Shape>();
    white->graphics().beginFill(0xFFFFFF);
    white->graphics().drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
    white->graphics().endFill();
    _backdrop->addChild(white);
    Zyfo_Stage::addElement(_backdrop, Zyfo_StageLayerTypes::BACKGROUND);
}

void DemoStateLogo::onFinishShowLogo() {
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<DemoStateBoard>());
}

void DemoStateLogo::destroy() {
    // The backdrop must come off the same layer it was added to, and before the pointer is
    // dropped, since the stage is given that pointer to find it.
    if (_backdrop) Zyfo_Stage::removeElement(_backdrop, Zyfo_StageLayerTypes::BACKGROUND);
    _backdrop.reset();
    Zyfo_StateShowLogo::destroy();
}

// ---------------------------------------------------------------------------------------

DemoStateBoard::DemoStateBoard(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_AbstractState(std::move(params)) {}

void DemoStateBoard::create() {
    _backdrop = makePlayingBackdrop();
    Zyfo_Stage::addElement(_backdrop, Zyfo_StageLayerTypes::BACKGROUND);
    newBoard();
}

void DemoStateBoard::newBoard() {
    // On the first call, from create, there is no manager yet. On later calls the full board is
    // torn down before its successor is built.
    if (_manager) _manager->destroy();
    _manager = zyfo::make<DemoBoardManager>();
    _manager->createLevel(0, demoLevel());
    // Comes after the level is created because playMusic does nothing while _music is null, and
    // createInterfaz is what sets it.
    _manager->playMusic();
}

void DemoStateBoard::update() {
    Zyfo_AbstractState::update();
    // Checked after the base update. The manager is replaced here, from outside, so it never
    // destroys itself in the middle of its own step.
    if (_manager && _manager->boardFull()) newBoard();
}

void DemoStateBoard::destroy() {
    if (_manager) _manager->destroy();
    _manager.reset();
    if (_backdrop) Zyfo_Stage::removeElement(_backdrop, Zyfo_StageLayerTypes::BACKGROUND);
    _backdrop.reset();
    Zyfo_AbstractState::destroy();
}

// ---------------------------------------------------------------------------------------

void DemoApp::stop() {
    if (loop) {
        // The state goes before the loop that gives access to it.
        if (auto state = loop->currentStateObject()) state->destroy();
        loop->destroy();
    }
    if (root && root->parent()) root->parent()->removeChild(root.get());
    // root.get() is the owner key the two listeners were added with in start, so this has to
    // happen before root is reset.
    if (auto stage = rt::Runtime::instance().stage()) stage->removeListenersOf(root.get());
    loop.reset();
    root.reset();
}

DemoApp start() {
    // Fonts, animations and sounds are registered before the loop exists, so that they are in
    // place when a state first builds its display.
    rt::registerFonts(rt::assetsDir() + "/fonts");
    registerBallAnimations();
    registerSounds();

    auto* bus = Zyfo_Messenger::getInstance();
    // The keys are registered before the listeners below can send them.
    bus->registerKey(PAUSE_APP, true);
    bus->registerKey(ACTIVATE_APP, true);

    DemoApp app;
    app.loop = zyfo::make<DemoGameLoop>(24);
    app.root = zyfo::make<Zyfo_AbstractMain>(app.loop, STAGE_WIDTH, STAGE_HEIGHT);
    auto stage = rt::Runtime::instance().stage();
    stage->addChild(app.root);
    // Focus lost and regained reach the game as messages.
    stage->addEventListener(rt::Event::DEACTIVATE, app.root.get(),
                            [](rt::Event&) { Zyfo_Messenger::getInstance()->sendMessage(PAUSE_APP); });
    stage->addEventListener(rt::Event::ACTIVATE, app.root.get(),
                            [](rt::Event&) { Zyfo_Messenger::getInstance()->sendMessage(ACTIVATE_APP); });
    return app;
}

}  // namespace demo
