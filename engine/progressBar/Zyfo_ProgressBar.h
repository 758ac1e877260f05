// A bar drawn by a timeline clip whose frames go from empty (first) to full (last),
// showing a value between 0 and a finish value.
#pragma once
#include <memory>

#include "platform/display.h"
#include "platform/object.h"

class Zyfo_ProgressBar : public rt::Object {
public:
    Zyfo_ProgressBar(std::shared_ptr<rt::MovieClip> clip, int finishValue);

    const std::shared_ptr<rt::MovieClip>& source() const { return _mcProgressBar; }

    int actualValue() const { return _actualValue; }
    // Stores the value, lowered to the finish value when above it, and redraws.
    void setActualValue(int value);

    int finishValue() const { return _finishValue; }
    // Neither redraws nor lowers the current value.
    void setFinishValue(int value) { _finishValue = value; }

    bool isMaxValue() const { return _actualValue >= _finishValue; }

    // Forgets the clip; the owner takes it off its container first.
    void destroy();

private:
    void draw();

    std::shared_ptr<rt::MovieClip> _mcProgressBar;
    int _actualValue = 0;
    int _finishValue = 0;
    int _totalFrames = 0;
};
