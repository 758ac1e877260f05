/*
 * Drives the program one frame at a time and holds the process-wide services around it.
 * Runtime::runFrame sets the order: posted tasks, due timers, clip timelines, the frame event,
 * then tweens. Timers and tweens live in registries outside the Runtime object and read the same
 * clock through now(), so a replaced clock moves both. Mutexes guard only the trace sink and the
 * task queue; the rest belongs to the main thread. Callbacks may change what is being walked, so
 * the loops run over copies taken beforehand.
 */
#include "platform/runtime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <random>

namespace rt {

// ---------------------------------------------------------------------------------------
// Debug output

namespace {

std::mutex& traceMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}
std::function<void(const std::string&)>& traceSink() {
    static auto* s = new std::function<void(const std::string&)>();
    return *s;
}

}  // namespace

// The sink is copied under the lock and called after its release, so a sink may call setTraceSink
// without deadlocking. Without a sink, line and newline go out in one write under the lock, which
// keeps the lines of different threads apart.
void trace(const std::string& line) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> lock(traceMutex());
        sink = traceSink();
        if (!sink) {
            std::string out = line;
            out += '\n';
            std::fwrite(out.data(), 1, out.size(), stderr);
            std::fflush(stderr);
            return;
        }
    }
    sink(line);
}

void setTraceSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(traceMutex());
    traceSink() = std::move(sink);
}

// ---------------------------------------------------------------------------------------
// Randomness

namespace {

struct RandomState {
    std::mt19937_64 engine{std::random_device{}()};
    std::function<double()> source;
};
RandomState& randomState() {
    static RandomState* s = new RandomState();
    return *s;
}

}  // namespace

double random() {
    auto& s = randomState();
    double v;
    // The negated test below also turns NaN into 0, since comparing NaN gives false. A result of 1
    // or more becomes the largest double below 1.
    if (s.source) {
        v = s.source();
        // Keep a replaced source inside [0, 1) as well.
        if (!(v >= 0)) v = 0;
        if (v >= 1) v = std::nextafter(1.0, 0.0);
    } else {
        // 53 random bits: exactly representable, so never 1.0.
        v = double(s.engine() >> 11) * 0x1.0p-53;
    }
    return v;
}

void setRandomSource(std::function<double()> source) { randomState().source = std::move(source); }

// ---------------------------------------------------------------------------------------
// Runtime

namespace {

int steadyMs() {
    using namespace std::chrono;
    // Time zero is the first call, which the Runtime constructor makes, so the count starts when
    // the runtime is built.
    static const auto start = steady_clock::now();
    return int(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

// Every running timer, by start number; a timer leaves it when stopped or destroyed.
struct TimerRegistry {
    // Grows with each start, so a restarted timer gets a new number and moves to the end of the
    // firing order.
    uint64_t nextId = 1;
    std::map<uint64_t, Timer*> running;
    // The inverse of running; both maps must change together.
    std::map<const Timer*, uint64_t> ids;
};
TimerRegistry& timerRegistry() {
    static TimerRegistry* r = new TimerRegistry();
    return *r;
}

// Depth first, a parent before its children. The strong references keep the clips alive whatever
// earlier timelines do to the tree.
void collectClips(DisplayObject* obj, std::vector<std::shared_ptr<MovieClip>>& out) {
    if (!obj->isContainer()) return;
    if (auto* clip = dynamic_cast<MovieClip*>(obj)) {
        if (auto sp = clip->sharedAs<MovieClip>()) out.push_back(std::move(sp));
    }
    auto* c = static_cast<DisplayObjectContainer*>(obj);
    for (const auto& child : c->children()) collectClips(child.get(), out);
}

}  // namespace

int getTimer() { return Runtime::instance().now(); }

Runtime& Runtime::instance() {
    static Runtime* r = new Runtime();  // lives for the whole run
    return *r;
}

Runtime::Runtime() : stage_(make<Stage>(960, 640)) { steadyMs(); }

void Runtime::setClock(std::function<int()> clock) { clock_ = std::move(clock); }

int Runtime::now() const { return clock_ ? clock_() : steadyMs(); }

// The clock is read again for the tweens, so time spent in listeners counts. Tweens run last and
// therefore overwrite what listeners set on the same properties in this frame.
void Runtime::runFrame() {
    // 1. What worker threads handed over, then due timers.
    drainTasks();
    Timer::checkTimers(now());
    // 2. Timelines of the clips on the stage (those added meanwhile start next frame).
    std::vector<std::shared_ptr<MovieClip>> clips;
    collectClips(stage_.get(), clips);
    // An earlier clip's timeline may have taken this one off the stage; it is then skipped.
    for (const auto& clip : clips)
        if (clip->stage() == stage_.get()) clip->advanceTimeline();
    // 3. The frame event to every listener, on the display list or not.
    EventDispatcher::broadcast(Event::ENTER_FRAME);
    // 4. Tweens.
    Tweener::update(now());
    ++frames_;
}

void Runtime::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(taskMutex_);
    tasks_.push_back(std::move(fn));
}

// The queue is swapped out under the lock and run without it, because a task may call post and the
// mutex is not recursive. An exception ends only its own task; those after it still run.
void Runtime::drainTasks() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> lock(taskMutex_);
        now.swap(tasks_);
    }
    // What these tasks post runs at the next drain.
    for (auto& fn : now) {
        try {
            fn();
        } catch (const std::exception& ex) {
            trace(std::string("Error: uncaught exception in a main-thread task: ") + ex.what());
        } catch (...) {
            trace("Error: uncaught exception in a main-thread task");
        }
    }
}

