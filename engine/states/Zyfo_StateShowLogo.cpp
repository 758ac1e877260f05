#include "engine/states/Zyfo_StateShowLogo.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_SimpleWindow.h"
#include "platform/runtime.h"

Zyfo_StateShowLogo::Zyfo_StateShowLogo(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_AbstractState(std::move(params)) {}

void Zyfo_StateShowLogo::construct() {
    Zyfo_AbstractState::construct();
    _percStartFading = 75;
}

void Zyfo_StateShowLogo::showLogo(std::shared_ptr<rt::MovieClip> logo, int x, int y, int timeShowMs) {
    // A second logo replaces the first rather than leaving its window on the layer.
    if (_mcWindows) _mcWindows->destroy();
    _mcLogo = std::move(logo);
    _mcWindows = zyfo::make<Zyfo_SimpleWindow>("0", _mcLogo);
    _mcWindows->show();
    _mcWindows->setPosition(x, y);
    _timeShow = timeShowMs;
    _startTime = rt::getTimer();
}

void Zyfo_StateShowLogo::update() {
    Zyfo_AbstractState::update();
    if (!_mcWindows) return;
    _timeNow = rt::getTimer();
    const int64_t elapsed = int64_t(_timeNow) - _startTime;
    // A show time of 0 (or less) has passed as soon as it starts.
    if (elapsed > _timeShow || _timeShow <= 0) {
        _mcWindows->setAlpha(0);
        onFinishShowLogo();
        return;
    }
    const int64_t pct = elapsed * 100 / _timeShow;
    // From 100 on there is no share of the time left to fade in.
    if (_percStartFading >= 100 || pct < _percStartFading) return;
    const double f = std::min(1.0, double(pct - _percStartFading) / (100.0 - _percStartFading));
    _mcWindows->setAlpha(1 - f);
}

void Zyfo_StateShowLogo::onFinishShowLogo() {}

void Zyfo_StateShowLogo::destroy() {
    Zyfo_AbstractState::destroy();
    if (_mcWindows) _mcWindows->destroy();
    _mcWindows = nullptr;
    _mcLogo = nullptr;
}
