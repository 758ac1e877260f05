// Frames-per-second and millisecond conversion.
#pragma once
#include <cstdint>

class Zyfo_UtilsConverter {
public:
    // 1000 / ms, fraction cut off; 0 for 0 (and for a negative ms).
    static uint32_t millisecondsToFrameInOneSecond(int ms);
    // 1000 / fps, fraction cut off; 0 for 0.
    static int frameToMillosecondInOneSecond(uint32_t fps);
};
