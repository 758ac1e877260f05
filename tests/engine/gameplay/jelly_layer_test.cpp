// The jelly layer: layers from the level codes, which cells show their jelly by what the
// board holds there, and layers coming off under destroyed balls.
#include <gtest/gtest.h>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/gameplay/match3/Zyfo_ManagerGelatinas.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataBrick.h"
#include "tests/engine/display/FakeClips.h"
#include "tests/engine/matchLibrary/board_builder.h"

namespace {
using Loop = Zyfo_AbstractGameLoop;

// Layers made through jelly() land in made and are destroyed after each test, so a test may end
// early without leaving sprites on the loop.
class JellyLayer : public ::testing::Test {
protected:
    SeededRandom random{14};
    std::shared_ptr<rt::Sprite> parent = std::make_shared<rt::Sprite>();

    // The jelly names must be in the library before a layer is made; the tests then compare these
    // names, not pictures.
    void SetUp() override {
        initBallNamesLikeTheGame();
        auto* lib = Zyfo_AnimationLibrary::getInstance();
        for (const auto& name : *Zyfo_SpecialBallsStringAnimations::getInstance()->typeGelatinas())
            lib->addAnimationToKey(Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS, fakeclips::colourClip(1), name);
    }
    // The jelly codes are parsed apart from the board's own layout, so a cell can carry jelly
    // under whatever the board holds there. Cells are 50 wide and 40 high; the sides differ so
    // that swapped axes show in the position checks.
    std::shared_ptr<Zyfo_ManagerGelatinas> jelly(const TestBoard& tb, const std::string& codes) {
        auto layer = zyfo::make<Zyfo_ManagerGelatinas>(tb.board, BoardBuilder::codes(codes), parent, 50, 40);
        made.push_back(layer);
        return layer;
    }
    void TearDown() override {
        // This also reaches layers that a test has already destroyed, so it relies on destroy()
        // being repeatable.
        for (auto& m : made) m->destroy();
    }
    std::vector<std::shared_ptr<Zyfo_ManagerGelatinas>> made;
};

// Dereferences the sprite without a check, so it may only be used before destroy(), after which
// spriteAt() gives null.
std::string art(const Zyfo_ManagerGelatinas& layer, int row, int col) {
    return layer.spriteAt(row, col)->getCurrentAnimationName();
}
}  // namespace

TEST_F(JellyLayer, LayersComeFromTheCellCodes) {
    auto tb = BoardBuilder().build("##############\n#............#\n##############");
    // Codes 0 to 11 in columns 1 to 12; only 6 and 9 give one layer, 7 and 10 two.
    auto layer = jelly(tb, "##############\n#0123456789AB#\n##############");
    // The index is the code and the column is code + 1, because column 0 is border: code 7 sits in
    // column 8 and has two layers.
    const int expected[] = {0, 0, 0, 0, 0, 0, 1, 2, 0, 1, 2, 0};
    for (int code = 0; code < 12; ++code) EXPECT_EQ(layer->layersAt(1, code + 1), expected[code]) << "code " << code;
    // These count cells, not layers: codes 7 and 10 make two cells of type 2, though together they
    // hold four layers.
    EXPECT_EQ(layer->getAmountOfGelatinesFromType(1), 2);
    EXPECT_EQ(layer->getAmountOfGelatinesFromType(2), 2);
    EXPECT_FALSE(layer->isComplete());
    // Making the layer also registers it with the board.
    EXPECT_EQ(tb.board->managerGelatinas(), layer);

    // One sprite per cell, border included, at the cell's centre, inside its own
    // container in the given parent.
    ASSERT_EQ(parent->numChildren(), 1);
    // 42 sprites: the 12 inner cells and 30 border cells.
    EXPECT_EQ(layer->container()->numChildren(), 3 * 14);
    // Column 7 has its centre at 7 * 50 + 25 = 375, row 1 at 1 * 40 + 20 = 60.
    EXPECT_DOUBLE_EQ(layer->spriteAt(1, 7)->x(), 7 * 50 + 25.0);
    EXPECT_DOUBLE_EQ(layer->spriteAt(1, 7)->y(), 1 * 40 + 20.0);
    // The number in the name is the count of layers left. A cell without jelly still has a sprite,
    // with the name for 0.
    EXPECT_EQ(art(*layer, 1, 7), "gelatinas_1");
    EXPECT_EQ(art(*layer, 1, 8), "gelatinas_2");
    EXPECT_EQ(art(*layer, 1, 1), "gelatinas_0");
}

