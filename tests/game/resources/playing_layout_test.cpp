// The play screen's layout: the two worked layouts field by field (on a background whose
// board frame has the proportions they assume), sanity on other screens, screens of
// almost nothing, the goal containers by level record, and snapshots of the background.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/gameplay/match3/Zyfo_MatchGamesLevelConfig.h"
#include "engine/utils/Zyfo_SpriteTools.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "platform/render.h"
#include "tests/engine/log_capture.h"
#include "tests/game/resources/screen_fixture.h"
#include "tests/platform/test_out.h"

namespace {

using Config = Zyfo_MatchGamesLevelConfig;

class PlayingLayoutTest : public screentest::ScreenFixture {
protected:
    // The game's playing background with its board frame placed at scaleX by scaleY: the
    // frame drawing is 500 by 300, so (1, 1) is five wide for three high and (1.2, 1)
    // twice as wide as high.
    static void useFrameScale(double scaleX, double scaleY) {
        std::ifstream in(rt::assetsDir() + "/art/game_screens.xml");
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t from = xml.find("<clip class=\"Asset_Background_Playing\"");
        ASSERT_NE(from, std::string::npos);
        const size_t to = xml.find("</clip>", from);
        std::string clip = xml.substr(from, to + 7 - from);
        const std::string framePlace = "name=\"mcBgGrid2\" scaleX=\"" + std::to_string(scaleX) + "\" scaleY=\"" +
                                       std::to_string(scaleY) + "\">";
        clip = std::regex_replace(clip, std::regex("name=\"mcBgGrid2\"[^>]*>"), framePlace);
        addArt(clip);
    }
    static void expectPoint(const std::shared_ptr<rt::Point>& p, double x, double y, const std::string& what) {
        ASSERT_TRUE(p) << what;
        EXPECT_NEAR(p->x, x, 1e-6) << what;
        EXPECT_NEAR(p->y, y, 1e-6) << what;
    }
    static bool inside(const rt::Point& p, double left, double top, double right, double bottom) {
        return p.x >= left - 1e-6 && p.x <= right + 1e-6 && p.y >= top - 1e-6 && p.y <= bottom + 1e-6;
    }
    static std::shared_ptr<Config> config() { return std::make_shared<Config>(); }

