// What one movement step of a ball did.
#pragma once

// Result codes that a ball's loop() returns and getState() repeats until the next step.
class Zyfo_BallState {
public:
    Zyfo_BallState() = delete;

    static constexpr int NO_MOVE = 0;
    // The fall has been armed but the ball has not moved yet; MOVING_DOWN or STOP_MOVING_DOWN
    // follows.
    static constexpr int START_FALLING = 1;
    static constexpr int MOVING_RIGHT = 2;
    static constexpr int MOVING_LEFT = 3;
    static constexpr int MOVING_DOWN = 4;
    static constexpr int MOVING_UP = 5;
    // Named after the side that was hit: the ball was travelling right and its direction is
    // already LEFT.
    static constexpr int REBOTE_RIGHT = 6;
    static constexpr int REBOTE_LEFT = 7;
    static constexpr int STOP_MOVING_RIGHT = 8;
    static constexpr int STOP_MOVING_LEFT = 9;
    // The ball landed in this step.
    static constexpr int STOP_MOVING_DOWN = 10;
    static constexpr int STOP_MOVING_UP = 11;
    static constexpr int SHIFTING_RIGHT = 12;
    static constexpr int SHIFTING_LEFT = 13;
    static constexpr int SHIFTING_DOWN = 14;
    static constexpr int SHIFTING_UP = 15;
    static constexpr int STOP_SHIFTING_RIGHT = 16;
    static constexpr int STOP_SHIFTING_LEFT = 17;
    static constexpr int STOP_SHIFTING_DOWN = 18;
    static constexpr int STOP_SHIFTING_UP = 19;
};
