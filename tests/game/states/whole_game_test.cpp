// The whole game from start-up, headless, with taps aimed at the live bounds of the
// buttons: run A loses a level, enters a name and finds it again after a restart of the
// program; run B wins a level and goes on through the gate with an ad that closes; run C
// closes a cross-promotion ad from a loopback server with a press held over the next
// level's sound switch; a short soak of random taps goes through every screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/extensions/Zyfo_AdNetworkTypes.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"
#include "engine/stage/Zyfo_Stage.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/StatesPlaying.h"
#include "game/states/StateChooseGameMode.h"
#include "game/states/StateChooseLevel.h"
#include "game/states/StateHighScore.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/states/StateShowLogo.h"
#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "platform/keys.h"
#include "services/telvari/AdNetworkTelvari.h"
#include "services/telvari/AdNetworksSetup.h"
#include "tests/game/core/entry_fixture.h"
#include "tests/game/states/player.h"
#include "tests/platform/loopback_server.h"
#include "tests/platform/pump.h"
#include "tests/services/telvari_fixture.h"

namespace {

constexpr const char* SECOND_START_STORES = "GLIMMORA_TEST_SECOND_START_STORES";

class WholeGame : public entrytest::EntryFixture {
protected:
    void TearDown() override {
        StateShowInterstitial::FIRST_TIME = _firstGate;
        StateShowInterstitial::contShow = _passes;
        EntryFixture::TearDown();
    }
    // The program starts, its gate's class-wide counts as a fresh run has them.
    void start() {
        _firstGate = std::exchange(StateShowInterstitial::FIRST_TIME, true);
        _passes = std::exchange(StateShowInterstitial::contShow, 0);
        installFakes(true);
        startGame();
        player = std::make_unique<flowtest::Player>([this] { return std::shared_ptr<Zyfo_AbstractGameLoop>(loop()); },
                                                    backend.get());
    }
    template <class S>
    std::shared_ptr<S> now() const {
        return player->current<S>();
    }
    // Start-up and the splash, up to the main menu.
    void toMenu() {
        ASSERT_TRUE(player->stepUntil([&] { return !!now<StateShowLogo>(); }, 5));
        save(*backend, "run-splash.png");
        ASSERT_TRUE(player->stepUntil([&] { return !!now<StatePrincipalMenu>(); }, 24 * 3));
        backend->step();
    }
    // Main menu, Play, Classic, level 1: the level's start is asked for.
    void chooseClassicLevelOne() {
        ASSERT_TRUE(player->tapButton(now<StatePrincipalMenu>()->button(StatePrincipalMenu::BUTTON_PLAY)));
        backend->step();
        auto modes = now<StateChooseGameMode>();
        ASSERT_TRUE(modes);
        ASSERT_TRUE(player->tapButton(modes->modeButtons()[0]));
        backend->step();
        auto levels = now<StateChooseLevel>();
        ASSERT_TRUE(levels && !levels->levelButtons().empty());
        ASSERT_TRUE(player->tapButton(levels->levelButtons()[0]));
    }
    // The same, through a gate without an ad: the level is built.
    void playClassicLevelOne() {
        chooseClassicLevelOne();
        ASSERT_TRUE(player->stepUntil([&] { return !!now<StatePlayingGame>(); }, 3));
        EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel, 0);
        backend->step();
        save(*backend, "run-level-1.png");
    }
    // From a running level back to the main menu: its start windows closed, then the
    // pause window's Menu.
    void leaveLevelThroughPause() {
        auto m = player->level();
        ASSERT_TRUE(m);
        for (int f = 0; f < 24 * 10 && m->pause(); ++f) player->playFrame();
        ASSERT_FALSE(m->pause());
        ASSERT_TRUE(player->tapButton(m->buttonPause()));
        bool tapped = false;
        for (int f = 0; f < 24 * 2 && !tapped; ++f) {
            backend->step();
            tapped = player->tapWindow(m->windowPause(), 1);
        }
        ASSERT_TRUE(tapped);
        ASSERT_TRUE(player->stepUntil([&] { return !!now<StatePrincipalMenu>(); }, 3));
        backend->step();
    }
    std::string panelText(int k) const {
        auto screen = now<StateHighScore>();
        auto field = std::dynamic_pointer_cast<rt::TextField>(screen->panel()->getChildByName(StateHighScore::fieldName(k)));
        return field ? field->text() : "(none)";
    }
    std::unique_ptr<flowtest::Player> player;

private:
    bool _firstGate = StateShowInterstitial::FIRST_TIME;
    int _passes = StateShowInterstitial::contShow;
};

