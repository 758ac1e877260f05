// The cross-promotion views: their geometry on landscape and portrait screens, presses
// and releases, the close button that takes down its own view, a games list that arrives
// while both views are up, and snapshots of both at 960x640.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"
#include "platform/render.h"
#include "tests/services/telvari_fixture.h"
#include "tests/platform/test_out.h"

namespace {

using namespace telvaritest;
using Ev = Zyfo_AdNetworksTypeEvents;

// A picture of w by h: a vertical gradient with a row of balls, something to look at.
rt::DisplayObjectPtr picture(int w, int h, uint32_t top = 0x2A6FDB, uint32_t bottom = 0x0B1F4A) {
    // The shapes are drawn into a bitmap so that the result measures exactly w by h, which the
    // geometry tests rely on.
    auto art = std::make_shared<rt::Sprite>();
    auto& g = art->graphics();
    g.beginLinearGradientFill({{0, top, 1}, {1, bottom, 1}}, 0, 0, 0, h);
    g.drawRect(0, 0, w, h);
    g.endFill();
    const uint32_t colours[] = {0xE84A5F, 0xFFD166, 0x06D6A0, 0x118AB2, 0xF78C6B};
    // The radius follows the shorter side and the centres stand at sixths of the width: a 640x100
    // picture gets balls of radius 12 about 107 apart.
    const double r = std::min(w, h) * 0.12;
    for (int i = 0; i < 5; ++i) {
        g.beginFill(colours[i]);
        g.drawCircle(w * (i + 1) / 6.0, h * 0.55, r);
        g.endFill();
    }
    auto data = rt::BitmapData::create(w, h, false, 0xFF000000);
    data->draw(*art, rt::Matrix{});
    return rt::make<rt::Bitmap>(data);
}

// Putting the picture straight on the record makes the game count as loaded, so its turn shows it
// within the call and nothing is downloaded. A null picture is allowed and stands for a game still
// without one.
std::shared_ptr<AdNetworkTelvariData> gameWith(rt::DisplayObjectPtr pic, const std::string& id = "Sorrelix") {
    auto game = std::make_shared<AdNetworkTelvariData>(id, "http://h/p.png", "https://store.example/" + id);
    game->displayObject = std::move(pic);
    return game;
}

void expectNear(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-6) << what;
}

// The network starts with an empty games list; each test hands its own records to the network or
// straight to a view.
class Views : public TelvariFixture {
protected:
    void SetUp() override {
        TelvariFixture::SetUp();
        makeNetwork("<games/>");
    }
    // Writes the image only if testOutFile() gives a path; without one the snapshot is skipped and
    // the test does not fail.
    static void save(const rt::HeadlessBackend& backend, const std::string& name) {
        if (auto path = testutil::testOutFile(name)) {
            EXPECT_TRUE(backend.snapshotPNG(*path));
        }
    }
};

// On 960x640 the shorter side S is 640. The picture is 0.8 S = 512 wide, the close button 0.12 S =
// 76.8, and the button's centre lies 76.8 from the right and top edges, so x is 960 - 76.8 =
// 883.2.
TEST_F(Views, InterstitialGeometryOnALandscapeScreen) {
    const struct {
        int w, h;
    } pictures[] = {{1000, 800}, {400, 700}, {2000, 100}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(std::to_string(p.w) + "x" + std::to_string(p.h));
        auto game = gameWith(picture(p.w, p.h));
        game->colorLine = 0x590000;
        game->colorBg = 0x790000;
        auto view = zyfo::make<AdNetworkTelvariInterstitial>(network, game);
        const auto& box = view->pictureContainer();
        ASSERT_TRUE(box);
        expectNear(box->width(), 512, "picture width 0.8 S");
        // The width alone sets the scale: 1000x800 becomes 409.6 high, 2000x100 becomes 25.6, and
        // 400x700 becomes 896, which is more than the screen's height.
        expectNear(box->height(), 512.0 * p.h / p.w, "height by its proportions");
        expectNear(box->x(), 480, "centre x");
        expectNear(box->y(), 320, "centre y");
        // The offset is in the picture's own unscaled pixels, -500 for a width of 1000; the
        // scaling to 512 belongs to the clip around it.
        expectNear(game->displayObject->x(), -p.w / 2.0, "picture centred in its clip");
        const auto& close = view->closeClip();
        ASSERT_TRUE(close);
        expectNear(close->width(), 76.8, "close width");
        expectNear(close->height(), 76.8, "close height");
        expectNear(close->x(), 883.2, "close x");
        expectNear(close->y(), 76.8, "close y");
        EXPECT_GT(view->getChildIndex(close.get()), view->getChildIndex(box.get())) << "close above the picture";

        const auto& cmds = view->graphics().commands();
        ASSERT_GE(cmds.size(), 6u);
        using Op = rt::Graphics::Command;
        // Goes up by one for each expected command: the full-screen rectangle, the rounded frame
        // and the frame's line style.
        int found = 0;
        for (const auto& c : cmds) {
            if (c.op == Op::RECT) found += (c.v[0] == 0 && c.v[1] == 0 && c.v[2] == 960 && c.v[3] == 640);
            // A 6 px line reaches 3 px to each side of its path, so a path from 3 with size
            // 954x634 puts the outer edge exactly on the 960x640 screen.
            if (c.op == Op::ROUND_RECT)
                found += (c.v[0] == 3 && c.v[1] == 3 && c.v[2] == 954 && c.v[3] == 634 && c.v[4] == 12 && c.v[5] == 12);
            if (c.op == Op::LINE_STYLE) found += (c.v[0] == 6 && c.color == 0x590000);
        }
        EXPECT_EQ(found, 3) << "black screen, 6 px frame in the game's line colour";
        // The record outlives the view and will lend its picture again, so taking the view down
        // must detach the picture from it.
        view->destroy();
        EXPECT_EQ(game->displayObject->parent(), nullptr) << "the picture goes back to its record";
    }
}

