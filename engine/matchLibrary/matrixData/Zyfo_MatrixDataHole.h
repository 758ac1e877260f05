// A hole: a ball falls through a run of holes when the cell under the run is free, and
// the hole comes back when the ball leaves.
// Cells are told apart by the class of their object; the class is final.
#pragma once
#include "engine/matchLibrary/matrixData/Zyfo_AbstractMatrixData.h"

class Zyfo_MatrixDataHole final : public Zyfo_AbstractMatrixData {
public:
    explicit Zyfo_MatrixDataHole(Callback endCallback = nullptr) : Zyfo_AbstractMatrixData(std::move(endCallback)) {}
};