TEST_F(WholeGame, RunALostLevelNameEntryAndTheScoreAfterARestart) {
    start();
    toMenu();
    playClassicLevelOne();
    ASSERT_TRUE(player->playUntilLost(24 * 600));
    ASSERT_TRUE(player->stepUntil([&] { return !!now<StateEnterScore>(); }, 2)) << "the first table takes any score";
    backend->step();
    save(*backend, "run-a-name-entry.png");
    const int score = SettingsGamePlay::getInstance()->currentScore;
    backend->typeText("<b>&");
    backend->keyDown(rt::key::ENTER);
    backend->keyUp(rt::key::ENTER);
    ASSERT_TRUE(player->stepUntil([&] { return !!now<StateHighScore>(); }, 2));
    backend->step();
    save(*backend, "run-a-high-scores.png");
    EXPECT_EQ(panelText(0), "<b>&");
    EXPECT_EQ(panelText(9), std::to_string(score));

    // The program again, on the same stores: the menu's High Score shows the entry.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string(SECOND_START_STORES) + "='" + dir.path() + "' SCORE=" +
                                std::to_string(score) + " " + self +
                                " --gtest_also_run_disabled_tests --gtest_filter=WholeGame.DISABLED_SecondStart"
                                " > '" + dir.path() + "/second-start.log' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log(dir.path() + "/second-start.log");
    EXPECT_EQ(status, 0) << std::string(std::istreambuf_iterator<char>(log), {});
}

// Run A's second start, in a process of its own (the test above runs it).
TEST_F(WholeGame, DISABLED_SecondStart) {
    const char* stores = std::getenv(SECOND_START_STORES);
    ASSERT_TRUE(stores);
    rt::SharedObject::setDirectory(stores);
    start();
    toMenu();
    ASSERT_TRUE(player->tapButton(now<StatePrincipalMenu>()->button(StatePrincipalMenu::BUTTON_HIGH_SCORES)));
    ASSERT_TRUE(player->stepUntil([&] { return !!now<StateHighScore>(); }, 2));
    EXPECT_EQ(panelText(0), "<b>&");
    EXPECT_EQ(panelText(9), std::getenv("SCORE"));
}

TEST_F(WholeGame, RunBWonLevelUnlocksTheNextAndNextPassesTheGateWithAnAdThatCloses) {
    rt::setRandomSource([] { return 0.0; });  // every ball one colour: matches come soon
    start();
    auto* device = Zyfo_CurrentDevice::getInstance();
    device->setAllowInterstitials(true);  // as with the maker's server configured
    toMenu();
    playClassicLevelOne();
    for (int f = 0; f < 24 * 120 && !now<StateFinishLevel>(); ++f) player->playFrame();
    ASSERT_TRUE(now<StateFinishLevel>());
    backend->step();
    save(*backend, "run-b-level-complete.png");
    EXPECT_EQ(Zyfo_ManagerUnlockLevels::getInstance()->getlevelUnlock(0), 1);
    ASSERT_TRUE(player->tapWindow(now<StateFinishLevel>()->window()));
    backend->step();
    auto gate = now<StateShowInterstitial>();
    ASSERT_TRUE(gate);
    ASSERT_TRUE(gate->allowInterstitial()) << "the first counted pass after Play shows an ad";
    // The gate's request loads an AdMob interstitial that is shown once it arrives.
    ASSERT_TRUE(admob->interstitialArrives());
    backend->step();
    ASSERT_TRUE(admob->interstitialOnScreen());
    EXPECT_TRUE(gate->iconButton()->visible()) << "the ad is up: the play icon waits under it";
    save(*backend, "run-b-gate.png");
    ASSERT_TRUE(admob->dismiss());
    ASSERT_TRUE(player->stepUntil([&] { return !!now<StatePlayingGame>(); }, 6));
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel, 1);
    EXPECT_EQ(player->level()->levelManager() != nullptr, true);
    rt::setRandomSource(nullptr);
}