    GetAssets* assets = GetAssets::getInstance();
    DataResourcesPlaying* record = DataResourcesPlaying::getInstance();
};

// The numbers every layout gives, for one screen.
struct Worked {
    int w, h;
    double frameScaleX;
    double x, y, bw, bh;
    int c, sizeBall, initGridX, initGridY, fr, box, fontSize;
    double movingY;
    int pauseX, muteX, buttonsY;
    double gaugeX, goalWidth;
};

TEST_F(PlayingLayoutTest, WorkedLayoutsFieldByField) {
    const Worked cases[] = {
        // A 5:3 frame on 960 x 640: the height bounds it (416), c = 46, m = 18.
        {960, 640, 1.0, 126, 104, 708, 432, 46, 34, 135, 159, 21, 52, 26, 131.5, 52, 907, 41, 52.5, 84},
        // A 2:1 frame on 960 x 540: c = 39 by the height, m = 15; the side bars are half the
        // box's height (22), since 0.25 x 180 = 45 is more.
        {960, 540, 1.2, 180, 87, 600, 366, 39, 29, 187, 133, 18, 44, 22, 110, 81, 879, 34, 81, 129.6},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        useFrameScale(k.frameScaleX, 1.0);
        useScreen(k.w, k.h);
        assets->proccessPlayingAssets();

        ASSERT_TRUE(record->movieClip());
        expectPoint(record->gizmoGrillaLeftUp(), k.x, k.y, "board top-left");
        expectPoint(record->gizmoGrillaRightDown(), k.x + k.bw, k.y + k.bh, "board bottom-right");
        EXPECT_EQ(record->sizeGrid(), k.c);
        EXPECT_EQ(record->sizeBall(), k.sizeBall);
        EXPECT_EQ(record->initGridX(), k.initGridX);
        EXPECT_EQ(record->initGridY(), k.initGridY);
        EXPECT_EQ(record->heightTexts(), static_cast<int>(0.7 * k.c));
        expectPoint(record->gizmoMovingBall(), k.initGridX, k.movingY, "middle of the spawn strip");
        EXPECT_EQ(record->fontSizeTextInterfaz(), k.fontSize);
        expectPoint(record->gizmoTimeBarLeftUp(), k.x - k.fr, k.y + k.bh + k.fr, "time bar top-left");
        expectPoint(record->gizmoTimeBarRightDown(), k.x + k.bw + k.fr, k.y + k.bh + k.fr + 0.3 * k.c,
                    "time bar bottom-right");
        EXPECT_EQ(record->ratioButtonMuteAndPause(), 2 * k.c);
        expectPoint(record->gizmoButtonPause(), k.pauseX, k.buttonsY, "pause on the left gauge");
        expectPoint(record->gizmoButtonMute(), k.muteX, k.buttonsY, "mute on the right gauge");

        // The next-ball marker lies in the box, at the top band's middle.
        const rt::Point next = *record->gizmoNextBall();
        EXPECT_NEAR(next.y, k.buttonsY, 1e-6);
        EXPECT_TRUE(inside(next, k.x - k.fr, 0, k.x + k.bw / 2, k.y - k.fr));
        // Both gauges are twice the side bar wide and as high as the outer frame, and their
        // boxes come from the same markers.
        const double gaugeTop = k.y - k.fr, gaugeBottom = k.y + k.bh + k.fr;
        for (const auto& [leftUp, rightDown, centre] :
             {std::tuple{record->gizmoAddRowLeftUp(), record->gizmoAddRowRightDown(), k.gaugeX},
              std::tuple{record->gizmoSourmeterLeftUp(), record->gizmoSourmeterRightDown(), k.w - k.gaugeX}}) {
            EXPECT_TRUE(inside(*leftUp, centre - k.box / 2.0, gaugeTop, centre + k.box / 2.0, gaugeBottom));
            EXPECT_TRUE(inside(*rightDown, centre - k.box / 2.0, gaugeTop, centre + k.box / 2.0, gaugeBottom));
            EXPECT_LT(leftUp->y, rightDown->y);
        }
        EXPECT_NEAR(record->gizmoSourmeterLeftUp()->x - record->gizmoAddRowLeftUp()->x, k.w - 2 * k.gaugeX, 1e-6);
        EXPECT_NEAR(record->gizmoSourmeterRightDown()->y, record->gizmoAddRowRightDown()->y, 1e-6);
        // The score and level anchors sit in the panel, mirrored about the middle.
        EXPECT_NEAR(record->gizmoTextScore()->y, k.buttonsY, 1e-6);
        EXPECT_NEAR(record->gizmoTextLevel()->y, k.buttonsY, 1e-6);
        EXPECT_NEAR(record->gizmoTextScore()->x + record->gizmoTextLevel()->x, k.w, 1e-6);
        EXPECT_LT(record->gizmoTextScore()->x, record->gizmoTextLevel()->x);
        // The goal box, here the fruit container as drawn.
        const rt::Point goalLeftUp = *record->gizmoFruitContainerLeftUp();
        const rt::Point goalRightDown = *record->gizmoFruitContainerRightDown();
        EXPECT_NEAR(goalRightDown.x - goalLeftUp.x, k.goalWidth, 1e-6);
        EXPECT_NEAR((goalLeftUp.x + goalRightDown.x) / 2, k.w - k.gaugeX, 1e-6);
        EXPECT_NEAR((goalLeftUp.y + goalRightDown.y) / 2, k.h / 2.0, 1e-6);
    }
}

// The game's own background places its 5:3 board frame uniformly, so at 960 x 640 the
// play screen is the worked layout above: a 46-pixel cell on a 708 x 432 board.
TEST_F(PlayingLayoutTest, TheGamesOwnArtGivesTheWorkedBoardAt960x640) {
    useScreen(960, 640);
    assets->proccessPlayingAssets();
    expectPoint(record->gizmoGrillaLeftUp(), 126, 104, "board top-left");
    expectPoint(record->gizmoGrillaRightDown(), 834, 536, "board bottom-right");
    EXPECT_EQ(record->sizeGrid(), 46);
    EXPECT_EQ(record->sizeBall(), 34);
    EXPECT_EQ(record->initGridX(), 135);
    EXPECT_EQ(record->initGridY(), 159);
}

TEST_F(PlayingLayoutTest, GoalContainersFollowTheLevelRecord) {
    useFrameScale(1.2, 1.0);
    useScreen(960, 540);  // c = 39
    struct Row {
        const char* what;
        std::shared_ptr<Config> level;
        bool fruit, gauge, remaining;
        const char* box;  // the goal box's container
        double boxHeight;  // 0: as drawn
    };
    auto sourmeter = config();
    sourmeter->winFinishSourmeter = 30;
    auto fruits = config();
    fruits->cantFruits = 3;
    fruits->winGelatines = true;
    auto rocks = config();
    rocks->winGelatines = true;
    auto balls = config();
    balls->winBallsRemaining = std::vector<int>{10, 10};
    auto both = config();
    both->winFinishSourmeter = 30;
    both->winBallsRemaining = std::vector<int>{10, 10};
    const Row rows[] = {
        {"no record", nullptr, false, true, false, "mcContainerFruit", 0},
        {"goal bar", sourmeter, false, true, false, "mcContainerFruit", 0},
        {"fruit before rocks", fruits, true, false, false, "mcContainerFruit", 2.5 * 39},
        {"rocks", rocks, true, false, false, "mcContainerFruit", 6 * 39},
        {"remaining balls", balls, false, false, true, "mcContainerRemaining", 8 * 39},
        {"no goal", config(), false, true, false, "mcContainerFruit", 0},
        {"goal bar and remaining balls", both, false, true, false, "mcContainerRemaining", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto bg = assets->layoutPlayingBackground(row.level);
        EXPECT_EQ(child(bg, "mcContainerFruit")->visible(), row.fruit);
        EXPECT_EQ(child(bg, "mcContainerSourmeter")->visible(), row.gauge);
        EXPECT_EQ(child(bg, "mcContainerRemaining")->visible(), row.remaining);
        auto box = child(bg, row.box);
        const rt::Rectangle shown = box->getBounds(bg.get());
        const double height = row.boxHeight > 0 ? row.boxHeight : shown.height;
        EXPECT_NEAR(shown.height, height, 1e-6);
        const rt::Point leftUp = *record->gizmoFruitContainerLeftUp(), rightDown = *record->gizmoFruitContainerRightDown();
        EXPECT_NEAR(rightDown.y - leftUp.y, height, 1e-6);
        EXPECT_NEAR(rightDown.x - leftUp.x, 162 * 0.8, 1e-6);
        EXPECT_NEAR((leftUp.y + rightDown.y) / 2, 270, 1e-6);
    }
}

TEST_F(PlayingLayoutTest, OtherScreensKeepTheBoardInsideAndThePanelsApart) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 480}, std::pair{960, 640}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        useScreen(w, h);
        auto fruits = config();
        fruits->cantFruits = 5;
        assets->proccessPlayingAssets(fruits);
        const rt::Point lu = *record->gizmoGrillaLeftUp(), rd = *record->gizmoGrillaRightDown();
        const double fr = lu.x - record->gizmoTimeBarLeftUp()->x;
        const int c = record->sizeGrid();
        EXPECT_GE(c, 20);
        EXPECT_GT(fr, 0);
        // The board and its outer frame with the time bar under it lie inside the screen.
        EXPECT_GE(lu.x - fr, 0);
        EXPECT_GE(lu.y - fr, 0);
        EXPECT_LE(rd.x + fr, w);
        EXPECT_LE(record->gizmoTimeBarRightDown()->y, h);
        // The cells fill the board: 15 columns and 9 rows with the margin.
        EXPECT_NEAR(rd.x - lu.x, 15 * c + static_cast<int>(0.4 * c), 1e-6);
        EXPECT_NEAR(rd.y - lu.y, 9 * c + static_cast<int>(0.4 * c), 1e-6);
        EXPECT_GE(record->initGridX(), lu.x);
        EXPECT_LE(record->initGridY() + 8 * c, rd.y);
        // The gauges' boxes stand left and right of the outer frame, the goal box too.
        EXPECT_LE(record->gizmoAddRowRightDown()->x, lu.x - fr);
        EXPECT_GE(record->gizmoAddRowLeftUp()->x, 0);
        EXPECT_GE(record->gizmoSourmeterLeftUp()->x, rd.x + fr);
        EXPECT_LE(record->gizmoSourmeterRightDown()->x, w);
        EXPECT_GE(record->gizmoFruitContainerLeftUp()->x, rd.x + fr);
        EXPECT_LE(record->gizmoFruitContainerRightDown()->x, w);
        EXPECT_GE(record->gizmoFruitContainerLeftUp()->y, 0);
        EXPECT_LE(record->gizmoFruitContainerRightDown()->y, h);
        // The top band's anchors lie above the outer frame, the buttons beside it.
        EXPECT_LT(record->gizmoNextBall()->y, lu.y - fr);
        EXPECT_LT(record->gizmoTextScore()->y, lu.y - fr);
        EXPECT_LT(record->gizmoTextScore()->x, record->gizmoTextLevel()->x);
        EXPECT_GT(record->gizmoTextScore()->x, record->gizmoNextBall()->x);
        EXPECT_LE(record->gizmoButtonPause()->x + c, lu.x - fr);
        EXPECT_GE(record->gizmoButtonMute()->x - c, rd.x + fr - 1);
    }
}

