// The best-first high-score table of each game mode, in the store "HighScores" under
// "Mode" + the mode number. Every operation reads the store afresh.
//
// A stored table keeps the length it was created with: maxScores only sizes new tables.
// What is read from the store is checked: a value that is not a list counts as no table;
// entries without a text name and a 32-bit integer score are dropped, and a table that had
// such entries is padded with empty entries at its end up to maxScores.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Singleton.h"
#include "engine/shareData/Zyfo_HighScoreData.h"

class Zyfo_ManagerHighScores {
public:
    static inline const std::string HIGHSCORES = "HighScores";
    static inline const std::string MODE = "Mode";

    explicit Zyfo_ManagerHighScores(Zyfo_SingletonToken<Zyfo_ManagerHighScores>) {}
    static Zyfo_ManagerHighScores* getInstance();

    // Whether score would enter the mode's table: always with no table yet, else when it
    // beats at least one entry (a tie with the lowest does not enter).
    bool canSaveScore(int mode, int32_t score) const;
    // Inserts (name, score) before the first entry with a strictly lower score, drops the
    // last entry and saves; answers the 0-based place, or -1 when nothing is lower. With
    // no table yet, a new table starts with the record at place 0.
    int saveScore(int mode, const std::string& name, int32_t score);
    // A copy of the table, best first; with no table yet, an empty one is stored and
    // answered.
    std::vector<Zyfo_HighScoreData> getHighScoresTable(int mode);
    std::vector<std::string> getNamesTable(int mode);
    // The scores in decimal.
    std::vector<std::string> getScoreTable(int mode);

    const std::string& emptyName() const { return _emptyName; }
    void setEmptyName(const std::string& v) { _emptyName = v; }
    // The length of tables created from now on; a stored table keeps its own length.
    int maxScores() const { return _maxScores; }
    void setMaxScores(int v) { _maxScores = v; }

private:
    std::vector<Zyfo_HighScoreData> getEmtyTable() const;
    static std::string key(int mode) { return MODE + std::to_string(mode); }
    // The stored table, checked (and padded when it had broken entries); nothing when
    // there is none.
    std::optional<std::vector<Zyfo_HighScoreData>> readTable(int mode) const;
    static void writeTable(int mode, const std::vector<Zyfo_HighScoreData>& table);

    int _maxScores = 10;
    std::string _emptyName = "Empty";
};
