// The asset factory: the sizing rules, ball bitmaps, text clips, panels, the menu grid,
// the play windows with their goal content, and missing art.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/gameplay/match3/Zyfo_MatchGamesLevelConfig.h"
#include "game/lang/LangKeys.h"
#include "game/resources/DataResources.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "game/states/StateInitApplication.h"
#include "tests/engine/log_capture.h"
#include "tests/game/resources/screen_fixture.h"
#include "tests/platform/temp_dir.h"

namespace {

// Tests here share the factory and the two geometry singletons, which keep their numbers from one
// call to the next. A test therefore sets the sizes it depends on, through useBoard or directly,
// before it asks for a clip.
class GetAssetsTest : public screentest::ScreenFixture {
protected:
    // The geometry of the 960 x 640 layout: cell 46, ball 34, board (126, 104)-(834, 536).
    static void useBoard() {
        // The corners give a board 834 - 126 = 708 wide and 536 - 104 = 432 high, the two numbers
        // that the window tests compare with.
        auto* g = DataResourcesPlaying::getInstance();
        g->sizeGrid(46);
        g->sizeBall(34);
        g->gizmoGrillaLeftUp(std::make_shared<rt::Point>(rt::Point{126, 104}));
        g->gizmoGrillaRightDown(std::make_shared<rt::Point>(rt::Point{834, 536}));
    }
    // A plain 100 x 50 box with its origin at the top left.
    static std::shared_ptr<rt::Sprite> box() {
        // The sides differ on purpose of the checks: with a 2 to 1 box, a rule that mixes up width
        // and height gives a wrong number.
        auto s = rt::make<rt::Sprite>();
        s->graphics().beginFill(0x336699);
        s->graphics().drawRect(0, 0, 100, 50);
        return s;
    }
    // The cast gives null when the child is of another type than a text field.
    static std::shared_ptr<rt::TextField> titleOf(const std::shared_ptr<rt::MovieClip>& window) {
        return std::dynamic_pointer_cast<rt::TextField>(child(window, "tfTitle"));
    }
    // The fixture object is new for each test, but this pointer leads to the same factory every
    // time.
    GetAssets* assets = GetAssets::getInstance();
};

// Each case scales a fresh box, runs the one rule its name selects and compares both sides, which
// shows whether the other side followed in proportion.
TEST_F(GetAssetsTest, SizingRules) {
    struct Case {
        const char* rule;
        double startScaleX, startScaleY;
        double width, height;  // expected size after the rule
    };
    // Worked for the second row: the box starts 200 x 50, the target is 0.25 x 960 = 240, so both
    // scales grow by 1.2 and the height becomes 60. In the third row the box starts 300 x 150 and
    // the target is 0.1 x 640 = 64, so the width becomes 300 x 64 / 150 = 128. In the last row the
    // height doubles from 50 to 100 and the stretched width goes from 200 to 400.
    const Case cases[] = {
        // A share of W: the target is cut (0.333 x 960 = 319.68), from the current scale.
        {"xPerc 0.333", 1, 1, 319, 159.5},
        {"xPerc 0.25 stretched", 2, 1, 240, 60},
        {"yPerc 0.1", 3, 3, 128, 64},
        // Set the width: scale reset to 1 first, so the stretch is lost.
        {"xFixed 300 stretched", 2, 1, 300, 150},
        // Set the height: no reset, the stretch stays.
        {"yFixed 100 stretched", 2, 1, 400, 100},
    };
    for (const auto& c : cases) {
        auto clip = box();
        clip->setScaleX(c.startScaleX);
        clip->setScaleY(c.startScaleY);
        // The copy to std::string makes the comparisons below go by text and not by pointer. A
        // name that matches none of them runs no rule, and the box keeps its starting size.
        const std::string rule = c.rule;
        if (rule == "xPerc 0.333") assets->scaleXPercStage(clip, 0.333);
        if (rule == "xPerc 0.25 stretched") assets->scaleXPercStage(clip, 0.25);
        if (rule == "yPerc 0.1") assets->scaleYPercStage(clip, 0.1);
        if (rule == "xFixed 300 stretched") GetAssets::scaleXFixed(clip, 300);
        if (rule == "yFixed 100 stretched") GetAssets::scaleYFixed(clip, 100);
        EXPECT_NEAR(clip->width(), c.width, 1e-9) << rule;
        EXPECT_NEAR(clip->height(), c.height, 1e-9) << rule;
    }

    // A drawing of no size keeps a finite scale under every rule.
    auto empty = rt::make<rt::MovieClip>();
    // A ratio of the target to a size of 0 would be infinite or not a number. The four rules run
    // on the same clip, so a bad scale from one of them would still show at the end.
    assets->scaleXPercStage(empty, 0.5);
    assets->scaleYPercStage(empty, 0.5);
    GetAssets::scaleXFixed(empty, 10);
    GetAssets::scaleYFixed(empty, 10);
    EXPECT_EQ(empty->scaleX(), 1);
    EXPECT_EQ(empty->scaleY(), 1);
}

TEST_F(GetAssetsTest, BallBitmapIsPaintedAtNaturalSizeAndShownSizeBallWideCentred) {
    // The class is 100 x 90 with its origin in the middle. getTypeBall joins the prefix and the
    // number, so the name must end in the 3 asked for below.
    addArt(rectClass("Test_Ball_3", -50, -45, 100, 90));
    DataResourcesPlaying::getInstance()->sizeBall(34);
    auto ball = assets->getTypeBall("Test_Ball_", 3);
    ASSERT_EQ(ball->numChildren(), 1);
    auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(ball->getChildAt(0));
    ASSERT_TRUE(bitmap);
    // The pixel data keeps the size of the drawing, and only the scale makes it 34 wide: 34 / 100
    // = 0.34, so the height is 90 x 0.34 = 30.6. Half of each, negated, gives the position that
    // centres it.
    EXPECT_EQ(bitmap->bitmapData()->width(), 100);
    EXPECT_EQ(bitmap->bitmapData()->height(), 90);
    EXPECT_TRUE(bitmap->smoothing());
    EXPECT_NEAR(bitmap->width(), 34, 1e-9);
    EXPECT_NEAR(bitmap->height(), 30.6, 1e-9);
    EXPECT_NEAR(bitmap->x(), -17, 1e-9);
    EXPECT_NEAR(bitmap->y(), -15.3, 1e-9);
    // The drawing fills the bitmap: painted in the corners, shifted by half its size.
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(1, 1) >> 24, 0xFFu);
    // The shift by 24 leaves the alpha byte, and 0xFF means opaque. This far corner is the telling
    // one: without the move by (50, 45) the drawing would cover only the top left quarter of the
    // bitmap, and this pixel would stay empty.
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(98, 88) >> 24, 0xFFu);
}

