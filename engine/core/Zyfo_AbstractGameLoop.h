// The frame loop: one logic step per displayed frame, the deferred state machine and the
// three class-wide subscription lists (per-step, fixed-update, pause).
//
// Built with zyfo::make<GameLoop>(frameRate): construct() runs the start-up and ends with
// the create() hook, where the game requests its first state. A derived loop's own
// constructor body goes in its construct() override, after the base's.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/core/IPause.h"
#include "engine/core/Zyfo_AbstractStateParameters.h"
#include "engine/core/Zyfo_StateClass.h"
#include "platform/display.h"

class Zyfo_AbstractState;

class Zyfo_AbstractGameLoop : public rt::Sprite, public ICommonBehaviour {
public:
    explicit Zyfo_AbstractGameLoop(uint32_t frameRate = 24);
    ~Zyfo_AbstractGameLoop() override;

    void construct() override;

    // The per-step list: updated in every logic step, in order of subscription. False,
    // with a Framework Error, for null or an element already listed.
    static bool suscribeElement(std::shared_ptr<ICommonBehaviour> element);
    // False with a Framework Error for null, false silently for one not listed.
    static bool unsuscribeElement(std::shared_ptr<ICommonBehaviour> element);
    // The fixed-update list: updated on every frame, paused or not.
    static bool suscribeElementFixedUpdate(std::shared_ptr<ICommonBehaviour> element);
    static bool unsuscribeElementFixedUpdate(std::shared_ptr<ICommonBehaviour> element);
    // The pause list: follows pause() and play().
    static bool suscribeClipToPause(std::shared_ptr<IPause> clip);
    static bool unsuscribeClipToPause(std::shared_ptr<IPause> clip);

    // Sizes of the three lists (0 for a list never made); for tests and diagnostics.
    static int elementCount();
    static int fixedUpdateCount();
    static int pauseClipCount();

    // Hook, empty here: the last act of every logic step.
    void update() override;
    // Empties the per-step and fixed-update lists and stops the per-frame handling.
    void destroy() override;

    // Records a request for the next state; null params take the loop's default ones.
    // The last request before the next logic step wins.
    void changeState(const Zyfo_StateClass& stateClass, std::shared_ptr<Zyfo_AbstractStateParameters> params = nullptr);
    // The class of the current state.
    Zyfo_StateClass currentState() const;
    // Engine-internal: the current state object.
    const std::shared_ptr<Zyfo_AbstractState>& currentStateObject() const { return _currentState; }
    // The state requested for the next logic step (none when nothing is pending); for
    // tests and diagnostics.
    const Zyfo_StateClass& requestedState() const { return _newState; }

    void play();
    void pause();
    bool isPaused() const { return _pause; }

    uint32_t frameRate() const { return _frameRate; }
    void setFrameRate(uint32_t rate) { _frameRate = rate; }

    // The class of the current state; null with a Framework Error when there is none.
    Zyfo_StateClass getStateClassReference() const;

    // Engine-internal: the per-frame handler (a logic step unless paused, then the
    // fixed-update list) and one logic step (the console's step button). Tests drive the
    // loop through these.
    void internalUpdate();
    void nextFrame();

protected:
    // Hook, empty here: the last act of the start-up.
    virtual void create();

private:
    void internalChangeState();

    uint32_t _frameRate;
    std::shared_ptr<Zyfo_AbstractState> _currentState;
    Zyfo_StateClass _currentClass;
    std::shared_ptr<Zyfo_AbstractStateParameters> _defaultParams;
    bool _pause = false;
    Zyfo_StateClass _newState;
    std::shared_ptr<Zyfo_AbstractStateParameters> _newParams;
};
