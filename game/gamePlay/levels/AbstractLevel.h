// The base of the level catalogues. A catalogue answers how many levels it has and, for a
// 0-based level, a new level record built from its constant tables: speed factors, seven
// level bands, the goal of each level and the start boards (LevelBoard). This class holds
// the rules every catalogue shares; a catalogue writes its tables and its goal.
//
// A catalogue is written as:
//   class LevelsX : public AbstractLevel {
//   public:
//       int getCantLevels() const override { return LEVELS; }
//       RecordPtr getDataLevel(int level) override { return getDataLevelGeneral(level, speedTable(FACTORS)); }
//       RecordPtr getDataLevelGeneral(int level, const std::vector<int>& speeds) {
//           auto r = newRecord(level, speeds, getMatrix(level));   // steps up to the minimum speeds
//           if (!r) return r;
//           setBand(*r, BANDS);                                     // percentages and times
//           ...the goal fields...
//           return r;
//       }
//   private:
//       std::optional<Zyfo_MatrixCodes> getMatrix(int level) const { return boardOf(level, BOARDS, true); }
//   };
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/gameplay/match3/Zyfo_MatchGamesLevelConfig.h"
#include "game/gamePlay/levels/LevelBoard.h"

class AbstractLevel {
public:
    using RecordPtr = std::shared_ptr<Zyfo_MatchGamesLevelConfig>;

    // Levels of every catalogue.
    static constexpr int LEVELS = 40;

    // A range of levels that shares the next-ball kind percentages (in the record's field
    // order), the slow-mode time and the add-row time (milliseconds; -1 = no pushed rows).
    struct Band {
        int firstLevel;
        int lastLevel;
        int percBallNormal;
        int percBallX4;
        int percBallX6;
        int percBallSameColor;
        int percBallTempo;
        int percBallBomb;
        int percBallExplodeDown;
        int percBallSide;
        int timeSlowDown;
        int addRowFramesStart;
    };
    using Bands = std::array<Band, 7>;
    using Factors = std::array<double, LEVELS>;
    using Boards = std::array<LevelBoard, LEVELS>;

    virtual ~AbstractLevel() = default;

    // 0 here; 40 in every catalogue.
    virtual int getCantLevels() const { return 0; }
    // A new record for the level, which the caller owns; null here.
    virtual RecordPtr getDataLevel(int level);

    // The board cell size in pixels that speeds are derived from, read at the time of the
    // call: the screen geometry's cell size (DataResourcesPlaying), or what a reader set
    // with setCellSizeReader answers in its place (null gives the geometry back).
    static int cellSize();
    static void setCellSizeReader(std::function<int()> reader);

    // One speed per factor: ceil(cell × factor), the product taken in doubles.
    static std::vector<int> speedTable(std::span<const double> factors, int cell);
    // The same at cellSize().
    static std::vector<int> speedTable(std::span<const double> factors) { return speedTable(factors, cellSize()); }

protected:
    // A new record with what every catalogue sets alike: the level, int(4 + level / 10)
    // colours, the board, velx = speeds[level] with vely, slowVelx and slowVely halved from
    // it (each at least 1), the match sizes 3 and 4, the 17 by 12 matrix and a pair of two
    // balls. Null, with an "Error" log, for a level that has no speed.
    static RecordPtr newRecord(int level, const std::vector<int>& speeds, std::optional<Zyfo_MatrixCodes> board);
    // The band that holds the record's level sets the percentages and the two times.
    static void setBand(Zyfo_MatchGamesLevelConfig& record, std::span<const Band> bands);
    // New rows of the level's board, or nothing for a level outside the table.
    static std::optional<Zyfo_MatrixCodes> boardOf(int level, std::span<const LevelBoard> boards, bool wideStripRows);
};