TEST_F(PlayingLayoutTest, AScreenOfAlmostNothingDividesByNothing) {
    for (auto [w, h] : {std::pair{16, 12}, std::pair{0, 0}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        useScreen(w, h);
        assets->proccessPlayingAssets(config());
        EXPECT_GE(record->sizeGrid(), 1);
        EXPECT_GE(record->sizeBall(), 0);
        EXPECT_GE(record->ratioButtonMuteAndPause(), 2);
        for (const auto& p : {record->gizmoGrillaLeftUp(), record->gizmoGrillaRightDown(), record->gizmoNextBall(),
                              record->gizmoMovingBall(), record->gizmoSourmeterLeftUp(),
                              record->gizmoSourmeterRightDown(), record->gizmoAddRowLeftUp(),
                              record->gizmoAddRowRightDown(), record->gizmoTimeBarLeftUp(),
                              record->gizmoTimeBarRightDown(), record->gizmoButtonMute(), record->gizmoButtonPause(),
                              record->gizmoTextScore(), record->gizmoTextLevel(), record->gizmoFruitContainerLeftUp(),
                              record->gizmoFruitContainerRightDown()}) {
            ASSERT_TRUE(p);
            EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y));
        }
        EXPECT_TRUE(record->movieClip());
    }
}

TEST_F(PlayingLayoutTest, ABackgroundWithoutItsChildrenIsLoggedAndLaidOutWithoutFailing) {
    addArt("<clip class=\"Asset_Background_Playing\"/>");
    LogCapture log;
    auto rocks = config();
    rocks->winGelatines = true;
    assets->proccessPlayingAssets(rocks);
    EXPECT_TRUE(log.logged("GetAssets::getChild;The drawing Asset_Background_Playing lacks the child mcBgGrid2;Error"));
    EXPECT_TRUE(log.logged("GetAssets::getChild;The drawing Asset_Background_Playing lacks the child mcContainerFruit;Error"));
    EXPECT_EQ(record->sizeGrid(), 1) << "a frame of no size still gives a cell";
    EXPECT_TRUE(std::isfinite(record->gizmoFruitContainerLeftUp()->x));
    EXPECT_TRUE(std::isfinite(record->gizmoNextBall()->y));
    EXPECT_TRUE(record->movieClip());
}

