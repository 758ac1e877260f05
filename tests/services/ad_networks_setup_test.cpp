// Start-up of the ad networks: the server address of the edition, a run without it
// (nothing asked for, no ad), and a run against a loopback server whose lists replace
// the built-in ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/utils/Zyfo_XMLTools.h"
#include "tests/engine/log_capture.h"
#include "tests/platform/loopback_server.h"
#include "services/telvari/AdNetworksSetup.h"
#include "tests/services/telvari_fixture.h"

namespace {

using namespace telvaritest;
using Ev = Zyfo_AdNetworksTypeEvents;

// Adds to the shared fixture a scripted play-through and the clean-up of the server variable. The
// environment belongs to the whole process, so an address left set would reach the next case.
class AdSetup : public TelvariFixture {
protected:
    void TearDown() override {
        ::unsetenv(AdNetworksSetup::SERVER_VARIABLE.c_str());
        TelvariFixture::TearDown();
    }
    // What the screens do over a run with the device record's switches: the first
    // state's preload, then level starts through the gate and play.
    void scriptedRun(int levels) {
        auto* device = Zyfo_CurrentDevice::getInstance();
        // This preload is not behind the device switches, so a run without a server also proves
        // that the manager itself asks for nothing.
        mgr->preloadNextInterstitial();
        for (int level = 0; level < levels; ++level) {
            // The first level start shows no interstitial, so a run of n levels shows at most n -
            // 1.
            if (device->allowInterstitials() && level > 0) mgr->showNextInterstitial(recorder());
            // Lets pending loads and their callbacks finish, so that the next step sees their
            // outcome.
            settle();
            mgr->setCanShowBanner(true);
            if (device->allowBanners()) mgr->showNextBanner();
            if (device->allowInterstitials()) mgr->preloadNextInterstitial();
            settle();
            // Taken while the ads are still up, before the hide and destroy calls below;
            // afterwards there would be nothing to count.
            shown = std::max(shown, systemChildren());
            mgr->hideInterstitial();
            if (device->allowBanners()) mgr->destroyActualBanner();
            mgr->setCanShowBanner(false);
        }
    }
    // The highest count of system children seen at any level, so an ad that came up only once
    // still shows in it.
    int shown = 0;
};

TEST_F(AdSetup, ServerAddressOfTheEdition) {
    const struct {
        const char* given;
        const char* server;
    } cases[] = {
        {"http://127.0.0.1:8000", "http://127.0.0.1:8000"},
        {"https://ads.example/", "https://ads.example"},
        {"http://ads.example/mobile", ""},
        {"ftp://ads.example", ""},
        {"ads.example", ""},
        {"http://ads.example?x", ""},
        {"", ""},
    };
    // Only an http or https address with a bare host and optional port is accepted. One trailing
    // slash is cut off, so that paths can be appended; a path, a query, another scheme or no
    // scheme gives an empty string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(AdNetworksSetup::checkServer(c.given), c.server);
    }
    ::unsetenv(AdNetworksSetup::SERVER_VARIABLE.c_str());
    EXPECT_EQ(AdNetworksSetup::serverFromEnvironment(), "");
    ::setenv(AdNetworksSetup::SERVER_VARIABLE.c_str(), "http://127.0.0.1:9/", 1);
    EXPECT_EQ(AdNetworksSetup::serverFromEnvironment(), "http://127.0.0.1:9");
}

TEST_F(AdSetup, WithoutAServerNothingIsAskedForAndNoAdShows) {
    LogCapture capture;
    EXPECT_FALSE(AdNetworksSetup::initialiceAdNetworks(""));
    EXPECT_FALSE(Zyfo_CurrentDevice::getInstance()->allowBanners());
    EXPECT_FALSE(Zyfo_CurrentDevice::getInstance()->allowInterstitials());
    // The built-in rotation is in place all the same.
    EXPECT_EQ(mgr->listInterstitialId(), (std::vector<int>{0, 0, 4}));
    // These are the values a server's list has to replace; the next test waits for the first of
    // them to turn from 3 to 1.
    EXPECT_EQ(mgr->frequentShowInterstitial(), 3);
    EXPECT_EQ(mgr->frequentShowInterstitial2(), 2);
    EXPECT_EQ(mgr->frequentShowInterstitial3(), 1);
    EXPECT_TRUE(mgr->listIncentivizedId().empty());
    // Both switches are off, so past the first preload the levels only toggle the banner
    // permission and hide.
    scriptedRun(12);
    EXPECT_EQ(Zyfo_Loader::getInstance()->itemCount(), 0) << "no request at all";
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(codes.empty());
    for (const auto& m : capture.messages()) EXPECT_FALSE(m.ends_with("Error")) << m;
}

