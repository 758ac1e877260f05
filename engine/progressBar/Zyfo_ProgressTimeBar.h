// A bar drawn by a timeline clip that fills (or, inverted, empties) over a duration in
// milliseconds read from the runtime's clock at each logic step, and calls back once
// when the time is over. It can be paused; only its own pause takes time out of it.
//
// Built with zyfo::make: it subscribes itself to the frame loop.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/ICommonBehaviour.h"
#include "platform/display.h"
#include "platform/object.h"

class Zyfo_ProgressTimeBar : public rt::Object, public ICommonBehaviour {
public:
    using Callback = std::function<void()>;

    Zyfo_ProgressTimeBar(std::shared_ptr<rt::MovieClip> clip, int id, Callback onFinish);
    void construct() override;

    const std::shared_ptr<rt::MovieClip>& source() const { return _source; }

    bool invert() const { return _invert; }
    void setInvert(bool value) { _invert = value; }

    int id() const { return _id; }
    bool pause() const { return _pause; }
    bool active() const { return _active; }

    // Runs (again, from the start) for durationMs. The pause flag does not change; a bar
    // started while paused counts its pause from this start.
    void start(int durationMs);

    void destroy() override;
    void update() override;

    void setPauseOn();
    void setPauseOff();

protected:
    std::shared_ptr<rt::MovieClip> _source;
    int _id;
    Callback _callBack;
    bool _pause = false;
    bool _active = false;
    int _timeBar = 0;
    int _timeStart = 0;
    int _timePause = 0;
    int _initTimePause = 0;
    bool _invert = false;
    int _totalFrames = 0;

private:
    bool _destroyed = false;
};
