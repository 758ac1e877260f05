// Library documents from anywhere: every input either parses or is refused with a debug
// line, and every class of a parsed library can be made and drawn.
#include <cstdint>
#include <string>

#include "platform/library.h"
#include "platform/render.h"
#include "platform/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        rt::setTraceSink([](const std::string&) {});
        return true;
    }();
    (void)once;
    std::string xml(reinterpret_cast<const char*>(data), size);
    auto lib = rt::ArtLibrary::parse(xml, "", false);
    if (!lib) return 0;
    static auto target = rt::BitmapData::create(64, 64, true, 0);
    int made = 0;
    for (const auto& name : lib->classNames()) {
        if (++made > 16) break;
        if (auto obj = lib->create(name)) {
            if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(obj)) clip->gotoAndStop(clip->totalFrames());
            target->draw(*obj, rt::Matrix{0.25, 0, 0, 0.25, 8, 8});
        }
    }
    return 0;
}
