// Level fills: the code fill, the object-matrix fill, the bottom fill, the re-roll
// against ready groups, the group search, the brick cells and the debug print.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "engine/stage_root.h"
#include "engine/log_capture.h"
#include "engine/matchLibrary/board_builder.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataToFillWithBall.h"

namespace {
using Cells = Zyfo_MatrixCells;

class MatrixFill : public ::testing::Test {
protected:
    // Every draw of a test comes from a known source, also where the colour is not checked.
    SeededRandom fixtureRandom{20261226};
    void SetUp() override {
        initBallNamesLikeTheGame();
        // Balls leave their stage layer when a board is torn down; with the layers in place
        // that is silent, as in the game, instead of one logged refusal per ball.
        testutil::addRootWithLayers();
    }
};

// An empty framed board of rows by cols.
std::string emptyBoard(int rows, int cols) {
    std::string s(static_cast<size_t>(cols), '#');
    s += '\n';
    for (int r = 1; r < rows - 1; ++r) s += "#" + std::string(static_cast<size_t>(cols - 2), '.') + "#\n";
    return s + std::string(static_cast<size_t>(cols), '#') + "\n";
}

// A catalogue-shaped code matrix: 12 rows, the border of 1s, rows 1 and 2 with 19
// entries; every inner code is fill.
Zyfo_MatrixCodes catalogueOfFill(int inner = 2, int extra = 2) {
    Zyfo_MatrixCodes codes;
    for (int r = 0; r < 12; ++r) {
        std::vector<int> row(17, (r == 0 || r == 11) ? 1 : inner);
        row.front() = row.back() = 1;
        if (r == 1 || r == 2) row.insert(row.end(), {extra, extra});
        codes.push_back(row);
    }
    return codes;
}

// The largest 4-connected group of one colour digit in a rendered board, found on the
// drawing itself rather than through the board.
size_t largestGroup(const std::string& drawing) {
    auto rows = BoardBuilder::lines(drawing);
    std::set<std::pair<size_t, size_t>> seen;
    size_t best = 0;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            if (ch < '0' || ch > '9' || seen.count({r, c})) continue;
            size_t size = 0;
            std::vector<std::pair<size_t, size_t>> stack{{r, c}};
            seen.insert({r, c});
            while (!stack.empty()) {
                auto [y, x] = stack.back();
                stack.pop_back();
                ++size;
                const std::pair<size_t, size_t> next[] = {{y, x + 1}, {y, x - 1}, {y - 1, x}, {y + 1, x}};
                for (auto [ny, nx] : next)
                    if (ny < rows.size() && nx < rows[ny].size() && rows[ny][nx] == ch && seen.insert({ny, nx}).second)
                        stack.push_back({ny, nx});
            }
            best = std::max(best, size);
        }
    return best;
}
}  // namespace

TEST_F(MatrixFill, CodeFillPutsEachCodesPieceInReadingOrder) {
    auto tb = BoardBuilder().build(emptyBoard(3, 15));
    // Every colour draw picks colour 1; the cell of code 7 would complete a group of
    // three and has to take another colour.
    ScriptedRandom rnd({drawFor(1, 7)});
    const auto codes = BoardBuilder::codes("###############\n#0123456789ABz#\n###############");
    LogCapture log;
    tb.board->fillMatrixFromSpecialMatrixNew(codes, 3);
    EXPECT_EQ(tb.render(), "###############\n#..1XMb10@..o.#\n###############\n");
    EXPECT_TRUE(log.messages().empty());
    ASSERT_TRUE(tb.board->getOriginalMatrix().has_value());
    EXPECT_EQ(*tb.board->getOriginalMatrix(), codes);
    // Code 3 makes fixed-brick balls, not brick cells.
    EXPECT_TRUE(tb.board->getCoordenatesBricksInMatrix().empty());
    EXPECT_TRUE(tb.at(1, 4)->isFixedBrick());
    EXPECT_EQ(tb.board->ballsInMatrix().size(), 7u);
}

