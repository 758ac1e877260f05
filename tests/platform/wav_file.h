// Test helper: the bytes of a tiny WAV file that SDL2_mixer decodes.
#pragma once
#include <cstdint>
#include <string>

namespace testutil {

// A mono 8-bit PCM WAV file of ms milliseconds of a square wave.
inline std::string makeWav(int ms, int rate = 22050) {
    const uint32_t n = uint32_t(rate) * uint32_t(ms) / 1000;
    std::string w;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { w += char(v & 0xFF); w += char(v >> 8); };
    w += "RIFF";
    u32(36 + n);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(rate));
    u32(uint32_t(rate));
    u16(1);
    u16(8);
    w += "data";
    u32(n);
    for (uint32_t i = 0; i < n; ++i) w += char((i / 25) % 2 ? 0xB0 : 0x50);
    return w;
}

}  // namespace testutil
