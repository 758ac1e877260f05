// Shared by the cross-promotion tests: the controls' fixture (a fresh stage with the
// seven layers and the pointer dispatcher), analytics written down, a recording browser opener, pictures made
// as PNG bytes, games lists written from short descriptions, and the network registered
// with the ad manager as the only entry of both rotations.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Make.h"
#include "engine/extensions/Zyfo_AdNetworkTypes.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/loader/Zyfo_Loader.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/input/Zyfo_InputMouse.h"
#include "tests/engine/display/ui/UiTestSupport.h"
#include "platform/browser.h"
#include "platform/net.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "services/telvari/AdNetworkTelvari.h"
#include "services/telvari/AdNetworkTelvariBanner.h"
#include "services/telvari/AdNetworkTelvariInterstitial.h"
#include "services/telvari/AdNetworksSetup.h"
#include "tests/platform/loopback_server.h"
#include "tests/platform/png_bytes.h"
#include "tests/platform/pump.h"
#include "tests/platform/temp_dir.h"
#include "tests/services/ad_test_support.h"

namespace telvaritest {

using Strings = std::vector<std::string>;

using testutil::pngBytes;

struct Game {
    std::string id, image, click, extra;  // extra: further attributes as written
};

inline std::string gameXml(const Game& g) {
    return "<game idGame=\"" + g.id + "\" urlImage=\"" + g.image + "\" urlClick=\"" + g.click + "\" " + g.extra +
           "/>";
}

// A games list with one section of each kind.
inline std::string gamesList(const std::vector<Game>& interstitials, const std::vector<Game>& banners) {
    std::string xml = "<games><interstitials>";
    for (const auto& g : interstitials) xml += gameXml(g);
    xml += "</interstitials><banners>";
    for (const auto& g : banners) xml += gameXml(g);
    return xml + "</banners></games>";
}

// The maker's server: the rotation list and the games list at their paths, the files by
// path, a 404 for anything else.
inline testutil::HttpResponse answerAds(const testutil::HttpRequest& r, const std::string& rotation,
                                        const std::string& games, const std::map<std::string, std::string>& files) {
    if (r.path == AdNetworksSetup::ROTATION_LIST_PATH) return {200, rotation};
    if (r.path == AdNetworksSetup::GAMES_LIST_PATH) return {200, games};
    if (auto it = files.find(r.path); it != files.end()) return {200, it->second};
    return {404, "none"};
}

class TelvariFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        uitest::UiFixture::SetUp();
        analytics = AdEventRecorder::start();
        rt::setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        mgr = Zyfo_AdNetworksManager::getInstance();
    }
    void TearDown() override {
        uitest::UiFixture::TearDown();
        rt::setURLOpener(nullptr);
        rt::URLLoader::setDefaultLimits(rt::URLLoader::Limits{});
    }

    // Makes the network over the built-in list and registers it as the only entry of
    // both rotations, banners allowed.
    void makeNetwork(const std::string& builtIn, const std::string& remoteUrl = "") {
        network = zyfo::make<AdNetworkTelvari>(Zyfo_AdNetworkTypes::TELVARI, remoteUrl, "",
                                               std::vector<std::any>{builtIn});
        mgr->addAdNetwork(network);
        mgr->setListInterstitialsId({Zyfo_AdNetworkTypes::TELVARI});
        mgr->setListBannersId({Zyfo_AdNetworkTypes::TELVARI});
        mgr->setCanShowBanner(true);
    }
    Zyfo_AdNetworksManager::InterstitialCallback recorder() {
        return [this](const std::string& code) { codes.push_back(code); };
    }
    // Runs the posted tasks until no picture or list load is under way.
    static bool settle(int ms = 8000) {
        auto* loader = Zyfo_Loader::getInstance();
        return testutil::pumpUntil(
            [loader] { return loader->runningCount() == 0 && loader->waitingCount() == 0; }, ms);
    }
    // The children of the layer SYSTEM.
    static int systemChildren() {
        return Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM)->numChildren();
    }
    size_t eventCount(const std::string& line) const {
        return static_cast<size_t>(std::count(analytics->events.begin(), analytics->events.end(), line));
    }

    std::shared_ptr<AdEventRecorder> analytics;
    Zyfo_AdNetworksManager* mgr = nullptr;
    std::shared_ptr<AdNetworkTelvari> network;
    Strings opened;
    Strings codes;
};

}  // namespace telvaritest
