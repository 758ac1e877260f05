/*
 * Shows the logo for a fixed time and uses the wait to draw the next screen's art. construct adds
 * the backdrop and, given worker threads, records the menu's drawing and starts it. When the
 * logo's time is over, onFinishShowLogo asks the game loop for the menu, and destroy passes the
 * art to a posted task that only holds it until it has run.
 */
#include "game/states/StateShowLogo.h"

#include <utility>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "game/resources/GetAssets.h"
#include "game/states/StatePrincipalMenu.h"
#include "platform/runtime.h"

StateShowLogo::StateShowLogo(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_StateShowLogo(std::move(params)) {}

void StateShowLogo::create() {
    Zyfo_StateShowLogo::create();
    auto* assets = GetAssets::getInstance();
    showLogo(assets->getLogoTelvari(), assets->stageWidth() / 2, assets->stageHeight() / 2, TIME_SHOW_MS);
}

std::shared_ptr<rt::Sprite> StateShowLogo::makeBackdrop() {
    auto* assets = GetAssets::getInstance();
    auto backdrop = std::make_shared<rt::Sprite>();
    auto& g = backdrop->graphics();
    g.beginFill(BACKDROP_COLOUR);
    g.drawRect(0, 0, assets->stageWidth(), assets->stageHeight());
    g.endFill();
    return backdrop;
}

void StateShowLogo::construct() {
    Zyfo_StateShowLogo::construct();
    _whiteBackground = makeBackdrop();
    Zyfo_Stage::addElement(_whiteBackground, Zyfo_StageLayerTypes::BACKGROUND);
    if (const int threads = rt::VectorPrerender::threads(); threads > 0) {
        // Recording comes before start, since the workers draw what was recorded. Without threads
        // _menuArt stays null and destroy posts nothing.
        _menuArt = rt::VectorPrerender::create();
        _menuArt->record(StatePrincipalMenu::drawArtOnce);
        _menuArt->start(threads, nullptr);
    }
}

void StateShowLogo::onFinishShowLogo() {
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<StatePrincipalMenu>());
}

void StateShowLogo::destroy() {
    // The pointer is cleared after the removal, so a second destroy skips this step.
    if (_whiteBackground) Zyfo_Stage::removeElement(_whiteBackground, Zyfo_StageLayerTypes::BACKGROUND);
    _whiteBackground = nullptr;
    // The menu is built in this step and drawn after it; its art goes at the next frame.
    if (_menuArt) rt::Runtime::instance().post([art = std::move(_menuArt)] {});
    Zyfo_StateShowLogo::destroy();
}
