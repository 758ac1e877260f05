// Fixed sizes of the board layout and of play.
#pragma once

class ScreenParametersDevice {
public:
    ScreenParametersDevice() = delete;

    // Columns of the board and of its tiles.
    static constexpr int MAX_GRID_X = 15;
    // Rows of the tiles; the layout counts one more, the spawn strip.
    static constexpr int MAX_GRID_Y = 8;
    // Board-matrix column of the pair's first ball, and the pair's row (the spawn strip).
    static constexpr int INIT_GRID_X = 1;
    static constexpr int INIT_GRID_Y = 2;
    // Board-matrix row in which a resting ball loses the level.
    static constexpr int ROW_LOOSE = 2;
    static constexpr int LENGTH_BUFFER_EXPLODE_BALLS = 100;
    static constexpr int LENGTH_BUFFER_SHOW_SCORE = 10;
    // Points of a match; each ball beyond the minimum adds twice as much.
    static constexpr int MATCH_SCORE = 10;
    static constexpr int BUTTONS_OFFSET_X = 0;
    static constexpr int BUTTONS_OFFSET_Y = 0;
};
