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
#include "tests/game/states/player.h"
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
    std::shared_ptr<AbstractMainManager> level() const { return player().level(); }
    // Presses Start on the level's objective window and waits out its fade.
    void startLevel() {
        auto m = level();
        ASSERT_TRUE(m && m->windowObjectives());
        for (int i = 0; i < 48 && m->pause(); ++i) {
            player().tapWindow(m->windowObjectives());
            step();
        }
        ASSERT_FALSE(m->pause());
    }
    // Taps the board every few frames until done() or maxFrames; answers done().
    bool tapBoardUntil(const std::function<bool()>& done, int maxFrames, int every = 6) {
        for (int f = 0; f < maxFrames && !done(); ++f) {
            if (f % every == 0) player().tapBoard();
            step();
        }
        return done();
    }
    // Every ball drawn is a plain ball of colour 0, so each landing soon makes a match.
    void oneColour() {
        random = [] { return 0.0; };
    }
    bool playUntilLost(int maxFrames) { return player().playUntilLost(maxFrames); }
    Player& player() const {
        if (!_player) _player = std::make_unique<Player>([this] { return loop; }, backend.get());
        return *_player;
    }
    int shows() const {
        int n = 0;
        for (const auto& line : *adLog) n += line.rfind("show:", 0) == 0;
        return n;
    }

    Zyfo_AdNetworksManager* ads = nullptr;
    std::shared_ptr<std::vector<std::string>> adLog = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ScriptAdNetwork> network;

private:
    mutable std::unique_ptr<Player> _player;
};

}  // namespace flowtest
