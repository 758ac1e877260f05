/*
 * Compares a start board with the text of its table row and reports differences as messages, where
 * an empty string or list means agreement. check parses the table, picks the level's row and hands
 * its cells, one per column, to the function registered in kinds under the column's name;
 * addColumnKind puts further functions in that same registry. These functions read the board
 * through cellAt, which answers -1 outside it, and the text through split, toNumber, parseCodes
 * and parseRows. checkForm, checkCodes and checkNoGap use no table and test the board alone.
 */
#include "tests/game/gamePlay/levels/board_summary.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "game/gamePlay/levels/LevelBoard.h"

namespace boardcheck {

namespace {

// Returns a narrower view of the same text without copying. The casts are needed because isspace
// is undefined for negative char values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Gives one part more than there are separators and keeps empty parts, so the result has at least
// one element and callers may read the first unasked. The parts are views, so the text behind s
// must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at; (at = s.find(sep, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(trim(s.substr(start, at - start)));
    parts.push_back(trim(s.substr(start)));
    return parts;
}

// Only plain digits count as a number: an empty text, a sign or "12a" gives -1. As no count or
// level in a table is negative, -1 also marks a cell that cannot agree.
int toNumber(std::string_view s) {
    s = trim(s);
    if (s.empty()) return -1;
    int v = 0;
    for (char ch : s) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return -1;
        v = v * 10 + (ch - '0');
    }
    return v;
}

std::string mismatch(std::string_view expected, const std::string& actual) {
    return "expected " + std::string(expected) + ", board has " + actual;
}

// Calls pred with board coordinates, not with offsets into the field, so a predicate can pass them
// straight to cellAt.
template <class Pred>
int countField(Pred pred) {
    int n = 0;
    for (int r = FIRST_ROW; r <= LAST_ROW; ++r)
        for (int c = FIRST_COL; c <= LAST_COL; ++c)
            if (pred(r, c)) ++n;
    return n;
}

// check chooses the row by its first "level" column, so that column agrees here by construction.
std::string checkLevel(const Zyfo_MatrixCodes& /*board*/, int level, std::string_view, std::string_view cell) {
    return toNumber(cell) == level ? "" : mismatch(cell, std::to_string(level));
}

std::string checkPieces(const Zyfo_MatrixCodes& board, int, std::string_view, std::string_view cell) {
    std::string actual;
    for (int r = FIRST_ROW; r <= LAST_ROW; ++r) {
        int n = 0;
        // A cell missing from a short board reads as -1, which is not EMPTY, and so counts as a
        // piece.
        for (int c = FIRST_COL; c <= LAST_COL; ++c) n += cellAt(board, r, c) != Zyfo_MatrixDataTypes::EMPTY;
        actual += (actual.empty() ? "" : " ") + std::to_string(n);
    }
    // Joining the non-empty parts with single spaces evens out the spacing, so "3  15" agrees with
    // "3 15". The comparison is still one of text: "03" would differ from "3".
    std::string expected;
    for (auto part : split(cell, ' '))
        if (!part.empty()) expected += (expected.empty() ? "" : " ") + std::string(part);
    return expected == actual ? "" : mismatch(expected, actual);
}

std::string checkTotal(const Zyfo_MatrixCodes& board, int, std::string_view, std::string_view cell) {
    const int n = countField([&](int r, int c) { return cellAt(board, r, c) != Zyfo_MatrixDataTypes::EMPTY; });
    return toNumber(cell) == n ? "" : mismatch(cell, std::to_string(n));
}

std::string checkCount(const Zyfo_MatrixCodes& board, int, std::string_view arg, std::string_view cell) {
    const auto codes = parseCodes(arg);
    // codes is a set, so a cell counts once even if the column name lists its code twice.
    const int n = countField([&](int r, int c) { return codes.count(cellAt(board, r, c)) > 0; });
    return toNumber(cell) == n ? "" : mismatch(cell, std::to_string(n));
}

std::string checkRows(const Zyfo_MatrixCodes& board, int, std::string_view arg, std::string_view cell) {
    const auto groups = split(arg, ';');
    const auto parts = split(cell, ';');
    // Groups and parts are paired by position, so unequal numbers leave nothing sensible to
    // compare.
    if (groups.size() != parts.size()) return "the cell \"" + std::string(cell) + "\" has no part per code group";
    std::string out;
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto codes = parseCodes(groups[g]);
        std::set<int> rows;
        for (int r = FIRST_ROW; r <= LAST_ROW; ++r)
            for (int c = FIRST_COL; c <= LAST_COL; ++c)
                if (codes.count(cellAt(board, r, c))) rows.insert(r);
        // Compared as sets of rows, not as text: "8,9,10" agrees with "8-10".
        if (rows != parseRows(parts[g]))
            out += (out.empty() ? "" : "; ") + ("codes " + std::string(groups[g]) + " " +
                                                mismatch(parts[g], formatRows(rows)));
    }
    return out;
}

