// The AdMob adapter on the scriptable extension: set-up and support, preloaded and
// direct interstitials, the extension's errors, banners, and the races between a preload,
// a show, a hide and a screen that has been left.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Make.h"
#include "engine/extensions/Zyfo_AdNetworkTypes.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"
#include "platform/ext/admob.h"
#include "platform/runtime.h"
#include "services/adMob/AdNetworkAdMob.h"
#include "tests/engine/extensions/ScriptAdNetwork.h"
#include "tests/engine/log_capture.h"
#include "tests/services/ad_test_support.h"

namespace {

constexpr int A = Zyfo_AdNetworkTypes::AD_MOB;
constexpr int T = Zyfo_AdNetworkTypes::TELVARI;
using Ev = Zyfo_AdNetworksTypeEvents;
using Strings = std::vector<std::string>;

class AdMobAdapter : public ::testing::Test {
protected:
    void SetUp() override {
        analytics = AdEventRecorder::start();
        rt::ext::setAdMobExtensionFactory([this] { return fake; });
        mgr = Zyfo_AdNetworksManager::getInstance();
    }
    void TearDown() override { rt::ext::setAdMobExtensionFactory(nullptr); }

    // Registers the adapter and a scripted cross-promotion network over the built-in
    // rotation (AdMob, AdMob, cross-promotion).
    void registerNetworks() {
        admob = zyfo::make<AdNetworkAdMob>(A, "banner-unit", "inter-unit", std::vector<std::any>{});
        other = zyfo::make<ScriptAdNetwork>(T, true, log);
        other->answerShows = false;
        mgr->addAdNetwork(admob);
        mgr->addAdNetwork(other);
        mgr->setListInterstitialsId({A, A, T});
        mgr->setListBannersId({A, A, T});
        fake->clearCalls();
    }
    Zyfo_AdNetworksManager::InterstitialCallback recorder() {
        return [this](const std::string& code) { codes.push_back(code); };
    }
    static void drain() { rt::Runtime::instance().drainTasks(); }
    bool called(const std::string& call) const {
        const auto& c = fake->calls();
        return std::find(c.begin(), c.end(), call) != c.end();
    }

