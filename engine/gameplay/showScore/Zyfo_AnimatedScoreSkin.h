// The style shared by the labels of one floating-score pool: the look of a label that
// makes its own text field, and the frame counts and factors of the animation.
#pragma once
#include <cstdint>
#include <string>

class Zyfo_AnimatedScoreSkin {
public:
    Zyfo_AnimatedScoreSkin(uint32_t color, int size, std::string font, int framesGrowing, int frameFinish,
                           bool border = false)
        : color(color),
          size(size),
          border(border),
          font(std::move(font)),
          framesGrowing(framesGrowing),
          frameFinish(frameFinish) {}

    uint32_t color;
    int size;
    bool border;
    std::string font;
    double startScaleX = 0;
    double startScaleY = 0;
    // Steps of the growing phase, and the step at which a label ends.
    int framesGrowing;
    int frameFinish;
    // Scale change per step, and opacity lost per step while shrinking.
    double factorScaleX = 0.05;
    double factorScaleY = 0.05;
    double factorFadeOut = 0.1;
};
