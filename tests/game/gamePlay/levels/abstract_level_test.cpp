// The catalogue form: the board notation, the shared rules of a record, the speed table
// and the board validator, on a catalogue of one level written the way every catalogue is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/levels/AbstractLevel.h"
#include "game/resources/DataResourcesPlaying.h"
#include "tests/engine/log_capture.h"
#include "tests/game/gamePlay/levels/board_sheet.h"
#include "tests/game/gamePlay/levels/board_summary.h"

using ::testing::IsEmpty;

namespace {

// A catalogue of one level: a brick shelf over an empty cell, two locked balls and a
// mirror-symmetric field.
class LevelsExample : public AbstractLevel {
public:
    // One factor for each level; the table's length also decides which levels newRecord accepts.
    static constexpr std::array<double, 1> FACTORS = {0.56};
    // The record test reads 86 back as percBallNormal, a 7 as percBallX6 and the closing -1 as
    // addRowFramesStart.
    static constexpr std::array<Band, 1> BANDS = {{{0, 0, 86, 7, 7, 0, 0, 0, 0, 0, 0, -1}}};
    // Twelve rows of 17 characters, walls included, so a character's index is its column: the two
    // L stand at columns 3 and 13 of row 10.
    static constexpr std::array<LevelBoard, 1> BOARDS = {LevelBoard{
        "#################",
        "#...............#",
        "#...............#",
        "#...............#",
        "#...............#",
        "#...............#",
        "#...............#",
        "#.......o.......#",
        "#......XXX......#",
        "#.o...o.o.o...o.#",
        "#ooLoooooooooLoo#",
        "#################",
    }};

