// The screen that is current while a level is played. It opens the banner switch, reports
// the screen and the level start, asks for a banner and an interstitial preload when the
// device allows them, and builds the mode manager of the run's mode, which then runs the
// level by itself on the frame loop. The manager hands the level back through
// IStatePlaying; each hand-back only queues the next screen.
//
// A mode id outside the five modes plays Classic, and Classic is written back into the
// run record so that every per-mode table reads a valid mode.
//
// Once the level is won the first hand-back wins: a Menu of the pause window during the
// frames that follow a win is refused, so the level-complete screen (the only writer of
// unlocked levels) is always reached.
#pragma once
#include <memory>

#include "engine/core/Zyfo_AbstractState.h"
#include "engine/gameplay/IStatePlaying.h"

class AbstractMainManager;

class StatePlayingGame : public Zyfo_AbstractState, public IStatePlaying {
public:
    // True from the end of a playing state's construction until its destroy starts.
    static inline bool PLAYING_STATE = false;

    explicit StatePlayingGame(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    ~StatePlayingGame() override;

    // The state base (and create()), then PLAYING_STATE.
    void construct() override;
    void destroy() override;

    void gameOver() override;
    void finishLevel() override;
    void gotoMenu() override;
    // The same level again from a score of 0, without the interstitial gate.
    void tryAgain() override;

    const std::shared_ptr<AbstractMainManager>& playingMode() const { return _playingMode; }

protected:
    void create() override;

private:
    // The manager of the mode id; Classic for an id outside the five modes.
    std::shared_ptr<AbstractMainManager> makeModeManager(int mode);
    // Queues the state unless a hand-back was already taken; answers whether it did.
    bool handBack(const char* operation);

    std::shared_ptr<AbstractMainManager> _playingMode;
    bool _handedBack = false;
};
