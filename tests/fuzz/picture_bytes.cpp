// Picture bytes from anywhere: every input either decodes, within the size caps, or is
// refused with a reason, and never hangs the decoder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render.h"
#include "platform/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto bmp = rt::decodeImage(bytes, &error);
    if (!bmp) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (bmp->width() <= 0 || bmp->height() <= 0 || bmp->width() > 8192 || bmp->height() > 8192) std::abort();
    // Premultiplied pixels: no colour exceeds its alpha.
    const uint32_t* px = bmp->data();
    for (size_t i = 0, n = size_t(bmp->width()) * bmp->height(); i < n; ++i) {
        const uint32_t a = px[i] >> 24;
        if (((px[i] >> 16) & 0xFF) > a || ((px[i] >> 8) & 0xFF) > a || (px[i] & 0xFF) > a) std::abort();
    }
    return 0;
}
