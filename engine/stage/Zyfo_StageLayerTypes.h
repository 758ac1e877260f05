// Ids of the seven stage layers, in drawing order: 0 at the bottom, 6 on top.
#pragma once
#include <cstdint>

class Zyfo_StageLayerTypes {
public:
    static constexpr uint32_t TOUCHABLE_BACKGROUND = 0;
    static constexpr uint32_t BACKGROUND = 1;
    static constexpr uint32_t MIDDLE = 2;
    static constexpr uint32_t FOREGROUND = 3;
    static constexpr uint32_t INTERFACE = 4;
    static constexpr uint32_t LOADER = 5;
    static constexpr uint32_t SYSTEM = 6;
};