// Does not use the fixture because it needs a 640x960 screen, so it resets the runtime and adds
// the layers itself before making the network. S is still 640, so the sizes match the landscape
// ones and only the centres move.
TEST(ViewsPortrait, InterstitialUsesTheShorterSide) {
    rt::Runtime::instance().resetForTests(640, 960);
    auto root = testutil::addRootWithLayers(640, 960);
    auto network = zyfo::make<AdNetworkTelvari>(Zyfo_AdNetworkTypes::TELVARI, "", "",
                                                std::vector<std::any>{std::string("<games/>")});
    auto game = gameWith(picture(1000, 800));
    auto view = zyfo::make<AdNetworkTelvariInterstitial>(network, game);
    EXPECT_NEAR(view->pictureContainer()->width(), 512, 1e-6);
    EXPECT_NEAR(view->pictureContainer()->x(), 320, 1e-6);
    EXPECT_NEAR(view->pictureContainer()->y(), 480, 1e-6);
    EXPECT_NEAR(view->closeClip()->x(), 640 - 76.8, 1e-6);
}

TEST_F(Views, BannerGeometryTable) {
    // The expected x and y are the banner's centre. Left gives half the width (200 wide: 100),
    // right the screen width less that half (860), and bottom 640 less half the height. An anchor
    // word that is not known leaves its coordinate at 0.
    const struct {
        int w, h;
        const char* anchorX;
        const char* anchorY;
        double x, y, width, height;
    } cases[] = {
        {640, 100, "center", "bottom", 480, 590, 640, 100},
        {1000, 100, "center", "bottom", 480, 640 - 48, 960, 96},
        {960, 128, "left", "bottom", 480, 576, 960, 128},
        {200, 50, "left", "top", 100, 25, 200, 50},
        {200, 50, "right", "center", 860, 320, 200, 50},
        {200, 50, "middle", "", 0, 0, 200, 50},
        // Taller than a fifth of the screen once fitted: that height, centred across.
        {1500, 1500, "center", "bottom", 480, 576, 128, 128},
        {4096, 4096, "left", "top", 480, 64, 128, 128},
        {2000, 600, "right", "bottom", 480, 576, 2000 * 128 / 600.0, 128},
        {100, 400, "left", "center", 480, 320, 32, 128},
    };
    // A picture is first shrunk to the screen's width if wider, then to a height of 640 / 5 = 128
    // if still taller. 2000x600 becomes 960x288 and then about 426.7x128. In that second case
    // anchorX no longer counts and x is 480, while 960x128 just fits and keeps its anchor.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " " + c.anchorX + " " + c.anchorY);
        auto game = gameWith(picture(c.w, c.h));
        game->anchorX = c.anchorX;
        game->anchorY = c.anchorY;
        auto view = zyfo::make<AdNetworkTelvariBanner>(network, game);
        const auto& box = view->pictureContainer();
        ASSERT_TRUE(box);
        expectNear(box->width(), c.width, "width, never enlarged");
        expectNear(box->height(), c.height, "height, within the band");
        expectNear(box->x(), c.x, "x");
        expectNear(box->y(), c.y, "y");
        view->destroy();
    }
    // A record without a picture gives an empty view.
    auto empty = zyfo::make<AdNetworkTelvariBanner>(network, gameWith(nullptr));
    EXPECT_EQ(empty->numChildren(), 0);
    empty->destroy();
}