TEST_F(GetAssetsTest, TextClipIsExactlyTheAskedHeightWhateverItsText) {
    // The texts are an empty one, a single line and two lines, so the height must come from the
    // argument and not from what is written.
    for (const char* align : {"left", "center", "right"})
        for (const char* text : {"", "Score: 12345", "x5<br>x6"}) {
            auto clip = assets->getAssetTextField(text, 20, 0xFFFFFF, align);
            EXPECT_NEAR(clip->height(), 20, 1e-9) << align << " " << text;
            auto field = std::dynamic_pointer_cast<rt::TextField>(child(clip, "tfText"));
            ASSERT_TRUE(field);
            EXPECT_EQ(field->getTextFormat().color, std::optional<uint32_t>(0xFFFFFF));
        }
    auto left = assets->getAssetTextField("Level: 3", 20, 0xFFFFFF, "left");
    auto right = assets->getAssetTextField("Level: 3", 20, 0xFFFFFF, "right");
    // The bounds are taken in the clip's own coordinates, where the anchor is x = 0. One pixel of
    // overhang is allowed on either side.
    EXPECT_GE(left->getBounds(left.get()).x, -1) << "a left text starts at its anchor";
    EXPECT_LE(right->getBounds(right.get()).right(), 1) << "a right text ends at its anchor";
}