void Runtime::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    EventDispatcher::broadcast(active ? Event::ACTIVATE : Event::DEACTIVATE);
}

void Runtime::resetForTests(int stageWidth, int stageHeight) {
    stage_ = make<Stage>(stageWidth, stageHeight);
    {
        std::lock_guard<std::mutex> lock(taskMutex_);
        tasks_.clear();
    }
    auto& reg = timerRegistry();
    // Timers that outlive the reset must read as stopped, or a later start() would return at once
    // without registering them.
    for (auto& [id, t] : reg.running) t->running_ = false;
    reg.running.clear();
    reg.ids.clear();
    Tweener::clearAll();
    frames_ = 0;
    active_ = true;
}

// ---------------------------------------------------------------------------------------
// Timer

Timer::Timer(double delayMs, int repeatCount) : delay_(0), repeat_(repeatCount < 0 ? 0 : repeatCount) {
    // An invalid delay leaves the 0 set above, which makes the timer due at every check.
    setDelay(delayMs);
}

// The registry holds raw pointers and keeps no timer alive, so the entries have to go before the
// object does.
Timer::~Timer() {
    auto& reg = timerRegistry();
    auto it = reg.ids.find(this);
    if (it != reg.ids.end()) {
        reg.running.erase(it->second);
        reg.ids.erase(it);
    }
}

// The first tick comes a full delay after this call, whatever was waited before an earlier stop().
// A timer stopped at count 2 of 5 goes on from 2.
void Timer::start() {
    if (running_) return;
    if (repeat_ > 0 && count_ >= repeat_) count_ = 0;  // a finished timer starts over
    running_ = true;
    nextDue_ = double(Runtime::instance().now()) + delay_;
    auto& reg = timerRegistry();
    uint64_t id = reg.nextId++;
    reg.running.emplace(id, this);
    reg.ids[this] = id;
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    auto& reg = timerRegistry();
    auto it = reg.ids.find(this);
    if (it != reg.ids.end()) {
        reg.running.erase(it->second);
        reg.ids.erase(it);
    }
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double ms) {
    if (!std::isfinite(ms) || ms < 0) {
        trace("Timer::setDelay: invalid delay " + std::to_string(ms) + ", kept " + std::to_string(delay_));
        return;
    }
    delay_ = ms;
    if (running_) nextDue_ = double(Runtime::instance().now()) + delay_;
}