TEST_F(AdSetup, WithAServerBothListsComeOnceAndReplaceTheBuiltInOnes) {
    const std::string banner = pngBytes(640, 100, 0xFF336699);
    const std::string picture = pngBytes(1000, 800, 0xFF993366);
    // The handler holds this by reference and reads it when a request arrives, so it must be
    // filled in before the networks are started. It cannot be known earlier, as the address comes
    // from the running server.
    std::string base;  // the server's own address, known once it listens
    testutil::LoopbackServer server(
        [&](const testutil::HttpRequest& r) {
            return answerAds(r,
                             "<adNetworks><interstitials frequent=\"1\"><adNetwork id=\"telvari\"/></interstitials>"
                             "<banners><adNetwork id=\"telvari\"/></banners></adNetworks>",
                             gamesList({{"Remote", base + "/r/i.png", "https://store.example/remote", ""}},
                                       {{"RemoteBanner", base + "/r/b.png", "https://store.example/rb",
                                         "anchorX=\"center\" anchorY=\"bottom\""}}),
                             {{"/r/i.png", picture}, {"/r/b.png", banner}});
        },
        32, 20000);
    ASSERT_TRUE(server.ok());
    base = server.url("");
    ::setenv(AdNetworksSetup::SERVER_VARIABLE.c_str(), base.c_str(), 1);
    EXPECT_TRUE(AdNetworksSetup::initialiceAdNetworks(AdNetworksSetup::serverFromEnvironment()));
    EXPECT_TRUE(Zyfo_CurrentDevice::getInstance()->allowBanners());
    EXPECT_TRUE(Zyfo_CurrentDevice::getInstance()->allowInterstitials());
    // The built-in frequency is 3 and the served list says 1, so the change marks the moment the
    // list has been applied.
    ASSERT_TRUE(testutil::pumpUntil([&] { return mgr->frequentShowInterstitial() == 1; }));
    settle();
    // Just the two lists so far: no picture is fetched before something asks for an ad.
    EXPECT_EQ(server.requests().size(), 2u);
    // The games list is asked for first, inside the network's construction (the two
    // transfers may reach the server in either order).
    auto telvari = std::dynamic_pointer_cast<AdNetworkTelvari>(mgr->getAdNetwork(Zyfo_AdNetworkTypes::TELVARI));
    ASSERT_TRUE(telvari);
    // Loader ids show the order in which requests were queued, which stays fixed even when the
    // transfers overtake each other.
    EXPECT_LT(telvari->idUrlLoader(), mgr->idUrlLoader());
    // Mind the names: the network's own loader fetches the games list from adsConfigUrl, while the
    // manager's fetches the rotation from telvariUrl.
    EXPECT_EQ(Zyfo_Loader::getInstance()->getPathById(telvari->idUrlLoader()), AdNetworksSetup::adsConfigUrl(base));
    EXPECT_EQ(Zyfo_Loader::getInstance()->getPathById(mgr->idUrlLoader()), AdNetworksSetup::telvariUrl(base));
    // The served list names one network, which becomes id 4, and the built-in 0, 0, 4 is replaced
    // rather than added to.
    EXPECT_EQ(mgr->listInterstitialId(), std::vector<int>{4});

    scriptedRun(3);
    // Three levels give two interstitials, at the second and third level start.
    EXPECT_EQ(codes, (Strings{Ev::INTERSTITIAL_SUCCESS, Ev::INTERSTITIAL_SUCCESS}));
    EXPECT_TRUE(analytics->has("AdNetwork,Telvari,success interstitial:Remote"));
    EXPECT_TRUE(analytics->has("AdNetwork,Telvari,success banner:RemoteBanner"));
    // Asks for the rotation list a second time in the same run; the count below proves that no new
    // request reaches the server.
    mgr->loadXMLAdNetworkFromURL(AdNetworksSetup::telvariUrl(base));
    settle();
    size_t lists = 0, pictures = 0;
    for (const auto& r : server.requests()) {
        lists += r.path.ends_with(".xml");
        pictures += r.path.ends_with(".png");
    }
    EXPECT_EQ(lists, 2u) << "each list once per run";
    // The interstitial was shown twice and the banner asked for at three levels, yet each picture
    // was transferred once.
    EXPECT_EQ(pictures, 2u) << "each picture once";
}

TEST_F(AdSetup, SampleServerListsParse) {
    const char* assets = std::getenv("GLIMMORA_ASSETS");
    ASSERT_TRUE(assets);
    const std::string sample = std::string(assets) + "/../tools/ad_server/sample";
    // Binary mode matters because the same reader is used for the pictures, whose bytes must not
    // be altered.
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    pugi::xml_document doc;
    ASSERT_TRUE(Zyfo_XMLTools::parseDocument(read(sample + AdNetworksSetup::ROTATION_LIST_PATH), doc));
    // The document is used again for the second list, so the rotation is read out before the next
    // parse replaces its contents.
    EXPECT_EQ(Zyfo_AdNetworksManager::readAdNetworkList(doc).interstitials, (std::vector<int>{0, 4}));
    ASSERT_TRUE(Zyfo_XMLTools::parseDocument(read(sample + AdNetworksSetup::GAMES_LIST_PATH), doc));
    const auto games = AdNetworkTelvari::readGamesList(doc);
    ASSERT_EQ(games.interstitials.size(), 1u);
    ASSERT_EQ(games.banners.size(), 1u);
    EXPECT_TRUE(AdNetworkTelvariData::isOpenableUrl(games.interstitials[0]->urlClick));
    // The sample pictures have to decode as images, not merely exist.
    for (const auto& path : {AdNetworksSetup::INTERSTITIAL_PICTURE_PATH, AdNetworksSetup::BANNER_PICTURE_PATH})
        EXPECT_TRUE(rt::decodeImage(read(sample + path))) << path;
}

}  // namespace
