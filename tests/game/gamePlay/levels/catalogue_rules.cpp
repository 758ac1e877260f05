/*
 * Holds the checks that several level catalogues share, on top of GoogleTest. The expect functions
 * fetch levels through getDataLevel and compare speeds, colours, percentages and boards with
 * expected values. Two of them also set the cell size through the reference they are given; the
 * expected speeds change with it, so it has to be the variable the catalogue reads. The functions
 * returning Cell lists answer questions about a board's shape, and describe turns such a list into
 * text for a failure message. expectEditsFail works the other way round, spoiling boards to prove
 * that a check notices.
 */
#include "tests/game/gamePlay/levels/catalogue_rules.h"

#include <algorithm>
#include <sstream>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "tests/game/gamePlay/levels/board_sheet.h"
#include "tests/game/gamePlay/levels/board_summary.h"

namespace cataloguecheck {

using boardcheck::cellAt;
using boardcheck::FIRST_COL;
using boardcheck::FIRST_ROW;
using boardcheck::LAST_COL;
using boardcheck::LAST_ROW;

// Lists the cells row by row from the top, left to right; standingOver and withInColumn filter
// this list and keep its order.
std::vector<Cell> cellsOf(const Zyfo_MatrixCodes& board, const std::set<int>& codes) {
    std::vector<Cell> out;
    for (int r = FIRST_ROW; r <= LAST_ROW; ++r)
        for (int c = FIRST_COL; c <= LAST_COL; ++c)
            if (codes.count(cellAt(board, r, c))) out.push_back({r, c});
    return out;
}

std::vector<Cell> standingOver(const Zyfo_MatrixCodes& board, const std::set<int>& codes, const std::set<int>& below) {
    std::vector<Cell> out;
    for (const Cell& at : cellsOf(board, codes))
        if (at.row < LAST_ROW && below.count(cellAt(board, at.row + 1, at.col))) out.push_back(at);
    return out;
}

// Keeps the cells that have one of others anywhere above them in the field (up positive) or below
// them (up zero or negative). What lies in between does not matter, and the cell itself is not
// looked at.
std::vector<Cell> withInColumn(const Zyfo_MatrixCodes& board, const std::set<int>& codes, const std::set<int>& others,
                               int up) {
    std::vector<Cell> out;
    for (const Cell& at : cellsOf(board, codes)) {
        // Row numbers grow downwards, so going up means stepping by -1.
        const int step = up > 0 ? -1 : 1;
        for (int r = at.row + step; r >= FIRST_ROW && r <= LAST_ROW; r += step) {
            if (others.count(cellAt(board, r, at.col))) {
                out.push_back(at);
                // One hit is enough; going on would list the same cell several times.
                break;
            }
        }
    }
    return out;
}

int columnsWithout(const Zyfo_MatrixCodes& board, int code) {
    int n = 0;
    for (int c = FIRST_COL; c <= LAST_COL; ++c) {
        bool found = false;
        for (int r = FIRST_ROW; r <= LAST_ROW; ++r) found = found || cellAt(board, r, c) == code;
        // Adds 1 for a column where the code was not found, so the result lies between 0 and 15.
        n += !found;
    }
    return n;
}

std::vector<BandRow> parseBands(std::string_view table) {
    std::vector<BandRow> bands;
    std::istringstream lines{std::string(table)};
    for (std::string line; std::getline(lines, line);) {
        // Lines are not trimmed here: the bar must be the very first character.
        if (line.empty() || line.front() != '|') continue;
        std::istringstream cells(line.substr(1));
        std::string range;
        std::getline(cells, range, '|');
        BandRow band{};
        char dash = 0;
        // Reads a range such as "10-19", with or without spaces around the dash. A header, a ruler
        // line or a single number does not fit this form and is skipped.
        if (!(std::istringstream(range) >> band.firstLevel >> dash >> band.lastLevel) || dash != '-') continue;
        for (std::string cell; std::getline(cells, cell, '|');)
            if (cell.find_first_not_of(' ') != std::string::npos) band.values.push_back(std::stoi(cell));
        bands.push_back(std::move(band));
    }
    return bands;
}

// The order is the contract: the band table's columns and the rows given to expectBandRows are
// compared with these ten values by position.
std::vector<int> bandFields(const Zyfo_MatchGamesLevelConfig& r) {
    return {r.percBallNormal, r.percBallX4,          r.percBallX6,   r.percBallSameColor, r.percBallTempo,
            r.percBallBomb,   r.percBallExplodeDown, r.percBallSide, r.timeSlowDown,      r.addRowFramesStart};
}

// ceil(cell × factor) worked out from the factors; at 25, level 12's 25 × 0.28
// lies a hair above 7 in doubles and gives 8.
const std::vector<int> VELX_46 = {8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17,
                                  17, 18, 18, 18, 19, 19, 20, 20, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21};
// The index is the level. The speed stops growing at level 28, as it does in the table above.
const std::vector<int> VELX_39 = {7,  7,  8,  8,  8,  9,  9,  9,  10, 10, 11, 11, 11, 12, 12, 13, 13, 13, 14, 14,
                                  15, 15, 15, 16, 16, 16, 17, 17, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18};
// Here the top speed comes one level later, at 29.
const std::vector<int> VELX_25 = {4, 5,  5,  5,  5,  6,  6,  6,  6,  7,  7,  7,  8,  8,  8,  8,  8,  9,  9,  9,
                                  9, 10, 10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12};

// The ASSERT macros return from this function alone, so the calling test goes on after a failure
// here.
void expectSharedRules(AbstractLevel& catalogue, std::string_view bandTable, int& cell) {
    ASSERT_EQ(catalogue.getCantLevels(), AbstractLevel::LEVELS);
    const auto bands = parseBands(bandTable);
    ASSERT_EQ(bands.size(), 7u);
    const struct {
        int size;
        const std::vector<int>& velx;
    } sizes[] = {{46, VELX_46}, {39, VELX_39}, {25, VELX_25}};
    for (const auto& s : sizes) {
        // Must be set before getDataLevel, as the speeds expected below belong to this size.
        cell = s.size;
        for (int level = 0; level < AbstractLevel::LEVELS; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " at cell " + std::to_string(s.size));
            const auto r = catalogue.getDataLevel(level);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->level, level);
            EXPECT_EQ(r->velx, s.velx[static_cast<size_t>(level)]);
            // Integer halving, 7 to 3, with a floor of 1 so that a speed of 1 does not become 0.
            EXPECT_EQ(r->vely, std::max(1, r->velx / 2));
            // One more colour every ten levels: 4 up to level 9, 5 from level 10, 7 from level 30.
            EXPECT_EQ(r->cantColors, level < 10 ? 4 : level < 20 ? 5 : level < 30 ? 6 : 7);
            EXPECT_TRUE(r->matrixInt);
            for (const BandRow& band : bands) {
                // Both ends belong to the band. A level that no band covers is not compared at
                // all.
                if (level >= band.firstLevel && level <= band.lastLevel) {
                    EXPECT_EQ(bandFields(*r), band.values);
                }
            }
        }
    }
    // Puts the shared size back to 46, so that later code does not run with the 25 of the last
    // round.
    cell = 46;
}

