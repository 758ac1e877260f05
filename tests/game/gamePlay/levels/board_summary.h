// The board validator of the level catalogue tests: checks an authored start board against
// its row of the catalogue's summary table, column by column.
//
// A summary is the table as text, one line per level, cells between '|' (lines whose
// first cell is not a number are skipped, so a header may stay), and one column name per
// table column:
//   level          the row's level index
//   pieces         eight counts: the cells of rows 3 to 10 (top to bottom), columns 1 to
//                  15, with any code but 0
//   total          the count of those cells
//   count:C,..     the cells of the field holding one of the codes
//   rows:C,..      the rows of the field holding one of the codes, as "9-10", "6,9-10" or
//                  "-"; "rows:3;4;5" reads a cell like "8-10; 8-10; -", a group per part
//   over:S,../E,.. the cells with a code of S whose cell right below holds a code of E
//                  (E may be left out: code 0)
//   mirror         "yes" or "no": whether the field is its own mirror image about column 8
//   skip           a column of the table that is not about the board
// More column kinds can be added with addColumnKind.
//
// Rules that hold for every board of a catalogue (the board form, the codes in use, no
// piece standing over an empty cell) are checked by the rule helpers below.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixGrid.h"

namespace boardcheck {

// The field: rows 3 to 10 and columns 1 to 15.
constexpr int FIRST_ROW = 3;
constexpr int LAST_ROW = 10;
constexpr int FIRST_COL = 1;
constexpr int LAST_COL = 15;

// Answers "" when the board agrees with the cell, otherwise what differs. arg is the text
// after the kind's ':' in the column name.
using ColumnCheck =
    std::function<std::string(const Zyfo_MatrixCodes& board, int level, std::string_view arg, std::string_view cell)>;
void addColumnKind(const std::string& kind, ColumnCheck check);

struct Summary {
    std::vector<std::string> columns;
    std::string table;
};

// The table's rows, each a list of trimmed cells.
std::vector<std::vector<std::string>> parseTable(std::string_view table);

// Every difference between the board and the level's row, each as "<column name>: ...".
// The row is the table line whose level column (or else whose position) is the level.
std::vector<std::string> check(const Zyfo_MatrixCodes& board, int level, const Summary& summary);

// The board form: 12 rows; rows 0 and 11 all walls; rows 1 and 2 a wall, empty cells and a
// wall, with 19 entries when wideStripRows and 17 otherwise; rows 3 to 10 of 17 entries
// with walls at both ends.
std::vector<std::string> checkForm(const Zyfo_MatrixCodes& board, bool wideStripRows);
// Every code of the field is one of these.
std::vector<std::string> checkCodes(const Zyfo_MatrixCodes& board, const std::set<int>& allowed);
// No cell with one of the falling codes stands over an empty cell: each rests on another
// piece or on the bottom row.
std::vector<std::string> checkNoGap(const Zyfo_MatrixCodes& board, const std::set<int>& falling);

// Helpers for column kinds and shape rules.
std::set<int> parseCodes(std::string_view text);
// "9-10", "6,9-10", "-" as the set of rows.
std::set<int> parseRows(std::string_view text);
std::string formatRows(const std::set<int>& rows);
int cellAt(const Zyfo_MatrixCodes& board, int row, int col);
// The board as rows of notation characters, for failure messages.
std::string picture(const Zyfo_MatrixCodes& board);

}  // namespace boardcheck
