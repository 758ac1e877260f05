/*
 * Turns a value into a frame of the clip in two steps, first to a whole percent and then to a
 * frame number. Each new value redraws at once; without a clip the value is still kept and nothing
 * is drawn.
 */
#include "engine/progressBar/Zyfo_ProgressBar.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_NumberTools.h"

Zyfo_ProgressBar::Zyfo_ProgressBar(std::shared_ptr<rt::MovieClip> clip, int finishValue)
    : _mcProgressBar(std::move(clip)), _finishValue(finishValue) {
    if (_mcProgressBar) {
        _totalFrames = _mcProgressBar->totalFrames();
    } else {
        Zyfo_Console::getInstance()->addLog("Zyfo_ProgressBar::Zyfo_ProgressBar", "The source is null",
                                            "Framework Error");
    }
    setActualValue(0);
}

void Zyfo_ProgressBar::setActualValue(int value) {
    _actualValue = value > _finishValue ? _finishValue : value;
    draw();
}

void Zyfo_ProgressBar::draw() {
    if (!_mcProgressBar) return;
    // With a finish value of 200 and 50 frames, a value of 100 gives 50 percent and then frame 25.
    int percent = Zyfo_NumberTools::toInt(static_cast<double>(_actualValue) * 100.0 / _finishValue);
    int frame = Zyfo_NumberTools::toInt(static_cast<double>(percent) * _totalFrames / 100.0);
    _mcProgressBar->gotoAndStop(frame < _totalFrames ? frame : _totalFrames);
}

void Zyfo_ProgressBar::destroy() { _mcProgressBar.reset(); }
