// A small level played headless: a level record with jelly, fruit and pushed rows runs
// for 200 frames with scripted taps, and a snapshot of the board is written as PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "platform/render.h"
#include "tests/engine/gameplay/manager_support.h"
#include "tests/engine/log_capture.h"

using namespace managertest;
using Loop = Zyfo_AbstractGameLoop;

namespace {

// The board's origin on the stage and the side of a cell. Taps, labels and pixel checks all
// convert with these, so they must match the position given to the manager and the cell size of
// the level.
constexpr int kX = 40;
constexpr int kY = 60;
constexpr int kCell = 50;

// Plays like a small game: the board steps, every ball that lands makes its group, a tap
// drops a ball into the tapped column, and the fruit manager is served.
class LevelManager : public ProbeManager {
public:
    using ProbeManager::ProbeManager;
    int taps = 0;
    int drops = 0;
    int matches = 0;
    int pushes = 0;
    int destroyed = 0;
    // Starts at the first column inside the border, a valid target even before a tap.
    int lastTapColumn = 1;

    void mouseDownStage(rt::Point p) override {
        ++taps;
        // Stage x to column: a tap at 215 gives (215 - 40) / 50 = 3.5, cut to 3. The base call
        // then sets the flag that the next update turns into a drop.
        lastTapColumn = static_cast<int>((p.x - kX) / kCell);
        Zyfo_MatchGamesMainManager::mouseDownStage(p);
    }
    // The order matters: balls move and land first, groups are cleared next, and then the drop,
    // the fruit and the row push work on the cleaned board.
    void update() override {
        if (pause()) return;
        auto board = matrixManager();
        const auto landed = board->updateAllBallsFromMatrix();
        for (const auto& ball : landed) scoreLanding(ball);
        if (_flagMouseDown) {
            // A flag, not a queue: several taps between two updates make one drop, in the column
            // of the last.
            _flagMouseDown = false;
            drop();
        }
        if (_managerFruits) _managerFruits->update();
        // The push happens inside the base update, which clears the request. Reading it before and
        // after is how a push is noticed: true, then false.
        const bool pending = tryAddRowToMatrix();
        Zyfo_MatchGamesMainManager::update();
        if (pending && !tryAddRowToMatrix()) ++pushes;
    }

private:
    void scoreLanding(const std::shared_ptr<Zyfo_Ball>& ball) {
        auto board = matrixManager();
        // Two balls landing together can belong to one group. The first call destroys both, and
        // the second ball is then already free and must not score again. Balls without a colour
        // make no group.
        if (ball->isFree() || !ball->isColorBall()) return;
        auto record = board->getMatchBallsFreeMode(board->getMatrix(), ball->gridy(), ball->gridx(), ball->getColor());
        board->cleanStructBalls(0, record);
        const auto gone = board->destroyBalls(record);
        if (gone.empty()) return;
        ++matches;
        destroyed += static_cast<int>(gone.size());
        // Three balls give 10 points and each further one 20, so a group of five gives 10 + 20 * 2
        // = 50.
        const int points = 10 + 20 * (static_cast<int>(gone.size()) - 3);
        setScore(score() + points);
        // Ball positions are relative to the board, so its origin is added for the label.
        _managerShowScore->add(static_cast<int>(ball->x()) + kX, static_cast<int>(ball->y()) + kY,
                               std::to_string(points));
        _managerExplodeBalls->addBall(gone);
        if (_managerGelatinas) _managerGelatinas->destroyBalls(gone);
    }
    void drop() {
        auto board = matrixManager();
        // Taps on or beyond the border go to the nearest inner column; a board of 9 columns allows
        // 1 to 7.
        const int col = std::clamp(lastTapColumn, 1, board->maxx() - 2);
        // A taken cell in row 1 means a full column: no ball is made, and the fruit manager is not
        // told either.
        if (!Zyfo_MatrixCells::isEmpty(Zyfo_MatrixCells::at(board->getMatrix().get(), 1, col))) return;
        if (board->createNewBall(1, col)) ++drops;
        if (_managerFruits) _managerFruits->controlAddNewFruit();
    }
};

class HeadlessLevel : public ManagerFixture {
protected:
    SeededRandom random{2026};
    std::unique_ptr<rt::HeadlessBackend> backend;
    std::shared_ptr<rt::ArtLibrary> art;