TEST_F(GetAssetsTest, PanelRuleKeepsTheButtonBands) {
    // The about panel is fitted to 0.6 of 640 = 384 high; its band is 0.9 x 256 / 2 = 115.2.
    struct Case {
        int heightButton;
        double height;
    };
    // Buttons of 80 and 115 fit in the band of 115.2 and leave the panel at 384. One of 120 does
    // not, and the panel shrinks to 376, which leaves 640 - 376 = 264, or 2.2 button heights,
    // outside it.
    for (const Case c : {Case{80, 384}, Case{115, 384}, Case{120, 376}}) {
        // The panel rule reads the button height from this singleton, so it is set before the
        // panel is asked for.
        DataResources::getInstance()->heightButton = c.heightButton;
        auto panel = assets->getScreenAbout();
        EXPECT_NEAR(panel->height(), c.height, 1e-9) << c.heightButton;
        EXPECT_LE(panel->width(), 0.75 * 960 + 1e-9);
    }
    // With no button height there is no band to keep, and the panel takes its full 0.6 of the
    // screen height.
    DataResources::getInstance()->heightButton = 0;
    EXPECT_NEAR(assets->getHighScorePanel()->height(), 384, 1e-9);
    for (int index : {0, 1}) {
        auto picture = assets->getPanelInstructions(index);
        EXPECT_LE(picture->height(), 480 + 1e-9);
        EXPECT_LE(picture->width(), 768 + 1e-9);
        // The limits alone would also accept a tiny picture. One side has to reach its limit, 480
        // high or 768 wide, so the picture is as large as the box allows.
        EXPECT_TRUE(std::abs(picture->height() - 480) < 1e-9 || std::abs(picture->width() - 768) < 1e-9);
    }
}

TEST_F(GetAssetsTest, MenuGridByScreen) {
    struct Case {
        int w, h;
        int xThreeColumn, deltaXThreeColumn, widthButton;
    };
    // The columns are whole pixels, cut and not rounded: 0.18 x 960 = 172.8 gives 172 and 0.32 x
    // 960 = 307.2 gives 307. The button width is the 0.25 passed below: 200 of 800 and 240 of 960.
    for (const Case c : {Case{800, 480, 144, 256, 200}, Case{960, 640, 172, 307, 240}}) {
        useScreen(c.w, c.h);
        auto bg = assets->getMenuBackGround(0.25, true);
        // getMenuBackGround returns the picture and writes the grid into this singleton as a side
        // effect. The pointer therefore shows the numbers of the screen just built.
        const auto* grid = DataResources::getInstance();
        EXPECT_EQ(grid->xThreeColumn, c.xThreeColumn) << c.w;
        EXPECT_EQ(grid->deltaXThreeColumn, c.deltaXThreeColumn) << c.w;
        // The rows fill the height between the product logo's middle and the maker's logo.
        auto product = child(bg, "mcLogoGlimmoraII");
        auto maker = child(bg, "mcLogoTelvari");
        const double edge = product->y() + product->height() / 2;
        // The free height is cut to a whole number first and then divided by 3 as integers, so a
        // remainder is dropped: 400.9 gives 400 and then 133.
        EXPECT_EQ(grid->deltaYThreeColumn, static_cast<int>(c.h - maker->height() - edge) / 3) << c.w;
        EXPECT_EQ(grid->yThreeColumn, static_cast<int>(edge + grid->deltaYThreeColumn)) << c.w;
        EXPECT_LE(grid->heightButton, 0.9 * grid->deltaYThreeColumn + 1) << c.w;
        // The width is compared only when the button stayed lower than nine tenths of a row. A
        // button held at that limit may be narrower than its share of the screen.
        if (grid->heightButton < static_cast<int>(0.9 * grid->deltaYThreeColumn)) {
            EXPECT_EQ(grid->widthButton, c.widthButton) << c.w;
        }
        EXPECT_GT(grid->heightButton, 10) << c.w;
        // The last row's buttons end above the maker's logo.
        EXPECT_LE(grid->yThreeColumn + 2 * grid->deltaYThreeColumn + grid->heightButton / 2.0, c.h) << c.w;
        EXPECT_TRUE(product->visible());
        EXPECT_TRUE(child(bg, "mcCompositionBalls")->visible());
        // Both sides must match the screen. The two screens differ in proportion, so the
        // background has to be stretched and cannot keep one ratio.
        EXPECT_NEAR(child(bg, "mcBgMenu")->width(), c.w, 1e-6);
        EXPECT_NEAR(child(bg, "mcBgMenu")->height(), c.h, 1e-6);
    }

    // Without a button share the grid stays as it was, and the decoration is hidden.
    const DataResources before = *DataResources::getInstance();
    // The grid was saved by value above, so the checks below compare with the old numbers and not
    // with the singleton itself. The screen changes as well, so that a grid computed anew would
    // show.
    useScreen(1280, 720);
    auto plain = assets->getMenuBackGround(0, false);
    EXPECT_EQ(DataResources::getInstance()->yThreeColumn, before.yThreeColumn);
    EXPECT_EQ(DataResources::getInstance()->widthButton, before.widthButton);
    EXPECT_FALSE(child(plain, "mcLogoGlimmoraII")->visible());
    EXPECT_FALSE(child(plain, "mcCompositionBalls")->visible());

    // On a screen of almost nothing the heights stay at least one pixel.
    for (auto [w, h] : {std::pair{16, 12}, std::pair{0, 0}}) {
        useScreen(w, h);
        assets->getMenuBackGround(0.25, true);
        // With less than three free pixels the division by three rows gives 0, so the factory has
        // to apply the lower limit of one itself.
        EXPECT_GE(DataResources::getInstance()->deltaYThreeColumn, 1) << w;
        EXPECT_GE(DataResources::getInstance()->heightButton, 1) << w;
    }
}

