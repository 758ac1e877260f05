// Board rules, table readers and test helpers shared by the tests of the level
// catalogues, on top of the board validator (board_summary.h).
#pragma once
#include <array>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixGrid.h"
#include "game/gamePlay/levels/AbstractLevel.h"

namespace cataloguecheck {

struct Cell {
    int row;
    int col;
    bool operator==(const Cell&) const = default;
};

// Field cells holding one of `codes`, top to bottom and left to right.
std::vector<Cell> cellsOf(const Zyfo_MatrixCodes& board, const std::set<int>& codes);
// Field cells holding one of `codes` whose cell right below holds one of `below`: with the
// codes of pieces that fall and the codes of empty cells, the pieces that fall at the start.
std::vector<Cell> standingOver(const Zyfo_MatrixCodes& board, const std::set<int>& codes, const std::set<int>& below);
// Field cells holding one of `codes` with a cell of `others` somewhere above them (up > 0)
// or below them (up < 0) in their column, within the field.
std::vector<Cell> withInColumn(const Zyfo_MatrixCodes& board, const std::set<int>& codes, const std::set<int>& others,
                               int up);
// Field columns 1 to 15 that hold no cell of `code`.
int columnsWithout(const Zyfo_MatrixCodes& board, int code);

// A band table as text, one line per band: "| 0-2 | 90 | 5 | ... |", the level range, the
// eight percentages, timeSlowDown and addRowFramesStart.
struct BandRow {
    int firstLevel;
    int lastLevel;
    std::vector<int> values;
};
std::vector<BandRow> parseBands(std::string_view table);
// The band fields of a record in the table's order.
std::vector<int> bandFields(const Zyfo_MatchGamesLevelConfig& record);

// velx of every level at the cell sizes 46, 39 and 25 for the speed factors the three
// catalogues share (0.16 rising by 0.01 to 0.45 at level 29, then 0.45).
extern const std::vector<int> VELX_46;
extern const std::vector<int> VELX_39;
extern const std::vector<int> VELX_25;

// Records read the cell size from a reader the test sets; 46 unless a test changes it.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { AbstractLevel::setCellSizeReader([this] { return cell; }); }
    void TearDown() override { AbstractLevel::setCellSizeReader(nullptr); }
    int cell = 46;
};

// CatalogueTest holding the catalogue under test, with its start boards.
template <class Catalogue>
class CatalogueFixture : public CatalogueTest {
protected:
    Zyfo_MatrixCodes board(int level) { return *catalogue.getDataLevel(level)->matrixInt; }
    Catalogue catalogue;
};

// A cell size and the velx of every level at it.
using SpeedTable = std::pair<int, std::vector<int>>;
// Expects 40 levels and, at the cell size of each table, every level's velx from the
// table, vely and slowVelx max(velx / 2, 1) and slowVely max(velx / 4, 1). `cell` is the
// fixture's; it is left at the last table's size.
void expectSpeeds(AbstractLevel& catalogue, std::span<const SpeedTable> tables, int& cell);

// Rows of a level and the band fields of its record in bandFields' order; expects each
// level's record to hold them.
void expectBandRows(AbstractLevel& catalogue, const std::vector<std::array<int, 11>>& rows);

// A start board altered so that it breaks one column or rule.
struct BoardEdit {
    int level;
    const char* column;
    std::function<void(Zyfo_MatrixCodes&)> edit;
};
// Expects every edited board of its level to fail in its column or rule: one of the
// failures `failuresOf` gives begins with the column's name and ':'.
void expectEditsFail(std::span<const BoardEdit> cases, const std::function<Zyfo_MatrixCodes(int)>& boardOf,
                     const std::function<std::vector<std::string>(const Zyfo_MatrixCodes&, int)>& failuresOf);

// Expects of every level of the catalogue what the three catalogues share: 40 levels, the
// level, int(4 + level / 10) colours, velx at cells 46, 39 and 25 from the tables above,
// the fields of the level's band in `bands`, and a board. `cell` is the fixture's.
void expectSharedRules(AbstractLevel& catalogue, std::string_view bands, int& cell);

// Draws every start board of the catalogue into a contact sheet written as fileName under
// the test output directory, and expects each board's drawn cells where the board has them.
void expectContactSheet(AbstractLevel& catalogue, const std::string& title, const std::string& fileName);

// Whether one of the validator's failures is in the column (the failure begins with its name and ':').
bool failsIn(const std::vector<std::string>& failures, const std::string& column);
// "(r, c) (r, c)", for failure messages.
std::string describe(const std::vector<Cell>& cells);

}  // namespace cataloguecheck
