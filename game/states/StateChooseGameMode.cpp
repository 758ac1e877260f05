/*
 * Lets the player pick a game mode and passes the choice on through the shared run settings. One
 * table ties each button's id to its mode and its place on the grid; the layout loop builds from
 * it and the callback searches it, so the two can't disagree. All buttons, the back icon included,
 * report to the same callback, which tells them apart by id. The screen doesn't use the base's
 * text button, so it does its own key listening, Esc handling and clean-up of buttons.
 */
#include "game/states/StateChooseGameMode.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_Language.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/TypeGameModes.h"
#include "game/lang/LangKeys.h"
#include "game/resources/DataResources.h"
#include "game/resources/GetAssets.h"
#include "game/states/StateChooseLevel.h"
#include "game/states/StatePrincipalMenu.h"

namespace {
// One mode button: c and r count grid steps from the three-column origin, and fractions place it
// between columns or rows. With an origin x of 200 and a step of 150, c = 0.5 gives x = 275,
// midway between the first two columns at 200 and 350.
struct ModeCell {
    const std::string* id;
    int mode;
    double c;
    double r;
};
// In mode order; the label is the mode's name.
const ModeCell kCells[] = {
    {&StateChooseGameMode::BUTTON_CLASSIC, TypeGameModes::CLASSIC, 0, -0.5},
    {&StateChooseGameMode::BUTTON_ADVENTURE, TypeGameModes::ADVENTURE, 1, -0.5},
    {&StateChooseGameMode::BUTTON_PUZZLE, TypeGameModes::PUZZLE, 2, -0.5},
    {&StateChooseGameMode::BUTTON_ARCADE, TypeGameModes::ARCADE, 0.5, 1},
    {&StateChooseGameMode::BUTTON_ACTION, TypeGameModes::ACTION, 1.5, 1},
};
}  // namespace

StateChooseGameMode::StateChooseGameMode(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : StateBaseGMUI(std::move(params)) {}

void StateChooseGameMode::create() {
    Zyfo_Ganalytics::getInstance()->logScreenChooseMode();
    _containerSource->addChild(GetAssets::getInstance()->getMenuBackGround(0, false));
    createButtonsTwoColumns();
}

void StateChooseGameMode::createButtonsTwoColumns() {
    auto* assets = GetAssets::getInstance();
    const auto* grid = DataResources::getInstance();
    const auto* language = Zyfo_Language::getInstance();
    const int H = assets->stageHeight();
    auto callback = weakCallback(&StateChooseGameMode::buttonsCallback);
    for (const auto& cell : kCells) {
        // Classic keeps the menu grid's width; the others take the plain share of the width.
        auto clip = cell.mode == TypeGameModes::CLASSIC
                        ? assets->getMenuButtonFixedWidth(grid->widthButton)
                        : assets->getMenuButtonPercStage(StatePrincipalMenu::PERC_STAGEX_BUTTON);
        // The mode is the index into both the five-slot button array and the label table, so each
        // mode in the table must be distinct and lie in 0 to 4.
        _modeButtons[cell.mode] = zyfo::make<Zyfo_GenericButtonWithText>(
            *cell.id, clip, language->getTextByKey(LangKeys::LABEL_MODE[cell.mode]), callback);
        _containerSource->addChild(clip);
        clip->setX(grid->xThreeColumn + cell.c * grid->deltaXThreeColumn);
        clip->setY(grid->yThreeColumn + cell.r * grid->deltaYThreeColumn);
    }

    auto back = assets->getButtonBack();
    // The icon is a square as high as the Adventure button, so the loop above must have filled
    // that slot first.
    const double side = _modeButtons[TypeGameModes::ADVENTURE]->source()->height();
    back->setWidth(side);
    back->setHeight(side);
    _backIcon = zyfo::make<Zyfo_GenericButton>(BUTTON_BACK, back, callback);
    _containerSource->addChild(back);
    // The icon's own size is its offset from the left and bottom edges: with a side of 60 and H
    // 800 it goes to (60, 740).
    back->setX(back->width());
    back->setY(H - back->height());

    createTitle(language->getTextByKey(LangKeys::GENERIC_LABEL_CHOOSE_MODE), static_cast<int>(0.2 * H));
    // createButton, which would subscribe to the keys, isn't called here, so Esc has to be
    // switched on by hand.
    listenKeys();
}

void StateChooseGameMode::buttonsCallback(const std::string& eventType,
                                          const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (!clickedOnRelease(eventType) || !button) return;
    if (button->id() == BUTTON_BACK) {
        goTo(stateClassOf<StatePrincipalMenu>());
        return;
    }
    for (const auto& cell : kCells) {
        if (*cell.id != button->id()) continue;
        auto* run = SettingsGamePlay::getInstance();
        // The mode must be set before the state change, because the level choice reads it to
        // decide which levels are open. An id outside the table falls through the loop and changes
        // nothing.
        run->currentModeGame = cell.mode;
        run->currentLevel = 0;
        goTo(stateClassOf<StateChooseLevel>());
        return;
    }
}

// The base version acts only when its text button exists, which this screen never creates.
void StateChooseGameMode::escapeReleased() { goTo(stateClassOf<StatePrincipalMenu>()); }

void StateChooseGameMode::destroy() {
    StateBaseGMUI::destroy();
    for (auto& button : _modeButtons) {
        if (button) button->destroy();
        button.reset();
    }
    if (_backIcon) _backIcon->destroy();
    _backIcon.reset();
}
