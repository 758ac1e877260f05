// A level's start board written as text: 12 rows of 17 characters, row 0 on top, one
// character per cell, so the board's shape shows in the code. A character that is not in
// the notation, or a row of another length, stops the build.
//
//   .  0 EMPTY            L  5 BALL_LOCKED      F  8 FRUIT
//   #  1 BLOQUED (wall)   j  6 GELATINA1        -  9 GELATINA1_EMPTY
//   o  2 FILL_BALL        J  7 GELATINA2        = 10 GELATINA2_EMPTY
//   X  3 BRICK                                  H 11 HOLE
//   m  4 MOVING_BRICK
//
// Lower case j and upper case J are a ball on one and on two jelly layers; - and = are
// empty cells with one and two layers.
#pragma once
#include <array>
#include <initializer_list>
#include <string_view>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixGrid.h"

class LevelBoard {
public:
    static constexpr int ROWS = 12;
    static constexpr int COLS = 17;
    // The character of each code, indexed by the code.
    static constexpr std::string_view NOTATION = ".#oXmLjJF-=H";

    consteval LevelBoard(std::initializer_list<std::string_view> rows) {
        if (rows.size() != ROWS) throw "a board has 12 rows";
        int r = 0;
        for (std::string_view row : rows) {
            if (row.size() != COLS) throw "a board row has 17 cells";
            for (int c = 0; c < COLS; ++c) {
                const int code = codeOf(row[static_cast<size_t>(c)]);
                if (code < 0) throw "a board cell is not in the notation";
                _codes[static_cast<size_t>(r)][static_cast<size_t>(c)] = static_cast<signed char>(code);
            }
            ++r;
        }
    }

    // The code of a notation character, or -1.
    static constexpr int codeOf(char ch) {
        const size_t at = NOTATION.find(ch);
        return at == std::string_view::npos ? -1 : static_cast<int>(at);
    }
    // The notation character of a code, or '?'.
    static constexpr char charOf(int code) {
        return code >= 0 && code < static_cast<int>(NOTATION.size()) ? NOTATION[static_cast<size_t>(code)] : '?';
    }

    int code(int row, int col) const { return _codes[static_cast<size_t>(row)][static_cast<size_t>(col)]; }

    // New rows of codes. With wideStripRows, rows 1 and 2 come out with 19 entries, the way
    // the strip rows of most catalogues are written: their written cells 0 to 15, two empty
    // codes and a wall code (so "#...............#" gives a 1, seventeen 0s and a 1); the
    // board reads none of the entries after column 15.
    Zyfo_MatrixCodes toCodes(bool wideStripRows) const;

private:
    std::array<std::array<signed char, COLS>, ROWS> _codes{};
};
