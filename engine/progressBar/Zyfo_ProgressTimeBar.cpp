/*
 * Shows the share of a time span that has passed as a frame of the clip. Construction subscribes
 * the bar to the frame loop, start notes the clock, and each update turns the time since then,
 * less the pauses, into a frame. When the run is over the clip is hidden and the callback runs.
 */
#include "engine/progressBar/Zyfo_ProgressTimeBar.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_NumberTools.h"
#include "platform/runtime.h"

Zyfo_ProgressTimeBar::Zyfo_ProgressTimeBar(std::shared_ptr<rt::MovieClip> clip, int id, Callback onFinish)
    : _source(std::move(clip)), _id(id), _callBack(std::move(onFinish)) {}

void Zyfo_ProgressTimeBar::construct() {
    rt::Object::construct();
    Zyfo_AbstractGameLoop::suscribeElement(sharedAs<ICommonBehaviour>());
    if (_source) {
        _source->setVisible(false);
        _source->gotoAndStop(1);
        _totalFrames = _source->totalFrames();
    } else {
        Zyfo_Console::getInstance()->addLog("Zyfo_ProgressTimeBar::Zyfo_ProgressTimeBar", "The source is null",
                                            "Framework Error");
    }
}

void Zyfo_ProgressTimeBar::start(int durationMs) {
    _active = true;
    _timeBar = durationMs;
    _timeStart = rt::getTimer();
    _timePause = 0;
    // A bar started while paused stays paused, and only the pause since this start counts.
    _initTimePause = _timeStart;
    if (_source) {
        _source->setVisible(true);
        _source->gotoAndStop(1);
    }
}

void Zyfo_ProgressTimeBar::destroy() {
    _source.reset();
    // The loop subscription is given up once, however often destroy is called.
    if (_destroyed) return;
    _destroyed = true;
    Zyfo_AbstractGameLoop::unsuscribeElement(sharedAs<ICommonBehaviour>());
}

void Zyfo_ProgressTimeBar::update() {
    if (_destroyed || !_active || _pause) return;
    // Started at 1000 with 500 ms of pauses, a clock of 2500 gives 1000 ms; over a 2000 ms run of
    // 40 frames that is frame 20.
    double elapsed = static_cast<double>(rt::getTimer()) - (static_cast<double>(_timeStart) + _timePause);
    int f = Zyfo_NumberTools::toInt(elapsed * _totalFrames / _timeBar);
    if (f > _totalFrames) {
        // Cleared before the callback runs, because a start made inside the callback sets it again
        // and must not be undone.
        _active = false;
        if (_source) {
            _source->setVisible(false);
            _source->gotoAndStop(_invert ? _totalFrames : 1);
        }
        if (_callBack) {
            Callback cb = _callBack;  // the callback may restart or destroy the bar
            cb();
        }
    } else if (_source) {
        _source->gotoAndStop(_invert ? _totalFrames - f : f);
    }
}

void Zyfo_ProgressTimeBar::setPauseOn() {
    if (!_active || _pause) return;
    _pause = true;
    _initTimePause = rt::getTimer();
}

void Zyfo_ProgressTimeBar::setPauseOff() {
    if (!_active || !_pause) return;
    _pause = false;
    // Pauses add up, so several in one run are all taken out of the elapsed time.
    _timePause += rt::getTimer() - _initTimePause;
}