TEST_F(MatrixFill, AFieldOfZerosStaysEmptyAndExtraCodesAreNeverRead) {
    auto tb = BoardBuilder().build(emptyBoard(12, 17));
    tb.board->fillMatrixFromSpecialMatrixNew(catalogueOfFill(0, 2), 3);
    EXPECT_EQ(tb.render(), emptyBoard(12, 17));
    EXPECT_EQ(tb.board->getOriginalMatrix()->at(1).size(), 19u);

    auto full = BoardBuilder().pool(150).build(emptyBoard(12, 17));
    SeededRandom rnd(3);
    LogCapture log;
    full.board->fillMatrixFromSpecialMatrixNew(catalogueOfFill(2, 2), 3);
    EXPECT_EQ(full.board->ballsInMatrix().size(), 150u);  // the whole pool, no more
    EXPECT_TRUE(log.messages().empty());
    for (int r = 0; r < 12; ++r) {
        EXPECT_TRUE(Cells::isBloqued(full.cell(r, 0)));
        EXPECT_TRUE(Cells::isBloqued(full.cell(r, 16)));
    }
}

TEST_F(MatrixFill, ASeededFillLeavesNoReadyGroup) {
    for (int colours : {3, 4, 5, 7}) {
        for (unsigned seed = 1; seed <= 60; ++seed) {
            SeededRandom rnd(seed * 7919u + static_cast<unsigned>(colours));
            auto tb = BoardBuilder().colors(colours).pool(150).build(emptyBoard(12, 17));
            tb.board->fillMatrixFromSpecialMatrixNew(catalogueOfFill(), 3);
            const auto drawing = tb.render();
            ASSERT_LT(largestGroup(drawing), 3u) << colours << " colours, seed " << seed << "\n" << drawing;
            // And every colour stays in range.
            for (const auto& b : tb.board->ballsInMatrix()) ASSERT_LT(b->getColor(), colours);
        }
    }
}

TEST_F(MatrixFill, PairsAreAvoidedTooWithTheMatchSizeTwo) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SeededRandom rnd(seed);
        auto tb = BoardBuilder().colors(3).pool(150).build(emptyBoard(12, 17));
        tb.board->fillMatrixFromSpecialMatrixNew(catalogueOfFill(), 2);
        ASSERT_EQ(largestGroup(tb.render()), 1u) << seed;
    }
}

TEST_F(MatrixFill, TheReRollEndsEvenWhenTheRandomSourceNeverChanges) {
    // A source stuck on colour 0 could never break a group by drawing again; the re-roll
    // then takes the first colour that keeps the cell below the match size.
    ScriptedRandom stuck({0.0});
    auto tb = BoardBuilder().colors(4).pool(150).build(emptyBoard(12, 17));
    tb.board->fillMatrixFromSpecialMatrixNew(catalogueOfFill(), 3);
    EXPECT_LT(largestGroup(tb.render()), 3u);
    EXPECT_EQ(tb.board->ballsInMatrix().size(), 150u);
}

TEST_F(MatrixFill, ALevelWithTooFewColoursStillFills) {
    struct {
        int colours, cantMatch;
    } const cases[] = {{1, 3}, {2, 3}, {2, 2}, {4, 1}, {4, 0}};
    for (const auto& c : cases) {
        SeededRandom rnd(11);
        auto tb = BoardBuilder().colors(c.colours).build(emptyBoard(6, 8));
        tb.board->fillMatrixFromSpecialMatrixNew(BoardBuilder::codes(R"(
            ########
            #222222#
            #222222#
            #222222#
            #222222#
            ########
        )"),
                                                 c.cantMatch);
        EXPECT_EQ(tb.board->ballsInMatrix().size(), 24u) << c.colours << "/" << c.cantMatch;
    }
}

TEST_F(MatrixFill, ALockedBallsColourPassedTheReRoll) {
    ScriptedRandom rnd({drawFor(2, 7)});
    auto tb = BoardBuilder().build(emptyBoard(3, 6));
    tb.board->fillMatrixFromSpecialMatrixNew(BoardBuilder::codes("######\n#2255#\n######"), 3);
    // 2, 2 take colour 2; the first 5 would make three and takes 0; the second 5 keeps
    // its 2 beside that 0.
    EXPECT_EQ(tb.render(), "######\n#22ac#\n######\n");
    EXPECT_TRUE(tb.at(1, 3)->isLockedBall());
    EXPECT_EQ(tb.at(1, 3)->getColor(), 0);
    EXPECT_EQ(tb.at(1, 4)->getColor(), 2);
}

