// A picture as the bytes of a PNG file, for what a test's server sends.
#pragma once
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/display.h"
#include "platform/render.h"
#include "tests/platform/temp_dir.h"

namespace testutil {

// A PNG of w by h pixels in one colour (0xAARRGGBB); "" when it could not be made.
inline std::string pngBytes(int w, int h, uint32_t argb) {
    TempDir dir;
    auto bmp = rt::BitmapData::create(w, h, true, argb);
    const std::string path = dir.file("p.png");
    if (!rt::writePNG(*bmp, path)) return {};
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testutil
