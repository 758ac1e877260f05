// The border of the board: it stops falls, turns travelling balls back and ends every
// search.
// Cells are told apart by the class of their object; the class is final.
#pragma once
#include "engine/matchLibrary/matrixData/Zyfo_AbstractMatrixData.h"

class Zyfo_MatrixDataBloqued final : public Zyfo_AbstractMatrixData {
public:
    explicit Zyfo_MatrixDataBloqued(Callback endCallback = nullptr) : Zyfo_AbstractMatrixData(std::move(endCallback)) {}
};
