// The whole program on the headless backend, for the tests of the start-up and of the
// first screens: stores in a directory of the test's own, a recording sound backend, and
// every mobile extension replaced by its fake (or left to the desktop's own).
//
// A journal merges, in the order they happen: each extension being made ("make:<name>"),
// the analytics and notification calls ("analytics:..." / "notifications:..."), the
// console lines ("log:origin;message;type"). Each line is tagged with a few facts of its
// moment (ball animations made, ad switches, game-service keys mapped), so the order of
// steps that write no line can be read too. The loader items registered while the entry
// class is built are kept in loadedDuringStart.
//
//   startGame();            // zyfo::make<GlimmoraII_Android>() on the backend
//   backend->step(2);       // step 1 builds StateInitApplication, step 2 the splash
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/extensions/Zyfo_GameCenter.h"
#include "engine/loader/Zyfo_Loader.h"
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "game/core/GameLoop.h"
#include "game/core/GlimmoraII_Android.h"
#include "platform/browser.h"
#include "platform/ext/admob.h"
#include "platform/ext/fake_analytics.h"
#include "platform/ext/fake_notifications.h"
#include "platform/ext/games.h"
#include "platform/ext/rate.h"
#include "platform/ext/social.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "services/telvari/AdNetworksSetup.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/test_out.h"