    void SetUp() override {
        ManagerFixture::SetUp();
        // Removes the fake clock of the base fixture, so time moves with the backend's frames: 200
        // of them make about 8.3 s, some 42 ms each.
        rt::Runtime::instance().setClock(nullptr);
        backend = std::make_unique<rt::HeadlessBackend>(960, 640);
        Zyfo_InputMouse::getInstance()->init(stage);
        const char* assets = std::getenv("GLIMMORA_ASSETS");
        const std::string path = std::string(assets ? assets : "assets") + "/art/game_balls.xml";
        // Starts from an empty library and fills it from the file. If that fails, the assertion
        // leaves SetUp, and gtest skips the test body but still runs TearDown.
        art = rt::ArtLibrary::parse("<library/>", "", true);
        ASSERT_TRUE(art && art->loadFile(path)) << path;
        registerArt();
    }
    void TearDown() override {
        backend.reset();
        ManagerFixture::TearDown();
    }

    // The game's ball art, scaled to the cell, under the animation names of the balls.
    void registerArt() {
        auto* lib = Zyfo_AnimationLibrary::getInstance();
        auto* names = Zyfo_SpecialBallsStringAnimations::getInstance();
        const auto& pkg = Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS;
        auto add = [&](const std::string& cls, const std::string& name, double scale) {
            auto clip = art->createClip(cls);
            // Leaves just this lambda, so the remaining art is still registered after a missing
            // class.
            ASSERT_NE(clip, nullptr) << cls;
            clip->setScaleX(scale);
            clip->setScaleY(scale);
            lib->addAnimationToKey(pkg, clip, name);
        };
        for (int c = 0; c < 7; ++c) {
            add("Asset_Ball_Normal_" + std::to_string(c), (*names->typeNormalBalls())[static_cast<size_t>(c)], 0.36);
            // Explosions reuse the art of the normal ball at a smaller scale, 0.2 against 0.36.
            add("Asset_Ball_Normal_" + std::to_string(c), (*names->typeExplodeBalls())[static_cast<size_t>(c)], 0.2);
        }
        add("Asset_Ball_Fruit_0", names->typeFruits()->front(), 0.36);
        add("Asset_Ball_FixedBrick_0", names->typeFixedBrick()->front(), 0.36);
        // Index 0 gets an empty clip: the name exists in the library but draws nothing.
        lib->addAnimationToKey(pkg, std::make_shared<rt::MovieClip>(), (*names->typeGelatinas())[0]);
        add("Asset_Gelatina1", (*names->typeGelatinas())[1], 0.4);
        add("Asset_Gelatina2", (*names->typeGelatinas())[2], 0.4);
    }
};

// Every ball in play stands in its own cell of the field, and every ball the grid holds
// is in play.
void expectConsistentBoard(const Zyfo_MatrixManager& board) {
    const auto& grid = *board.getMatrix();
    size_t ballCells = 0;
    for (int r = 0; r < board.maxy(); ++r)
        for (int c = 0; c < board.maxx(); ++c)
            if (dynamic_cast<Zyfo_Ball*>(grid[static_cast<size_t>(r)][static_cast<size_t>(c)].get())) {
                ++ballCells;
                EXPECT_TRUE(r > 0 && r < board.maxy() - 1 && c > 0 && c < board.maxx() - 1) << r << "," << c;
            }
    // Equal counts, together with the cell check below, rule out a ball left in the grid after it
    // went out of play.
    EXPECT_EQ(ballCells, board.ballsInMatrix().size());
    for (const auto& ball : board.ballsInMatrix()) {
        EXPECT_FALSE(ball->isFree());
        EXPECT_EQ(grid[static_cast<size_t>(ball->gridy())][static_cast<size_t>(ball->gridx())], ball);
    }
}
}  // namespace

