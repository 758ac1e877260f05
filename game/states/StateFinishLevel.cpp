/*
 * Closes a won level: create does the reporting, moves SettingsGamePlay on to the next level and
 * picks one of two windows. Its choice is kept in _flagEndGame, which leave later reads to pick
 * the next state. The window's button and, after the last level, the Esc listener both end in
 * leave.
 */
#include "game/states/StateFinishLevel.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/core/Zyfo_StateClass.h"
#include "engine/display/ui/Zyfo_GenericWindow.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/extensions/Zyfo_RateBox.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/lang/LangKeys.h"
#include "game/resources/GetAssets.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundList.h"
#include "game/windowsTypes/WindowsType.h"
#include "game/states/EscapeKeyListener.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/states/StateShowInterstitial.h"
#include "game/states/StateWindowTools.h"

StateFinishLevel::StateFinishLevel(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_AbstractState(std::move(params)) {}

StateFinishLevel::~StateFinishLevel() = default;

void StateFinishLevel::create() {
    auto* run = SettingsGamePlay::getInstance();
    auto* lang = Zyfo_Language::getInstance();
    const int won = run->currentLevel;
    const int mode = run->currentModeGame;

    // Levels count from 0, so winning index 9 gives 10 and asks after the tenth level.
    if ((won + 1) % 10 == 0) Zyfo_RateBox::getInstance()->showRatingsDialogIfDontRate(RATE_TITLE, RATE_MESSAGE, nullptr);
    // The report takes the index of the level just won, read before the run is moved on below.
    Zyfo_Ganalytics::getInstance()->logEndLevel(std::to_string(mode), won);
    _spriteBackGround = StateWindowTools::showSnapshot();
    run->currentLevel = won + 1;

    std::shared_ptr<rt::MovieClip> clip;
    std::string title, button;
    // With 40 levels, winning index 39 gives 40 and ends the mode; currentLevel then stands one
    // past the last index and no unlock is stored. Winning index 38 gives 39, which is unlocked
    // and played next.
    if (won + 1 >= run->totalLevels) {
        clip = GetAssets::getInstance()->getWindowPlaying("1ButtonSmall");
        _flagEndGame = true;
        title = lang->getTextByKey(LangKeys::GENERIC_LABEL_CONGRATUATIONS);
        button = lang->getTextByKey(LangKeys::GENERIC_BUTTON_MENU);
    } else {
        Zyfo_ManagerUnlockLevels::getInstance()->checkSaveLevel(won + 1, mode);
        clip = GetAssets::getInstance()->getWindowPlaying("1Button");
        _flagEndGame = false;
        title = lang->getTextByKey(LangKeys::GENERIC_LABEL_LEVEL_COMPLETE);
        button = lang->getTextByKey(LangKeys::GENERIC_BUTTON_NEXT);
    }
    Zyfo_GenericWindowParams params(
        WindowsType::FINISH_LEVEL, title, clip, std::nullopt, std::vector<std::string>{button}, nullptr,
        StateWindowTools::weakCallback(sharedAs<StateFinishLevel>(), &StateFinishLevel::buttonsCallback));
    _window = zyfo::make<Zyfo_GenericWindow>(params);
    StateWindowTools::showOnBoard(_window);
    // Esc is listened for on the congratulations window alone; on the level-complete window the
    // button is the way on. The listener holds the state weakly, since the state owns the
    // listener.
    if (_flagEndGame) {
        std::weak_ptr<StateFinishLevel> weak = sharedAs<StateFinishLevel>();
        _escape = EscapeKeyListener::listen([weak] {
            if (auto self = weak.lock()) self->leave();
        });
    }
}

void StateFinishLevel::buttonsCallback(const std::string& eventType, const std::shared_ptr<Zyfo_GenericButton>& button) {
    // Both windows are built with a single label, so Menu and Next share the id ending in 00 and
    // leave tells them apart by the flag.
    if (!button || button->id() != Zyfo_GenericWindow::BTN_TEXT_NAME + "00") return;
    if (eventType == Zyfo_GenericButton::MOUSE_DOWN)
        SoundBank::getInstance()->playEffect(SoundList::EFFECT_BUTTON_CLICK);
    else if (eventType == Zyfo_GenericButton::MOUSE_UP)
        leave();
}

void StateFinishLevel::leave() {
    auto loop = gameLoop();
    if (!loop) return;
    if (_flagEndGame)
        loop->changeState(stateClassOf<StatePrincipalMenu>());
    else
        loop->changeState(stateClassOf<StateShowInterstitial>());
}

void StateFinishLevel::destroy() {
    Zyfo_AbstractState::destroy();
    // Null unless the congratulations window was shown.
    if (_escape) _escape->stop();
    StateWindowTools::removeSnapshot(_spriteBackGround);
    _spriteBackGround.reset();
    if (_window) {
        _window->destroy();
        _window.reset();
    }
}
