// Scrambled asset files: the marker 15, 14, 13, 14 followed by the file, each byte XORed
// with the low byte of a 32-bit linear congruential stream.
//
// The generator multiplies in 64-bit reals (the rounded product, not the exact integer
// one), so its stream departs from an integer LCG once the state passes 8162278 in
// magnitude. Files made by our tools depend on that: do not "fix" it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class Zyfo_ScrambledFile {
public:
    Zyfo_ScrambledFile() = delete;

    static constexpr unsigned char MARKER[4] = {0x0F, 0x0E, 0x0D, 0x0E};
    static constexpr size_t MARKER_SIZE = 4;

    // One step of the stream: 1103515245 * x as a real, truncated and wrapped to 32 bits,
    // plus 12345, wrapped again.
    static int32_t step(int32_t x);
    // True when data is longer than the marker and begins with it.
    static bool isScrambled(const std::string& data);
    // The bytes of data from position from on, unscrambled with the stream of seed (which
    // steps once before the first byte and once after each).
    static std::string unscramble(const std::string& data, size_t from, int32_t seed);
    // The marker followed by payload scrambled with the stream of seed; what unscramble
    // reads back. For our tools and tests.
    static std::string scramble(const std::string& payload, int32_t seed);
};