// The argument has two meanings here. For the leaderboard and achievement icons it is half the
// side, so 7 gives 14 x 14 and 20 gives 40, while the other buttons take the full height, the full
// width or a share of the stage.
TEST_F(GetAssetsTest, ServiceIconsAreSquaresAndTheOtherButtonsTheirAskedSize) {
    auto leaderboard = assets->getLeaderBoardButton(7);
    EXPECT_NEAR(leaderboard->width(), 14, 1e-9);
    EXPECT_NEAR(leaderboard->height(), 14, 1e-9);
    EXPECT_NEAR(assets->getAchievementButton(20)->width(), 40, 1e-9);
    EXPECT_NEAR(assets->getGooglePlayGamesButton(50)->height(), 50, 1e-9);
    EXPECT_NEAR(assets->getButtonArrowLeftFixedHeight(60)->height(), 60, 1e-9);
    EXPECT_NEAR(assets->getButtonChooseLevelFixedWidth(90)->width(), 90, 1e-9);
    EXPECT_NEAR(assets->getMenuButtonFixedWidth(230)->width(), 230, 1e-9);
    EXPECT_NEAR(assets->getMenuButtonPercStage(0.25)->width(), 240, 1e-9);
}

// The window as a whole must fit into the 708 x 432 board of useBoard, while its background sheet
// must fill that board exactly.
TEST_F(GetAssetsTest, PlayWindowsCoverTheBoardWithTheirSheet) {
    useBoard();
    for (const char* kind : {"2Buttons", "1Button", "1ButtonSmall", "enterScore"}) {
        auto window = assets->getWindowPlaying(kind);
        EXPECT_LE(window->height(), 432 + 1e-6) << kind;
        EXPECT_LE(window->width(), 708 + 1e-6) << kind;
        auto sheet = child(window, "mcBgWindow");
        ASSERT_TRUE(sheet) << kind;
        // The sheet's size is in the window's own units, so the window's scale is multiplied in to
        // get the size on the stage. In a window scaled by 0.5 the sheet has to be 1416 wide to
        // cover 708.
        EXPECT_NEAR(sheet->width() * window->scaleX(), 708, 1e-6) << kind;
        EXPECT_NEAR(sheet->height() * window->scaleY(), 432, 1e-6) << kind;
    }
    auto help = assets->getWindowHelp("tap");
    // The help window has tighter limits than the others: 302.4 high and 566.4 wide.
    EXPECT_LE(help->height(), 0.7 * 432 + 1e-6);
    EXPECT_LE(help->width(), 0.8 * 708 + 1e-6);
    EXPECT_NE(assets->getWindowHelp("swap")->getChildByName("tfTitle"), nullptr);
}