// Each table needs an entry for all 40 levels. Unlike expectSharedRules this leaves cell at the
// last table's size.
void expectSpeeds(AbstractLevel& catalogue, std::span<const SpeedTable> tables, int& cell) {
    EXPECT_EQ(catalogue.getCantLevels(), 40);
    for (const auto& [size, velx] : tables) {
        cell = size;
        for (int level = 0; level < 40; ++level) {
            const auto r = catalogue.getDataLevel(level);
            const int v = velx[static_cast<size_t>(level)];
            EXPECT_EQ(r->velx, v) << "cell " << size << ", level " << level;
            EXPECT_EQ(r->vely, std::max(v / 2, 1));
            EXPECT_EQ(r->slowVelx, std::max(v / 2, 1));
            // Quarter speed, also with a floor of 1: v = 7 gives 7 / 4 = 1, and v = 3 gives 0,
            // raised to 1.
            EXPECT_EQ(r->slowVely, std::max(v / 4, 1));
        }
    }
}

void expectBandRows(AbstractLevel& catalogue, const std::vector<std::array<int, 11>>& rows) {
    for (const auto& e : rows) {
        const auto fields = bandFields(*catalogue.getDataLevel(e[0]));
        // The level plus ten fields make eleven; checking this first keeps the copy below inside
        // the array.
        ASSERT_EQ(fields.size() + 1, e.size());
        std::array<int, 11> got = {e[0]};
        std::copy(fields.begin(), fields.end(), got.begin() + 1);
        EXPECT_EQ(got, e) << "level " << e[0];
    }
}