std::string checkOver(const Zyfo_MatrixCodes& board, int, std::string_view arg, std::string_view cell) {
    const auto halves = split(arg, '/');
    const auto standing = parseCodes(halves[0]);
    // Without a '/' the second half defaults to the empty code, so the column counts pieces with
    // nothing right below them.
    const auto below = halves.size() > 1 ? parseCodes(halves[1]) : std::set<int>{Zyfo_MatrixDataTypes::EMPTY};
    const int n = countField([&](int r, int c) {
        // The bottom row is left out because the row under it is outside the field.
        return r < LAST_ROW && standing.count(cellAt(board, r, c)) && below.count(cellAt(board, r + 1, c));
    });
    return toNumber(cell) == n ? "" : mismatch(cell, std::to_string(n));
}

std::string checkMirror(const Zyfo_MatrixCodes& board, int, std::string_view, std::string_view cell) {
    const bool mirror = countField([&](int r, int c) {
                            // The partner of column c is 16 - c: 1 pairs with 15, and 8 with
                            // itself. A differing pair is counted from both sides, which does no
                            // harm as only zero matters.
                            return cellAt(board, r, c) != cellAt(board, r, FIRST_COL + LAST_COL - c);
                        }) == 0;
    const std::string actual = mirror ? "yes" : "no";
    return trim(cell) == actual ? "" : mismatch(cell, actual);
}

std::map<std::string, ColumnCheck>& kinds() {
    // Built on the first call, so addColumnKind also works from the static initialisers of other
    // source files, whatever order those run in.
    static std::map<std::string, ColumnCheck> table = {
        {"level", checkLevel},
        {"pieces", checkPieces},
        {"total", checkTotal},
        {"count", checkCount},
        {"rows", checkRows},
        {"over", checkOver},
        {"mirror", checkMirror},
        {"skip", [](const Zyfo_MatrixCodes&, int, std::string_view, std::string_view) { return std::string(); }},
    };
    return table;
}

}  // namespace

// A kind that already exists is replaced, the built-in ones included.
void addColumnKind(const std::string& kind, ColumnCheck check) { kinds()[kind] = std::move(check); }

