// The cell codes of level designs. Any other value acts as EMPTY in a fill.
#pragma once

class Zyfo_MatrixDataTypes {
public:
    Zyfo_MatrixDataTypes() = delete;

    static constexpr int EMPTY = 0;
    static constexpr int BLOQUED = 1;
    static constexpr int FILL_BALL = 2;
    static constexpr int BRICK = 3;
    static constexpr int MOVING_BRICK = 4;
    static constexpr int BALL_LOCKED = 5;
    static constexpr int GELATINA1 = 6;
    static constexpr int GELATINA2 = 7;
    static constexpr int FRUIT = 8;
    static constexpr int GELATINA1_EMPTY = 9;
    static constexpr int GELATINA2_EMPTY = 10;
    static constexpr int HOLE = 11;
};