void expectEditsFail(std::span<const BoardEdit> cases, const std::function<Zyfo_MatrixCodes(int)>& boardOf,
                     const std::function<std::vector<std::string>(const Zyfo_MatrixCodes&, int)>& failuresOf) {
    for (const auto& c : cases) {
        // Each case fetches its own board, so one edit does not carry over into the next case.
        auto b = boardOf(c.level);
        c.edit(b);
        const auto failures = failuresOf(b, c.level);
        // Only the named column has to fail; an edit may upset other columns as well.
        EXPECT_TRUE(failsIn(failures, c.column))
            << c.column << ", level " << c.level << "\n" << boardcheck::picture(b) << ::testing::PrintToString(failures);
    }
}

void expectContactSheet(AbstractLevel& catalogue, const std::string& title, const std::string& fileName) {
    std::vector<boardsheet::Entry> boards;
    for (int level = 0; level < catalogue.getCantLevels(); ++level) {
        const auto r = catalogue.getDataLevel(level);
        ASSERT_TRUE(r && r->matrixInt);
        boards.push_back({level, r->cantColors, *r->matrixInt});
    }
    const auto sheet = boardsheet::draw(title, boards);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(boardsheet::write(*sheet, fileName));
    // The sheet shows each level's own board: against the same sheet of empty boards, the
    // centre of every visible cell differs exactly where the board has a piece, a jelly or
    // a hole.
    std::vector<boardsheet::Entry> bare = boards;
    for (auto& e : bare)
        for (auto& row : e.board) std::fill(row.begin(), row.end(), Zyfo_MatrixDataTypes::EMPTY);
    // Title, labels and tiles are the same on both sheets, so a differing pixel inside a field
    // comes from a piece.
    const auto tiles = boardsheet::draw(title, bare);
    ASSERT_TRUE(tiles);
    const int half = boardsheet::CELL / 2;
    for (size_t i = 0; i < boards.size(); ++i) {
        const rt::Point at = boardsheet::fieldOrigin(i);
        for (int r = FIRST_ROW; r <= LAST_ROW; ++r)
            for (int c = FIRST_COL; c <= LAST_COL; ++c) {
                const int code = cellAt(boards[i].board, r, c);
                // A range test, so it relies on the codes that drawField paints being numbered
                // from FILL_BALL to HOLE without strangers in between. A new code has to respect
                // that order.
                const bool drawn = code >= Zyfo_MatrixDataTypes::FILL_BALL && code <= Zyfo_MatrixDataTypes::HOLE;
                // Samples the middle of the cell: for the first board, cell (3, 1) is pixel (14 +
                // 9, 54 + 9) = (23, 63).
                const int x = static_cast<int>(at.x) + (c - 1) * boardsheet::CELL + half;
                const int y = static_cast<int>(at.y) + (r - FIRST_ROW) * boardsheet::CELL + half;
                EXPECT_EQ(sheet->getPixel32(x, y) != tiles->getPixel32(x, y), drawn)
                    << "level " << boards[i].level << " cell (" << r << ", " << c << ") code " << code;
            }
    }
}

// The added colon ends the name, so "over" does not match a column called "overall". A bare kind
// such as "count" does match the failures of "count:3".
bool failsIn(const std::vector<std::string>& failures, const std::string& column) {
    for (const auto& f : failures)
        if (f.starts_with(column + ":")) return true;
    return false;
}

// Gives "(3, 1) (4, 2)" for two cells and an empty text for none.
std::string describe(const std::vector<Cell>& cells) {
    std::string out;
    for (const Cell& at : cells)
        out += (out.empty() ? "" : " ") + ("(" + std::to_string(at.row) + ", " + std::to_string(at.col) + ")");
    return out;
}

}  // namespace cataloguecheck
