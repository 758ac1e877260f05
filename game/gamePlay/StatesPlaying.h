// The states of the playing manager's frame step.
#pragma once

class StatesPlaying {
public:
    StatesPlaying() = delete;

    // The level is being played.
    static constexpr int NORMAL = 0;
    // The level was lost; the manager has handed back and does nothing more.
    static constexpr int GAME_OVER = 1;
    // The level was won; the manager plays on for a few frames and then hands back.
    static constexpr int FINISH_LEVEL = 2;
    // Never set: pausing is the base manager's pause flag.
    static constexpr int PAUSE = 3;
};
