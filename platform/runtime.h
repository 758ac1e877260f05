// The runtime: the stage, the frame clock, the main-thread task queue, timers, the
// run-wide random source and the debug output. A backend (SDL window or headless)
// owns the real clock and calls runFrame() once per displayed frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/display.h"

namespace rt {

// Milliseconds since the runtime started (virtual in the headless backend).
int getTimer();

// One uniform number in [0, 1), never 1.0. Tests may replace the source; null restores
// the default generator.
double random();
void setRandomSource(std::function<double()> source);

// One line to the debug output (stderr unless a sink is set).
void trace(const std::string& line);
// Replaces where trace lines go; null restores stderr. Tests use it to read the lines.
void setTraceSink(std::function<void(const std::string&)> sink);

class Runtime {
public:
    // The one runtime of the process, built on first use with a 960x640 stage.
    static Runtime& instance();

    const std::shared_ptr<Stage>& stage() const { return stage_; }

    // The clock that getTimer() reads, in ms. The headless backend drives it by hand.
    void setClock(std::function<int()> clock);
    int now() const;

    // Runs one displayed frame: due main-thread tasks and timers, then the timelines of
    // clips on the stage, then ENTER_FRAME to every listener, then tweens.
    void runFrame();
    uint64_t frameCount() const { return frames_; }

    // Queues fn to run on the main thread at the start of the next frame. Safe from any
    // thread: worker threads hand their results over this way.
    void post(std::function<void()> fn);
    // Runs what is queued now (between frames); used by runFrame and by tests.
    void drainTasks();

    // Focus of the application window or app; sends ACTIVATE/DEACTIVATE once per change.
    void setActive(bool active);
    bool active() const { return active_; }

    // Forgets the stage's children, listeners, timers and tasks; for tests only.
    void resetForTests(int stageWidth = 960, int stageHeight = 640);

private:
    Runtime();
    friend class Timer;
    std::shared_ptr<Stage> stage_;
    std::function<int()> clock_;
    uint64_t frames_ = 0;
    bool active_ = true;
    std::mutex taskMutex_;
    std::vector<std::function<void()>> tasks_;
};

// A repeating timer. TIMER events fire on the main thread, between frames: one per check
// once the delay has elapsed; a timer that fell more than a whole delay behind (a stall)
// fires once and starts counting again, with no burst. repeatCount 0 repeats forever;
// after the last count it stops and sends TIMER_COMPLETE.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;
    void start();
    void stop();
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }
    void setDelay(double ms);
    int repeatCount() const { return repeat_; }

    // Fires every due timer; the runtime calls it between frames.
    static void checkTimers(int nowMs);

private:
    friend class Runtime;
    double delay_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    double nextDue_ = 0;
};

// Easing curves for tweens: t in [0, 1] to progress.
enum class Ease { LINEAR, QUAD_IN, QUAD_OUT, QUAD_IN_OUT, CUBIC_OUT, BACK_OUT, ELASTIC_OUT, BOUNCE_OUT, SINE_IN_OUT, EXPO_OUT };
double ease(Ease e, double t);

// Tweens of display properties over time (ms, read from getTimer()). A tween holds its
// target weakly and ends quietly when the target is gone.
class Tweener {
public:
    enum Prop { X, Y, SCALE_X, SCALE_Y, ALPHA, ROTATION };
    struct To {
        Prop prop;
        double value;
    };
    // Starts a tween of target's props from their current values. delayMs waits first.
    static void to(const DisplayObjectPtr& target, double durationMs, std::vector<To> props, Ease e = Ease::QUAD_OUT,
                   std::function<void()> onComplete = nullptr, double delayMs = 0);
    // A one-shot call after delayMs (read from getTimer(), run among the tweens of a
    // frame). key, when given, lets killTweensOf(key) cancel it.
    static void delayedCall(double delayMs, std::function<void()> fn, const void* key = nullptr);
    // Cancels every tween of target (and every delayed call keyed by it) without
    // completing it.
    static void killTweensOf(const void* target);
    static bool isTweening(const DisplayObject* target);
    // Advances every tween to nowMs; the runtime calls it each frame.
    static void update(int nowMs);
    static void clearAll();
};

}  // namespace rt
