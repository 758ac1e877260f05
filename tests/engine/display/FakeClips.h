// Test clips made in code: every timeline frame shows a 10x10 square of a colour of its
// own, so a rendered picture tells which timeline frame it came from.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/sprite/Zyfo_FrameBitmapData.h"
#include "platform/display.h"
#include "platform/library.h"

namespace fakeclips {

// Opaque colour of timeline frame f (red channel 10 * f).
inline uint32_t frameColor(int f) { return 0xFF000000u | (uint32_t(10 * f) << 16) | 0x8040u; }

inline std::string squareSvg(uint32_t rgb, int size = 10) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\">"
                  "<rect width=\"%d\" height=\"%d\" fill=\"#%06X\"/></svg>",
                  size, size, size, size, rgb & 0xFFFFFF);
    return buf;
}

// The XML of one clip class of n frames, frame f showing frameColor(f + colourOffset)
// over (0,0)-(10,10), with labels; extra is added inside the clip element.
inline std::string colourClipXml(const std::string& cls, int n, const std::vector<std::pair<std::string, int>>& labels,
                                 int colourOffset = 0, const std::string& extra = "") {
    std::string xml = "<clip class=\"" + cls + "\" frames=\"" + std::to_string(n) + "\">";
    for (auto& [name, frame] : labels)
        xml += "<label name=\"" + name + "\" frame=\"" + std::to_string(frame) + "\"/>";
    for (int f = 1; f <= n; ++f)
        xml += "<place frames=\"" + std::to_string(f) + "\" depth=\"1\">" + squareSvg(frameColor(f + colourOffset)) +
               "</place>";
    return xml + extra + "</clip>";
}

// Parses a library of the given clip elements and keeps it for the whole test.
inline std::shared_ptr<rt::ArtLibrary> library(const std::string& clips) {
    static std::vector<std::shared_ptr<rt::ArtLibrary>> kept;
    auto lib = rt::ArtLibrary::parse("<library>" + clips + "</library>", "", false);
    kept.push_back(lib);
    return lib;
}

// A clip of n frames, frame f showing frameColor(f), with labels.
inline std::shared_ptr<rt::MovieClip> colourClip(int n, std::vector<std::pair<std::string, int>> labels = {}) {
    return library(colourClipXml("FakeColourClip", n, labels))->createClip("FakeColourClip");
}

// The timeline frame a rendered picture shows, read at the square's centre; 0 when the
// picture shows none of the colours.
inline int sourceFrame(const std::shared_ptr<Zyfo_FrameBitmapData>& frame) {
    if (!frame || !frame->bData()) return 0;
    rt::Point reg = frame->point();
    uint32_t c = frame->bData()->getPixel32(int(reg.x) + 5, int(reg.y) + 5);
    if ((c & 0xFF00FFFFu) != 0xFF008040u) return 0;
    int red = int((c >> 16) & 0xFF);
    return red % 10 == 0 ? red / 10 : 0;
}

}  // namespace fakeclips
