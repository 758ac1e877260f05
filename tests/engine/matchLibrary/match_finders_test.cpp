// Match finders: the line searches and their order, the combined searches, the
// thresholds, all balls of one colour, the test for any group, and the union record.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log_capture.h"
#include "engine/matchLibrary/ball_lists.h"

namespace {
using Dir = Zyfo_BallDirections;
using Finder = void (Zyfo_MatrixManager::*)(const Zyfo_MatrixGridPtr&, int, int, int, Zyfo_BallList&);
const char* kNotColour = "Zyfo_Ball::getColor;The Type Ball is not Color Ball;Framework Error";

class MatchFinders : public ::testing::Test {
protected:
    SeededRandom fixtureRandom{20261226};
    void SetUp() override { initBallNamesLikeTheGame(); }

    // One line search from a clean set of flags.
    static CellList line(TestBoard& tb, Finder finder, int row, int col, int colour) {
        tb.board->cleanAllCheckFlags();
        Zyfo_BallList out;
        ((*tb.board).*finder)(tb.board->getMatrix(), row, col, colour, out);
        return cellsOf(out);
    }
};

// Every line through the centre (3, 3) of a 5 by 5 field, each run five long.
const char* kStar = R"(
    #######
    #0.0.0#
    #.000.#
    #00000#
    #.000.#
    #0.0.0#
    #######
)";
}  // namespace