TEST_F(JellyLayer, WithoutJellyCodesTheLevelIsCompleteAtOnce) {
    auto tb = BoardBuilder().build("#####\n#.1.#\n#####");
    // Code 2 gives no layer, so nothing is left to clear and the level counts as complete before
    // any ball is destroyed.
    auto layer = jelly(tb, "#####\n#.2.#\n#####");
    EXPECT_TRUE(layer->isComplete());
    EXPECT_EQ(layer->getAmountOfGelatinesFromType(1), 0);
    EXPECT_EQ(layer->getAmountOfGelatinesFromType(2), 0);
}

TEST_F(JellyLayer, VisibilityFollowsWhatTheCellHolds) {
    auto tb = BoardBuilder().build(R"(
        ###########
        #.3aXM@*o.#
        ###########
    )");
    // Each inner cell gets the same single layer, so a difference in visibility can only come from
    // what the board holds.
    auto layer = jelly(tb, R"(
        ###########
        #666666666#
        ###########
    )");
    // empty, colour ball, locked, fixed brick, moving brick, fruit, bomb, hole, empty.
    ASSERT_TRUE(tb.at(1, 6)->isFruit());
    const bool shown[] = {true, true, false, false, false, true, true, false, true};
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(layer->spriteAt(1, c)->visible(), shown[c - 1]) << "column " << c;
    // Border cells have sprites too, but these stay hidden.
    EXPECT_FALSE(layer->spriteAt(0, 4)->visible());
    EXPECT_FALSE(layer->spriteAt(1, 0)->visible());

    // Unlocked, the ball lets its jelly show at the next refresh; an emptied cell shows
    // its jelly too.
    tb.at(1, 3)->unlockBall();
    tb.board->removeBallFromMatrix(tb.at(1, 5));
    // Unlocking a ball or removing one does not touch the sprites by itself; they keep the old
    // state until the refresh.
    EXPECT_FALSE(layer->spriteAt(1, 3)->visible());
    layer->checkVisibilityGelatinaAllMatrix();
    EXPECT_TRUE(layer->spriteAt(1, 3)->visible());
    EXPECT_TRUE(layer->spriteAt(1, 5)->visible());
    // The fixed brick and the hole did not change, so the refresh must leave their jelly hidden.
    EXPECT_FALSE(layer->spriteAt(1, 4)->visible());
    EXPECT_FALSE(layer->spriteAt(1, 8)->visible());
}

TEST_F(JellyLayer, HidingByHandSkipsRowZeroAndCellsOutside) {
    auto tb = BoardBuilder().build("#####\n#...#\n#...#\n#####");
    auto layer = jelly(tb, "#####\n#666#\n#666#\n#####");
    // This call takes the column first and spriteAt() the row first, so (2, 1) here is spriteAt(1,
    // 2).
    layer->setVisibilityGelatine(2, 1, false);
    EXPECT_FALSE(layer->spriteAt(1, 2)->visible());
    // A border sprite starts hidden, so it is shown by hand first; otherwise a hide that did reach
    // row 0 would go unnoticed.
    layer->spriteAt(0, 2)->setVisible(true);
    layer->setVisibilityGelatine(2, 0, false);
    EXPECT_TRUE(layer->spriteAt(0, 2)->visible());
    // The layer has 5 columns and 4 rows, so each pair lies just past one edge.
    for (auto [col, row] : {std::pair{-1, 1}, {5, 1}, {2, 4}, {2, -1}}) layer->setVisibilityGelatine(col, row, false);
    // The refresh of the board shows the hidden cell again.
    layer->checkVisibilityGelatinaAllMatrix();
    EXPECT_TRUE(layer->spriteAt(1, 2)->visible());
}

