// The screen after a lost level. It reports the game over; a score that enters the mode's
// high-score table goes straight on to the name entry and nothing is shown. Otherwise the
// frozen picture of the level lies behind a window with Menu (Esc stands for it) and
// Retry, which plays the same level again from a score of 0 without the interstitial gate.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Zyfo_AbstractState.h"
#include "platform/display.h"

class EscapeKeyListener;
class Zyfo_GenericButton;
class Zyfo_GenericWindow;

class StateGameOver : public Zyfo_AbstractState {
public:
    explicit StateGameOver(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    ~StateGameOver() override;

    void destroy() override;
    void buttonsCallback(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);

    // Null when the score went on to the name entry.
    const std::shared_ptr<Zyfo_GenericWindow>& window() const { return _window; }

protected:
    void create() override;

private:
    void gotoMenu();

    std::shared_ptr<rt::Sprite> _backdrop;
    std::shared_ptr<Zyfo_GenericWindow> _window;
    std::shared_ptr<EscapeKeyListener> _escape;
};
