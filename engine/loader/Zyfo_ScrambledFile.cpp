/*
 * Turns a seed into a stream of bytes and XORs it over a string, so the same pass both scrambles
 * and restores. scramble puts the marker in front of its result; unscramble does not look for one
 * and relies on its caller to pass a start position behind it.
 */
#include "engine/loader/Zyfo_ScrambledFile.h"

#include <cstring>

int32_t Zyfo_ScrambledFile::step(int32_t x) {
    // |p| < 2^62, so the truncation to 64 bits is exact; the wrap to 32 bits is modular.
    const double p = 1103515245.0 * static_cast<double>(x);
    const auto q = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(p)));
    // The sum is unsigned because signed overflow is undefined. step(0) gives 12345 and step(1)
    // gives 1103527590.
    return static_cast<int32_t>(q + 12345u);
}

bool Zyfo_ScrambledFile::isScrambled(const std::string& data) {
    return data.size() > MARKER_SIZE && std::memcmp(data.data(), MARKER, MARKER_SIZE) == 0;
}

namespace {
void xorStream(std::string& bytes, int32_t seed) {
    int32_t state = Zyfo_ScrambledFile::step(seed);
    for (char& c : bytes) {
        // With seed 0 the first state is 12345, or 0x3039, so the first byte is XORed with 0x39.
        c = static_cast<char>(static_cast<unsigned char>(c) ^ (static_cast<uint32_t>(state) & 0xFFu));
        state = Zyfo_ScrambledFile::step(state);
    }
}
}  // namespace

std::string Zyfo_ScrambledFile::unscramble(const std::string& data, size_t from, int32_t seed) {
    // The test is needed because substr throws when from lies beyond the end; such a start gives
    // an empty string.
    std::string out = from < data.size() ? data.substr(from) : std::string();
    xorStream(out, seed);
    return out;
}

std::string Zyfo_ScrambledFile::scramble(const std::string& payload, int32_t seed) {
    std::string body = payload;
    xorStream(body, seed);
    return std::string(reinterpret_cast<const char*>(MARKER), MARKER_SIZE) + body;
}
