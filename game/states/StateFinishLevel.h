// The screen after a won level: a rating request after every tenth level, the end-level
// report, the frozen picture of the level behind a window, and the run moved on to the
// next level. After the mode's last level a congratulations window leads to the main
// menu (Esc stands for its Menu); otherwise the next level is stored as unlocked and the
// window's Next leads through the interstitial gate.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Zyfo_AbstractState.h"
#include "platform/display.h"

class EscapeKeyListener;
class Zyfo_GenericButton;
class Zyfo_GenericWindow;

class StateFinishLevel : public Zyfo_AbstractState {
public:
    static inline const std::string RATE_TITLE = "Rate Glimmora II!";
    static inline const std::string RATE_MESSAGE =
        "If you like Glimmora II, please take a moment to rate it? We really appreciate it!";

    explicit StateFinishLevel(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    ~StateFinishLevel() override;

    void destroy() override;
    void buttonsCallback(const std::string& eventType, const std::shared_ptr<Zyfo_GenericButton>& button);

    const std::shared_ptr<Zyfo_GenericWindow>& window() const { return _window; }
    bool flagEndGame() const { return _flagEndGame; }

protected:
    void create() override;

private:
    void leave();

    std::shared_ptr<rt::Sprite> _spriteBackGround;
    std::shared_ptr<Zyfo_GenericWindow> _window;
    std::shared_ptr<EscapeKeyListener> _escape;
    bool _flagEndGame = false;
};
