/*
 * Converts between milliseconds and a rate per second by integer division: 24 gives 41, and 41
 * gives 24.
 */
#include "engine/utils/Zyfo_UtilsConverter.h"

uint32_t Zyfo_UtilsConverter::millisecondsToFrameInOneSecond(int ms) {
    if (ms <= 0) return 0;
    return static_cast<uint32_t>(1000 / ms);
}

int Zyfo_UtilsConverter::frameToMillosecondInOneSecond(uint32_t fps) {
    if (fps == 0) return 0;
    return static_cast<int>(1000u / fps);
}
