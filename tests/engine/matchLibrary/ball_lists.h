// Test helpers for the board's searches and changes: a builder that draws fruit, the
// cells that lists of balls stand in, and drawings compared with TestBoard::render().
#pragma once
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/matchLibrary/board_builder.h"

// The builder with 'f' for fruit (its 'F' draws the star ball of colour 5).
inline BoardBuilder boards() {
    return BoardBuilder().define('f', [](const std::shared_ptr<Zyfo_Ball>& b) { b->transformBallToFruit(); });
}

// A cell as (row, col).
using CellList = std::vector<std::pair<int, int>>;

// The cells named by the balls' grid positions, in list order.
inline CellList cellsOf(const Zyfo_BallList& balls) {
    CellList out;
    for (const auto& b : balls) out.emplace_back(b->gridy(), b->gridx());
    return out;
}

// An indented drawing in the form render() answers: one line per row, each ending in '\n'.
inline std::string drawn(const std::string& drawing) {
    std::string out;
    for (const auto& line : BoardBuilder::lines(drawing)) out += line + "\n";
    return out;
}
