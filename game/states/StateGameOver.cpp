/*
 * Decides what follows a lost level. create either hands over to the name entry at once or builds
 * the Menu and Retry window over a snapshot. From the window, Menu and Esc share gotoMenu, while
 * Retry clears the score held in SettingsGamePlay and starts StatePlayingGame again.
 */
#include "game/states/StateGameOver.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/core/Zyfo_StateClass.h"
#include "engine/display/ui/Zyfo_GenericWindow.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/lang/LangKeys.h"
#include "game/resources/GetAssets.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundList.h"
#include "game/states/EscapeKeyListener.h"
#include "game/states/StateEnterScore.h"
#include "game/states/StatePlayingGame.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/states/StateWindowTools.h"
#include "game/windowsTypes/WindowsType.h"

StateGameOver::StateGameOver(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_AbstractState(std::move(params)) {}

StateGameOver::~StateGameOver() = default;

void StateGameOver::create() {
    auto* run = SettingsGamePlay::getInstance();
    // Logged ahead of the table check, so a game over that goes on to the name entry is reported
    // too.
    Zyfo_Ganalytics::getInstance()->logGameOver(std::to_string(run->currentModeGame), run->currentLevel);
    // On this path create returns before anything is built, so _backdrop, _window and _escape are
    // still null when destroy runs. The score must stay untouched here, because StateEnterScore
    // reads it from the same settings.
    if (Zyfo_ManagerHighScores::getInstance()->canSaveScore(run->currentModeGame, run->currentScore)) {
        if (auto loop = gameLoop()) loop->changeState(stateClassOf<StateEnterScore>());
        return;
    }
    auto* lang = Zyfo_Language::getInstance();
    _backdrop = StateWindowTools::showSnapshot();
    // The order of the labels fixes the button ids: Menu becomes 00 and Retry 01. buttonsCallback
    // relies on it, so swapping the labels here means swapping the ids there.
    Zyfo_GenericWindowParams params(
        WindowsType::GAME_OVER, lang->getTextByKey(LangKeys::GENERIC_LABEL_GAME_OVER),
        GetAssets::getInstance()->getWindowPlaying("2Buttons"), std::nullopt,
        std::vector<std::string>{lang->getTextByKey(LangKeys::GENERIC_BUTTON_MENU),
                                 lang->getTextByKey(LangKeys::GENERIC_BUTTON_RETRY)},
        nullptr, StateWindowTools::weakCallback(sharedAs<StateGameOver>(), &StateGameOver::buttonsCallback));
    _window = zyfo::make<Zyfo_GenericWindow>(params);
    StateWindowTools::showOnBoard(_window);
    std::weak_ptr<StateGameOver> weak = sharedAs<StateGameOver>();
    // The state owns the listener, so the listener gets a weak pointer; otherwise the two would
    // keep each other alive.
    _escape = EscapeKeyListener::listen([weak] {
        if (auto self = weak.lock()) self->gotoMenu();
    });
}

void StateGameOver::buttonsCallback(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (!button) return;
    // The sound is played for a press on either button, before the id is looked at; the action
    // waits for the release.
    if (type == Zyfo_GenericButton::MOUSE_DOWN) {
        SoundBank::getInstance()->playEffect(SoundList::EFFECT_BUTTON_CLICK);
        return;
    }
    if (type != Zyfo_GenericButton::MOUSE_UP) return;
    if (button->id() == Zyfo_GenericWindow::BTN_TEXT_NAME + "00") {
        gotoMenu();
    } else if (button->id() == Zyfo_GenericWindow::BTN_TEXT_NAME + "01") {
        // The score is cleared before the play state is requested. currentLevel is left alone,
        // which is what makes Retry repeat the same level.
        SettingsGamePlay::getInstance()->currentScore = 0;
        if (auto loop = gameLoop()) loop->changeState(stateClassOf<StatePlayingGame>());
    }
}

void StateGameOver::gotoMenu() {
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<StatePrincipalMenu>());
}

void StateGameOver::destroy() {
    Zyfo_AbstractState::destroy();
    // Stopped here so that Esc no longer leads to the menu once this screen is gone; null after
    // the hand-over to the name entry.
    if (_escape) _escape->stop();
    StateWindowTools::removeSnapshot(_backdrop);
    _backdrop.reset();
    // No window was built when the score went on to the name entry.
    if (_window) {
        _window->destroy();
        _window.reset();
    }
}
