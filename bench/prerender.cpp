// Start-up pre-render of the ball art: 51 one-frame animations registered in the
// animation library and 48 single ball pictures, all from ball-sized vector art.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/utils/Zyfo_SpriteTools.h"
#include "platform/display.h"
#include "platform/library.h"

namespace {

constexpr int BALL = 48;
constexpr int ANIMATIONS = 51;
constexpr int BITMAPS = 48;

// A shaded ball with a rim and a highlight, in colour i.
std::string ballSvg(int i) {
    static const char* colours[] = {"#E53935", "#1E88E5", "#43A047", "#FDD835", "#8E24AA", "#FB8C00", "#00ACC1"};
    const char* c = colours[i % 7];
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
                  "<defs><radialGradient id=\"g\" cx=\"0.35\" cy=\"0.3\" r=\"0.75\">"
                  "<stop offset=\"0\" stop-color=\"#FFFFFF\"/><stop offset=\"0.35\" stop-color=\"%s\"/>"
                  "<stop offset=\"1\" stop-color=\"#202020\"/></radialGradient></defs>"
                  "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"url(#g)\" stroke=\"#101010\" stroke-width=\"3\"/>"
                  "<ellipse cx=\"36\" cy=\"28\" rx=\"14\" ry=\"8\" fill=\"#FFFFFF\" fill-opacity=\"0.6\"/>"
                  "<path d=\"M20 62 Q50 86 80 62\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.3\" "
                  "stroke-width=\"4\"/></svg>",
                  c);
    return buf;
}

// The art as the game's library holds it: one one-frame clip class per picture, the
// vector drawing scaled to the ball size and centred on the clip's origin.
std::shared_ptr<rt::ArtLibrary> ballArt() {
    std::string xml = "<library>";
    char place[128];
    std::snprintf(place, sizeof place, "<place scaleX=\"%g\" scaleY=\"%g\" x=\"%g\" y=\"%g\">", BALL / 100.0,
                  BALL / 100.0, -BALL / 2.0, -BALL / 2.0);
    for (int i = 0; i < ANIMATIONS + BITMAPS; ++i)
        xml += "<clip class=\"Art" + std::to_string(i) + "\">" + place + ballSvg(i) + "</place></clip>";
    xml += "</library>";
    return rt::ArtLibrary::parse(xml, "", false);
}

// Every iteration makes new clip instances, so nothing rendered before is reused.
void BM_PrerenderBallArt(benchmark::State& state) {
    auto art = ballArt();
    auto* lib = Zyfo_AnimationLibrary::getInstance();
    // The art must really be drawn: a picture of the ball plus the margin, opaque inside.
    auto probe = art ? Zyfo_SpriteTools::processBitmap(art->createClip("Art0")) : nullptr;
    if (!probe || probe->bData()->width() != BALL + 6 || (probe->bData()->getPixel32(BALL / 2 + 3, BALL / 2 + 3) >> 24) != 255) {
        state.SkipWithError("the ball art did not render");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < ANIMATIONS; ++i)
            lib->addAnimationToKey("benchBalls", art->createClip("Art" + std::to_string(i)), "ball" + std::to_string(i));
        for (int i = 0; i < BITMAPS; ++i)
            benchmark::DoNotOptimize(Zyfo_SpriteTools::processBitmap(art->createClip("Art" + std::to_string(ANIMATIONS + i))));
        lib->destroyAnimationPackage("benchBalls");
    }
}
BENCHMARK(BM_PrerenderBallArt)->Unit(benchmark::kMillisecond);

}  // namespace