std::vector<std::vector<std::string>> parseTable(std::string_view table) {
    std::vector<std::vector<std::string>> rows;
    for (auto line : split(table, '\n')) {
        // split has trimmed the line, so an indented table is read too, and a closing '|' is the
        // last character even with spaces after it.
        if (line.empty() || line.front() != '|') continue;
        line.remove_prefix(1);
        // Only one closing bar is dropped, which keeps an empty last cell: "| 3 | |" gives "3" and
        // "".
        if (!line.empty() && line.back() == '|') line.remove_suffix(1);
        std::vector<std::string> cells;
        for (auto cell : split(line, '|')) cells.emplace_back(cell);
        // Drops header and ruler lines, whose first cell is not a number.
        if (cells.empty() || toNumber(cells.front()) < 0) continue;
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<std::string> check(const Zyfo_MatrixCodes& board, int level, const Summary& summary) {
    const auto rows = parseTable(summary.table);
    const auto levelColumn = std::find(summary.columns.begin(), summary.columns.end(), "level");
    const std::vector<std::string>* row = nullptr;
    // Stops at the first match, so a second row for the same level is ignored. row points into
    // rows, which must stay unchanged from here on.
    for (size_t i = 0; i < rows.size() && !row; ++i) {
        // Without a level column the position decides, counted from 0 among the rows parseTable
        // kept, so header lines do not shift it.
        const bool match = levelColumn == summary.columns.end()
                               ? static_cast<int>(i) == level
                               : toNumber(rows[i][static_cast<size_t>(levelColumn - summary.columns.begin())]) == level;
        if (match) row = &rows[i];
    }
    if (!row) return {"the summary has no row for level " + std::to_string(level)};
    // Equal sizes are what makes the index i valid for both the columns and the row below.
    if (row->size() != summary.columns.size())
        return {"the summary row of level " + std::to_string(level) + " has " + std::to_string(row->size()) +
                " cells for " + std::to_string(summary.columns.size()) + " columns"};
    std::vector<std::string> failures;
    for (size_t i = 0; i < summary.columns.size(); ++i) {
        const std::string& column = summary.columns[i];
        const size_t colon = column.find(':');
        // Without a colon substr runs to the end and kind is the whole name. Only the first colon
        // splits, so the argument may contain more.
        const std::string kind = column.substr(0, colon);
        const std::string arg = colon == std::string::npos ? "" : column.substr(colon + 1);
        const auto found = kinds().find(kind);
        if (found == kinds().end()) {
            // An unknown kind is a failure of its own, so a misspelt column name cannot pass
            // unnoticed, and the remaining columns are still checked.
            failures.push_back(column + ": no such column kind");
            continue;
        }
        const std::string why = found->second(board, level, arg, (*row)[i]);
        if (!why.empty()) failures.push_back(column + ": " + why);
    }
    return failures;
}

std::vector<std::string> checkForm(const Zyfo_MatrixCodes& board, bool wideStripRows) {
    std::vector<std::string> out;
    // The loop below indexes all ROWS rows, so a board of another height is turned away first.
    if (board.size() != static_cast<size_t>(LevelBoard::ROWS)) return {"form: the board has " + std::to_string(board.size()) + " rows"};
    const int wall = Zyfo_MatrixDataTypes::BLOQUED;
    for (int r = 0; r < LevelBoard::ROWS; ++r) {
        const auto& row = board[static_cast<size_t>(r)];
        const bool strip = r == 1 || r == 2;
        const size_t width = strip && wideStripRows ? LevelBoard::COLS + 2 : LevelBoard::COLS;
        const std::string where = "form: row " + std::to_string(r);
        // With a wrong width the column numbers mean little, so the row's contents are not judged.
        if (row.size() != width) {
            out.push_back(where + " has " + std::to_string(row.size()) + " entries");
            continue;
        }
        if (row.front() != wall || row.back() != wall) out.push_back(where + " does not begin and end with a wall");
        for (size_t c = 1; c + 1 < row.size(); ++c) {
            // The first and last rows must be wall throughout and the strip rows empty between
            // their ends, while a field row may hold anything but a wall there.
            const bool ok = r == 0 || r == LevelBoard::ROWS - 1 ? row[c] == wall
                            : strip                             ? row[c] == Zyfo_MatrixDataTypes::EMPTY
                                                                : row[c] != wall;
            if (!ok) {
                out.push_back(where + ", column " + std::to_string(c) + " holds " + std::to_string(row[c]));
                // One message per row is enough; the later cells of that row are not looked at.
                break;
            }
        }
    }
    return out;
}

// Cells missing from a short board are reported as holding -1, unless -1 is allowed.
std::vector<std::string> checkCodes(const Zyfo_MatrixCodes& board, const std::set<int>& allowed) {
    std::vector<std::string> out;
    for (int r = FIRST_ROW; r <= LAST_ROW; ++r)
        for (int c = FIRST_COL; c <= LAST_COL; ++c)
            if (!allowed.count(cellAt(board, r, c)))
                out.push_back("codes: cell (" + std::to_string(r) + ", " + std::to_string(c) + ") holds " +
                              std::to_string(cellAt(board, r, c)));
    return out;
}

// Looks only at the cell right below, and leaves out the bottom row as there is nothing for it to
// fall into. Where the board has no cell below, cellAt gives -1, which is not a gap.
std::vector<std::string> checkNoGap(const Zyfo_MatrixCodes& board, const std::set<int>& falling) {
    std::vector<std::string> out;
    for (int r = FIRST_ROW; r < LAST_ROW; ++r)
        for (int c = FIRST_COL; c <= LAST_COL; ++c)
            if (falling.count(cellAt(board, r, c)) && cellAt(board, r + 1, c) == Zyfo_MatrixDataTypes::EMPTY)
                out.push_back("gap: cell (" + std::to_string(r) + ", " + std::to_string(c) +
                              ") stands over an empty cell");
    return out;
}

// Parts that are not numbers are dropped, so an empty text gives an empty set.
std::set<int> parseCodes(std::string_view text) {
    std::set<int> codes;
    for (auto part : split(text, ','))
        if (int v = toNumber(part); v >= 0) codes.insert(v);
    return codes;
}

// "6,9-10" gives 6, 9 and 10. A lone "-" splits into two empty halves, neither a number, and so
// adds nothing: that is how an empty set is written. A range that runs backwards adds nothing
// either.
std::set<int> parseRows(std::string_view text) {
    std::set<int> rows;
    for (auto part : split(text, ',')) {
        const auto range = split(part, '-');
        if (range.size() == 1 && toNumber(range[0]) >= 0) {
            rows.insert(toNumber(range[0]));
        } else if (range.size() == 2 && toNumber(range[0]) >= 0 && toNumber(range[1]) >= 0) {
            for (int r = toNumber(range[0]); r <= toNumber(range[1]); ++r) rows.insert(r);
        }
    }
    return rows;
}

std::string formatRows(const std::set<int>& rows) {
    if (rows.empty()) return "-";
    std::string out;
    // The set is sorted, so one pass finds the runs. The inner loop moves the iterator to the
    // first row after the run, which is why the for has no step: {6, 9, 10} becomes "6", then
    // "9-10".
    for (auto it = rows.begin(); it != rows.end();) {
        const int first = *it;
        int last = first;
        while (++it != rows.end() && *it == last + 1) last = *it;
        out += (out.empty() ? "" : ",") + std::to_string(first) + (last > first ? "-" + std::to_string(last) : "");
    }
    return out;
}

// Lets callers scan the whole field without checking the board's size. parseCodes yields no
// negative codes, so the -1 cannot match a code from a column name.
int cellAt(const Zyfo_MatrixCodes& board, int row, int col) {
    if (row < 0 || static_cast<size_t>(row) >= board.size()) return -1;
    const auto& r = board[static_cast<size_t>(row)];
    return col >= 0 && static_cast<size_t>(col) < r.size() ? r[static_cast<size_t>(col)] : -1;
}

std::string picture(const Zyfo_MatrixCodes& board) {
    std::ostringstream out;
    for (const auto& row : board) {
        for (int code : row) out << LevelBoard::charOf(code);
        out << '\n';
    }
    return out.str();
}

}  // namespace boardcheck
