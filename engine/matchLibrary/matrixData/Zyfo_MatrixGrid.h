// The shapes of a board: the grid of cell objects [row][column] and a level's cell codes
// [row][column].
#pragma once
#include <memory>
#include <vector>

class Zyfo_AbstractMatrixData;

using Zyfo_MatrixCell = std::shared_ptr<Zyfo_AbstractMatrixData>;
using Zyfo_MatrixGrid = std::vector<std::vector<Zyfo_MatrixCell>>;
// A grid is one shared object: the board and every ball built on it hold the same one.
using Zyfo_MatrixGridPtr = std::shared_ptr<Zyfo_MatrixGrid>;
// Rows of Zyfo_MatrixDataTypes codes.
using Zyfo_MatrixCodes = std::vector<std::vector<int>>;