namespace entrytest {

class EntryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SharedObject::setDirectory(dir.path());
        rt::setSoundBackend(sounds);
        ::unsetenv(AdNetworksSetup::SERVER_VARIABLE.c_str());
        ::unsetenv(GlimmoraII_Android::DEBUG_CONSOLE_VARIABLE.c_str());
        rt::setTraceSink([this](const std::string& line) { note("log:" + line); });
        // Pages the game opens (More Games, an ad's page, the rating page) are only noted.
        rt::setURLOpener([this](const std::string& url) {
            openedPages.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        rt::setTraceSink(nullptr);
        rt::setURLOpener(nullptr);
        rt::ext::setAnalyticsExtensionFactory(nullptr);
        rt::ext::setNotificationsExtensionFactory(nullptr);
        rt::ext::setSocialExtensionFactory(nullptr);
        rt::ext::setGamesExtensionFactory(nullptr);
        rt::ext::setRateExtensionFactory(nullptr);
        rt::ext::setAdMobExtensionFactory(nullptr);
        ::unsetenv(AdNetworksSetup::SERVER_VARIABLE.c_str());
        rt::setSoundBackend(nullptr);
        rt::SharedObject::dropCacheForTests();
        rt::SharedObject::setDirectory("");
    }

    // Every extension becomes a fake answering supported (or not), each made once.
    void installFakes(bool supported = true) {
        analytics->supported = notifications->supported = social->supported = games->supported = rate->supported =
            supported;
        admob = std::make_shared<rt::ext::FakeAdMobExtension>(supported);
        analytics->onCall = [this](const std::string& c) { note("analytics:" + c); };
        notifications->onCall = [this](const std::string& c) { note("notifications:" + c); };
        rt::ext::setAnalyticsExtensionFactory([this] { return made("analytics", analytics); });
        rt::ext::setNotificationsExtensionFactory([this] { return made("notifications", notifications); });
        rt::ext::setSocialExtensionFactory([this] { return made("social", social); });
        rt::ext::setGamesExtensionFactory([this] { return made("games", games); });
        rt::ext::setRateExtensionFactory([this] { return made("rate", rate); });
        rt::ext::setAdMobExtensionFactory([this] { return made("admob", admob); });
    }

    // The backend, then the entry class, as the program does.
    void startGame() {
        backend = std::make_unique<rt::HeadlessBackend>(GlimmoraII_Android::STAGE_WIDTH,
                                                        GlimmoraII_Android::STAGE_HEIGHT);
        const int itemsBefore = Zyfo_Loader::getInstance()->itemCount();
        started = true;
        app = zyfo::make<GlimmoraII_Android>();
        auto* loader = Zyfo_Loader::getInstance();
        for (int id = itemsBefore; id < loader->itemCount(); ++id)
            loadedDuringStart.push_back(loader->getPathById(id).value_or(""));
    }
    std::shared_ptr<GameLoop> loop() const { return app->gameLoop(); }
    template <class State>
    State* current() const {
        return dynamic_cast<State*>(loop()->currentStateObject().get());
    }

    // The journal lines that begin with prefix, without it.
    std::vector<std::string> journalOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : journal)
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
        return out;
    }
    // Position of the first journal line that begins with prefix; -1 when none.
    int at(const std::string& prefix) const {
        for (size_t i = 0; i < journal.size(); ++i)
            if (journal[i].rfind(prefix, 0) == 0) return int(i);
        return -1;
    }
    // What held when a journal line was written.
    struct Moment {
        int animations = 0;  // in the package "packageBalls"
        bool adsOn = false;  // both ad switches of the device record
        int keys = 0;        // game-service keys with an identifier
    };
    Moment momentAt(int i) const { return i >= 0 ? moments[size_t(i)] : Moment{-1, false, -1}; }

    static int ballAnimations() {
        auto package = Zyfo_AnimationLibrary::getInstance()->getAnimationBuffer(
            Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS);
        return package ? int(package->size()) : 0;
    }
    static void save(const rt::HeadlessBackend& backend, const std::string& name) {
        if (auto path = testutil::testOutFile(name)) {
            EXPECT_TRUE(backend.snapshotPNG(*path));
        }
    }

    testutil::TempDir dir;
    std::vector<std::string> openedPages;
    std::shared_ptr<rt::RecordingSoundBackend> sounds = std::make_shared<rt::RecordingSoundBackend>();
    std::shared_ptr<rt::ext::FakeAnalyticsExtension> analytics = std::make_shared<rt::ext::FakeAnalyticsExtension>();
    std::shared_ptr<rt::ext::FakeNotificationsExtension> notifications =
        std::make_shared<rt::ext::FakeNotificationsExtension>();
    std::shared_ptr<rt::ext::FakeSocialExtension> social = std::make_shared<rt::ext::FakeSocialExtension>();
    std::shared_ptr<rt::ext::FakeGamesExtension> games = std::make_shared<rt::ext::FakeGamesExtension>();
    std::shared_ptr<rt::ext::FakeRateExtension> rate = std::make_shared<rt::ext::FakeRateExtension>();
    std::shared_ptr<rt::ext::FakeAdMobExtension> admob;
    std::vector<std::string> journal;
    std::vector<Moment> moments;
    std::vector<std::string> loadedDuringStart;
    std::unique_ptr<rt::HeadlessBackend> backend;
    std::shared_ptr<GlimmoraII_Android> app;
    bool started = false;
    // Off: journal lines carry no moment (the probes log a Framework Error of their own
    // while the ball package does not exist, which opens a console that is switched on).
    bool probeMoments = true;

private:
    bool probing = false;
    void note(const std::string& line) {
        // What the probes below log themselves (a package not made yet) is not the game's.
        if (probing) return;
        journal.push_back(line);
        Moment m;
        if (started && probeMoments) {
            probing = true;
            m.animations = ballAnimations();
            auto* device = Zyfo_CurrentDevice::getInstance();
            m.adsOn = device->allowBanners() && device->allowInterstitials();
            for (const auto& [key, id] : GlimmoraII_Android::gameServiceIds())
                m.keys += !Zyfo_GameCenter::getInstance()->getValueFromDictionary(key).empty();
            probing = false;
        }
        moments.push_back(m);
    }
    template <class T>
    std::shared_ptr<T> made(const std::string& name, const std::shared_ptr<T>& fake) {
        note("make:" + name);
        return fake;
    }
};

}  // namespace entrytest
