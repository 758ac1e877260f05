// The cross-promotion banner from the maker's server (a loopback one), with pictures of
// every shape: in the level it keeps to its band at the bottom of the screen, a tap aimed
// at the level's Start starts the level, and a tap on the banner still opens its page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_AdNetworkTypes.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/loader/Zyfo_Loader.h"
#include "platform/browser.h"
#include "services/telvari/AdNetworkTelvari.h"
#include "services/telvari/AdNetworkTelvariBanner.h"
#include "tests/game/core/entry_fixture.h"
#include "tests/game/states/player.h"
#include "tests/platform/loopback_server.h"
#include "tests/platform/png_bytes.h"
#include "tests/platform/pump.h"

namespace {

struct Picture {
    int w, h;
};
void PrintTo(const Picture& p, std::ostream* os) { *os << p.w << "x" << p.h; }

class BannerBand : public entrytest::EntryFixture, public ::testing::WithParamInterface<Picture> {
protected:
    void TearDown() override {
        rt::setURLOpener(nullptr);
        EntryFixture::TearDown();
    }
    std::shared_ptr<AdNetworkTelvari> network() const {
        return std::dynamic_pointer_cast<AdNetworkTelvari>(
            Zyfo_AdNetworksManager::getInstance()->getAdNetwork(Zyfo_AdNetworkTypes::TELVARI));
    }
    // Steps the game, giving the loopback transfers time, until done() or about 15 s.
    bool stepUntilArrived(const std::function<bool()>& done) {
        for (int f = 0; f < 24 * 30 && !done(); ++f) {
            testutil::pumpFor(20);
            backend->step();
        }
        return done();
    }
    std::vector<std::string> opened;
};

TEST_P(BannerBand, TheBannerKeepsToItsBandAndTheLevelsStartStaysWithinReach) {
    const Picture picture = GetParam();
    const std::string png = testutil::pngBytes(picture.w, picture.h, 0xFFE84A5F);
    ASSERT_FALSE(png.empty());
    // The banners come only from the cross-promotion network, with the built-in games list
    // (its banner picture served here); every other address is missing.
    const std::string rotation =
        "<adNetworks><interstitials frequent=\"3\" frequent2=\"2\" frequent3=\"1\"><adNetwork id=\"telvari\"/>"
        "</interstitials><banners><adNetwork id=\"telvari\"/></banners></adNetworks>";
    testutil::LoopbackServer server({{AdNetworksSetup::ROTATION_LIST_PATH, {200, rotation}},
                                     {AdNetworksSetup::BANNER_PICTURE_PATH, {200, png}}},
                                    16, 60000);
    ASSERT_TRUE(server.ok());
    ::setenv(AdNetworksSetup::SERVER_VARIABLE.c_str(), server.url("").c_str(), 1);
    rt::setURLOpener([this](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    installFakes(true);
    startGame();
    flowtest::Player player([this] { return std::shared_ptr<Zyfo_AbstractGameLoop>(loop()); }, backend.get());
    auto* ads = Zyfo_AdNetworksManager::getInstance();
    ASSERT_TRUE(stepUntilArrived([&] { return ads->listBannersId() == std::vector<int>{Zyfo_AdNetworkTypes::TELVARI}; }))
        << "the server's rotation";

    // Menu, Play, Classic, level 1.
    ASSERT_TRUE(player.stepUntil([&] { return !!player.current<StatePrincipalMenu>(); }, 24 * 4));
    backend->step();
    ASSERT_TRUE(player.tapButton(player.current<StatePrincipalMenu>()->button(StatePrincipalMenu::BUTTON_PLAY)));
    ASSERT_TRUE(player.stepUntil([&] { return !!player.current<StateChooseGameMode>(); }, 3));
    ASSERT_TRUE(player.tapButton(player.current<StateChooseGameMode>()->modeButtons().at(0)));
    ASSERT_TRUE(player.stepUntil([&] { return !!player.current<StateChooseLevel>(); }, 3));
    ASSERT_TRUE(player.tapButton(player.current<StateChooseLevel>()->levelButtons().at(0)));
    ASSERT_TRUE(player.stepUntil([&] { return player.level() && player.level()->windowObjectives(); }, 4));
    // The level asks for the banner; its picture comes from the server then.
    ASSERT_TRUE(stepUntilArrived([&] { return network()->bannerView() && network()->bannerView()->stage(); }))
        << "the banner is up in the level";
    backend->step();
    const auto view = network()->bannerView();
    const rt::Rectangle b = view->getBounds(rt::Runtime::instance().stage().get());
    SCOPED_TRACE("banner at " + std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.width) +
                 "x" + std::to_string(b.height));
    const double band = 640 * AdNetworkTelvariBanner::MAX_HEIGHT_SHARE;
    EXPECT_GE(b.y, 640 - band - 1e-6);
    EXPECT_NEAR(b.y + b.height, 640, 1e-6) << "anchored to the bottom";
    EXPECT_GE(b.x, -1e-6);
    EXPECT_LE(b.x + b.width, 960 + 1e-6);
    EXPECT_NEAR(b.x + b.width / 2, 480, 1e-6) << "centred";
    EXPECT_GT(b.height, 0);
    save(*backend, "banner-band-" + std::to_string(picture.w) + "x" + std::to_string(picture.h) + ".png");

    // Start, aimed at its live bounds, starts the level and opens no page.
    auto level = player.level();
    for (int i = 0; i < 48 && level->pause(); ++i) {
        player.tapWindow(level->windowObjectives());
        backend->step();
    }
    EXPECT_FALSE(level->windowObjectives() && level->windowObjectives()->isVisible());
    EXPECT_TRUE(opened.empty()) << opened.front();

    // The banner itself still opens its page, on the release.
    ASSERT_TRUE(player.tapOn(view->pictureContainer()));
    EXPECT_EQ(opened.size(), 1u);
    ::unsetenv(AdNetworksSetup::SERVER_VARIABLE.c_str());
}

INSTANTIATE_TEST_SUITE_P(Pictures, BannerBand, ::testing::Values(Picture{960, 100}, Picture{1500, 1500}, Picture{4096, 4096}),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
