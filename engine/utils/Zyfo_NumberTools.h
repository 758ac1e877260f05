// Conversion of reals to ints, the one way the engine does it.
#pragma once
#include <climits>
#include <cmath>

class Zyfo_NumberTools {
public:
    Zyfo_NumberTools() = delete;

    // 0 for NaN and for an infinite value; otherwise the value cut toward zero. A finite
    // value beyond the int range answers the nearest end of the range.
    static int toInt(double v) {
        if (!std::isfinite(v)) return 0;
        if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
        return static_cast<int>(v);
    }
};
