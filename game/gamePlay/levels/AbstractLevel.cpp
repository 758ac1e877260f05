/*
 * Turns a catalogue's constant tables into level records. The cell size feeds speedTable(),
 * newRecord() takes the speed at the level's index and fills the common fields, and setBand() then
 * adds the percentages and times by the level stored in the record. boardOf() supplies the start
 * board, which may be absent without stopping the record from being built.
 */
#include "game/gamePlay/levels/AbstractLevel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_NumberTools.h"
#include "game/resources/DataResourcesPlaying.h"

namespace {

// Allocated once and never deleted, so the reader stays usable even while other static objects are
// being destroyed at exit.
std::function<int()>& cellSizeReader() {
    static auto* reader = new std::function<int()>();
    return *reader;
}

}  // namespace

AbstractLevel::RecordPtr AbstractLevel::getDataLevel(int) { return nullptr; }

int AbstractLevel::cellSize() {
    const auto& reader = cellSizeReader();
    return reader ? reader() : DataResourcesPlaying::getInstance()->sizeGrid();
}

void AbstractLevel::setCellSizeReader(std::function<int()> reader) { cellSizeReader() = std::move(reader); }

std::vector<int> AbstractLevel::speedTable(std::span<const double> factors, int cell) {
    std::vector<int> speeds;
    speeds.reserve(factors.size());
    // Rounding up keeps a small positive factor from giving speed 0: a cell of 40 with factor 0.12
    // gives 4.8, hence 5.
    for (double factor : factors) speeds.push_back(Zyfo_NumberTools::toInt(std::ceil(static_cast<double>(cell) * factor)));
    return speeds;
}

AbstractLevel::RecordPtr AbstractLevel::newRecord(int level, const std::vector<int>& speeds,
                                                  std::optional<Zyfo_MatrixCodes> board) {
    if (level < 0 || static_cast<size_t>(level) >= speeds.size()) {
        Zyfo_Console::getInstance()->addLog("AbstractLevel::newRecord", "There is no level " + std::to_string(level),
                                            "Error");
        return nullptr;
    }
    auto record = std::make_shared<Zyfo_MatchGamesLevelConfig>();
    record->level = level;
    // Levels 0 to 9 get 4 colours, level 10 gets 5 and level 39 gets 7.
    record->cantColors = Zyfo_NumberTools::toInt(4 + level / 10.0);
    record->matrixInt = std::move(board);
    record->velx = speeds[static_cast<size_t>(level)];
    record->vely = Zyfo_NumberTools::toInt(record->velx / 2.0);
    record->slowVelx = Zyfo_NumberTools::toInt(record->velx / 2.0);
    record->slowVely = Zyfo_NumberTools::toInt(record->vely / 2.0);
    record->cantMatch = 3;
    record->cantMatchDiagonal = 4;
    record->maxx = LevelBoard::COLS;
    record->maxy = LevelBoard::ROWS;
    record->cantMovingBalls = 2;
    // Halving drops fractions, so a velx of 3 gives vely 1 and slowVely 0, which is raised to 1
    // here. velx itself is not raised.
    record->vely = std::max(record->vely, 1);
    record->slowVelx = std::max(record->slowVelx, 1);
    record->slowVely = std::max(record->slowVely, 1);
    return record;
}

void AbstractLevel::setBand(Zyfo_MatchGamesLevelConfig& record, std::span<const Band> bands) {
    for (const Band& band : bands) {
        // Both ends of a band are inclusive and the first match wins. If no band holds the level,
        // the record's fields keep their values.
        if (record.level < band.firstLevel || record.level > band.lastLevel) continue;
        record.percBallNormal = band.percBallNormal;
        record.percBallX4 = band.percBallX4;
        record.percBallX6 = band.percBallX6;
        record.percBallSameColor = band.percBallSameColor;
        record.percBallTempo = band.percBallTempo;
        record.percBallBomb = band.percBallBomb;
        record.percBallExplodeDown = band.percBallExplodeDown;
        record.percBallSide = band.percBallSide;
        record.timeSlowDown = band.timeSlowDown;
        record.addRowFramesStart = band.addRowFramesStart;
        return;
    }
}

std::optional<Zyfo_MatrixCodes> AbstractLevel::boardOf(int level, std::span<const LevelBoard> boards,
                                                       bool wideStripRows) {
    if (level < 0 || static_cast<size_t>(level) >= boards.size()) return std::nullopt;
    return boards[static_cast<size_t>(level)].toCodes(wideStripRows);
}
