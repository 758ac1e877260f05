// The Classic catalogue: every record's speeds, colours, bands and goal, and every start
// board against its summary and its shape.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "game/gamePlay/levels/LevelsClassic.h"
#include "tests/game/gamePlay/levels/board_summary.h"
#include "tests/game/gamePlay/levels/catalogue_rules.h"

using ::testing::IsEmpty;

namespace {

// Balls in rows 3-10, the total and the mirror flag of each board.
const boardcheck::Summary SUMMARY = {{"level", "pieces", "total", "mirror"}, R"(
| Level | Balls in rows 3-10 | Total | Mirror |
|---|---|---|---|
| 0 | 0 0 0 0 0 0 0 15 | 15 | yes |
| 1 | 0 0 0 0 0 2 8 15 | 25 | yes |
| 2 | 0 0 0 0 0 5 9 9 | 23 | yes |
| 3 | 0 0 0 0 1 5 15 15 | 36 | yes |
| 4 | 0 0 0 0 3 7 11 15 | 36 | yes |
| 5 | 0 0 0 0 0 9 9 9 | 27 | yes |
| 6 | 0 0 0 3 9 9 9 15 | 45 | yes |
| 7 | 0 0 0 0 5 11 15 15 | 46 | yes |
| 8 | 0 0 0 0 9 9 9 9 | 36 | yes |
| 9 | 0 0 0 0 4 8 12 15 | 39 | no |
| 10 | 0 0 2 2 5 7 11 11 | 38 | no |
| 11 | 0 3 7 7 7 7 7 7 | 45 | yes |
| 12 | 0 0 0 3 6 9 12 15 | 45 | no |
| 13 | 0 0 0 2 10 12 13 15 | 52 | yes |
| 14 | 0 0 3 3 3 9 9 15 | 42 | yes |
| 15 | 0 0 0 4 8 10 12 15 | 49 | yes |
| 16 | 0 0 1 1 5 5 13 13 | 38 | yes |
| 17 | 0 0 3 5 7 9 12 15 | 51 | no |
| 18 | 0 0 4 6 6 6 6 13 | 41 | yes |
| 19 | 0 6 6 6 9 9 9 9 | 54 | yes |
| 20 | 0 0 2 6 6 8 13 15 | 50 | yes |
| 21 | 0 2 4 6 8 10 12 15 | 57 | yes |
| 22 | 0 2 4 6 8 10 15 15 | 60 | yes |
| 23 | 0 2 6 10 12 12 12 15 | 69 | yes |
| 24 | 0 2 5 7 9 11 15 15 | 64 | yes |
| 25 | 0 8 8 8 8 8 15 15 | 70 | yes |
| 26 | 0 4 4 8 8 12 15 15 | 66 | yes |
| 27 | 0 0 2 10 10 14 15 15 | 66 | yes |
| 28 | 0 2 4 6 14 14 14 15 | 69 | yes |
| 29 | 0 8 8 8 8 8 15 15 | 70 | yes |
| 30 | 0 0 9 13 13 13 13 15 | 76 | yes |
| 31 | 2 4 6 8 10 12 14 15 | 71 | no |
| 32 | 2 4 6 8 10 12 14 14 | 70 | no |
| 33 | 0 2 4 7 11 15 15 15 | 69 | yes |
| 34 | 3 9 9 9 9 9 9 9 | 66 | yes |
| 35 | 0 8 8 8 8 8 15 15 | 70 | yes |
| 36 | 1 5 7 9 11 13 15 15 | 76 | yes |
| 37 | 0 8 8 8 15 15 15 15 | 84 | yes |
| 38 | 3 9 11 11 15 15 15 15 | 94 | yes |
| 39 | 4 8 15 15 15 15 15 15 | 102 | yes |
)"};

// Column heights 1 to 15 of a board whose balls all stand on the bottom row or on balls.
std::vector<int> heights(const Zyfo_MatrixCodes& board) {
    // Fills one entry per column, so h[0] is column 1, h[7] the middle column 8 and h[14] column
    // 15. The shape tests below count on these 15 entries when they step 7 or 8 places from either
    // end.
    std::vector<int> h;
    for (int c = boardcheck::FIRST_COL; c <= boardcheck::LAST_COL; ++c) {
        int n = 0;
        // Counts the filled cells instead of looking for the topmost one. The count is a height
        // only while no ball hangs over an empty cell, which classicFailures checks separately
        // with checkNoGap.
        for (int r = boardcheck::FIRST_ROW; r <= boardcheck::LAST_ROW; ++r) n += boardcheck::cellAt(board, r, c) != 0;
        h.push_back(n);
    }
    return h;
}

bool fullBottomRow(const std::vector<int>& h) {
    return std::all_of(h.begin(), h.end(), [](int x) { return x > 0; });
}
// Read from right to left the heights may never drop, so equal neighbours are allowed. The second
// test rejects a flat board, which is sorted too. Level 9, with rows of 4, 8, 12 and 15 balls,
// gives four columns of 4, four of 3, four of 2 and three of 1.
bool staircaseFallingRight(const std::vector<int>& h) {
    return std::is_sorted(h.rbegin(), h.rend()) && h.front() > h.back();
}
// Falls to the middle column and rises again; a pyramid is the other way round.
bool valley(const std::vector<int>& h) {
    // Both ranges start at h[7]: one runs left to column 1, the other right to column 15, and
    // neither may drop on the way. Level 21 gives 7 6 5 4 3 2 1 1 1 2 3 4 5 6 7.
    return std::is_sorted(h.rbegin() + 7, h.rend()) && std::is_sorted(h.begin() + 7, h.end()) && h[7] < h.front();
}
bool pyramid(const std::vector<int>& h) {
    // Each range covers eight columns and ends on the middle one. Asking for h[7] > h[6] makes the
    // peak stand above its left neighbour, so a flat top fails. Level 36 gives 2 3 4 5 6 7 7 8 and
    // the same back down.
    return std::is_sorted(h.begin(), h.begin() + 8) && std::is_sorted(h.rbegin(), h.rbegin() + 8) && h[7] > h[6] &&
           h[7] > h.front();
}
// Columns 1, 3, 5 and so on must stand higher than their neighbours. The separate equality test is
// needed for pairs that start on an even column: there equal heights make the first comparison
// false on both sides, and the pair would pass.
bool comb(const std::vector<int>& h) {
    for (size_t c = 0; c + 1 < h.size(); ++c)
        if ((h[c] > h[c + 1]) != (c % 2 == 0) || h[c] == h[c + 1]) return false;
    return true;
}
// Two neighbouring columns may not both hold balls, though two empty ones may meet. More than one
// tower is required, since a lone column would pass the loop.
bool towersBetweenEmptyColumns(const std::vector<int>& h) {
    for (size_t c = 0; c + 1 < h.size(); ++c)
        if (h[c] > 0 && h[c + 1] > 0) return false;
    return std::count_if(h.begin(), h.end(), [](int x) { return x > 0; }) > 1;
}
bool blockWithEmptySides(const std::vector<int>& h) {
    const auto first = std::find_if(h.begin(), h.end(), [](int x) { return x > 0; });
    // base() turns the match found from the right into the position just past it, so the range
    // runs from the first standing column through the last one, and any empty column between them
    // fails.
    const auto last = std::find_if(h.rbegin(), h.rend(), [](int x) { return x > 0; }).base();
    return h.front() == 0 && h.back() == 0 && std::all_of(first, last, [](int x) { return x > 0; });
}

// Ties levels to the outline their board must have. Row counts and the mirror flag alone can't fix
// an outline, because columns can trade places without changing either. A level in no entry gets
// no shape test.
const std::vector<std::pair<std::vector<int>, std::function<bool(const std::vector<int>&)>>> SHAPES = {
    {{0}, fullBottomRow},
    {{9, 12, 31, 32}, staircaseFallingRight},
    {{21}, valley},
    {{36}, pyramid},
    {{35, 37}, comb},
    {{11}, towersBetweenEmptyColumns},
    {{8, 34}, blockWithEmptySides},
};

// Every rule a Classic board must meet; empty when it meets them all.
std::vector<std::string> classicFailures(const Zyfo_MatrixCodes& board, int level) {
    auto failures = boardcheck::check(board, level, SUMMARY);
    // Failures are gathered instead of stopping at the first, so one bad board can report several
    // broken rules at once.
    for (auto more : {boardcheck::checkForm(board, false), boardcheck::checkCodes(board, {0, 2}),
                      boardcheck::checkNoGap(board, {Zyfo_MatrixDataTypes::FILL_BALL})})
        failures.insert(failures.end(), more.begin(), more.end());
    for (const auto& [levels, shape] : SHAPES)
        if (std::count(levels.begin(), levels.end(), level) && !shape(heights(board)))
            failures.push_back("shape: not the level's shape");
    return failures;
}

class LevelsClassicTest : public cataloguecheck::CatalogueFixture<LevelsClassic> {};

TEST_F(LevelsClassicTest, SpeedsAtTheThreeCellSizes) {
    // One list per cell size, with the level as index. The values fit a product rounded up: at
    // level 11, 46 × 0.28 = 12.88 gives 13 and 39 × 0.28 = 10.92 gives 11.
    const std::pair<int, std::vector<int>> tables[] = {
        {46, {8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
              22, 23, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 35, 36, 37, 38, 40}},
        {39, {7,  7,  8,  8,  8,  9,  9,  9,  10, 10, 11, 11, 12, 13, 14, 15, 15, 16, 17, 18,
              18, 19, 20, 21, 22, 22, 23, 24, 25, 25, 26, 27, 28, 29, 29, 30, 31, 32, 32, 34}},
        // 25 × 0.28 and 25 × 0.56 land a hair above 7 and 14: levels 11 and 25 go up to 8 and 15.
        {25, {4,  5,  5,  5,  5,  6,  6,  6,  6,  7,  7,  8,  8,  8,  9,  9,  10, 10, 11, 11,
              12, 12, 13, 13, 14, 15, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20, 20, 21, 22}},
    };
    cataloguecheck::expectSpeeds(catalogue, tables, cell);
}

TEST_F(LevelsClassicTest, ColoursAndGoalOfEveryLevel) {
    // The count doesn't only climb: it is 4 for levels 0-1, 5 for 2-5, back to 4 for 6-9, then 5,
    // 6 and 7 for each following ten levels.
    const int colours[40] = {4, 4, 5, 5, 5, 5, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                             6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int level = 0; level < 40; ++level) {
        const auto r = catalogue.getDataLevel(level);
        EXPECT_EQ(r->level, level);
        EXPECT_EQ(r->cantColors, colours[level]) << level;
        // Level 0 stands outside the formula, which would give it 5. Level 1 needs 7.
        EXPECT_EQ(r->winFinishSourmeter, level == 0 ? 3 : 5 + 2 * level) << level;
        EXPECT_FALSE(r->winBallsRemaining);
        EXPECT_FALSE(r->winGelatines);
        EXPECT_EQ(r->cantFruits, 0);
        EXPECT_EQ(r->stepNextFruit, 0);
        EXPECT_EQ(r->cantFruitSimultaneos, 0);
        EXPECT_EQ(r->cantMatch, 3);
        EXPECT_EQ(r->cantMatchDiagonal, 4);
        EXPECT_EQ(r->maxx, 17);
        EXPECT_EQ(r->maxy, 12);
        EXPECT_EQ(r->cantMovingBalls, 2);
    }
    // A plain number for the last level, 5 + 2 × 39, holds even if the formula above is edited.
    EXPECT_EQ(catalogue.getDataLevel(39)->winFinishSourmeter, 83);
}

// Lists the first and last level of each band, so a boundary shifted by one level shows up. In
// each row the eight values from normal to side add up to 100, as in 74 + 9 + 9 + 1 + 0 + 3 + 3 +
// 1; a change to one needs a matching change in another.
TEST_F(LevelsClassicTest, BandFieldsOnBothSidesOfEveryBoundary) {
    // level: normal, x4, x6, star, time, bomb, down, side, slow-mode ms, add-row ms
    const std::vector<std::array<int, 11>> rows = {
        {0, 86, 7, 7, 0, 0, 0, 0, 0, 0, -1},          {1, 86, 7, 7, 0, 0, 0, 0, 0, 0, -1},
        {2, 80, 9, 9, 0, 0, 0, 2, 0, 0, 37000},       {3, 80, 9, 9, 0, 0, 0, 2, 0, 0, 37000},
        {4, 76, 10, 10, 0, 0, 2, 2, 0, 0, 37000},     {5, 76, 10, 10, 0, 0, 2, 2, 0, 0, 37000},
        {6, 74, 9, 9, 1, 0, 3, 3, 1, 0, 37000},       {9, 74, 9, 9, 1, 0, 3, 3, 1, 0, 37000},
        {10, 80, 5, 5, 1, 3, 2, 2, 2, 13000, 42000},  {19, 80, 5, 5, 1, 3, 2, 2, 2, 13000, 42000},
        {20, 77, 4, 4, 3, 3, 3, 3, 3, 15000, 47000},  {29, 77, 4, 4, 3, 3, 3, 3, 3, 15000, 47000},
        {30, 75, 5, 5, 3, 3, 3, 3, 3, 15000, 52000},  {39, 75, 5, 5, 3, 3, 3, 3, 3, 15000, 52000},
    };
    cataloguecheck::expectBandRows(catalogue, rows);
}

TEST_F(LevelsClassicTest, EveryBoardMeetsItsSummaryAndShape) {
    for (int level = 0; level < 40; ++level) {
        const auto b = board(level);
        EXPECT_THAT(classicFailures(b, level), IsEmpty()) << "level " << level << "\n" << boardcheck::picture(b);
    }
    // The balls of row 3 where the pair's path meets them.
    const std::pair<int, std::vector<int>> topRow[] = {
        {31, {1, 2}}, {32, {1, 2}}, {34, {7, 8, 9}}, {36, {8}}, {38, {7, 8, 9}}, {39, {1, 2, 14, 15}}};
    // The summary holds only how many balls row 3 has; this pins down their columns.
    for (const auto& [level, cols] : topRow) {
        const auto b = board(level);
        std::vector<int> got;
        for (int c = 1; c <= 15; ++c)
            if (b[3][static_cast<size_t>(c)] != 0) got.push_back(c);
        EXPECT_EQ(got, cols) << "level " << level;
    }
    cataloguecheck::expectContactSheet(catalogue, "Classic: start boards", "levels-classic.png");
}

TEST_F(LevelsClassicTest, AlteredBoardsFailTheirRule) {
    // Each case names a level, the rule that must break and the edit that breaks it. The edit for
    // "pieces" moves two balls from row 8 to row 9, so the rows change from 2 8 15 to 0 10 15
    // while the total stays 25. The "form" edit uses row 2, above the rows the summary counts.
    const cataloguecheck::BoardEdit cases[] = {
        {1, "pieces", [](auto& b) { b[8][3] = 0, b[8][13] = 0, b[9][7] = 2, b[9][9] = 2; }},  // same total
        {0, "total", [](auto& b) { b[10][1] = 0, b[10][15] = 0; }},
        {4, "mirror", [](auto& b) { b[7][7] = 0, b[7][6] = 2; }},
        {5, "gap", [](auto& b) { b[8][4] = 2, b[8][8] = 0; }},  // row counts kept: a ball hangs over column 4
        {9, "shape", [](auto& b) { std::swap(b[7][4], b[7][12]), std::swap(b[8][5], b[8][13]); }},
        // Each half turned round: the counts, the mirror and the columns stay whole.
        {21, "shape", [](auto& b) {
             // The ranges are half-open: they turn columns 1-7 and 9-15 and leave column 8 alone.
             // Heights then climb towards the middle, which valley rejects.
             for (auto& row : b) std::reverse(row.begin() + 1, row.begin() + 8), std::reverse(row.begin() + 9, row.begin() + 16);
         }},
        {35, "shape", [](auto& b) {
             // Swapping at both edges keeps the mirror, but column 1 is now lower than column 2,
             // so comb fails at its first pair.
             for (auto& row : b) std::swap(row[1], row[2]), std::swap(row[14], row[15]);
         }},
        {2, "codes", [](auto& b) { b[10][5] = Zyfo_MatrixDataTypes::BRICK; }},
        {3, "form", [](auto& b) { b[2][4] = 2; }},
    };
    // Passes the same classicFailures that judges the real boards, so these cases show that its
    // rules can fail.
    cataloguecheck::expectEditsFail(cases, [this](int level) { return board(level); }, classicFailures);
}

}  // namespace
