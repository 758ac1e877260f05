// The common base of everything a board cell can hold: the cell markers and the balls.
#pragma once
#include "engine/display/sprite/Zyfo_AnimatedSprite.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixGrid.h"

class Zyfo_AbstractMatrixData : public Zyfo_AnimatedSprite {
public:
    explicit Zyfo_AbstractMatrixData(Callback endCallback = nullptr) : Zyfo_AnimatedSprite(std::move(endCallback)) {}
};