// The gate's cross-promotion ad closes on the press of its close button, and the level
// that follows has its sound switch right under it. A press held there until the level
// is up ends over the switch: that release was the ad's, and the sound stays as it was.
TEST_F(WholeGame, RunCAnAdClosedByAHeldPressLeavesTheNextLevelsSoundSwitchAlone) {
    const std::string picture = telvaritest::pngBytes(1000, 800, 0xFF993366);
    std::string base;  // the server's own address, known once it listens
    testutil::LoopbackServer server(
        [&](const testutil::HttpRequest& r) {
            return telvaritest::answerAds(
                r,
                "<adNetworks><interstitials frequent=\"1\"><adNetwork id=\"telvari\"/></interstitials>"
                "<banners/></adNetworks>",
                telvaritest::gamesList({{"Remote", base + "/i.png", "https://store.example/remote", ""}}, {}),
                {{"/i.png", picture}});
        },
        16, 60000);
    ASSERT_TRUE(server.ok());
    base = server.url("");
    ::setenv(AdNetworksSetup::SERVER_VARIABLE.c_str(), base.c_str(), 1);
    start();
    auto* ads = Zyfo_AdNetworksManager::getInstance();
    auto telvari = std::dynamic_pointer_cast<AdNetworkTelvari>(ads->getAdNetwork(Zyfo_AdNetworkTypes::TELVARI));
    // The ad manager lives for the whole process: after the flow tests in the same one,
    // their scripted network holds the cross-promotion's place.
    if (!telvari) GTEST_SKIP() << "another network stands for the cross-promotion in this process";
    ASSERT_TRUE(testutil::pumpUntil([&] { return ads->listInterstitialId() == std::vector<int>{4}; }, 10000));
    ASSERT_NO_FATAL_FAILURE(toMenu());
    // The run's first level start skips the gate; its sound switch shows where the next
    // level's will be.
    ASSERT_NO_FATAL_FAILURE(playClassicLevelOne());
    auto* stage = rt::Runtime::instance().stage().get();
    const rt::Rectangle muteBox = player->level()->buttonMute()->source()->getBounds(stage);
    ASSERT_NO_FATAL_FAILURE(leaveLevelThroughPause());
    ASSERT_NO_FATAL_FAILURE(chooseClassicLevelOne());
    backend->step();
    auto gate = now<StateShowInterstitial>();
    ASSERT_TRUE(gate && gate->allowInterstitial());
    ASSERT_TRUE(testutil::pumpUntil([&] {
        backend->step();
        return telvari->interstitialView() && telvari->interstitialView()->stage();
    }, 10000));
    save(*backend, "run-c-ad.png");
    const rt::Rectangle closeBox = telvari->interstitialView()->closeClip()->getBounds(stage);
    const double left = std::max(closeBox.x, muteBox.x), right = std::min(closeBox.right(), muteBox.right());
    const double top = std::max(closeBox.y, muteBox.y), bottom = std::min(closeBox.bottom(), muteBox.bottom());
    ASSERT_LT(left, right) << "the close button lies over the sound switch";
    ASSERT_LT(top, bottom) << "the close button lies over the sound switch";
    const double x = (left + right) / 2, y = (top + bottom) / 2;

    const std::string soundFile = dir.path() + "/Sound.json";
    auto soundStore = [&] {
        std::ifstream in(soundFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = soundStore();
    const bool muted = Zyfo_SoundManager::getInstance()->isMute();
    backend->mouseDown(x, y);
    ASSERT_TRUE(player->stepUntil([&] { return player->level() && player->level()->buttonMute(); }, 12));
    backend->step();
    auto mute = player->level()->buttonMute();
    ASSERT_EQ(stage->hitTarget(x, y), mute->source().get()) << "the press is held over the new sound switch";
    backend->mouseUp(x, y);
    backend->step(3);
    save(*backend, "run-c-level-after-the-ad.png");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(soundStore(), before);
    EXPECT_EQ(Zyfo_SoundManager::getInstance()->isMute(), muted);
    auto soundEvents = [&] {
        int n = 0;
        for (const auto& call : journalOf("analytics:")) n += call.find("Button Sound") != std::string::npos;
        return n;
    };
    EXPECT_EQ(soundEvents(), 0);
    // A whole click on the switch afterwards is the switch's own.
    player->tapButton(mute);
    backend->step();
    EXPECT_NE(Zyfo_SoundManager::getInstance()->isMute(), muted);
    EXPECT_EQ(soundEvents(), 1);
}

// Random taps anywhere, some aimed at the buttons of the screen, and a name typed now
// and then: two minutes of game time through every screen.
TEST_F(WholeGame, ShortSoakOfRandomTapsThroughEveryScreen) {
    start();
    toMenu();
    std::mt19937 gen(20261226);
    std::uniform_real_distribution<double> x(0, 960), y(0, 640), p(0, 1);
    std::set<std::string> screens;
    int changes = 0;
    const Zyfo_AbstractState* last = nullptr;
    for (int frame = 0; frame < 24 * 120; ++frame) {
        const auto state = loop()->currentStateObject();
        if (state.get() != last) {
            last = state.get();
            ++changes;
            screens.insert(typeid(*state).name());
        }
        const double roll = p(gen);
        if (roll < 0.15 && player->tapAControl(gen)) {
            backend->step();
            continue;
        }
        if (auto entry = now<StateEnterScore>(); entry && roll < 0.2) {
            backend->typeText("s<&");
            backend->keyDown(rt::key::ENTER);
            backend->keyUp(rt::key::ENTER);
        } else if (roll < 0.5) {
            player->playFrame();  // taps the screen's own controls, drops in play
            continue;
        } else if (roll < 0.8) {
            backend->click(x(gen), y(gen));
        }
        backend->step();
    }
    EXPECT_GT(changes, 10);
    EXPECT_GE(screens.size(), 6u);
    for (int l = 0; l < 7; ++l) EXPECT_LT(Zyfo_Stage::getLayerById(l)->numChildren(), 50);
}

}  // namespace
