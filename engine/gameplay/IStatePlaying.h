// The screen that hosts a running level. Each operation only requests a change of state.
#pragma once

class IStatePlaying {
public:
    virtual ~IStatePlaying() = default;
    virtual void gameOver() = 0;
    virtual void finishLevel() = 0;
    virtual void gotoMenu() = 0;
    virtual void tryAgain() = 0;
};
