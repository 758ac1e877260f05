/*
 * Lays out the about panel in the middle of the stage, with the title above it and the Menu button
 * below, using the base screen's helpers.
 */
#include "game/states/StateAbout.h"

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_Language.h"
#include "game/lang/LangKeys.h"
#include "game/resources/GetAssets.h"
#include "game/states/StatePrincipalMenu.h"

StateAbout::StateAbout(std::shared_ptr<Zyfo_AbstractStateParameters> params) : StateBaseGMUI(std::move(params)) {}

void StateAbout::create() {
    Zyfo_Ganalytics::getInstance()->logScreenAbout();
    auto* assets = GetAssets::getInstance();
    const int W = assets->stageWidth(), H = assets->stageHeight();
    _containerSource->addChild(assets->getMenuBackGround(0, false));
    _panel = assets->getScreenAbout();
    _containerSource->addChild(_panel);
    _panel->setX(W / 2.0);
    _panel->setY(H / 2.0);
    const auto* language = Zyfo_Language::getInstance();
    setText(std::dynamic_pointer_cast<rt::TextField>(GetAssets::getChild(_panel, "tf00")),
            language->getTextByKey(LangKeys::GENERIC_DESC_ABOUT));
    // The panel's height sets both margins: with H 800 and p 500 each is 150 high, so the title
    // goes to 75 and the button to 725, the middle of each.
    const double p = _panel->height();
    createTitle(language->getTextByKey(LangKeys::GENERIC_LABEL_ABOUT), static_cast<int>((H - p) / 4));
    createButton(language->getTextByKey(LangKeys::GENERIC_BUTTON_MENU), static_cast<int>(H - (H - p) / 4),
                 stateClassOf<StatePrincipalMenu>());
}
