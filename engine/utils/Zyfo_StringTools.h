// The engine's text test and the two-digit number text.
#pragma once
#include <string>

class Zyfo_StringTools {
public:
    // False for "" and for a text made only of spaces (U+0020); tabs and line breaks
    // count as content.
    static bool validateString(const std::string& text);
    // Null counts as missing.
    static bool validateString(const char* text);
    // "07" below 10, the plain digits from 10 on; a negative number gives its plain
    // digits ("-3").
    static std::string getNumberBaseCero(int n);
};
