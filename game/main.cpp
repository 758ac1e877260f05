// The program: the game in a 960x640 window (resizable, letterboxed; F11 toggles full
// screen). Closing the window ends it; every save was written when it was made. Vector
// art is drawn ahead on worker threads, one fewer than the cores (at most 8), or as many
// as GLIMMORA_ART_THREADS says (0: none, all of it on the main thread).
#include <cstdlib>
#include <string>

#include "engine/core/Zyfo_Make.h"
#include "game/core/GlimmoraII_Android.h"
#include "platform/prerender.h"
#include "platform/render.h"
#include "platform/startup.h"

int main() {
    if (!rt::checkSurroundings()) return 1;
    const char* threads = std::getenv("GLIMMORA_ART_THREADS");
    rt::VectorPrerender::setThreads(threads && *threads ? std::atoi(threads) : rt::VectorPrerender::machineThreads());
    rt::SdlBackend backend("Glimmora II", GlimmoraII_Android::STAGE_WIDTH, GlimmoraII_Android::STAGE_HEIGHT);
    if (!backend.ok()) return 1;
    // Every frame drawn and shown whole, changed or not: for comparing what that costs.
    if (const char* full = std::getenv("GLIMMORA_FULL_FRAMES"); full && *full && *full != '0') backend.setFullFrames(true);
    auto game = zyfo::make<GlimmoraII_Android>();
    backend.run();
    return 0;
}