TEST_F(HeadlessLevel, ASmallLevelRunsTwoHundredFramesWithScriptedTaps) {
    const int baseline = Loop::elementCount();
    auto cfg = levelOf(R"(
        #########
        #.......#
        #.......#
        #.......#
        #...8...#
        #..2.2..#
        #.62926.#
        #2722272#
        #########
    )");
    cfg->addRowFramesStart = 3000;
    cfg->winFinishSourmeter = 10;
    cfg->cantFruits = 3;
    cfg->stepNextFruit = 6;
    cfg->cantFruitSimultaneos = 2;
    ManagerSetup setup;
    setup.x = kX;
    setup.y = kY;
    // More than the 7 * 7 = 49 cells inside the border.
    setup.pool = 90;
    auto m = zyfo::make<LevelManager>(setup);
    m->createLevel(0, cfg);
    auto board = m->matrixManager();
    // Carries the board's offset, since the jelly places its sprites by cell from its parent's
    // origin.
    auto jellyParent = std::make_shared<rt::Sprite>();
    jellyParent->setX(kX);
    jellyParent->setY(kY);
    m->layerBackground()->addChild(jellyParent);
    m->setJelly(zyfo::make<Zyfo_ManagerGelatinas>(board, *cfg->matrixInt, jellyParent, kCell, kCell));
    m->setFruits(std::make_shared<Zyfo_ManagerFallingFruits>(board, cfg->cantFruits, cfg->stepNextFruit,
                                                             cfg->cantFruitSimultaneos));
    // Counts layers, not cells: three cells with one layer and two with two make 3 + 2 * 2 = 7.
    const int jellyAtStart = m->jelly()->getAmountOfGelatinesFromType(1) + 2 * m->jelly()->getAmountOfGelatinesFromType(2);
    EXPECT_EQ(jellyAtStart, 1 + 1 + 1 + 2 + 2);

    LogCapture log;
    int scripted = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        // Taps fall on frames 5, 15 and so on to 195, which makes 20. The columns go from 1 to 7
        // and start again with the eighth tap.
        if (frame % 10 == 5) {
            const int col = 1 + scripted % 7;
            backend->click(kX + col * kCell + kCell / 2, 300);
            ++scripted;
        }
        backend->step();
        if (frame % 50 == 0) expectConsistentBoard(*board);
    }

    EXPECT_EQ(m->taps, scripted);
    EXPECT_EQ(scripted, 20);
    // Not compared with the taps, because a tap on a full column drops nothing.
    EXPECT_GT(m->drops, 0);
    EXPECT_EQ(m->pushes, 2) << "rows pushed near 3 s and 6 s of the 8.3 s played";
    // The sum of the points over all groups. Groups of 3 and 5 give 10 + 50 = 60, and the formula
    // 10 * 2 + 20 * (8 - 6) = 60.
    EXPECT_EQ(m->score(), 10 * m->matches + 20 * (m->destroyed - 3 * m->matches));
    EXPECT_EQ(m->tfScore()->text(), "Score: " + std::to_string(m->score()));
    const int jellyNow = m->jelly()->getAmountOfGelatinesFromType(1) + 2 * m->jelly()->getAmountOfGelatinesFromType(2);
    EXPECT_LE(jellyNow, jellyAtStart);
    expectConsistentBoard(*board);
    // Warnings may appear during play; a line containing "Error" fails the test.
    for (const auto& line : log.messages())
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    std::cout << "score " << m->score() << ", matches " << m->matches << ", drops " << m->drops << ", fruit caught "
              << m->fruits()->fruitsCaught() << ", jelly layers " << jellyNow << "\n";

    // The snapshot of the stage, with the board on it.
    const char* out = std::getenv("GLIMMORA_TEST_OUT");
    // An unset and an empty variable both lead to /tmp.
    const std::string dir = out && *out ? out : "/tmp";
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/headless_level.png";
    // Ends the test here on failure, since file_size throws for a file that does not exist.
    ASSERT_TRUE(backend->snapshotPNG(png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    auto shot = backend->snapshot();
    // A resting ball of the bottom row shows its art at its cell's centre; the frame
    // around the board stays the stage's black.
    auto ball = std::dynamic_pointer_cast<Zyfo_Ball>((*board->getMatrix())[7][1]);
    ASSERT_NE(ball, nullptr);
    // Column 1 has its centre at 40 + 50 + 25 = 115 and row 7 at 60 + 350 + 25 = 435. The mask
    // drops the alpha, so opaque black counts as nothing drawn.
    EXPECT_NE(shot->getPixel32(kX + 75, kY + 7 * kCell + 25) & 0xFFFFFF, 0u);
    EXPECT_EQ(shot->getPixel32(5, 5), 0xFF000000u);

    m->destroy();
    EXPECT_EQ(Loop::elementCount(), baseline);
}