// The same config object is cleared and refilled for each goal, and a new window is built from it
// each time. The goal content is the last child of the window, which is how the checks find it.
TEST_F(GetAssetsTest, ObjectiveWindowTakesTheFirstGoalAndItsTitle) {
    StateInitApplication::createLanguajes();
    useBoard();
    auto config = std::make_shared<Zyfo_MatchGamesLevelConfig>();

    // Both the goal bar and remaining balls: the goal bar wins.
    config->winFinishSourmeter = 20;
    config->winBallsRemaining = std::vector<int>{0, 30};
    auto window = assets->getWindowPlaying("objective", config);
    EXPECT_EQ(titleOf(window)->text(), "Fill the Right Bar by matching balls of the same color!");

    // Rocks with only one-layer cells: one overlay, its counter, the row centred by the cursor.
    *config = Zyfo_MatchGamesLevelConfig();
    // The two numbers passed after the config are the counts of one-layer and of two-layer cells.
    // A count of 0 adds neither an overlay nor a counter.
    config->winGelatines = true;
    window = assets->getWindowPlaying("objective", config, 5, 0);
    EXPECT_EQ(titleOf(window)->text(), "Clear all the rocks!");
    auto rocks = std::dynamic_pointer_cast<rt::MovieClip>(window->getChildAt(window->numChildren() - 1));
    ASSERT_TRUE(rocks);
    ASSERT_EQ(rocks->numChildren(), 2);
    const double side = 0.9 * 46;
    // The cursor moves in whole pixels, each step cut by itself: the side is 41.4, its half gives
    // 20 and each step of 0.8 gives 33, so c is 20 + 33 + 33 = 86. The overlay stands at 20, the
    // counter at 53 and the row at -43. Cutting only the final sum would hide a rounding change in
    // one step.
    const int c = static_cast<int>(side / 2) + static_cast<int>(0.8 * side) + static_cast<int>(0.8 * side);
    EXPECT_NEAR(rocks->getChildAt(0)->x(), static_cast<int>(side / 2), 1e-9);
    EXPECT_NEAR(rocks->getChildAt(1)->x(), static_cast<int>(side / 2) + static_cast<int>(0.8 * side), 1e-9);
    EXPECT_NEAR(rocks->x(), -c / 2.0, 1e-9);
    auto counter = std::dynamic_pointer_cast<rt::TextField>(child(rocks->getChildAt(1), "tfText"));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text(), "x5");

    // Both kinds of rocks: the two-layer ones first.
    window = assets->getWindowPlaying("objective", config, 5, 3);
    rocks = std::dynamic_pointer_cast<rt::MovieClip>(window->getChildAt(window->numChildren() - 1));
    // The children come in pairs of overlay and counter, so the counters are at the odd indices 1
    // and 3.
    ASSERT_EQ(rocks->numChildren(), 4);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(child(rocks->getChildAt(1), "tfText"))->text(), "x3");
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(child(rocks->getChildAt(3), "tfText"))->text(), "x5");
    EXPECT_GT(rocks->getChildAt(2)->x(), rocks->getChildAt(1)->x());

    // Remaining balls [0, 30, 0, 30]: balls at 0.5 and 2.5 ball widths, counters at 1.45
    // and 3.45, the row shifted left by 2 ball widths.
    *config = Zyfo_MatchGamesLevelConfig();
    config->winBallsRemaining = std::vector<int>{0, 30, 0, 30};
    window = assets->getWindowPlaying("objective", config);
    EXPECT_EQ(titleOf(window)->text(), "Destroys the required number of balls!");
    auto row = std::dynamic_pointer_cast<rt::MovieClip>(window->getChildAt(window->numChildren() - 1));
    // The entries of 0 are left out, so the two entries of 30 give two balls and two counters. The
    // second pair stands two ball widths after the first.
    ASSERT_EQ(row->numChildren(), 4);
    const double bw = 34;
    // In pixels these are 17, 49.3, 85 and 117.3. The row is four ball widths long, so the shift
    // of 2 x 34 = 68 puts its middle at 0.
    const double expectedX[] = {0.5 * bw, 1.45 * bw, 2.5 * bw, 3.45 * bw};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(row->getChildAt(i)->x(), expectedX[i], 1e-9) << i;
    EXPECT_NEAR(row->x(), -2 * bw, 1e-9);

    // Fruit: the lollipop and its counter 0.7 ball high at 1.35 ball widths.
    *config = Zyfo_MatchGamesLevelConfig();
    config->cantFruits = 4;
    window = assets->getWindowPlaying("objective", config);
    EXPECT_EQ(titleOf(window)->text(), "Bring down all lollipops to the bottom!");
    // The fruit counter is a direct child of the window and not part of a row clip, so its x of
    // 1.35 x 34 = 45.9 is measured from the window itself.
    auto fruitCounter = window->getChildAt(window->numChildren() - 1);
    EXPECT_NEAR(fruitCounter->x(), 1.35 * bw, 1e-9);

    // No goal: the title is emptied.
    *config = Zyfo_MatchGamesLevelConfig();
    window = assets->getWindowPlaying("objective", config);
    EXPECT_EQ(titleOf(window)->text(), "");
}