TEST_F(JellyLayer, EachDestroyedBallTakesOneLayerOffItsCell) {
    auto tb = BoardBuilder().build("######\n#1234#\n######");
    // The cells start with 2, 1, 0 and 2 layers.
    auto layer = jelly(tb, "######\n#76.A#\n######");
    auto two = tb.at(1, 1);
    // Only the layer is told; the ball stays on the board. That lets the same ball be passed three
    // times, taking its cell from 2 to 1 to 0, where it stays.
    layer->destroyBalls({two});
    EXPECT_EQ(layer->layersAt(1, 1), 1);
    EXPECT_EQ(art(*layer, 1, 1), "gelatinas_1");
    layer->destroyBalls({two});
    EXPECT_EQ(layer->layersAt(1, 1), 0);
    EXPECT_EQ(art(*layer, 1, 1), "gelatinas_0");
    layer->destroyBalls({two});
    EXPECT_EQ(layer->layersAt(1, 1), 0);

    // One list may name a cell twice; a cell without jelly and a ball outside the layer
    // change nothing.
    auto four = tb.at(1, 4);
    auto outside = tb.board->createNewBall(1, 3);
    // The board has six columns, so column 40 is outside the layer.
    outside->setGridx(40);
    // The ball named twice takes both layers off its cell within one call, 2 to 0.
    layer->destroyBalls({four, four, tb.at(1, 3), outside, nullptr});
    EXPECT_EQ(layer->layersAt(1, 4), 0);
    // The counts follow the layers left now: only the cell in column 2 still has one.
    EXPECT_EQ(layer->getAmountOfGelatinesFromType(1), 1);
    EXPECT_FALSE(layer->isComplete());
    layer->destroyBalls({tb.at(1, 2)});
    EXPECT_TRUE(layer->isComplete());
}

TEST_F(JellyLayer, DestroyTakesEverySpriteOffTheLoopAndLeavesTheContainer) {
    auto tb = BoardBuilder().build("#####\n#...#\n#####");
    // Read after the board is built, so the difference counts only what the layer adds.
    const int baseline = Loop::elementCount();
    auto layer = jelly(tb, "#####\n#676#\n#####");
    // Three rows of five sprites; the layer itself adds no element of its own.
    EXPECT_EQ(Loop::elementCount(), baseline + 15);
    layer->destroy();
    layer->destroy();
    EXPECT_EQ(Loop::elementCount(), baseline);
    EXPECT_EQ(layer->spriteAt(1, 1), nullptr);
    EXPECT_EQ(parent->numChildren(), 1);
    // Calls after destroy find no sprites and do nothing.
    layer->checkVisibilityGelatinaAllMatrix();
    layer->destroyBalls({tb.board->createNewBall(1, 2)});
    layer->setVisibilityGelatine(1, 1, true);
}

TEST_F(JellyLayer, TheBrickMarkerOfTheObjectLayoutLeavesTheVisibilityAsItWas) {
    auto tb = BoardBuilder().build("#####\n#...#\n#####");
    // The same 3 by 5 size as the board, with every cell empty except the marker at row 1, column
    // 2.
    auto design = std::make_shared<Zyfo_MatrixGrid>(3, std::vector<Zyfo_MatrixCell>(5));
    (*design)[1][2] = zyfo::make<Zyfo_MatrixDataBrick>();
    tb.board->fillMatrixFromSpecialMatrix(design, 3);
    // Makes sure the marker really reached the board, since the checks below would mean little on
    // another cell content.
    ASSERT_TRUE(Zyfo_MatrixCells::isBrick(tb.cell(1, 2)));
    auto layer = jelly(tb, "#####\n#666#\n#####");
    // Both starting states are tried: a refresh that forced the sprite to either one would fail in
    // one of the two rounds. The neighbour in column 1 shows that the refresh did run.
    for (bool shown : {false, true}) {
        layer->spriteAt(1, 2)->setVisible(shown);
        layer->checkVisibilityGelatinaAllMatrix();
        EXPECT_EQ(layer->spriteAt(1, 2)->visible(), shown);
        EXPECT_TRUE(layer->spriteAt(1, 1)->visible());
    }
}
