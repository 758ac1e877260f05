// A ready-made splash screen: one logo clip in a window for a given time, fading out over
// the last part of it, then the onFinishShowLogo hook, in which the derived state asks for
// the next one. A derived state calls showLogo from its create and overrides
// onFinishShowLogo; the fade start is set to 75 after create has run, so a state that wants
// another one sets it after construction.
#pragma once
#include <memory>

#include "engine/core/Zyfo_AbstractState.h"
#include "platform/display.h"

class Zyfo_SimpleWindow;

class Zyfo_StateShowLogo : public Zyfo_AbstractState {
public:
    explicit Zyfo_StateShowLogo(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    void construct() override;

    // Shows logo in a window on the INTERFACE layer at (x, y) and starts the clock.
    void showLogo(std::shared_ptr<rt::MovieClip> logo, int x, int y, int timeShowMs);
    // Fades the window once the fade start has passed; once the show time has passed, sets
    // it transparent and calls onFinishShowLogo, on every step until the state is replaced.
    // Does nothing before showLogo and after destroy.
    void update() override;
    // Takes the window off its layer and forgets the logo. An override calls this.
    void destroy() override;

    int percStartFading() const { return _percStartFading; }
    void setPercStartFading(int v) { _percStartFading = v; }
    int timeShow() const { return _timeShow; }
    const std::shared_ptr<rt::MovieClip>& mcLogo() const { return _mcLogo; }

protected:
    virtual void onFinishShowLogo();

    std::shared_ptr<rt::MovieClip> _mcLogo;
    int _timeShow = 0;
    int _timeNow = 0;
    int _startTime = 0;
    int _percStartFading = 75;
    std::shared_ptr<Zyfo_SimpleWindow> _mcWindows;
};