    std::shared_ptr<rt::ext::FakeAdMobExtension> fake = std::make_shared<rt::ext::FakeAdMobExtension>();
    std::shared_ptr<AdEventRecorder> analytics;
    Zyfo_AdNetworksManager* mgr = nullptr;
    std::shared_ptr<AdNetworkAdMob> admob;
    std::shared_ptr<ScriptAdNetwork> other;
    std::shared_ptr<Strings> log = std::make_shared<Strings>();
    Strings codes;
};

TEST_F(AdMobAdapter, SupportedExtensionIsStartedWithTheBannerUnit) {
    LogCapture capture;
    auto network = zyfo::make<AdNetworkAdMob>(A, "banner-unit", "inter-unit", std::vector<std::any>{});
    EXPECT_TRUE(network->isSupported());
    EXPECT_EQ(fake->calls(), (Strings{"isSupported()", "init(banner-unit)"}));
    EXPECT_EQ(analytics->events, Strings{"AdNetwork,AdMob,support"});
    EXPECT_TRUE(capture.logged("AdMob support;;Log"));
}

TEST_F(AdMobAdapter, WithoutTheExtensionEveryAdMobSlotIsSkipped) {
    rt::ext::setAdMobExtensionFactory(nullptr);  // the desktop edition's
    LogCapture capture;
    registerNetworks();
    EXPECT_FALSE(admob->isSupported());
    EXPECT_TRUE(analytics->has("AdNetwork,AdMob,not support"));
    EXPECT_TRUE(capture.logged("AdMob Not support;;Log"));
    mgr->preloadNextInterstitial();
    mgr->showNextInterstitial(recorder());
    mgr->setCanShowBanner(true);
    mgr->showNextBanner();
    EXPECT_EQ(*log, (Strings{"preload:4", "hideInterstitial:4", "show:4", "banner:4"}));
}

TEST_F(AdMobAdapter, PreloadedInterstitialShowsWithoutANewLoad) {
    registerNetworks();
    mgr->preloadNextInterstitial();
    EXPECT_EQ(fake->calls(), Strings{"loadInterstitial(inter-unit,false)"});
    EXPECT_TRUE(analytics->has("AdNetwork,AdMob,preload interstitial"));
    ASSERT_TRUE(fake->interstitialArrives());
    EXPECT_EQ(fake->presentedCount(), 0) << "a preload waits";

    fake->clearCalls();
    mgr->showNextInterstitial(recorder());
    EXPECT_EQ(fake->calls(), (Strings{"isInterstitialReady()", "showInterstitial()"}));
    EXPECT_TRUE(analytics->has("AdNetwork,AdMob,success interstitial preload"));
    EXPECT_TRUE(codes.empty()) << "presented on a later frame";
    drain();
    EXPECT_EQ(codes, Strings{Ev::INTERSTITIAL_SUCCESS});
    EXPECT_TRUE(analytics->has("AdNetwork,AdMob,success interstitial"));
    ASSERT_TRUE(fake->dismiss());
    EXPECT_EQ(codes, (Strings{Ev::INTERSTITIAL_SUCCESS, Ev::INTERSTITIAL_CLOSED}));
    EXPECT_EQ(mgr->indexInterstitialAdNetwork(), 1);
}

TEST_F(AdMobAdapter, DirectInterstitialShowsItselfWhenItArrives) {
    registerNetworks();
    mgr->showNextInterstitial(recorder());
    EXPECT_TRUE(called("loadInterstitial(inter-unit,true)"));
    EXPECT_TRUE(analytics->has("AdNetwork,AdMob,load interstitial"));
    ASSERT_TRUE(fake->interstitialArrives());
    EXPECT_EQ(codes, Strings{Ev::INTERSTITIAL_SUCCESS});
    fake->dismiss();
    EXPECT_EQ(codes.back(), Ev::INTERSTITIAL_CLOSED);
    EXPECT_FALSE(fake->dismiss()) << "nothing left on screen";
    EXPECT_EQ(codes.size(), 2u);
}

TEST_F(AdMobAdapter, ExtensionErrors) {
    registerNetworks();
    LogCapture capture;
    // Errors of a preload and of the banner's visibility are ignored.
    fake->raising = {"loadInterstitial", "setBannerVisible"};
    mgr->preloadNextInterstitial();
    EXPECT_EQ(admob->interstitialRequest(), AdNetworkAdMob::Request::NONE);
    mgr->setCanShowBanner(true);
    mgr->showNextBanner();
    EXPECT_TRUE(fake->bannerShown());
    // An error while loading for a show hands over at once: AdMob, AdMob, then the next.
    mgr->showNextInterstitial(recorder());
    EXPECT_TRUE(capture.logged("AdMob Interstitial Fail Catch;;Log"));
    EXPECT_EQ(*log, Strings{"show:4"});
    EXPECT_EQ(mgr->indexInterstitialAdNetwork(), 0);
}

TEST_F(AdMobAdapter, CurrentShowFailureFallsBackOnce) {
    registerNetworks();
    mgr->showNextInterstitial(recorder());
    ASSERT_TRUE(fake->interstitialFails());
    EXPECT_TRUE(analytics->has("AdNetwork,AdMob,error interstitial"));
    EXPECT_TRUE(called("loadInterstitial(inter-unit,true)"));
    EXPECT_EQ(std::count(fake->calls().begin(), fake->calls().end(), "loadInterstitial(inter-unit,true)"), 2)
        << "the second AdMob slot is asked";
    ASSERT_TRUE(fake->interstitialFails());
    EXPECT_EQ(*log, Strings{"show:4"});
    EXPECT_TRUE(codes.empty());
}

// The races: a late result of an earlier request must not show anything.
TEST_F(AdMobAdapter, PreloadFailureNeverShowsAnInterstitial) {
    registerNetworks();
    // At start-up, with no screen waiting: nothing is put over the menu.
    mgr->preloadNextInterstitial();
    ASSERT_TRUE(fake->interstitialFails());
    EXPECT_TRUE(analytics->has("AdNetwork,AdMob,error interstitial"));
    EXPECT_FALSE(called("loadInterstitial(inter-unit,true)"));
    EXPECT_TRUE(log->empty());

    // During a gate's request answered by another network: no second interstitial.
    fake->clearCalls();
    mgr->preloadNextInterstitial();
    mgr->setListInterstitialsId({T, A});  // the remote list arrived meanwhile
    auto gate = std::make_shared<int>(0);
    mgr->showNextInterstitial(gate, recorder());
    EXPECT_EQ(*log, Strings{"show:4"});
    ASSERT_TRUE(fake->interstitialFails());
    EXPECT_EQ(*log, Strings{"show:4"});
    EXPECT_FALSE(called("loadInterstitial(inter-unit,true)"));

    // After the gate was left.
    gate.reset();
    fake->clearCalls();
    mgr->preloadNextInterstitial();
    ASSERT_TRUE(fake->interstitialFails());
    EXPECT_FALSE(called("loadInterstitial(inter-unit,true)"));
    EXPECT_EQ(fake->presentedCount(), 0);
}

TEST_F(AdMobAdapter, LateAutoShowIsNotShownOnceItsRequestEnded) {
    registerNetworks();
    // A hide turns a show still loading into a preload.
    mgr->showNextInterstitial(recorder());
    mgr->hideInterstitial();
    EXPECT_TRUE(called("cancelAutoShow()"));
    EXPECT_EQ(admob->interstitialRequest(), AdNetworkAdMob::Request::PRELOAD);
    fake->interstitialArrives();
    EXPECT_EQ(fake->presentedCount(), 0);
    mgr->preloadNextInterstitial();  // a load that fails: nothing waits any more
    fake->interstitialFails();

    // The gate asks AdMob directly and is left; play starts and preloads the next entry,
    // the cross-promotion: the next logic step stops the auto-show.
    auto gate = std::make_shared<int>(0);
    mgr->showNextInterstitial(gate, recorder());
    EXPECT_TRUE(fake->autoShowPending());
    admob->update();
    EXPECT_TRUE(fake->autoShowPending()) << "still the current request";
    gate.reset();
    mgr->preloadNextInterstitial();
    EXPECT_EQ(log->back(), "preload:4");
    admob->update();
    EXPECT_FALSE(fake->autoShowPending());
    fake->interstitialArrives();
    EXPECT_EQ(fake->presentedCount(), 0);
    EXPECT_TRUE(codes.empty());

    // A show whose requester is gone does not hand over when it fails.
    log->clear();
    mgr->setListInterstitialsId({A, T});
    auto gate2 = std::make_shared<int>(0);
    codes.clear();
    mgr->showNextInterstitial(gate2, recorder());  // the waiting one is shown
    drain();
    EXPECT_EQ(codes, Strings{Ev::INTERSTITIAL_SUCCESS});
    fake->dismiss();
    mgr->setListInterstitialsId({A, T});
    mgr->showNextInterstitial(gate2, recorder());
    gate2.reset();
    fake->interstitialFails();
    EXPECT_EQ(std::count(log->begin(), log->end(), "show:4"), 0) << "the cross-promotion network was not asked";
    EXPECT_EQ(codes.size(), 2u);
}

TEST_F(AdMobAdapter, BannerShowsAtTheBottomAndHidesWhenItArrivesAfterPlay) {
    registerNetworks();
    mgr->setCanShowBanner(true);
    mgr->showNextBanner();
    EXPECT_EQ(fake->calls(), (Strings{"setBannerVisible(true)", "showBanner(SMART_BANNER,CENTER,BOTTOM)"}));
    EXPECT_TRUE(analytics->has("AdNetwork,AdMob,load banner"));
    fake->bannerArrives();
    EXPECT_TRUE(fake->bannerVisible());

    mgr->setCanShowBanner(false);  // the level ended before it arrived
    fake->bannerArrives();
    EXPECT_FALSE(fake->bannerVisible());
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "AdNetwork,AdMob,success banner"), 2);
    mgr->destroyActualBanner();
    EXPECT_FALSE(fake->bannerShown());
}

TEST_F(AdMobAdapter, BannerFailureHandsOverOnlyWhileItsTurnLasts) {
    registerNetworks();
    mgr->setCanShowBanner(true);
    mgr->showNextBanner();
    fake->bannerFails();
    EXPECT_TRUE(analytics->has("AdNetwork,AdMob,error banner"));
    EXPECT_TRUE(fake->bannerShown()) << "the second AdMob slot";
    fake->bannerFails();
    EXPECT_EQ(log->back(), "banner:4");

    // A failure that comes after the turn moved on hands over nothing.
    log->clear();
    mgr->setListBannersId({A, T});
    mgr->showNextBanner();
    mgr->showNextBanner();
    EXPECT_EQ(*log, (Strings{"hideBanner:4", "banner:4"}));
    fake->bannerFails();
    EXPECT_EQ(log->size(), 2u);
}

}  // namespace