// Timers fire in the order they were started. The numbers are copied first and looked up again one
// by one, since a listener may stop, destroy or start timers; one started here waits for the next
// check.
void Timer::checkTimers(int nowMs) {
    auto& reg = timerRegistry();
    std::vector<uint64_t> ids;
    ids.reserve(reg.running.size());
    for (auto& [id, t] : reg.running) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = reg.running.find(id);
        if (it == reg.running.end()) continue;  // stopped or destroyed by an earlier listener
        Timer* t = it->second;
        if (double(nowMs) < t->nextDue_) continue;
        auto keepAlive = t->weak_from_this().lock();
        // Adding the delay to the due time, not to now, keeps the rhythm: with delay 100, due at
        // 100 and checked at 130, the next is 200. Due at 200 but checked at 350, the sum 300 is
        // already past, so the next is 450.
        t->nextDue_ += t->delay_;
        // At most one event per check: a long stall does not come back as a burst.
        if (t->nextDue_ <= double(nowMs)) t->nextDue_ = double(nowMs) + t->delay_;
        ++t->count_;
        TimerEvent tick(TimerEvent::TIMER);
        t->dispatchEvent(tick);
        // The listener may have stopped or reset the timer, so its state is read again. Stopping
        // before TIMER_COMPLETE lets that listener call start(), which begins again at count 0.
        if (t->running_ && t->repeat_ > 0 && t->count_ >= t->repeat_) {
            t->stop();
            TimerEvent done(TimerEvent::TIMER_COMPLETE);
            t->dispatchEvent(done);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Easing

double ease(Ease e, double t) {
    // Makes both ends exact for every curve; EXPO_OUT, for one, would reach only 1 - 1/1024 at t =
    // 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr double pi = 3.14159265358979323846;
    switch (e) {
        case Ease::LINEAR: return t;
        case Ease::QUAD_IN: return t * t;
        case Ease::QUAD_OUT: return t * (2 - t);
        case Ease::QUAD_IN_OUT: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::CUBIC_OUT: {
            double u = t - 1;
            return u * u * u + 1;
        }
        case Ease::BACK_OUT: {
            const double s = 1.70158;
            double u = t - 1;
            // Overshoots before settling: t = 0.5 gives u = -0.5 and about 1.088, so a tween
            // passes its end value and comes back.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::ELASTIC_OUT: {
            const double p = 0.3;
            return std::pow(2, -10 * t) * std::sin((t - p / 4) * (2 * pi) / p) + 1;
        }
        case Ease::BOUNCE_OUT: {
            // Four arcs of one parabola, each shifted to its low point. Neighbours meet at 1: at t
            // = 2 / 2.75 the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
            if (t < 1 / 2.75) return 7.5625 * t * t;
            if (t < 2 / 2.75) {
                t -= 1.5 / 2.75;
                return 7.5625 * t * t + 0.75;
            }
            if (t < 2.5 / 2.75) {
                t -= 2.25 / 2.75;
                return 7.5625 * t * t + 0.9375;
            }
            t -= 2.625 / 2.75;
            return 7.5625 * t * t + 0.984375;
        }
        case Ease::SINE_IN_OUT: return -(std::cos(pi * t) - 1) / 2;
        case Ease::EXPO_OUT: return 1 - std::pow(2, -10 * t);
    }
    return t;
}

// ---------------------------------------------------------------------------------------
// Tweener

namespace {

struct Tween {
    std::weak_ptr<DisplayObject> target;
    bool hasTarget = true;  // false for a delayed call
    // Only compared, never dereferenced, so it may outlive the object it points to.
    const void* key;
    double startMs;
    double delayMs;
    double durationMs;
    Ease easing;
    struct Track {
        Tweener::Prop prop;
        double from;
        double to;
    };
    std::vector<Tweener::To> wanted;
    std::vector<Track> tracks;
    bool begun = false;
    // Marks a tween to skip. update() may be walking a copy of the list, which erasing from the
    // list alone would not reach.
    bool dead = false;
    std::function<void()> onComplete;
};

std::vector<std::shared_ptr<Tween>>& tweens() {
    static auto* v = new std::vector<std::shared_ptr<Tween>>();
    return *v;
}

double readProp(const DisplayObject& o, Tweener::Prop p) {
    switch (p) {
        case Tweener::X: return o.x();
        case Tweener::Y: return o.y();
        case Tweener::SCALE_X: return o.scaleX();
        case Tweener::SCALE_Y: return o.scaleY();
        case Tweener::ALPHA: return o.alpha();
        case Tweener::ROTATION: return o.rotation();
    }
    return 0;
}

void writeProp(DisplayObject& o, Tweener::Prop p, double v) {
    switch (p) {
        case Tweener::X: o.setX(v); break;
        case Tweener::Y: o.setY(v); break;
        case Tweener::SCALE_X: o.setScaleX(v); break;
        case Tweener::SCALE_Y: o.setScaleY(v); break;
        case Tweener::ALPHA: o.setAlpha(v); break;
        case Tweener::ROTATION: o.setRotation(v); break;
    }
}

}  // namespace

void Tweener::to(const DisplayObjectPtr& target, double durationMs, std::vector<To> props, Ease e,
                 std::function<void()> onComplete, double delayMs) {
    if (!target) {
        trace("Tweener::to: the target is null");
        return;
    }
    // A new tween of a property takes it over from older tweens of the same target.
    for (auto& t : tweens()) {
        if (t->dead || t->key != target.get()) continue;
        auto drop = [&](Prop p) {
            for (const auto& w : props)
                if (w.prop == p) return true;
            return false;
        };
        // A tween that has not begun holds the property only in wanted, a begun one in tracks as
        // well. The takeover happens now, even if the new tween still has a delay to wait.
        std::erase_if(t->wanted, [&](const To& w) { return drop(w.prop); });
        std::erase_if(t->tracks, [&](const Tween::Track& k) { return drop(k.prop); });
        if (t->wanted.empty()) t->dead = true;
    }
    auto tw = std::make_shared<Tween>();
    tw->target = target;
    tw->key = target.get();
    tw->startMs = double(getTimer());
    tw->delayMs = std::isfinite(delayMs) && delayMs > 0 ? delayMs : 0;
    tw->durationMs = std::isfinite(durationMs) && durationMs > 0 ? durationMs : 0;
    tw->easing = e;
    tw->wanted = std::move(props);
    tw->onComplete = std::move(onComplete);
    tweens().push_back(std::move(tw));
}

void Tweener::delayedCall(double delayMs, std::function<void()> fn, const void* key) {
    if (!fn) return;
    auto tw = std::make_shared<Tween>();
    tw->hasTarget = false;
    tw->key = key;
    tw->startMs = double(getTimer());
    tw->delayMs = std::isfinite(delayMs) && delayMs > 0 ? delayMs : 0;
    // With no duration, update() completes the call as soon as its delay is over.
    tw->durationMs = 0;
    tw->easing = Ease::LINEAR;
    tw->onComplete = std::move(fn);
    tweens().push_back(std::move(tw));
}

void Tweener::killTweensOf(const void* target) {
    // Delayed calls without a key carry a null one; a null target would cancel them all.
    if (!target) return;
    for (auto& t : tweens())
        if (t->key == target) t->dead = true;
    std::erase_if(tweens(), [](const std::shared_ptr<Tween>& t) { return t->dead; });
}

bool Tweener::isTweening(const DisplayObject* target) {
    for (auto& t : tweens())
        if (!t->dead && t->hasTarget && t->key == target && !t->target.expired()) return true;
    return false;
}

// Completions may add tweens; one added here first moves at the next update. Example: start 1000,
// delay 200, duration 400 and now 1300 give elapsed 100 and k = 0.25; QUAD_OUT makes that 0.4375,
// so a track from 0 to 80 is set to 35.
void Tweener::update(int nowMs) {
    auto snapshot = tweens();
    for (auto& t : snapshot) {
        if (t->dead) continue;
        auto target = t->target.lock();
        if (t->hasTarget && !target) {
            t->dead = true;  // the target is gone: end quietly
            continue;
        }
        double elapsed = double(nowMs) - t->startMs - t->delayMs;
        if (elapsed < 0) continue;
        // Start values are read here, not in to(), so changes made to the target during the delay
        // are taken into account.
        if (!t->begun && target) {
            t->begun = true;
            for (const auto& w : t->wanted) t->tracks.push_back({w.prop, readProp(*target, w.prop), w.value});
        }
        double k = t->durationMs > 0 ? elapsed / t->durationMs : 1;
        bool done = k >= 1;
        double p = done ? 1 : ease(t->easing, k);
        if (target)
            for (const auto& tr : t->tracks) writeProp(*target, tr.prop, done ? tr.to : tr.from + (tr.to - tr.from) * p);
        if (done) {
            // Set before the callback, so that isTweening() no longer counts this tween when the
            // callback asks or starts the next one.
            t->dead = true;
            if (t->onComplete) {
                try {
                    t->onComplete();
                } catch (const std::exception& ex) {
                    trace(std::string("Error: uncaught exception in a tween's completion: ") + ex.what());
                } catch (...) {
                    trace("Error: uncaught exception in a tween's completion");
                }
            }
        }
    }
    std::erase_if(tweens(), [](const std::shared_ptr<Tween>& t) { return t->dead; });
}

void Tweener::clearAll() { tweens().clear(); }

}  // namespace rt
