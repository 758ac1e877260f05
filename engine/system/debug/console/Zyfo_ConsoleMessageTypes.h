// The built-in message types and their colours (0xRRGGBB).
#pragma once
#include <cstdint>

// A message carries only the type name, so each name has its colour beside it under the same
// identifier plus _COLOR. The names are C strings: compare their text, since == on two const char
// pointers compares addresses.
class Zyfo_ConsoleMessageTypes {
public:
    static constexpr const char* LOG = "Log";
    static constexpr uint32_t LOG_COLOR = 0x000000;
    static constexpr const char* ERROR = "Error";
    static constexpr uint32_t ERROR_COLOR = 0xFF0000;
    static constexpr const char* NETWORKING_OUTPUT = "Net Output";
    static constexpr uint32_t NETWORKING_OUTPUT_COLOR = 0x000099;
    static constexpr const char* NETWORKING_INPUT = "Net Input";
    static constexpr uint32_t NETWORKING_INPUT_COLOR = 0x003300;
    static constexpr const char* FRAMEWORK_ERROR = "Framework Error";
    static constexpr uint32_t FRAMEWORK_ERROR_COLOR = 0xAA0000;
    static constexpr const char* WARNING = "Warning";
    // Red 0xCC, green 0x33 and blue 0xFF make a violet.
    static constexpr uint32_t WARNING_COLOR = 0xCC33FF;
};
