/*
 * Copies the board's cells into new rows of int codes, optionally in the wider strip form.
 */
#include "game/gamePlay/levels/LevelBoard.h"

#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"

Zyfo_MatrixCodes LevelBoard::toCodes(bool wideStripRows) const {
    Zyfo_MatrixCodes rows;
    rows.reserve(ROWS);
    for (int r = 0; r < ROWS; ++r) {
        if (wideStripRows && (r == 1 || r == 2)) {
            // The written cells up to column 15, then entry 16 and one more empty, then the wall.
            std::vector<int> strip(COLS + 2, Zyfo_MatrixDataTypes::EMPTY);
            // Stops one short of COLS, so the board's own column 16 cell is dropped and entries 16
            // and 17 keep the empty code.
            for (int c = 0; c < COLS - 1; ++c) strip[static_cast<size_t>(c)] = code(r, c);
            strip.back() = Zyfo_MatrixDataTypes::BLOQUED;
            rows.push_back(std::move(strip));
            continue;
        }
        std::vector<int> row(COLS);
        for (int c = 0; c < COLS; ++c) row[static_cast<size_t>(c)] = code(r, c);
        rows.push_back(std::move(row));
    }
    return rows;
}