TEST_F(Views, WindowActsOnThePressAndClosesItselfSafely) {
    auto game = gameWith(picture(1000, 800));
    network->setListInterstitialGames({game});
    mgr->showNextInterstitial(recorder());
    ASSERT_EQ(codes, Strings{Ev::INTERSTITIAL_SUCCESS});
    // A weak pointer, so the test itself does not keep the view alive and can see when it is
    // really gone.
    std::weak_ptr<AdNetworkTelvariInterstitial> view = network->interstitialView();

    down(480, 320);
    EXPECT_EQ(opened, Strings{"https://store.example/Sorrelix"}) << "on the press";
    up(480, 320);
    // The release that follows the press must not open the store a second time.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(analytics->has("AdNetwork,Telvari,click interstitial:Sorrelix"));
    EXPECT_TRUE(analytics->has("AdNetwork,Telvari,click interstitial"));
    EXPECT_FALSE(view.expired()) << "the window stays up";
    EXPECT_EQ(journal, Strings{}) << "presses on the window never reach the stage";

    // The point is the close button's centre, 883.2 by 76.8, rounded to whole pixels.
    down(883, 77);  // the close button: the view is taken down inside its own callback
    EXPECT_EQ(codes.back(), Ev::INTERSTITIAL_CLOSED);
    EXPECT_EQ(systemChildren(), 0);
    EXPECT_TRUE(view.expired());
    // The window is already gone when the button is let go, so the release adds no code and the
    // count stays at success and close.
    up(883, 77);
    EXPECT_EQ(codes.size(), 2u);
}

TEST_F(Views, BannerActsOnTheRelease) {
    auto game = gameWith(picture(640, 100));
    network->setListBannerGames({game});
    mgr->showNextBanner();
    // The centre of a 640x100 banner at the bottom of the screen: 640 - 50 = 590. Unlike the
    // window, the banner opens nothing until the release.
    down(480, 590);
    EXPECT_TRUE(opened.empty());
    up(480, 590);
    EXPECT_EQ(opened, Strings{"https://store.example/Sorrelix"});
    EXPECT_TRUE(analytics->has("AdNetwork,Telvari,click banner:Sorrelix"));
    EXPECT_TRUE(analytics->has("AdNetwork,Telvari,click banner"));
}

TEST_F(Views, GamesListArrivingWhileBothViewsAreUpLeavesThemWhole) {
    std::weak_ptr<AdNetworkTelvariData> interstitialGame, bannerGame;
    {
        // The block ends the test's own ownership, leaving the records to the network's lists and,
        // after the two turns, to the views.
        auto i = gameWith(picture(1000, 800), "Old");
        auto b = gameWith(picture(640, 100), "OldBanner");
        interstitialGame = i;
        bannerGame = b;
        network->setListInterstitialGames({i});
        network->setListBannerGames({b});
    }
    mgr->showNextInterstitial(recorder());
    mgr->showNextBanner();
    ASSERT_EQ(systemChildren(), 2);
    // The new list drops the old records from the network, so the views must hold on to their
    // games for as long as they are up.
    ASSERT_TRUE(network->loadInHouseAdsListFromText(gamesList({{"New", "http://h/n.png", "https://s/n", ""}}, {})));
    EXPECT_FALSE(interstitialGame.expired());
    EXPECT_FALSE(bannerGame.expired());
    rt::HeadlessBackend backend(960, 640);
    // Draws a frame with both old views after the change, so a picture that had been lost would
    // show up here.
    backend.step(1);
    // A release alone is enough for the banner, and the link that opens must be the old record's.
    up(480, 590);
    EXPECT_EQ(opened, Strings{"https://store.example/OldBanner"});
    down(883, 77);
    EXPECT_EQ(codes.back(), Ev::INTERSTITIAL_CLOSED);
    mgr->destroyActualBanner();
    EXPECT_EQ(systemChildren(), 0);
}

TEST_F(Views, SnapshotsAt960x640) {
    rt::HeadlessBackend backend(960, 640);
    auto interstitial = gameWith(picture(1000, 800));
    interstitial->colorLine = 0x590000;
    interstitial->colorBg = 0x790000;
    network->setListInterstitialGames({interstitial});
    mgr->showNextInterstitial(recorder());
    backend.step(1);
    auto shot = backend.snapshot();
    // The frame's corner is rounded, so the pixel at 1,1 lies outside its line and shows the black
    // behind. The mask drops the alpha byte.
    EXPECT_EQ(shot->getPixel32(1, 1) & 0xFFFFFF, 0x000000u) << "black outside the frame";
    // The picture covers x from 224 to 736, so at x 20 the game's background colour is visible
    // between the line and the picture.
    EXPECT_EQ(shot->getPixel32(20, 320) & 0xFFFFFF, 0x790000u) << "the frame's fill";
    save(backend, "telvari-interstitial.png");
    // The window is taken down first so that the second snapshot holds the banner alone.
    network->hideInterstitialAd();

    network->setListBannerGames({gameWith(picture(640, 100, 0xFFB000, 0xC2410C))});
    mgr->showNextBanner();
    backend.step(1);
    shot = backend.snapshot();
    // The banner covers y from 540 to 640. Its middle ball has its centre at 480, 595 and a radius
    // of 12, so the first point falls on the ball and the second on the empty screen above.
    EXPECT_NE(shot->getPixel32(480, 600), shot->getPixel32(480, 300)) << "the banner stands at the bottom";
    save(backend, "telvari-banner.png");
}

}  // namespace
