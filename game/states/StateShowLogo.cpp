#include "game/states/StateShowLogo.h"

#include <utility>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "game/resources/GetAssets.h"
#include "game/states/StatePrincipalMenu.h"

StateShowLogo::StateShowLogo(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_StateShowLogo(std::move(params)) {}

void StateShowLogo::create() {
    Zyfo_StateShowLogo::create();
    auto* assets = GetAssets::getInstance();
    showLogo(assets->getLogoTelvari(), assets->stageWidth() / 2, assets->stageHeight() / 2, TIME_SHOW_MS);
}

void StateShowLogo::construct() {
    Zyfo_StateShowLogo::construct();
    auto* assets = GetAssets::getInstance();
    _whiteBackground = std::make_shared<rt::Sprite>();
    auto& g = _whiteBackground->graphics();
    g.beginFill(BACKDROP_COLOUR);
    g.drawRect(0, 0, assets->stageWidth(), assets->stageHeight());
    g.endFill();
    Zyfo_Stage::addElement(_whiteBackground, Zyfo_StageLayerTypes::BACKGROUND);
}

void StateShowLogo::onFinishShowLogo() {
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<StatePrincipalMenu>());
}

void StateShowLogo::destroy() {
    if (_whiteBackground) Zyfo_Stage::removeElement(_whiteBackground, Zyfo_StageLayerTypes::BACKGROUND);
    _whiteBackground = nullptr;
    Zyfo_StateShowLogo::destroy();
}
