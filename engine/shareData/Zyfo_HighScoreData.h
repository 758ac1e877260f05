// One entry of a high-score table: the player's name as typed (possibly empty) and the
// score.
#pragma once
#include <cstdint>
#include <string>

class Zyfo_HighScoreData {
public:
    Zyfo_HighScoreData(std::string name, int32_t score) : name(std::move(name)), score(score) {}

    std::string name;
    int32_t score;

    bool operator==(const Zyfo_HighScoreData&) const = default;
};