TEST_F(PlayingLayoutTest, EveryLayoutMakesNewPoints) {
    assets->proccessPlayingAssets();
    const auto first = record->gizmoGrillaLeftUp();
    const auto firstBitmap = record->movieClip();
    const rt::Point kept = *first;
    useScreen(1280, 720);
    assets->proccessPlayingAssets();
    EXPECT_NE(record->gizmoGrillaLeftUp(), first);
    EXPECT_NE(record->movieClip(), firstBitmap);
    EXPECT_EQ(first->x, kept.x) << "a point handed out before is left as it was";
    EXPECT_EQ(first->y, kept.y);
}

TEST_F(PlayingLayoutTest, ReusedPicturesGiveTheBackgroundEachLevelAsks) {
    // Level after level at one size, with goal boxes of other heights and shown
    // containers: each bitmap is the one the laid-out drawing paints.
    auto fruits = config();
    fruits->cantFruits = 2;
    auto rocks = config();
    rocks->winGelatines = true;
    auto balls = config();
    balls->winBallsRemaining = std::vector<int>{1};
    for (const auto& level : {fruits, rocks, balls, fruits}) {
        assets->proccessPlayingAssets(level);
        auto shown = std::dynamic_pointer_cast<rt::Bitmap>(record->movieClip()->getChildAt(0));
        ASSERT_TRUE(shown);
        auto painted = Zyfo_SpriteTools::getBitmapFromSource(assets->layoutPlayingBackground(level), rt::Point{0, 0});
        const auto& a = *shown->bitmapData();
        const auto& b = *painted->bData();
        ASSERT_EQ(a.width(), b.width());
        ASSERT_EQ(a.height(), b.height());
        // Compared block by block: edges may fall a pixel apart, content may not.
        constexpr int BLOCK = 16;
        double worst = 0;
        for (int by = 0; by + BLOCK <= a.height(); by += BLOCK)
            for (int bx = 0; bx + BLOCK <= a.width(); bx += BLOCK)
                for (int shift = 0; shift < 24; shift += 8) {
                    double sum = 0;
                    for (int y = by; y < by + BLOCK; ++y)
                        for (int x = bx; x < bx + BLOCK; ++x)
                            sum += int((a.getPixel32(x, y) >> shift) & 0xFF) - int((b.getPixel32(x, y) >> shift) & 0xFF);
                    worst = std::max(worst, std::abs(sum) / (BLOCK * BLOCK));
                }
        EXPECT_LT(worst, 32) << "the largest mean difference of a 16-pixel block (a wrong goal box gives over 100)";
    }
}

TEST_F(PlayingLayoutTest, SnapshotsOfTheLaidOutBackground) {
    for (auto [w, h] : {std::pair{960, 640}, std::pair{1280, 720}}) {
        rt::HeadlessBackend backend(w, h);
        useScreen(w, h);
        auto fruits = config();
        fruits->cantFruits = 5;
        assets->proccessPlayingAssets(fruits);
        auto picture = record->movieClip();
        root->addChild(picture);
        backend.step(1);
        auto shot = backend.snapshot();
        // The board's middle is the board, not the backdrop beside the frame.
        const rt::Point lu = *record->gizmoGrillaLeftUp();
        EXPECT_NE(shot->getPixel32(static_cast<int>(lu.x + 2), static_cast<int>(lu.y + 100)),
                  shot->getPixel32(static_cast<int>(lu.x - 60), static_cast<int>(lu.y + 100)));
        if (auto path = testutil::testOutFile("playing-background-" + std::to_string(w) + "x" + std::to_string(h) +
                                              ".png")) {
            EXPECT_TRUE(backend.snapshotPNG(*path));
        }
        root->removeChild(picture.get());
    }
}

}  // namespace
