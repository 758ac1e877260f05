/*
 * Builds the instruction screen and steps through its panels. create() places both panels at once
 * and hides one, so a step only changes _currentPanel and lets refreshTextfieldsTable() set the
 * visibility again. The arrows are made last because they take their height and row from the Menu
 * button. Clicks come back through buttonrrowsCallback(), which keeps the index between 0 and
 * _totalPanels - 1.
 */
#include "game/states/StateInstructions.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_Language.h"
#include "game/lang/LangKeys.h"
#include "game/resources/GetAssets.h"
#include "game/states/StatePrincipalMenu.h"

StateInstructions::StateInstructions(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : StateBaseGMUI(std::move(params)) {}

void StateInstructions::create() {
    Zyfo_Ganalytics::getInstance()->logScreenInstructions();
    auto* assets = GetAssets::getInstance();
    const int W = assets->stageWidth(), H = assets->stageHeight();
    _containerSource->addChild(assets->getMenuBackGround(0, false));
    _panel0 = assets->getPanelInstructions(0);
    _panel1 = assets->getPanelInstructions(1);
    for (const auto& panel : {_panel0, _panel1}) {
        _containerSource->addChild(panel);
        panel->setX(W / 2.0);
        panel->setY(H / 2.0);
    }
    _currentPanel = 0;
    _totalPanels = 2;
    // The height left over by the panel is split in four: with H 800 and p 600 the title stands at
    // y 50 and the Menu button at 750, the same distance from the top and bottom edges.
    const double p = _panel0->height();
    const auto* language = Zyfo_Language::getInstance();
    createTitle(language->getTextByKey(LangKeys::GENERIC_LABEL_INSTRUCTIONS), static_cast<int>((H - p) / 4));
    createButton(language->getTextByKey(LangKeys::GENERIC_BUTTON_MENU), static_cast<int>(H - (H - p) / 4),
                 stateClassOf<StatePrincipalMenu>());
    // Reads _mcBackButton, so it has to follow createButton().
    createButtonsArrows();
    refreshTextfieldsTable();
}

void StateInstructions::createButtonsArrows() {
    auto* assets = GetAssets::getInstance();
    const double W = assets->stageWidth();
    const int height = static_cast<int>(_mcBackButton->height());
    const double y = _mcBackButton->y();
    // Makes one arrow on the Menu button's row. The button object wraps the clip, and it is the
    // clip that goes on the stage and gets the position.
    auto arrow = [&](const std::string& id, const std::shared_ptr<rt::MovieClip>& clip, double x) {
        auto button = zyfo::make<Zyfo_GenericButton>(id, clip, weakCallback(&StateInstructions::buttonrrowsCallback));
        _containerSource->addChild(clip);
        clip->setX(x);
        clip->setY(y);
        return button;
    };
    _arrowLeft = arrow(BUTTON_ARROW_LEFT, assets->getButtonArrowLeftFixedHeight(height), W / 4);
    _arrowRight = arrow(BUTTON_ARROW_RIGHT, assets->getButtonArrowRightFixedHeight(height), 3 * W / 4);
}

void StateInstructions::refreshTextfieldsTable() {
    // With two panels and an index of 0 or 1, exactly one of these is true.
    _panel0->setVisible(_currentPanel == 0);
    _panel1->setVisible(_currentPanel == 1);
}

void StateInstructions::buttonrrowsCallback(const std::string& eventType,
                                            const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (!clickedOnRelease(eventType) || !button) return;
    // The bounds stop the index at both ends: on panel 1 the right arrow tests 1 < 1 and nothing
    // changes. A larger _totalPanels would also need more panels in refreshTextfieldsTable(), or a
    // step could hide both.
    if (button->id() == BUTTON_ARROW_LEFT && _currentPanel > 0) {
        --_currentPanel;
        refreshTextfieldsTable();
    } else if (button->id() == BUTTON_ARROW_RIGHT && _currentPanel < _totalPanels - 1) {
        ++_currentPanel;
        refreshTextfieldsTable();
    }
}

void StateInstructions::destroy() {
    StateBaseGMUI::destroy();
    // Goes over the addresses of the members so that reset() empties the members themselves. An
    // arrow that was never made is skipped, and so is one already released.
    for (auto* arrow : {&_arrowLeft, &_arrowRight}) {
        if (*arrow) (*arrow)->destroy();
        arrow->reset();
    }
}
