/*
 * Tests a text for any character other than a space and pads single-digit numbers to two digits,
 * with no shared state.
 */
#include "engine/utils/Zyfo_StringTools.h"

bool Zyfo_StringTools::validateString(const std::string& text) {
    return text.find_first_not_of(' ') != std::string::npos;
}

bool Zyfo_StringTools::validateString(const char* text) { return text && validateString(std::string(text)); }

std::string Zyfo_StringTools::getNumberBaseCero(int n) {
    std::string digits = std::to_string(n);
    if (n >= 0 && n < 10) digits.insert(digits.begin(), '0');
    return digits;
}