TEST_F(MatrixFill, OnlyTheFourConnectedGroupIsTested) {
    // Every draw picks colour 1: a diagonal line of four of one colour comes out.
    ScriptedRandom rnd({drawFor(1, 7)});
    auto tb = BoardBuilder().build(emptyBoard(6, 6));
    tb.board->fillMatrixFromSpecialMatrixNew(BoardBuilder::codes(R"(
        ######
        #2...#
        #.2..#
        #..2.#
        #...2#
        ######
    )"),
                                             3);
    EXPECT_EQ(tb.render(), "######\n#1...#\n#.1..#\n#..1.#\n#...1#\n######\n");
}

TEST_F(MatrixFill, ShortCodeMatricesCountAsEmptyAndAreReported) {
    auto tb = BoardBuilder().build(emptyBoard(4, 6));
    LogCapture log;
    tb.board->fillMatrixFromSpecialMatrixNew({{1, 1, 1, 1, 1, 1}, {1, 2, 2}}, 3);
    EXPECT_EQ(tb.board->ballsInMatrix().size(), 2u);
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{
                  "Zyfo_MatrixManager::fillMatrixFromSpecialMatrixNew;The code matrix is smaller than the board;Error"});
}

TEST_F(MatrixFill, HolesComeBackWhenTheirBallLeavesOnlyAfterTheCodeFill) {
    auto tb = BoardBuilder().build(emptyBoard(4, 5));
    tb.board->fillMatrixFromSpecialMatrixNew(BoardBuilder::codes("#####\n#2B2#\n#...#\n#####"), 3);
    auto ball = tb.board->getFreeBall();
    ball->setGridy(1);
    ball->setGridx(2);
    tb.board->addBallToMatrix(ball, 1, 2);  // a ball placed on the hole
    tb.board->removeBallFromMatrix(ball);
    EXPECT_TRUE(Cells::isHole(tb.cell(1, 2)));
    tb.board->moveBall(tb.at(1, 1), 2, 1);
    EXPECT_TRUE(Cells::isEmpty(tb.cell(1, 1)));

    // Without a code matrix every vacated cell becomes empty.
    auto plain = BoardBuilder().build("#####\n#...#\n#####");
    plain.board->fillMatrixFromDown(1, 3);
    auto b = plain.at(1, 2);
    plain.board->removeBallFromMatrix(b);
    EXPECT_TRUE(Cells::isEmpty(plain.cell(1, 2)));
}

TEST_F(MatrixFill, ObjectMatrixFillPlacesBallsAndBrickCells) {
    auto tb = BoardBuilder().build(emptyBoard(4, 6));
    auto design = std::make_shared<Zyfo_MatrixGrid>(4, std::vector<Zyfo_MatrixCell>(6));
    auto fill = zyfo::make<Zyfo_MatrixDataToFillWithBall>();
    auto brick = zyfo::make<Zyfo_MatrixDataBrick>();
    (*design)[1][1] = fill;
    (*design)[1][2] = brick;
    (*design)[2][2] = fill;
    (*design)[2][4] = brick;
    (*design)[0][0] = fill;  // the border is never read
    SeededRandom rnd(5);
    tb.board->fillMatrixFromSpecialMatrix(design, 3);
    auto isBall = [&](int r, int c) { return std::isdigit(static_cast<unsigned char>(tb.symbolAt(r, c))) != 0; };
    EXPECT_TRUE(isBall(1, 1));
    EXPECT_TRUE(isBall(2, 2));
    EXPECT_EQ(tb.symbolAt(1, 2), 'K');
    EXPECT_EQ(tb.symbolAt(2, 4), 'K');
    for (auto [r, c] : {std::pair{1, 3}, {1, 4}, {2, 1}, {2, 3}}) EXPECT_EQ(tb.symbolAt(r, c), '.');
    EXPECT_EQ(tb.grid()[1][2], tb.grid()[2][4]);  // the grid's own brick marker
    EXPECT_NE(tb.grid()[1][2], brick);
    EXPECT_EQ(tb.board->ballsInMatrix().size(), 2u);
    EXPECT_FALSE(tb.board->getOriginalMatrix().has_value());
    const auto bricks = tb.board->getCoordenatesBricksInMatrix();
    ASSERT_EQ(bricks.size(), 2u);
    EXPECT_EQ(bricks[0].x, 2);  // x is the column, y the row
    EXPECT_EQ(bricks[0].y, 1);
    EXPECT_EQ(bricks[1].x, 4);
    EXPECT_EQ(bricks[1].y, 2);
    fill->destroy();
    brick->destroy();
}

