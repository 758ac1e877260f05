// Reading a board grid: a cell by its row and column, and what kind of cell it is.
// The markers are final classes, so their tests compare the exact class.
#pragma once
#include <typeinfo>

#include "engine/matchLibrary/matrixData/Zyfo_AbstractMatrixData.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataBloqued.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataBrick.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataEmpty.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataHole.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixGrid.h"

class Zyfo_Ball;

class Zyfo_MatrixCells {
public:
    Zyfo_MatrixCells() = delete;

    // The object in cell (row, col); null outside the grid.
    static Zyfo_AbstractMatrixData* at(const Zyfo_MatrixGrid* grid, int row, int col) {
        if (!grid || row < 0 || col < 0 || row >= static_cast<int>(grid->size())) return nullptr;
        const auto& line = (*grid)[static_cast<size_t>(row)];
        if (col >= static_cast<int>(line.size())) return nullptr;
        return line[static_cast<size_t>(col)].get();
    }
    static bool inside(const Zyfo_MatrixGrid* grid, int row, int col) {
        return grid && row >= 0 && col >= 0 && row < static_cast<int>(grid->size()) &&
               col < static_cast<int>((*grid)[static_cast<size_t>(row)].size());
    }

    static bool isEmpty(const Zyfo_AbstractMatrixData* c) { return c && typeid(*c) == typeid(Zyfo_MatrixDataEmpty); }
    static bool isBloqued(const Zyfo_AbstractMatrixData* c) {
        return c && typeid(*c) == typeid(Zyfo_MatrixDataBloqued);
    }
    static bool isHole(const Zyfo_AbstractMatrixData* c) { return c && typeid(*c) == typeid(Zyfo_MatrixDataHole); }
    static bool isBrick(const Zyfo_AbstractMatrixData* c) { return c && typeid(*c) == typeid(Zyfo_MatrixDataBrick); }
};
