// Shared by the screen tests: the game's screens run in a real frame loop on the headless
// backend, with stores in a directory of the test's own, the English text table, the
// Android device record of the start-up, and every service over its fake:
//  - analytics writes down its events (and game starts) as "category|action|label";
//  - game services over the fake games extension;
//  - social sharing over the fake social extension;
//  - native dialogs over the fake notifications extension;
//  - the rate prompt over its desktop stand-in, opening pages through a recording opener.
// Taps are aimed at the live bounds of the buttons' clips.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_AbstractMain.h"
#include "engine/core/Zyfo_AbstractState.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/extensions/Zyfo_CoreMobile.h"
#include "engine/extensions/Zyfo_Facebook.h"
#include "engine/extensions/Zyfo_GameCenter.h"
#include "engine/extensions/Zyfo_RateBox.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_TypeDevices.h"
#include "engine/release/Zyfo_TypePlatform.h"
#include "game/core/ManagerNotifications.h"
#include "game/resources/GetAssets.h"
#include "game/states/StateInitApplication.h"
#include "game/states/StatePrincipalMenu.h"
#include "platform/browser.h"
#include "platform/ext/fake_notifications.h"
#include "platform/ext/games.h"
#include "platform/ext/social.h"
#include "platform/render.h"
#include "platform/sound.h"
#include "services/coreMobile/CoreMobileApi.h"
#include "services/facebookApi/FacebookApi.h"
#include "services/googlePlayGames/GooglePlayGamesManager.h"
#include "services/rateBox/RateBoxClass.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/platform/test_out.h"

namespace screentest {

using Strings = std::vector<std::string>;

// Analytics events, and the game starts as "start|mode|level".
class ScreenAnalytics : public servicetest::RecordingAnalytics {
public:
    void logStartGame(const std::string& mode, int level) override {
        events.push_back("start|" + mode + "|" + std::to_string(level));
    }
};

// The loop of the tests: its first state is the one the test names.
class TestLoop : public Zyfo_AbstractGameLoop {
public:
    TestLoop(Zyfo_StateClass first) : Zyfo_AbstractGameLoop(24), _first(first) {}

protected:
    void create() override { changeState(_first); }

private:
    Zyfo_StateClass _first;
};

class ScreensFixture : public storetest::StoreFixture {
protected:
    void SetUp() override {
        withLayers = false;
        StoreFixture::SetUp();
        log = std::make_unique<LogCapture>();
        Zyfo_Messenger::getInstance()->registerKey("activate", true);
        rt::setSoundBackend(sounds);
        rt::setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        auto* device = Zyfo_CurrentDevice::getInstance();
        device->setCurrentPlatform(Zyfo_TypePlatform::ANDROID);
        device->setCurrentDevice(Zyfo_TypeDevices::ANDROID);
        StateInitApplication::createLanguajes();

        Zyfo_Ganalytics::getInstance()->startSession(analytics, "UA-TEST", {});
        rt::ext::setGamesExtensionFactory([this] { return games; });
        Zyfo_GameCenter::getInstance()->startSession(std::make_shared<GooglePlayGamesManager>(), "", {});
        rt::ext::setSocialExtensionFactory([this] { return social; });
        notifications = rt::ext::FakeNotificationsExtension::install();
        Zyfo_CoreMobile::getInstance()->startSession(std::make_shared<CoreMobileApi>(), "", nullptr, {});
        auto rate = std::make_shared<RateBoxClass>();
        rate->setRatingPage(ManagerNotifications::FACEBOOK_URL_LINK_ANDROID);
        Zyfo_RateBox::getInstance()->startSession(rate, "", "Rate", "Rate us");
        Zyfo_RateBox::getInstance()->disableAutoPromp();
    }
    void TearDown() override {
        stop();
        backend.reset();
        log.reset();
        rt::setURLOpener(nullptr);
        rt::setSoundBackend(nullptr);
        rt::ext::setGamesExtensionFactory(nullptr);
        rt::ext::setSocialExtensionFactory(nullptr);
        rt::ext::setNotificationsExtensionFactory(nullptr);
        StoreFixture::TearDown();
    }