    int getCantLevels() const override { return 1; }
    // The speed table is built again at each call, so a changed cell size takes effect without a
    // new catalogue.
    RecordPtr getDataLevel(int level) override { return getDataLevelGeneral(level, speedTable(FACTORS)); }
    RecordPtr getDataLevelGeneral(int level, const std::vector<int>& speeds) {
        auto record = newRecord(level, speeds, getMatrix(level));
        // A refused level has no record, and setBand below dereferences it.
        if (!record) return record;
        setBand(*record, BANDS);
        record->winFinishSourmeter = 3;
        return record;
    }

private:
    // The true asks for the wide form, in which rows 1 and 2 have 19 entries instead of 17.
    std::optional<Zyfo_MatrixCodes> getMatrix(int level) const { return boardOf(level, BOARDS, true); }
};

// The keys name the table's columns from left to right, and the number after a colon is a cell
// code. Rows 7 to 10 hold 1 + 3 + 5 + 15 = 24 pieces. Two bricks count as over empty: those at
// columns 7 and 9, while the one at column 8 has a ball below it.
const boardcheck::Summary EXAMPLE_SUMMARY = {
    {"level", "pieces", "total", "count:2", "count:3", "count:5", "rows:3", "over:3", "mirror"},
    R"(
| Level | Pieces in rows 3-10 | Total | Balls | Bricks | Locked | Rows of bricks | Over empty | Mirror |
|---|---|---|---|---|---|---|---|---|
| 0 | 0 0 0 0 1 3 5 15 | 24 | 19 | 3 | 2 | 8 | 2 | yes |
)"};

class CatalogueForm : public ::testing::Test {
protected:
    // The reader looks at the member each time it is called, so a test changes the cell size by
    // plain assignment.
    void SetUp() override { AbstractLevel::setCellSizeReader([this] { return cell; }); }
    // The reader points into this fixture, and the test without a reader needs it cleared.
    void TearDown() override { AbstractLevel::setCellSizeReader(nullptr); }
    int cell = 46;
};

TEST(LevelBoardNotation, WritesEveryCodeAndWidensTheStripRows) {
    constexpr LevelBoard board{
        "#################",
        "#...............#",
        "#...............#",
        "#.#oXmLjJF-=H...#",
        "#...............#", "#...............#", "#...............#", "#...............#",
        "#...............#", "#...............#", "#...............#",
        "#################",
    };
    // Row 3 lists the codes in order from column 1, so code 2, the ball, stands at column 3. The
    // second check takes each code to its character and back.
    for (int code = 0; code <= Zyfo_MatrixDataTypes::HOLE; ++code) {
        EXPECT_EQ(board.code(3, code + 1), code);
        EXPECT_EQ(LevelBoard::codeOf(LevelBoard::charOf(code)), code);
    }
    // The notation is case sensitive: X is a brick, while x is no code at all.
    EXPECT_EQ(LevelBoard::codeOf('x'), -1);

    const auto narrow = board.toCodes(false);
    ASSERT_EQ(narrow.size(), 12u);
    for (const auto& row : narrow) EXPECT_EQ(row.size(), 17u);
    const auto wide = board.toCodes(true);
    // 17 empty cells between the walls, two more than the 15 of a narrow row.
    const std::vector<int> strip = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(wide[1], strip);
    EXPECT_EQ(wide[2], strip);
    EXPECT_EQ(wide[3], narrow[3]);
    EXPECT_EQ(wide[3][11], Zyfo_MatrixDataTypes::GELATINA2_EMPTY) << "10 is one cell like any other code";
}

// Pins plain double arithmetic: exact decimals or a tolerance would turn the 8 and 15 below into 7
// and 14, and change the speed of those levels.
TEST(SpeedTable, CeilingOfTheDoubleProduct) {
    struct Case {
        int cell;
        double factor;
        int velx;
    };
    // 25 × 0.28 and 25 × 0.56 land a hair above 7 and 14 in doubles; 46 × 0.5 is exact.
    const Case cases[] = {{40, 0.16, 7}, {25, 0.28, 8}, {25, 0.56, 15}, {46, 0.5, 23}, {39, 0.85, 34}, {25, 0.16, 4}};
    for (const auto& c : cases) {
        const double factors[] = {c.factor};
        EXPECT_EQ(AbstractLevel::speedTable(factors, c.cell), std::vector<int>{c.velx}) << c.cell << " x " << c.factor;
    }
}

TEST_F(CatalogueForm, RecordTakesTheSharedRulesTheBandAndTheGoal) {
    cell = 40;
    LevelsExample catalogue;
    const auto r = catalogue.getDataLevel(0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->level, 0);
    EXPECT_EQ(r->cantColors, 4);
    EXPECT_EQ(r->velx, 23);  // ceil(40 × 0.56 = 22.4)
    // The speeds below fit halving with the fraction cut: 23 gives 11, and 11 gives 5.
    EXPECT_EQ(r->vely, 11);
    EXPECT_EQ(r->slowVelx, 11);
    EXPECT_EQ(r->slowVely, 5);
    EXPECT_EQ(r->cantMatch, 3);
    EXPECT_EQ(r->cantMatchDiagonal, 4);
    // The width stays 17 although the two strip rows hold 19 entries.
    EXPECT_EQ(r->maxx, 17);
    EXPECT_EQ(r->maxy, 12);
    EXPECT_EQ(r->cantMovingBalls, 2);
    EXPECT_EQ(r->percBallNormal, 86);
    EXPECT_EQ(r->percBallX6, 7);
    EXPECT_EQ(r->timeSlowDown, 0);
    EXPECT_EQ(r->addRowFramesStart, -1);
    EXPECT_EQ(r->winFinishSourmeter, 3);
    EXPECT_FALSE(r->winBallsRemaining);
    EXPECT_FALSE(r->matrix);
    EXPECT_EQ(r->matrixCantFill, 0);
    ASSERT_TRUE(r->matrixInt);
    // The row comes first, then the column.
    EXPECT_EQ((*r->matrixInt)[10][3], Zyfo_MatrixDataTypes::BALL_LOCKED);
}

TEST_F(CatalogueForm, SmallSpeedsStayAtLeastOneAndTheCellIsReadAtEachCall) {
    LevelsExample catalogue;
    // Half of 1 cut to a whole number would be 0, and a ball with that speed would not move.
    const std::vector<int> one = {1};
    const auto slow = catalogue.getDataLevelGeneral(0, one);
    EXPECT_EQ(slow->velx, 1);
    EXPECT_EQ(slow->vely, 1);
    EXPECT_EQ(slow->slowVelx, 1);
    EXPECT_EQ(slow->slowVely, 1);

    EXPECT_EQ(catalogue.getDataLevel(0)->velx, 26);  // ceil(46 × 0.56 = 25.76)
    cell = 25;
    EXPECT_EQ(catalogue.getDataLevel(0)->velx, 15);
}

TEST(CatalogueCellSize, ReadFromTheScreenGeometryWithoutAReader) {
    LevelsExample catalogue;
    // The screen geometry is a singleton, so this holds only while nothing earlier in the process
    // has sized the grid. It also shows that velx itself is not raised to 1.
    EXPECT_EQ(catalogue.getDataLevel(0)->velx, 0) << "before the first layout the cell is 0";
    DataResourcesPlaying::getInstance()->sizeGrid(25);
    EXPECT_EQ(catalogue.getDataLevel(0)->velx, 15);
    // Puts the shared geometry back to 0 for tests that run later in the same process.
    DataResourcesPlaying::getInstance()->sizeGrid(0);
}

TEST_F(CatalogueForm, EveryCallBuildsANewRecordAndANewBoard) {
    LevelsExample catalogue;
    auto first = catalogue.getDataLevel(0);
    auto second = catalogue.getDataLevel(0);
    // Different records with equal boards: the contents match, but nothing is shared.
    ASSERT_NE(first, second);
    EXPECT_EQ(*first->matrixInt, *second->matrixInt);
    (*first->matrixInt)[10][1] = Zyfo_MatrixDataTypes::EMPTY;
    first->velx = 99;
    // Built after the edits above, so a board or record kept between calls would show them here.
    const auto third = catalogue.getDataLevel(0);
    EXPECT_EQ((*third->matrixInt)[10][1], Zyfo_MatrixDataTypes::FILL_BALL);
    EXPECT_EQ(third->velx, 26);
}

TEST_F(CatalogueForm, BaseAnswersNoLevelsAndALevelWithoutSpeedIsRefused) {
    AbstractLevel base;
    EXPECT_EQ(base.getCantLevels(), 0);
    EXPECT_EQ(base.getDataLevel(0), nullptr);

    LogCapture log;
    LevelsExample catalogue;
    // Level 1 is the first past the single speed factor; -1 must be refused as well, not used as
    // an index.
    EXPECT_EQ(catalogue.getDataLevel(1), nullptr);
    EXPECT_EQ(catalogue.getDataLevel(-1), nullptr);
    EXPECT_TRUE(log.logged("AbstractLevel::newRecord;There is no level 1;Error"));
}

TEST(RunRecord, StartsEmpty) {
    const auto* run = SettingsGamePlay::getInstance();
    EXPECT_EQ(run, SettingsGamePlay::getInstance());
    EXPECT_EQ(run->currentModeGame, 0);
    EXPECT_EQ(run->currentLevel, 0);
    EXPECT_EQ(run->currentScore, 0);
    EXPECT_EQ(run->totalLevels, 0);
    EXPECT_EQ(run->image, nullptr);
}

// The validator on the example: the authored board passes, and a board altered in one
// binding column fails in that column.
class BoardValidator : public CatalogueForm {
protected:
    // Returns a copy, so a test may alter its board freely; the catalogue and the record are
    // temporaries that end with this statement.
    Zyfo_MatrixCodes board() { return *LevelsExample().getDataLevel(0)->matrixInt; }
    static bool failsIn(const std::vector<std::string>& failures, const std::string& column) {
        // The colon after the column name keeps a name from matching a longer one that begins with
        // it.
        for (const auto& f : failures)
            if (f.starts_with(column + ":")) return true;
        return false;
    }
};

TEST_F(BoardValidator, TheAuthoredBoardMeetsItsSummaryAndForm) {
    const auto b = board();
    EXPECT_THAT(boardcheck::check(b, 0, EXAMPLE_SUMMARY), IsEmpty()) << boardcheck::picture(b);
    EXPECT_THAT(boardcheck::checkForm(b, true), IsEmpty());
    EXPECT_THAT(boardcheck::checkCodes(b, {0, 2, 3, 5}), IsEmpty());
    EXPECT_THAT(boardcheck::checkNoGap(b, {2}), IsEmpty());
}

TEST_F(BoardValidator, EachAlteredColumnFails) {
    using Edit = std::function<void(Zyfo_MatrixCodes&)>;
    // Each edit is aimed at one column and tries to leave others intact. For count:5, both locked
    // balls become plain ones at mirrored columns, so the total stays 24 and the mirror holds.
    const struct {
        const char* column;
        Edit edit;
    } cases[] = {
        // A ball moved from row 9 to row 8: the row counts change, the total does not.
        {"pieces", [](auto& b) { b[9][2] = 0, b[8][2] = 2; }},
        {"total", [](auto& b) { b[9][2] = 0; }},
        {"count:2", [](auto& b) { b[10][1] = 11, b[10][15] = 11; }},  // two balls made holes: total and mirror kept
        {"count:3", [](auto& b) { b[8][8] = 2; }},
        {"count:5", [](auto& b) { b[10][3] = 2, b[10][13] = 2; }},
        {"rows:3", [](auto& b) { b[8][7] = 0, b[8][9] = 0, b[9][7] = 3, b[9][9] = 3; }},
        {"over:3", [](auto& b) { b[9][7] = 2, b[9][6] = 0; }},
        {"mirror", [](auto& b) { b[9][2] = 0, b[9][3] = 2; }},
    };
    // Other columns may fail too, and only the named one is required: taking the ball from row 9,
    // column 2 lowers the total to 23, but also the ball count to 18, and breaks the mirror.
    for (const auto& c : cases) {
        // A fresh board for each case, so edits do not add up.
        auto b = board();
        c.edit(b);
        EXPECT_TRUE(failsIn(boardcheck::check(b, 0, EXAMPLE_SUMMARY), c.column)) << c.column << "\n" << boardcheck::picture(b);
    }
}

TEST_F(BoardValidator, FormCodesAndGapRulesCatchBrokenBoards) {
    auto wall = board();
    // Opens the side wall at row 5.
    wall[5][0] = 0;
    EXPECT_THAT(boardcheck::checkForm(wall, true), ::testing::Not(IsEmpty()));
    auto strip = board();
    // Puts a ball into the second strip row, which has to stay empty.
    strip[2][5] = 2;
    EXPECT_THAT(boardcheck::checkForm(strip, true), ::testing::Not(IsEmpty()));
    EXPECT_THAT(boardcheck::checkForm(board(), false), ::testing::Not(IsEmpty())) << "19-entry rows where 17 are due";
    auto code = board();
    code[6][4] = Zyfo_MatrixDataTypes::FRUIT;
    EXPECT_THAT(boardcheck::checkCodes(code, {0, 2, 3, 5}), ::testing::Not(IsEmpty()));
    auto gap = board();
    // Leaves a ball in row 9 directly above an emptied cell of row 10.
    gap[9][6] = 2;
    gap[10][6] = 0;
    EXPECT_THAT(boardcheck::checkNoGap(gap, {2}), ::testing::Not(IsEmpty()));
}

TEST(BoardSummaryTable, RowsAreFoundByLevelAndMissingOnesReported) {
    // The column named skip is not compared, so even an empty board passes for level 5, and only
    // the row lookup is tested.
    const boardcheck::Summary s = {{"level", "skip"}, "| 3 | x |\n| 5 | y |\n"};
    const Zyfo_MatrixCodes empty;
    EXPECT_THAT(boardcheck::check(empty, 5, s), IsEmpty());
    EXPECT_THAT(boardcheck::check(empty, 4, s), ::testing::ElementsAre("the summary has no row for level 4"));
    // A list with a range has to survive parsing and formatting unchanged.
    EXPECT_EQ(boardcheck::formatRows(boardcheck::parseRows("3,7,9-10")), "3,7,9-10");
}

}  // namespace

