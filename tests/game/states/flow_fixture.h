// The screens after the level choice, driven headless through the real frame loop: the
// play fixture's stage, loop and stores, a scriptable cross-promotion network as the only
// ad network, both ad switches on, and the class-wide flags of the screens set as at
// start-up. The main menu is built once so the menu grid that later screens read exists.
//
//   class MyTest : public flowtest::FlowFixture {};
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Zyfo_AbstractState.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/core/Zyfo_StateClass.h"
#include "engine/extensions/Zyfo_AdNetworkTypes.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "game/states/StateEnterScore.h"
#include "game/states/StateFinishLevel.h"
#include "game/states/StateGameOver.h"
#include "game/states/StateHighScore.h"
#include "game/states/StatePlayingGame.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/states/StateShowInterstitial.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/resources/DataResourcesPlaying.h"
#include "tests/engine/extensions/ScriptAdNetwork.h"
#include "tests/game/gamePlay/play_fixture.h"

namespace flowtest {

// A screen that shows nothing: where a test parks the loop after the screen it looks at.
class BlankState : public Zyfo_AbstractState {
public:
    explicit BlankState(std::shared_ptr<Zyfo_AbstractStateParameters> params)
        : Zyfo_AbstractState(std::move(params)) {}
};

class FlowFixture : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Zyfo_ManagerHighScores::getInstance()->setMaxScores(9);
        StateShowInterstitial::contShow = 0;
        StateShowInterstitial::FIRST_TIME = false;
        StatePlayingGame::PLAYING_STATE = false;
        StateHighScore::modeSelected = 0;
        auto* device = Zyfo_CurrentDevice::getInstance();
        device->setAllowInterstitials(true);
        device->setAllowBanners(true);
        ads = Zyfo_AdNetworksManager::getInstance();
        network = zyfo::make<ScriptAdNetwork>(Zyfo_AdNetworkTypes::TELVARI, true, adLog);
        network->answerShows = false;
        ads->addAdNetwork(network);
        ads->setListInterstitialsId({Zyfo_AdNetworkTypes::TELVARI});
        ads->setListBannersId({Zyfo_AdNetworkTypes::TELVARI});
        goTo<StatePrincipalMenu>();
    }
    void TearDown() override {
        loop->changeState(stateClassOf<BlankState>());
        step();
        PlayFixture::TearDown();
    }

    // Requests the screen and runs the logic step that builds it.
    template <class S>
    void goTo() {
        loop->changeState(stateClassOf<S>());
        step();
    }
    template <class S>
    std::shared_ptr<S> current() const {
        return std::dynamic_pointer_cast<S>(loop->currentStateObject());
    }
    template <class S>
    bool queued() const {
        return loop->requestedState() == stateClassOf<S>();
    }
    // The running level's manager; null when no level runs.
    std::shared_ptr<AbstractMainManager> level() const {
        auto host = current<StatePlayingGame>();
        return host ? host->playingMode() : nullptr;
    }
    // Presses Start on the level's objective window and waits out its fade.
    void startLevel() {
        auto m = level();
        ASSERT_TRUE(m && m->windowObjectives() && !m->windowObjectives()->buttons().empty());
        tapOn(m->windowObjectives()->buttons().front()->source());
        for (int i = 0; i < 48 && m->pause(); ++i) step();
        ASSERT_FALSE(m->pause());
    }
    // One tap for the level: the help window's Ok while it stands (it pauses play in the
    // first levels), else the middle of the board, which drops the pair.
    void tapBoard() {
        auto m = level();
        if (m && m->windowHelp() && m->windowHelp()->isVisible() && m->windowHelp()->alpha() >= 1) {
            tapOn(m->windowHelp()->buttons().front()->source());
            return;
        }
        auto* geometry = DataResourcesPlaying::getInstance();
        const auto& a = geometry->gizmoGrillaLeftUp();
        const auto& b = geometry->gizmoGrillaRightDown();
        tap(a->x + (b->x - a->x) / 2, a->y + (b->y - a->y) / 2);
    }
    // Taps the board every few frames until done() or maxFrames; answers done().
    bool tapBoardUntil(const std::function<bool()>& done, int maxFrames, int every = 6) {
        for (int f = 0; f < maxFrames && !done(); ++f) {
            if (f % every == 0) tapBoard();
            step();
        }
        return done();
    }
    // Every ball drawn is a plain ball of colour 0, so each landing soon makes a match.
    void oneColour() {
        random = [] { return 0.0; };
    }
    bool lost() const { return current<StateGameOver>() || current<StateEnterScore>(); }
    // Plays from the current screen until a level is lost: a drop every other frame, the
    // objective's Start, the help's Ok, a won level's Next and the gate's play icon.
    // Answers whether the game-over or name-entry screen came within maxFrames.
    bool playUntilLost(int maxFrames) {
        for (int f = 0; f < maxFrames && !lost(); ++f) {
            if (auto done = current<StateFinishLevel>()) {
                tapOn(done->window()->buttons().front()->source());
            } else if (auto gate = current<StateShowInterstitial>()) {
                if (gate->iconButton() && gate->iconButton()->visible()) tapOn(gate->iconButton()->source());
            } else if (auto m = level()) {
                auto objective = m->windowObjectives();
                if (objective && objective->isVisible()) {
                    if (objective->alpha() >= 1) tapOn(objective->buttons().front()->source());
                } else if (f % 2 == 0) {
                    tapBoard();
                }
            }
            step();
        }
        return lost();
    }
    int shows() const {
        int n = 0;
        for (const auto& line : *adLog) n += line.rfind("show:", 0) == 0;
        return n;
    }

    Zyfo_AdNetworksManager* ads = nullptr;
    std::shared_ptr<std::vector<std::string>> adLog = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ScriptAdNetwork> network;
};

}  // namespace flowtest
