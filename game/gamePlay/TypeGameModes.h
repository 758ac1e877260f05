// The ids of the five game modes. A mode id indexes every per-mode table: unlocked
// levels, high scores, leaderboard and achievement keys, level packs and mode names.
#pragma once
#include <array>

class TypeGameModes {
public:
    TypeGameModes() = delete;

    static constexpr int CLASSIC = 0;
    static constexpr int ADVENTURE = 1;
    static constexpr int PUZZLE = 2;
    static constexpr int ARCADE = 3;
    static constexpr int ACTION = 4;

    static constexpr std::array<int, 5> MODES = {CLASSIC, ADVENTURE, PUZZLE, ARCADE, ACTION};
};