namespace {

TEST(ContactSheet, DrawsEveryCodeWithTheGameArt) {
    constexpr LevelBoard every{
        "#################",
        "#...............#",
        "#...............#",
        "#oXmLjJF-=H.....#",
        "#...............#", "#...............#", "#...............#", "#...............#",
        "#...............#", "#...............#", "#ooooooooooooooo#",
        "#################",
    };
    // Draws the same board twice, once with narrow and once with wide strip rows; the pixels below
    // are read from field 0, the narrow one.
    const auto sheet = boardsheet::draw("Every cell code", {{0, 4, every.toCodes(false)}, {1, 7, every.toCodes(true)}});
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(boardsheet::write(*sheet, "levels-notation.png"));
    // The centre of each coded cell of row 3 differs from the bare tile of the same pattern
    // four rows lower.
    const rt::Point at = boardsheet::fieldOrigin(0);
    const int half = boardsheet::CELL / 2;
    // The drawn field starts at column 1 and row 3, without the walls and strip rows: column 2 of
    // row 7 is one cell right and four down from the origin, plus half a cell to its centre.
    auto centre = [&](int col, int row) {
        return sheet->getPixel32(static_cast<int>(at.x) + (col - 1) * boardsheet::CELL + half,
                                 static_cast<int>(at.y) + (row - 3) * boardsheet::CELL + half);
    };
    for (int col = 1; col <= 10; ++col) EXPECT_NE(centre(col, 3), centre(col, 7)) << "column " << col;
    // The control for the loop above: with no piece on either cell the two pixels are equal, so a
    // difference there comes from the piece and not from the tile pattern.
    EXPECT_EQ(centre(11, 3), centre(11, 7)) << "an empty cell shows the bare tile";
}

}  // namespace