TEST_F(GetAssetsTest, OverlaysAreStretchedToNineTenthsOfACell) {
    useBoard();
    // Type 0 means no layer and gives an empty clip, not a null pointer.
    EXPECT_EQ(assets->getGelatina(0)->numChildren(), 0);
    for (int type : {1, 2}) {
        auto rock = assets->getGelatina(type);
        EXPECT_NEAR(rock->width(), 0.9 * 46, 1e-6) << type;
        EXPECT_NEAR(rock->height(), 0.9 * 46, 1e-6) << type;
    }
    auto locked = assets->getLockedBall("Asset_Ball_Normal_", 2);
    // Child 0 is the ball at its usual 34, and child 1 is the lock at 0.9 x 46 = 41.4. A later
    // child is drawn above an earlier one, so the order keeps the lock on top.
    ASSERT_EQ(locked->numChildren(), 2);
    EXPECT_NEAR(locked->getChildAt(1)->width(), 0.9 * 46, 1e-6);
    EXPECT_NEAR(locked->getChildAt(0)->width(), 34, 1e-6);
}

// The factory answers missing art with an empty clip, so a caller can place it and go on. The log
// line with the class name is what tells of the gap.
TEST_F(GetAssetsTest, MissingArtIsAnEmptyClipWithALogLine) {
    LogCapture log;
    auto clip = assets->getAsset("Asset_Nowhere");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_TRUE(log.logged("GetAssets::getAsset;The art library lacks the class Asset_Nowhere;Error"));

    DataResourcesPlaying::getInstance()->sizeBall(34);
    auto ball = assets->getTypeBall("Asset_Ball_Nowhere_", 0);
    // No bitmap is added when the art is missing, since a drawing without size has nothing to
    // paint or to scale to 34.
    EXPECT_EQ(ball->numChildren(), 0);
    EXPECT_TRUE(log.logged("GetAssets::getAsset;The art library lacks the class Asset_Ball_Nowhere_0;Error"));
    EXPECT_EQ(assets->getAssetTextField("x", 20, 0xFFFFFF, "left")->height(), 20);
}

// The result is the number of listed classes that the library lacks, so the game's own inventory
// must give 0.
TEST_F(GetAssetsTest, TheLibraryIsCheckedAgainstTheInventory) {
    EXPECT_EQ(GetAssets::checkArtLibrary(rt::assetsDir() + "/inventory.txt"), 0);

    testutil::TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the check reads it. The comment line and Asset_Rope add nothing to the count, and the
    // two missing names make it 2, a clip and a sound alike.
    std::ofstream(dir.file("inventory.txt")) << "# a comment\nAsset_Rope clip\nAsset_Gone clip origin=center\n"
                                                "Asset_Sound_Gone sound\n";
    LogCapture log;
    EXPECT_EQ(GetAssets::checkArtLibrary(dir.file("inventory.txt")), 2);
    EXPECT_TRUE(log.logged("GetAssets::checkArtLibrary;The art library lacks the class Asset_Gone;Error"));
    EXPECT_TRUE(log.logged("GetAssets::checkArtLibrary;The art library lacks the class Asset_Sound_Gone;Error"));
}

}  // namespace
