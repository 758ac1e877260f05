// A free cell: a ball falls into it and is shifted into it.
// Cells are told apart by the class of their object; the class is final.
#pragma once
#include "engine/matchLibrary/matrixData/Zyfo_AbstractMatrixData.h"

class Zyfo_MatrixDataEmpty final : public Zyfo_AbstractMatrixData {
public:
    explicit Zyfo_MatrixDataEmpty(Callback endCallback = nullptr) : Zyfo_AbstractMatrixData(std::move(endCallback)) {}
};
