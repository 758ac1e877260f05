// A contact sheet of a catalogue's start boards: each board's field drawn with the game's
// tile and ball art, five boards a row, each under its level number, so a person can scan
// all of them at once. Colour balls get colours the way the board's fill draws them (a
// random colour, drawn again while it would complete a group of three), from a fixed seed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixGrid.h"
#include "platform/display.h"

namespace boardsheet {

struct Entry {
    int level;
    int colours;
    Zyfo_MatrixCodes board;
};

// The sheet, titled.
std::shared_ptr<rt::BitmapData> draw(const std::string& title, const std::vector<Entry>& boards);
// Writes the sheet as fileName under $GLIMMORA_TEST_OUT; true when there is no such
// directory set (nothing to write) or the file was written.
bool write(const rt::BitmapData& sheet, const std::string& fileName);

// The thumbnail's top-left corner of the i-th board and its cell size, for tests that
// look at the pixels.
constexpr int CELL = 18;
rt::Point fieldOrigin(size_t index);

}  // namespace boardsheet
