/*
 * Runs one play of a level, from building its mode manager to queueing the screen that follows.
 * construct() lets the base run create(), which settles the mode id before anything reads it and
 * then starts the manager. The manager reports back through gameOver(), finishLevel(), gotoMenu()
 * or tryAgain(), and each of them must first claim _handedBack through handBack(). destroy()
 * undoes the banner switch and releases the manager before the base is torn down.
 */
#include "game/states/StatePlayingGame.h"

#include <string>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/core/Zyfo_StateClass.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/StatesPlaying.h"
#include "game/gamePlay/TypeGameModes.h"
#include "game/gamePlay/modes/PlayingModeAction.h"
#include "game/gamePlay/modes/PlayingModeAdventure.h"
#include "game/gamePlay/modes/PlayingModeArcade.h"
#include "game/gamePlay/modes/PlayingModeClassic.h"
#include "game/gamePlay/modes/PlayingModePuzzle.h"
#include "game/states/StateFinishLevel.h"
#include "game/states/StateGameOver.h"
#include "game/states/StatePrincipalMenu.h"
#include "platform/test_reset.h"

namespace {
// Class-wide values that tests put back between cases.
[[maybe_unused]] const bool keptForTests = (rt::keepForTests(StatePlayingGame::PLAYING_STATE), true);
}  // namespace


StatePlayingGame::StatePlayingGame(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_AbstractState(std::move(params)) {}

StatePlayingGame::~StatePlayingGame() = default;

void StatePlayingGame::construct() {
    Zyfo_AbstractState::construct();
    // Set after create(), so code that runs while the level is being built does not see it set by
    // this state. When one playing state follows another, the old one has to be destroyed before
    // the new one is constructed, or its destroy() would leave the flag false during play.
    PLAYING_STATE = true;
}

void StatePlayingGame::create() {
    auto* ads = Zyfo_AdNetworksManager::getInstance();
    auto* device = Zyfo_CurrentDevice::getInstance();
    auto* run = SettingsGamePlay::getInstance();
    auto* analytics = Zyfo_Ganalytics::getInstance();

    ads->setCanShowBanner(true);
    analytics->logScreenPlaying();
    // Relies on the mode ids lying without gaps between CLASSIC and ACTION. It stands before
    // logStartLevel so that the reported mode is the one really played.
    if (run->currentModeGame < TypeGameModes::CLASSIC || run->currentModeGame > TypeGameModes::ACTION) {
        Zyfo_Console::getInstance()->addLog("StatePlayingGame::create",
                                            "mode " + std::to_string(run->currentModeGame) + " is played as Classic",
                                            "Warning");
        run->currentModeGame = TypeGameModes::CLASSIC;
    }
    analytics->logStartLevel(std::to_string(run->currentModeGame), run->currentLevel);
    // The banner switch was opened above, before this request.
    if (device->allowBanners()) ads->showNextBanner();
    if (device->allowInterstitials()) ads->preloadNextInterstitial();

    _playingMode = makeModeManager(run->currentModeGame);
    // _playingMode is stored before the level is created, so a call to gotoMenu() from inside
    // createLevel() already finds the manager.
    _playingMode->createLevel(run->currentLevel, nullptr);
}

std::shared_ptr<AbstractMainManager> StatePlayingGame::makeModeManager(int mode) {
    auto self = sharedAs<StatePlayingGame>();
    // The host pointer shares ownership with this state. If a manager keeps it, the two hold each
    // other until destroy() drops _playingMode.
    const std::shared_ptr<IStatePlaying> host = self;
    switch (mode) {
        case TypeGameModes::ADVENTURE: return zyfo::make<PlayingModeAdventure>(host);
        case TypeGameModes::PUZZLE: return zyfo::make<PlayingModePuzzle>(host);
        case TypeGameModes::ARCADE: return zyfo::make<PlayingModeArcade>(host);
        case TypeGameModes::ACTION: return zyfo::make<PlayingModeAction>(host);
        default: return zyfo::make<PlayingModeClassic>(host);
    }
}

void StatePlayingGame::destroy() {
    PLAYING_STATE = false;
    auto* ads = Zyfo_AdNetworksManager::getInstance();
    // Asks the same device question as create(), so a banner is taken down only where one could
    // have been requested.
    if (Zyfo_CurrentDevice::getInstance()->allowBanners()) ads->destroyActualBanner();
    ads->setCanShowBanner(false);
    if (_playingMode) {
        // The manager is ended explicitly, as others may still hold a pointer to it when this one
        // is reset.
        _playingMode->destroy();
        _playingMode.reset();
    }
    Zyfo_AbstractState::destroy();
}

// Claims the single hand-back of this state; the callers queue the screen themselves after a true
// answer. The flag is not cleared again: a retry gets a new state object with its own flag.
bool StatePlayingGame::handBack(const char* operation) {
    if (_handedBack) {
        Zyfo_Console::getInstance()->addLog(std::string("StatePlayingGame::") + operation,
                                            "the level was already handed back", "Warning");
        return false;
    }
    _handedBack = true;
    return true;
}

void StatePlayingGame::gameOver() {
    if (!handBack("gameOver")) return;
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<StateGameOver>());
}

void StatePlayingGame::finishLevel() {
    if (!handBack("finishLevel")) return;
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<StateFinishLevel>());
}

void StatePlayingGame::gotoMenu() {
    // A won level still owes its unlock: the level-complete screen comes first.
    if (_playingMode && _playingMode->stateLoop() == StatesPlaying::FINISH_LEVEL) {
        Zyfo_Console::getInstance()->addLog("StatePlayingGame::gotoMenu", "the level is won; Menu is refused",
                                            "Warning");
        return;
    }
    if (!handBack("gotoMenu")) return;
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<StatePrincipalMenu>());
}

void StatePlayingGame::tryAgain() {
    if (!handBack("tryAgain")) return;
    // Reset only after the claim succeeded: a tryAgain() refused after a finished level leaves
    // that level's score as it is. The current level is not changed, so the new state plays it
    // again.
    SettingsGamePlay::getInstance()->currentScore = 0;
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<StatePlayingGame>());
}
