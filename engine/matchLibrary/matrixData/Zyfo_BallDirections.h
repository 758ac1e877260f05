// The codes of a ball's next movement step, chosen by its direction.
#pragma once

class Zyfo_BallDirections {
public:
    Zyfo_BallDirections() = delete;

    static constexpr int NONE = -1;
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr int UP = 3;
    static constexpr int DOWN = 4;
    static constexpr int FREEZE = 5;
    static constexpr int SHIFT_RIGHT = 6;
    static constexpr int SHIFT_LEFT = 7;
    static constexpr int SHIFT_UP = 8;
    static constexpr int SHIFT_DOWN = 9;
    static constexpr int DOWN_BY_GRID = 10;
};