TEST_F(MatchFinders, EachSideFromItsFarEndInwardsThenTheStartBall) {
    auto tb = boards().build(kStar);
    struct {
        const char* name;
        Finder finder;
        CellList expected;
    } const cases[] = {
        {"row", &Zyfo_MatrixManager::getMatchBallsHorizontal, {{3, 1}, {3, 2}, {3, 5}, {3, 4}, {3, 3}}},
        {"column", &Zyfo_MatrixManager::getMatchBallsVertical, {{5, 3}, {4, 3}, {1, 3}, {2, 3}, {3, 3}}},
        {"rising right", &Zyfo_MatrixManager::getMatchBallsDiagonalUpRight, {{1, 5}, {2, 4}, {5, 1}, {4, 2}, {3, 3}}},
        {"rising left", &Zyfo_MatrixManager::getMatchBallsDiagonalUpLeft, {{1, 1}, {2, 2}, {5, 5}, {4, 4}, {3, 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(line(tb, c.finder, 3, 3, 0), c.expected) << c.name;
    // From an end of the run the first side is empty.
    EXPECT_EQ(line(tb, &Zyfo_MatrixManager::getMatchBallsHorizontal, 3, 1, 0),
              (CellList{{3, 5}, {3, 4}, {3, 3}, {3, 2}, {3, 1}}));
    // Another colour, or a start cell that fails the tests, gives nothing.
    EXPECT_TRUE(line(tb, &Zyfo_MatrixManager::getMatchBallsHorizontal, 3, 3, 1).empty());
    EXPECT_TRUE(line(tb, &Zyfo_MatrixManager::getMatchBallsHorizontal, 1, 2, 0).empty());
}

TEST_F(MatchFinders, RunsStopAtEveryBallThatFailsTheTests) {
    // Locked, star and plain balls of the colour all count.
    {
        auto tb = boards().build("#########\n#0a0A0X0#\n#########");
        EXPECT_EQ(line(tb, &Zyfo_MatrixManager::getMatchBallsHorizontal, 1, 1, 0),
                  (CellList{{1, 5}, {1, 4}, {1, 3}, {1, 2}, {1, 1}}));
    }
    // Any other kind, another colour, a moving ball and a flagged ball end the run.
    const std::function<void(TestBoard&)> asDrawn = [](TestBoard&) {};
    struct {
        const char* name;
        const char* row;
        std::function<void(TestBoard&)> change;
    } const cases[] = {
        {"fixed brick", "#00X00#", asDrawn},
        {"moving brick", "#00M00#", asDrawn},
        {"fruit", "#00f00#", asDrawn},
        {"bomb", "#00*00#", asDrawn},
        {"down ball", "#00v00#", asDrawn},
        {"side ball", "#00=00#", asDrawn},
        {"other colour", "#00100#", asDrawn},
        {"falling", "#00000#", [](TestBoard& tb) { tb.at(1, 3)->setDirection(Dir::DOWN); }},
        {"pushed up", "#00000#", [](TestBoard& tb) { tb.at(1, 3)->setDirection(Dir::UP); }},
        {"flagged", "#00000#", [](TestBoard& tb) { tb.at(1, 3)->checkFlag = true; }},
    };
    for (const auto& c : cases) {
        auto tb = boards().build(std::string("#######\n") + c.row + "\n#######");
        c.change(tb);
        Zyfo_BallList out;
        // The finders do not clear the flags themselves.
        tb.board->getMatchBallsHorizontal(tb.board->getMatrix(), 1, 1, 0, out);
        EXPECT_EQ(cellsOf(out), (CellList{{1, 2}, {1, 1}})) << c.name;
    }
}

TEST_F(MatchFinders, CombinedSearchesAnswerRawListsAndClearFlagsBeforeEachSearch) {
    // A lone ball stands in each of its lists, so each search started from clean flags.
    {
        auto tb = boards().build("#####\n#...#\n#.0.#\n#####");
        auto ball = tb.at(2, 2);
        auto r = tb.board->getMatchBallsDiagonalAndFree(tb.board->getMatrix(), 2, 2, 0);
        EXPECT_EQ(r.ballsDiagonalUpLeft, Zyfo_BallList{ball});
        EXPECT_EQ(r.ballsDiagonalUpRight, Zyfo_BallList{ball});
        EXPECT_EQ(r.ballsFree, Zyfo_BallList{ball});
        EXPECT_TRUE(r.ballsHorizontal.empty() && r.ballsVertical.empty() && r.allUnicBalls.empty());
        tb.board->cleanStructBalls(99, r);
        EXPECT_TRUE(r.ballsDiagonalUpLeft.empty() && r.ballsDiagonalUpRight.empty() && r.ballsFree.empty());
    }
    // A plus of one colour: the row and the column both hold the centre.
    auto tb = boards().build(R"(
        #####
        #.0.#
        #000#
        #.01#
        #####
    )");
    auto r = tb.board->getMatchBallsVerticalAndHorizontal(tb.board->getMatrix(), 2, 2, 0);
    EXPECT_EQ(cellsOf(r.ballsHorizontal), (CellList{{2, 1}, {2, 3}, {2, 2}}));
    EXPECT_EQ(cellsOf(r.ballsVertical), (CellList{{3, 2}, {1, 2}, {2, 2}}));
    EXPECT_TRUE(r.ballsFree.empty());
    auto f = tb.board->getMatchBallsFreeMode(tb.board->getMatrix(), 2, 2, 0);
    // Right, left, above, below, in depth-first finishing order.
    EXPECT_EQ(cellsOf(f.ballsFree), (CellList{{2, 3}, {2, 1}, {1, 2}, {3, 2}, {2, 2}}));
    // The balls of the last search stay flagged, the others do not.
    auto d = tb.board->getMatchBallsDiagonalAndFree(tb.board->getMatrix(), 3, 3, 1);
    EXPECT_EQ(cellsOf(d.ballsFree), (CellList{{3, 3}}));
    EXPECT_TRUE(tb.at(3, 3)->checkFlag);
    EXPECT_FALSE(tb.at(2, 2)->checkFlag);
}

TEST_F(MatchFinders, ThresholdsEmptyShortListsOnly) {
    // An L of three: the group survives, both diagonals are emptied.
    {
        auto tb = boards().build("#####\n#0..#\n#00.#\n#####");
        auto r = tb.board->getMatchBallsDiagonalAndFree(tb.board->getMatrix(), 2, 2, 0);
        EXPECT_EQ(r.ballsDiagonalUpLeft.size(), 2u);
        EXPECT_EQ(r.ballsDiagonalUpRight.size(), 1u);
        tb.board->cleanStructBalls(0, r);
        EXPECT_EQ(r.ballsFree.size(), 3u);
        EXPECT_TRUE(r.ballsDiagonalUpLeft.empty() && r.ballsDiagonalUpRight.empty());
    }
    // Diagonal runs of 3 and 4 rising to the right, the landed ball at the bottom.
    const char* three = "######\n#....#\n#..0.#\n#.01.#\n#01..#\n######";
    const char* four = "######\n#...0#\n#..01#\n#.01.#\n#01..#\n######";
    struct {
        const char* drawing;
        int cantMatchDiagonal;
        size_t survives;
    } const cases[] = {{three, 4, 0}, {four, 4, 4}, {three, 3, 3}, {four, 5, 0}};
    for (const auto& c : cases) {
        auto tb = boards().build(c.drawing);
        tb.board->setCantMatchDiagonal(c.cantMatchDiagonal);
        auto r = tb.board->getMatchBallsDiagonalAndFree(tb.board->getMatrix(), 4, 1, 0);
        tb.board->cleanStructBalls(0, r);
        EXPECT_EQ(r.ballsDiagonalUpRight.size(), c.survives) << c.drawing << " at " << c.cantMatchDiagonal;
        EXPECT_TRUE(r.ballsFree.empty());
    }
    // The record's own form takes the thresholds as arguments and leaves the union alone.
    auto tb = boards().build("#####\n#000#\n#####");
    auto r = tb.board->getMatchBallsVerticalAndHorizontal(tb.board->getMatrix(), 1, 2, 0);
    r.calculateAllUnicBalls();
    r.cleanStructBallsIfNotMatch(4, 4);
    EXPECT_TRUE(r.ballsHorizontal.empty() && r.ballsVertical.empty());
    EXPECT_EQ(r.allUnicBalls.size(), 3u);
    auto again = tb.board->getMatchBallsVerticalAndHorizontal(tb.board->getMatrix(), 1, 2, 0);
    tb.board->setCantMatch(3);
    tb.board->cleanStructBalls(0, again);
    EXPECT_EQ(again.ballsHorizontal.size(), 3u);
    EXPECT_TRUE(again.ballsVertical.empty());
}

TEST_F(MatchFinders, AFallingBallOfTheColourIsNeitherCountedNorCrossed) {
    struct {
        const char* drawing;
        size_t group;
    } const cases[] = {
        {"#####\n#0.0#\n#000#\n#####", 2},  // only (1,1) and (2,1)
        {"#####\n#000#\n#000#\n#####", 5},  // around it through the top row
    };
    for (const auto& c : cases) {
        auto tb = boards().build(c.drawing);
        auto falling = tb.at(2, 2);
        falling->setDirection(Dir::DOWN);
        auto r = tb.board->getMatchBallsFreeMode(tb.board->getMatrix(), 1, 1, 0);
        EXPECT_EQ(r.ballsFree.size(), c.group) << c.drawing;
        EXPECT_EQ(std::count(r.ballsFree.begin(), r.ballsFree.end(), falling), 0);
    }
}

TEST_F(MatchFinders, AllBallsOfAColourTakesEveryColourKindInReadingOrder) {
    auto tb = boards().build(R"(
        ######
        #1A.0#
        #f0a2#
        #X0*0#
        ######
    )");
    tb.at(3, 2)->setDirection(Dir::DOWN);
    tb.at(1, 1)->checkFlag = true;
    auto r = tb.board->getAllBallsWithSameColor(0);
    EXPECT_EQ(cellsOf(r.ballsFree), (CellList{{1, 2}, {1, 4}, {2, 2}, {2, 3}, {3, 2}, {3, 4}}));
    EXPECT_TRUE(r.ballsHorizontal.empty() && r.ballsDiagonalUpLeft.empty());
    EXPECT_EQ(cellsOf(tb.board->getAllBallsWithSameColor(1).ballsFree), (CellList{{1, 1}}));
    EXPECT_TRUE(tb.board->getAllBallsWithSameColor(5).ballsFree.empty());
}

TEST_F(MatchFinders, AnyGroupOnTheBoard) {
    struct {
        const char* drawing;
        bool any;
        size_t errors;
    } const cases[] = {
        {"######\n#0101#\n#1010#\n######", false, 0},
        {"######\n#0101#\n#1001#\n######", true, 0},
        {"######\n#X..X#\n#X...#\n######", false, 3},  // one error per brick
        {"######\n#f0..#\n#*00.#\n######", true, 2},    // columns outer: the fruit, the bomb, then a group
        {"######\n#.0a.#\n#.A1.#\n######", true, 0},    // locked and star balls join
    };
    for (const auto& c : cases) {
        auto tb = boards().build(c.drawing);
        LogCapture log;
        EXPECT_EQ(tb.board->checkIfThereIsAnyBallWithFreeMatching(), c.any) << c.drawing;
        EXPECT_EQ(log.messages(), std::vector<std::string>(c.errors, kNotColour)) << c.drawing;
    }
    // The threshold is the board's.
    auto tb = boards().build("######\n#0101#\n#1001#\n######");
    tb.board->setCantMatch(4);
    EXPECT_FALSE(tb.board->checkIfThereIsAnyBallWithFreeMatching());
}

TEST_F(MatchFinders, UnionListsEachBallOnceAtItsFirstPlace) {
    auto tb = boards().build(R"(
        ######
        #0...#
        #.0..#
        #..00#
        ######
    )");
    auto r = tb.board->getMatchBallsDiagonalAndFree(tb.board->getMatrix(), 3, 3, 0);
    EXPECT_EQ(cellsOf(r.ballsDiagonalUpLeft), (CellList{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(cellsOf(r.ballsDiagonalUpRight), (CellList{{3, 3}}));
    EXPECT_EQ(cellsOf(r.ballsFree), (CellList{{3, 4}, {3, 3}}));
    r.ballsVertical.push_back(tb.at(3, 4));
    r.calculateAllUnicBalls();
    EXPECT_EQ(cellsOf(r.allUnicBalls), (CellList{{1, 1}, {2, 2}, {3, 3}, {3, 4}}));
    // A second pass starts from a new list.
    r.ballsFree.clear();
    r.ballsVertical.clear();
    r.calculateAllUnicBalls();
    EXPECT_EQ(cellsOf(r.allUnicBalls), (CellList{{1, 1}, {2, 2}, {3, 3}}));
    r.reset();
    EXPECT_TRUE(r.ballsDiagonalUpLeft.empty() && r.ballsDiagonalUpRight.empty() && r.ballsFree.empty() &&
                r.ballsHorizontal.empty() && r.ballsVertical.empty() && r.allUnicBalls.empty());
}
