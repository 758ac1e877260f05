// A brick slot of an object-matrix level design: it never moves and is never matched.
// Cells are told apart by the class of their object; the class is final.
#pragma once
#include "engine/matchLibrary/matrixData/Zyfo_AbstractMatrixData.h"

class Zyfo_MatrixDataBrick final : public Zyfo_AbstractMatrixData {
public:
    explicit Zyfo_MatrixDataBrick(Callback endCallback = nullptr) : Zyfo_AbstractMatrixData(std::move(endCallback)) {}
};
