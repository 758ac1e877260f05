// Inside an object-matrix level design only: asks for a colour ball. Never stored in a grid.
// Cells are told apart by the class of their object; the class is final.
#pragma once
#include "engine/matchLibrary/matrixData/Zyfo_AbstractMatrixData.h"

class Zyfo_MatrixDataToFillWithBall final : public Zyfo_AbstractMatrixData {
public:
    explicit Zyfo_MatrixDataToFillWithBall(Callback endCallback = nullptr) : Zyfo_AbstractMatrixData(std::move(endCallback)) {}
};