    // The screen size of the test: stage and full-screen size both; before start().
    void useScreen(int width, int height) {
        W = width;
        H = height;
    }
    // Starts the program on the given screen and runs the frame that builds it.
    void start(const Zyfo_StateClass& first) {
        backend.emplace(W, H);
        stage->setStageSize(W, H);
        stage->setFullScreenSize(W, H);
        loop = zyfo::make<TestLoop>(first);
        root = zyfo::make<Zyfo_AbstractMain>(loop, W, H);
        stage->addChild(root);
        backend->step(1);
    }
    // Starts on the main menu, as every path to a menu-like screen does (it lays out the
    // grid those screens read), then changes to the screen.
    void startThroughMenu(const Zyfo_StateClass& screen) {
        start(stateClassOf<StatePrincipalMenu>());
        go(screen);
    }
    // Changes to the screen and runs the frame that builds it.
    void go(const Zyfo_StateClass& screen) {
        loop->changeState(screen);
        backend->step(1);
    }
    void stop() {
        if (!loop) return;
        if (auto state = loop->currentStateObject()) state->destroy();
        loop->destroy();
        if (root && root->parent()) root->parent()->removeChild(root.get());
        stage->removeListenersOf(root.get());
        loop.reset();
        root.reset();
    }

    template <class T>
    std::shared_ptr<T> current() const {
        return std::dynamic_pointer_cast<T>(loop->currentStateObject());
    }
    // The middle of the clip's live bounds on the stage.
    rt::Point middleOf(const std::shared_ptr<rt::DisplayObject>& clip) const {
        const rt::Rectangle r = clip->getBounds(stage.get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    rt::Point middleOf(const std::shared_ptr<Zyfo_GenericButton>& button) const {
        return middleOf(std::static_pointer_cast<rt::DisplayObject>(button->source()));
    }
    // A press and a release on the button, then the frame that makes a requested change.
    void tap(const std::shared_ptr<Zyfo_GenericButton>& button) {
        ASSERT_TRUE(button);
        const rt::Point p = middleOf(button);
        backend->mouseDown(p.x, p.y);
        backend->mouseUp(p.x, p.y);
        backend->step(1);
    }
    // How many effects (button clicks) have played.
    int clicks() const {
        int n = 0;
        for (const auto& play : sounds->plays) n += play.music ? 0 : 1;
        return n;
    }
    Strings takeEvents() {
        auto out = analytics->events;
        analytics->events.clear();
        return out;
    }
    // The console's errors since the test started.
    Strings errors() const {
        Strings out;
        for (const auto& m : log->messages())
            if (m.ends_with(";Error") || m.ends_with(";Framework Error")) out.push_back(m);
        return out;
    }
    // Writes the screen as a PNG under the test output directory.
    void snapshot(const std::string& name) {
        if (auto path = testutil::testOutFile(name + "-" + std::to_string(W) + "x" + std::to_string(H) + ".png")) {
            EXPECT_TRUE(backend->snapshotPNG(*path));
        }
    }

    int W = 960;
    int H = 640;
    std::optional<rt::HeadlessBackend> backend;
    std::shared_ptr<TestLoop> loop;
    std::shared_ptr<Zyfo_AbstractMain> root;
    std::shared_ptr<rt::RecordingSoundBackend> sounds = std::make_shared<rt::RecordingSoundBackend>();
    std::shared_ptr<ScreenAnalytics> analytics = std::make_shared<ScreenAnalytics>();
    std::shared_ptr<rt::ext::FakeGamesExtension> games = std::make_shared<rt::ext::FakeGamesExtension>();
    std::shared_ptr<rt::ext::FakeSocialExtension> social = std::make_shared<rt::ext::FakeSocialExtension>();
    std::shared_ptr<rt::ext::FakeNotificationsExtension> notifications;
    std::unique_ptr<LogCapture> log;
    Strings opened;
};

}  // namespace screentest
