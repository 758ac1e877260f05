// The game-side keys of the leaderboards and achievements, one of each per mode. The
// game-services manager turns each key into the service's own identifier.
#pragma once
#include <string>
#include <vector>

class GameCenterID {
public:
    GameCenterID() = delete;

    // What every key begins with, ahead of a point and its leaf.
    static inline const std::string PREFIX = "com.telvari.glimmoraII";

    static inline const std::string LEADERBOARD_CLASSIC = PREFIX + ".leaderboardClassic";
    static inline const std::string LEADERBOARD_ADVENTURE = PREFIX + ".leaderboardAdventure";
    static inline const std::string LEADERBOARD_PUZZLE = PREFIX + ".leaderboardPuzzle";
    static inline const std::string LEADERBOARD_ARCADE = PREFIX + ".leaderboardArcade";
    static inline const std::string LEADERBOARD_ACTION = PREFIX + ".leaderboardAction";
    static inline const std::string ACHIEVEMENT_CLASSIC = PREFIX + ".achievementClassic";
    static inline const std::string ACHIEVEMENT_ADVENTURE = PREFIX + ".achievementAdventure";
    static inline const std::string ACHIEVEMENT_PUZZLE = PREFIX + ".achievementPuzzle";
    static inline const std::string ACHIEVEMENT_ARCADE = PREFIX + ".achievementArcade";
    static inline const std::string ACHIEVEMENT_ACTION = PREFIX + ".achievementAction";

    // Both indexed by the mode number: Classic, Adventure, Puzzle, Arcade, Action.
    static inline const std::vector<std::string> LEADERBOARDS = {
        LEADERBOARD_CLASSIC, LEADERBOARD_ADVENTURE, LEADERBOARD_PUZZLE, LEADERBOARD_ARCADE, LEADERBOARD_ACTION};
    static inline const std::vector<std::string> ACHIEVEMENT = {
        ACHIEVEMENT_CLASSIC, ACHIEVEMENT_ADVENTURE, ACHIEVEMENT_PUZZLE, ACHIEVEMENT_ARCADE, ACHIEVEMENT_ACTION};
};
