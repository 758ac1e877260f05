// The travelling pair: its travel and rebounds at every speed and cell size, the drop
// and what holds it back, the swap, the tap, speeds in slow mode and the pool's use.
#include <gtest/gtest.h>

#include <set>

#include "engine/matchLibrary/ballType/Zyfo_TypeBombBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeBonusBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroyDownBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroySameColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeSideBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeTimeBall.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "game/gamePlay/levels/LevelsClassic.h"
#include "tests/engine/log_capture.h"
#include "tests/game/gamePlay/play_fixture.h"

namespace {

using Dir = Zyfo_BallDirections;

// The frame step as far as the pair goes: the board steps, the pair steps, a requested
// drop is served (and kept while it is held back), a wanted pair is made.
class PairDriver : public AbstractMainManager {
public:
    using AbstractMainManager::AbstractMainManager;
    // Columns of the pair after each of its steps: where a tap in that frame drops it.
    std::vector<std::vector<int>> travelled;
    // Columns of each drop served.
    std::vector<std::vector<int>> drops;
    int heldBack = 0;

    void update() override {
        if (pause()) return;
        matrixManager()->updateAllBallsFromMatrix();
        updateMovingBalls();
        if (movingBalls().front()) travelled.push_back(columns());
        if (_flagMouseDown) {
            const auto before = columns();
            if (dropMovingBall()) {
                _flagMouseDown = false;
                if (!before.empty() && !movingBalls().front()) drops.push_back(before);
            } else {
                ++heldBack;
            }
        }
        createMovingBall();
        Zyfo_MatchGamesMainManager::update();
    }
    std::vector<int> columns() const {
        std::vector<int> out;
        for (const auto& b : movingBalls())
            if (b) out.push_back(b->gridx());
        return out;
    }
    void startSlowMode() { initSlowMode(); }
    void endSlowMode() { callbackFinishSlowMode(); }
};

// The kind of a ball in a word, with its colour and factor where it has them.
std::string kindOf(const Zyfo_Ball& ball) {
    const auto& kind = ball.getTypeBall();
    if (!kind) return "none";
    const auto* k = kind.get();
    const auto colour = [&] { return "/" + std::to_string(static_cast<const Zyfo_TypeColorBall*>(k)->_color); };
    if (auto* bonus = dynamic_cast<const Zyfo_TypeBonusBall*>(k)) return "x" + std::to_string(bonus->getBonus()) + colour();
    if (dynamic_cast<const Zyfo_TypeDestroySameColorBall*>(k)) return "star" + colour();
    if (dynamic_cast<const Zyfo_TypeTimeBall*>(k)) return "time" + colour();
    if (typeid(*k) == typeid(Zyfo_TypeColorBall)) return "normal" + colour();
    if (dynamic_cast<const Zyfo_TypeBombBall*>(k)) return "bomb";
    if (dynamic_cast<const Zyfo_TypeDestroyDownBall*>(k)) return "down";
    if (dynamic_cast<const Zyfo_TypeSideBall*>(k)) return "side";
    return "other";
}
std::string word(const std::string& kind) { return kind.substr(0, kind.find('/')); }

class MovingPair : public playtest::PlayFixture {
protected:
    // Every ball of the list stands in its own cell, and the field holds no other ball.
    static bool agree(const Zyfo_MatrixManager& board) {
        const auto* grid = board.getMatrix().get();
        int onGrid = 0;
        for (int r = 1; r < board.maxy() - 1; ++r)
            for (int c = 1; c < board.maxx() - 1; ++c)
                if (dynamic_cast<Zyfo_Ball*>(Zyfo_MatrixCells::at(grid, r, c))) ++onGrid;
        bool placed = true;
        for (const auto& b : board.ballsInMatrix())
            placed = placed && Zyfo_MatrixCells::at(grid, b->gridy(), b->gridx()) == b.get();
        return placed && onGrid == static_cast<int>(board.ballsInMatrix().size());
    }
    // A new fruit in row 1 of column 1, as the fruit collector puts one in.
    static std::shared_ptr<Zyfo_Ball> newFruitInColumnOne(Zyfo_MatrixManager& board) {
        auto fruit = board.getFreeBall();
        fruit->transformBallToFruit();
        fruit->setGridx(1);
        fruit->setGridy(1);
        fruit->refreshCoordinatesFromGridXY();
        board.addBallToMatrix(fruit, 1, 1);
        return fruit;
    }
    // Classic level 0 (a still board, one bottom row) at this speed.
    std::shared_ptr<PairDriver> level(int velx = 0) {
        auto cfg = classic.getDataLevel(0);
        if (velx > 0) cfg->velx = velx;
        auto m = makeLevelFrom<PairDriver>(cfg, 0);
        startPlay(*m);
        return m;
    }
    // Runs frames until the pair has dropped by itself (bounded).
    void runUntilDrop(PairDriver& m) {
        for (int i = 0; i < 3000 && m.drops.empty(); ++i) step();
    }
    // Classic level 0's record with the shares normal, x4, x6, star, time, bomb, down, side.
    std::shared_ptr<Zyfo_MatchGamesLevelConfig> withShares(std::array<int, 8> p) {
        auto cfg = classic.getDataLevel(0);
        cfg->percBallNormal = p[0];
        cfg->percBallX4 = p[1];
        cfg->percBallX6 = p[2];
        cfg->percBallSameColor = p[3];
        cfg->percBallTempo = p[4];
        cfg->percBallBomb = p[5];
        cfg->percBallExplodeDown = p[6];
        cfg->percBallSide = p[7];
        return cfg;
    }
    LevelsClassic classic;
};

// Left alone the pair goes right, turns on the last two columns and drops at the left
// wall. Every column is a place a tap can drop into, at any speed up to a cell.
TEST_F(MovingPair, DropColumnsByVelxAndCellSize) {
    struct Case {
        int width, height, cell, velx;
        std::vector<int> autoDrop;
    };
    const Case cases[] = {
        // At or below half a cell the right ball falls in column 2.
        {980, 650, 46, 10, {1, 2}},
        {980, 650, 46, 23, {1, 2}},
        {854, 550, 39, 10, {1, 2}},
        {854, 550, 39, 19, {1, 2}},
        {540, 350, 25, 5, {1, 2}},
        {540, 350, 25, 12, {1, 2}},
        // Above half a cell the left ball's last step can start two cells from the
        // origin: the right ball falls in column 3. These speeds also skip column 15
        // when the turn keeps the balls where they stand.
        {980, 650, 46, 30, {1, 3}},
        {980, 650, 46, 44, {1, 3}},
        {854, 550, 39, 27, {1, 3}},
        {540, 350, 25, 13, {1, 3}},
        {540, 350, 25, 24, {1, 3}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("cell " + std::to_string(k.cell) + " velx " + std::to_string(k.velx));
        useScreen(k.width, k.height);
        ASSERT_EQ(DataResourcesPlaying::getInstance()->sizeGrid(), k.cell);
        auto m = level(k.velx);
        ASSERT_TRUE(m->movingBalls()[0]);
        EXPECT_EQ(m->columns(), (std::vector<int>{1, 2}));
        runUntilDrop(*m);
        ASSERT_EQ(m->drops.size(), 1u);
        EXPECT_EQ(m->drops[0], k.autoDrop);

        std::set<int> reached;
        int rightmost = 0;
        for (const auto& cols : m->travelled) {
            reached.insert(cols.begin(), cols.end());
            rightmost = std::max(rightmost, cols[1]);
            if (cols[1] == 15) {
                EXPECT_EQ(cols[0], 14);
            }
        }
        EXPECT_EQ(rightmost, 15);
        EXPECT_EQ(reached, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
        // The new pair starts over at columns 1 and 2, moving right.
        EXPECT_FALSE(m->movingBalls()[0]) << "no pair while the dropped balls fall";
        for (int i = 0; i < 100 && !m->movingBalls()[0]; ++i) step();
        ASSERT_TRUE(m->movingBalls()[0]);
        EXPECT_FALSE(m->matrixManager()->checkIfThereIsAnyBallMoving());
        EXPECT_EQ(m->columns(), (std::vector<int>{1, 2}));
        EXPECT_EQ(m->movingBalls()[1]->direction(), Dir::RIGHT);
        m->destroy();
    }
}

// The first running sum above r wins, in the order normal, x4, x6, star, time, bomb,
// down, side; r at or above the sum gives a plain ball.
TEST_F(MovingPair, DrawThresholdsAtEveryRunningSumBoundary) {
    auto m = level();
    auto cfg = withShares({30, 10, 10, 10, 10, 10, 10, 5});
    const std::pair<int, std::string> table[] = {
        {0, "normal"}, {29, "normal"}, {30, "x4"},   {39, "x4"},   {40, "x6"},     {49, "x6"},
        {50, "star"},  {59, "star"},   {60, "time"}, {69, "time"}, {70, "bomb"},   {79, "bomb"},
        {80, "down"},  {89, "down"},   {90, "side"}, {94, "side"}, {95, "normal"}, {99, "normal"},
    };
    int r = 0;
    random = [&r] { return (r + 0.5) / 100; };
    auto& ball = *m->nextBalls()[0];
    for (const auto& [draw, kind] : table) {
        r = draw;
        ball.generateNewTypeBall(*cfg);
        EXPECT_EQ(word(kindOf(ball)), kind) << "r = " << draw;
    }
    // Classic's first shares: 86, 7 and 7.
    cfg = classic.getDataLevel(0);
    ASSERT_EQ(cfg->percBallNormal, 86);
    for (const auto& [draw, kind] : std::vector<std::pair<int, std::string>>{
             {85, "normal"}, {86, "x4"}, {92, "x4"}, {93, "x6"}, {99, "x6"}}) {
        r = draw;
        ball.generateNewTypeBall(*cfg);
        EXPECT_EQ(word(kindOf(ball)), kind) << "r = " << draw;
    }
    // A colour comes from the same source, over the level's colours.
    r = 99;
    ball.generateNewTypeBall(*cfg);
    EXPECT_EQ(kindOf(ball), "x6/" + std::to_string(cfg->cantColors - 1));
}

// The pair takes the previews' kinds, colours and factors; the previews draw again only
// once the pair is made, and stand beside the board at the ball size, off the pool.
TEST_F(MovingPair, PairCopiesThePreviewsWhichDrawAgainOnlyAfterIt) {
    auto m = level();
    const auto& board = m->matrixManager();
    auto* geometry = DataResourcesPlaying::getInstance();
    for (size_t i = 0; i < 2; ++i) {
        const auto& preview = m->nextBalls()[i];
        EXPECT_EQ(preview->x(), geometry->gizmoNextBall()->x + geometry->sizeBall() * 1.5 * static_cast<double>(i));
        EXPECT_EQ(preview->parent(), m->layerForeground().get());
        EXPECT_TRUE(std::none_of(board->ballsBuffer().begin(), board->ballsBuffer().end(),
                                 [&](const auto& b) { return b == preview; }));
    }
    // Scripted previews: a x4 ball of colour 2 and a bomb.
    auto cfg = withShares({0, 50, 0, 0, 0, 50, 0, 0});
    double next = 0.2;  // the kind draw, then the colour draw
    random = [&next] { return next; };
    m->nextBalls()[0]->generateNewTypeBall(*cfg);
    next = 0.7;
    m->nextBalls()[1]->generateNewTypeBall(*cfg);
    const std::vector<std::string> previews{kindOf(*m->nextBalls()[0]), kindOf(*m->nextBalls()[1])};
    ASSERT_EQ(previews, (std::vector<std::string>{"x4/0", "bomb"}));
    random = nullptr;

    tap(480, 500);
    step();
    ASSERT_EQ(m->drops.size(), 1u);
    // While the dropped balls fall the previews stay as they are.
    step(2);
    EXPECT_EQ((std::vector<std::string>{kindOf(*m->nextBalls()[0]), kindOf(*m->nextBalls()[1])}), previews);
    for (int i = 0; i < 100 && !m->movingBalls()[0]; ++i) step();
    ASSERT_TRUE(m->movingBalls()[0]);
    EXPECT_EQ((std::vector<std::string>{kindOf(*m->movingBalls()[0]), kindOf(*m->movingBalls()[1])}), previews);
    // The pair is drawn at the strip's middle line, a few pixels above row 2's centre,
    // and stays in row 2.
    const auto& ball = m->movingBalls()[0];
    EXPECT_EQ(ball->gridy(), 2);
    EXPECT_LT(ball->offsetYFromMovingBall(), 0);
    EXPECT_NEAR(ball->localToGlobal({0, 0}).y, geometry->gizmoMovingBall()->y, 1.0);
}

// Tap during travel: each ball falls in the column it reached. Every new pair starts at
// columns 1 and 2 moving right.
TEST_F(MovingPair, TapDropsWhereThePairStands) {
    auto m = level();
    step(20);
    const auto where = m->columns();
    ASSERT_GT(where[0], 1);
    tap(480, 500);
    step();
    ASSERT_EQ(m->drops.size(), 1u);
    // The pair takes its step in the frame of the drop, then falls from there.
    EXPECT_EQ(m->drops[0], m->travelled.back());
    EXPECT_GE(m->drops[0][0], where[0]);
    const auto& board = m->matrixManager();
    for (int col : m->drops[0])
        EXPECT_TRUE(dynamic_cast<Zyfo_Ball*>(Zyfo_MatrixCells::at(board->getMatrix().get(), 2, col)));
}

// The swap acts on the press of the strip, whatever the pause flag, and only on a whole
// pair; the strip, the pause button and the mute box never let a press drop the pair.
TEST_F(MovingPair, SwapRulesAndControlsThatNeverDrop) {
    auto m = level();
    auto cfg = withShares({0, 0, 50, 0, 0, 50, 0, 0});
    double next = 0.9;
    random = [&next] { return next; };
    m->movingBalls()[0]->generateNewTypeBall(*cfg);  // bomb
    next = 0.4;
    m->movingBalls()[1]->generateNewTypeBall(*cfg);  // x6 of colour 1
    random = nullptr;
    const auto pair = [&] {
        std::string out;
        for (const auto& b : m->movingBalls()) out += (out.empty() ? "" : " ") + (b ? kindOf(*b) : std::string("-"));
        return out;
    };
    ASSERT_EQ(pair(), "bomb x6/1");
    const auto strip = m->buttonSwap()->source();
    const rt::Rectangle box = strip->getBounds(rt::Runtime::instance().stage().get());
    const double sx = box.x + box.width * 0.6, sy = box.y + box.height / 2;

    struct Step {
        const char* what;
        std::function<void()> act;
        std::string pairAfter;
    };
    const Step sequence[] = {
        {"press", [&] { backend->mouseDown(sx, sy); }, "x6/1 bomb"},
        {"release", [&] { backend->mouseUp(sx, sy); }, "x6/1 bomb"},
        {"press and release", [&] { tap(sx, sy); }, "bomb x6/1"},
        {"press while paused", [&] { m->setPause(true); tap(sx, sy); }, "x6/1 bomb"},
        {"press again, unpaused", [&] { m->setPause(false); tap(sx, sy); }, "bomb x6/1"},
    };
    for (const auto& s : sequence) {
        s.act();
        step();
        EXPECT_EQ(pair(), s.pairAfter) << s.what;
        EXPECT_TRUE(m->drops.empty()) << s.what << " dropped the pair";
        EXPECT_FALSE(m->flagMouseDown()) << s.what;
    }
    // The pause button and the mute box take their presses too.
    tapOn(m->buttonPause()->source());
    EXPECT_TRUE(m->pause());
    EXPECT_FALSE(m->flagMouseDown()) << "pause button";
    m->setPause(false);
    tapOn(m->buttonMute()->source());
    EXPECT_FALSE(m->flagMouseDown()) << "mute box";
    step();
    EXPECT_TRUE(m->drops.empty());

    // A tap on the board drops; a press of the strip then finds no pair and does nothing.
    tap(480, 500);
    step();
    ASSERT_EQ(m->drops.size(), 1u);
    ASSERT_FALSE(m->movingBalls()[0]);
    tap(sx, sy);
    step();
    EXPECT_EQ(pair(), "- -");
}

// A tap while paused is lost, a request set just before a pause
// waits and is served on the first played frame.
TEST_F(MovingPair, TapsAndThePause) {
    LevelsClassic c;
    auto m = makeLevel<PairDriver>(c, 0);
    m->setPause(true);  // as the objective window holds it
    const double x0 = m->movingBalls()[0]->x();
    tap(480, 500);
    step(5);
    EXPECT_FALSE(m->flagMouseDown());
    EXPECT_EQ(m->movingBalls()[0]->x(), x0) << "nothing moves while paused";

    startPlay(*m);
    tap(480, 500);
    m->setPause(true);
    step(3);
    EXPECT_TRUE(m->flagMouseDown());
    EXPECT_TRUE(m->drops.empty());
    m->setPause(false);
    step();
    EXPECT_EQ(m->drops.size(), 1u);
    EXPECT_FALSE(m->flagMouseDown());
}

// A new fruit falls through row 2 under the pair: a tap in any frame of that fall drops
// the pair only once the fruit's cell in the strip is free again, so no ball is lost
// from the grid while it stays in play.
TEST_F(MovingPair, DropWaitsForAFruitFallingThroughTheStrip) {
    int heldBack = 0;
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE("tap " + std::to_string(k) + " frames after the fruit enters");
        auto m = level(1);  // the pair stays over columns 1 and 2
        const auto& board = m->matrixManager();
        const size_t before = board->ballsInMatrix().size();
        auto fruit = newFruitInColumnOne(*board);
        step(k);
        tap(480, 500);
        for (int i = 0; i < 80 && (m->drops.empty() || board->checkIfThereIsAnyBallMoving()); ++i) {
            step();
            EXPECT_TRUE(agree(*board)) << "frame " << i;
        }
        ASSERT_EQ(m->drops.size(), 1u);
        EXPECT_EQ(board->ballsInMatrix().size(), before + 3) << "the fruit and both pair balls are in play";
        EXPECT_TRUE(agree(*board));
        EXPECT_TRUE(fruit->isFruit() && !fruit->isFree());
        heldBack += m->heldBack;
        m->destroy();
    }
    EXPECT_GT(heldBack, 0) << "some tap met the fruit in the strip";
}

// The same through the game's own frame step, which also scores what lands.
TEST_F(MovingPair, DropWaitsForAFruitWithTheFrameStep) {
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE("tap " + std::to_string(k) + " frames after the fruit enters");
        auto cfg = classic.getDataLevel(0);
        cfg->velx = 1;
        auto m = makeLevelFrom(cfg, 0);
        startPlay(*m);
        const auto& board = m->matrixManager();
        auto fruit = newFruitInColumnOne(*board);
        step(k);
        tap(480, 500);
        for (int i = 0; i < 60; ++i) {
            step();
            ASSERT_TRUE(agree(*board)) << "frame " << i;
        }
        EXPECT_FALSE(m->flagMouseDown()) << "the drop was served";
        EXPECT_TRUE(fruit->isFruit() && !fruit->isFree());
        m->destroy();
    }
}

// Slow mode slows the travelling pair at once and the pairs made while it lasts; its end
// speeds them up at once. A drop falls from the acceleration, so it lands as at normal
// speed.
TEST_F(MovingPair, SlowModeSlowsTheTravelNotTheFall) {
    const auto landing = [this](bool slow) {
        auto cfg = classic.getDataLevel(0);
        cfg->timeSlowDown = 60000;
        cfg->slowVelx = 2;
        cfg->slowVely = 1;
        auto m = makeLevelFrom<PairDriver>(cfg, 0);
        startPlay(*m);
        EXPECT_TRUE(m->slowModeBar());
        if (slow) {
            m->startSlowMode();
            EXPECT_EQ(m->movingBalls()[0]->velx(), 2) << "the travelling pair slows at once";
        } else {
            EXPECT_EQ(m->movingBalls()[0]->velx(), cfg->velx);
        }
        tap(480, 500);
        step();
        EXPECT_EQ(m->drops.size(), 1u);
        const auto dropped = m->matrixManager()->ballsInMatrix().back();
        int frames = 0;
        while (dropped->direction() != Dir::NONE && frames < 100) {
            step();
            ++frames;
        }
        const int row = dropped->gridy();
        for (int i = 0; i < 100 && !m->movingBalls()[0]; ++i) step();
        EXPECT_EQ(m->movingBalls()[0]->velx(), slow ? 2 : cfg->velx) << "the next pair";
        if (slow) {
            m->endSlowMode();
            EXPECT_EQ(m->movingBalls()[0]->velx(), cfg->velx) << "speeds up at the end";
        }
        m->destroy();
        return std::pair(frames, row);
    };
    const auto normal = landing(false);
    EXPECT_EQ(normal.second, 9);
    EXPECT_EQ(landing(true), normal);
}

// A full board, a pushed row and the pair stay within the pool of 150.
TEST_F(MovingPair, PeakPoolUse) {
    auto cfg = classic.getDataLevel(0);
    for (int r = 3; r <= 10; ++r)
        for (int c = 1; c <= 15; ++c) (*cfg->matrixInt)[static_cast<size_t>(r)][static_cast<size_t>(c)] = 2;
    auto m = makeLevelFrom<PairDriver>(cfg, 0);
    startPlay(*m);
    const auto& board = m->matrixManager();
    const auto inUse = [&] {
        const auto& pool = board->ballsBuffer();
        return std::count_if(pool.begin(), pool.end(), [](const auto& b) { return !b->isFree(); });
    };
    ASSERT_EQ(board->ballsBuffer().size(), 150u);
    EXPECT_EQ(inUse(), 120 + 2);
    board->addRowFromLastLine(3);
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(inUse(), 120 + 15 + 2) << "the row went in under the full board, up to the strip";
    m->destroy();
}

// With the pool empty the next pair is logged once and waits; it comes as soon as balls
// are free again.
TEST_F(MovingPair, AnEmptyPoolLeavesThePairWantedAndLogsOnce) {
    auto m = level();
    const auto& board = m->matrixManager();
    LogCapture log;
    std::vector<std::shared_ptr<Zyfo_Ball>> taken;
    while (auto b = board->getFreeBall()) taken.push_back(b);
    tap(480, 500);
    step(60);  // the drop, and its balls come to rest
    EXPECT_EQ(m->drops.size(), 1u);
    EXPECT_FALSE(board->checkIfThereIsAnyBallMoving());
    EXPECT_FALSE(m->movingBalls()[0]);
    EXPECT_TRUE(m->flagCreateMovingBall());
    int logged = 0;
    for (const auto& line : log.messages())
        logged += line == "AbstractMainManager::createMovingBall;There are not enough free balls for the pair;Error";
    EXPECT_EQ(logged, 1);
    taken[0]->setIsFree(true);
    taken[1]->setIsFree(true);
    step();
    EXPECT_TRUE(m->movingBalls()[0] && m->movingBalls()[1]);
    EXPECT_FALSE(m->flagCreateMovingBall());
}

}  // namespace
