/*
 * Pins down how toInt turns a double into an int: the fraction is cut toward zero, NaN and
 * infinities answer 0, and values too large stop at INT_MAX or INT_MIN.
 */
#include "engine/utils/Zyfo_NumberTools.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

TEST(Zyfo_NumberTools, toIntCutsTowardZeroAndAnswersZeroForNonFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        int out;
    } cases[] = {
        {0.0, 0},     {2.9, 2},       {-2.9, -2},    {99.999, 99},        {std::nan(""), 0},
        {inf, 0},     {-inf, 0},      {1e12, INT_MAX}, {-1e12, INT_MIN},  {0.0 / 1.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Zyfo_NumberTools::toInt(c.in), c.out) << c.in;
}