TEST_F(MatrixFill, BottomFillFillsTheLowestRows) {
    struct {
        int rows;
        size_t balls;
        int top;  // highest filled row
    } const cases[] = {{0, 0, 0}, {1, 5, 4}, {3, 15, 2}, {4, 20, 1}, {9, 20, 1}, {-2, 0, 0}};
    for (const auto& c : cases) {
        SeededRandom rnd(2);
        auto tb = BoardBuilder().colors(4).pool(30).build(emptyBoard(6, 7));
        tb.board->fillMatrixFromDown(c.rows, 3);
        EXPECT_EQ(tb.board->ballsInMatrix().size(), c.balls) << c.rows;
        if (c.balls) {
            EXPECT_NE(tb.at(c.top, 1), nullptr) << c.rows;
            EXPECT_EQ(tb.at(c.top - 1, 1), nullptr) << c.rows;
        }
        EXPECT_LT(largestGroup(tb.render()), 3u) << c.rows;
        for (int col = 0; col < 7; ++col) EXPECT_TRUE(Cells::isBloqued(tb.cell(0, col)));
    }
}

TEST_F(MatrixFill, GroupSearchVisitsIdleColourBallsDepthFirst) {
    auto tb = BoardBuilder().build(R"(
        ######
        #11.1#
        #.1F1#
        #.A11#
        ######
    )");
    auto search = [&](int row, int col, int colour) {
        Zyfo_BallList out;
        tb.board->cleanAllCheckFlags();
        tb.board->getMatchBallsFree(tb.board->getMatrix(), row, col, colour, out);
        std::string cells;
        for (const auto& b : out) cells += std::to_string(b->gridy()) + std::to_string(b->gridx()) + " ";
        return cells;
    };
    // Right, left, up, down; the start ball last. The star ball (colour 0) splits nothing
    // of colour 1, and fruit is no colour ball.
    EXPECT_EQ(search(1, 1, 1), "22 12 11 ");
    EXPECT_EQ(search(1, 4, 1), "33 34 24 14 ");
    EXPECT_EQ(search(3, 2, 0), "32 ");
    EXPECT_EQ(search(1, 1, 0), "");
    EXPECT_EQ(search(2, 3, 1), "");
    // Flags are not cleared by the search itself, and a moving ball never counts.
    Zyfo_BallList out;
    tb.board->getMatchBallsFree(tb.board->getMatrix(), 1, 1, 1, out);
    tb.board->getMatchBallsFree(tb.board->getMatrix(), 1, 1, 1, out);
    EXPECT_EQ(out.size(), 3u);
    tb.at(1, 2)->setDirection(Zyfo_BallDirections::DOWN);
    EXPECT_EQ(search(1, 1, 1), "11 ");
    EXPECT_TRUE(tb.at(1, 1)->checkFlag);
    tb.board->cleanAllCheckFlags();
    EXPECT_FALSE(tb.at(1, 1)->checkFlag);
}

TEST_F(MatrixFill, PrintMatrixWritesOneLinePerRow) {
    auto tb = BoardBuilder().build("#####\n#1o.#\n#####");
    LogCapture log;
    tb.board->printMatrix();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"----printMatrix----", ",1,1,1,1,1", ",1,2,0,1", ",1,1,1,1,1"}));
    EXPECT_TRUE(log.messages().empty());
}
