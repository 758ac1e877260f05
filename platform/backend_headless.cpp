// The headless backend: the runtime on a virtual clock, with input in stage coordinates.
#include <cmath>

#include "platform/render.h"
#include "platform/runtime.h"

namespace rt {

namespace {

// Where the virtual clock stands: the start, the whole frames stepped at the present
// frame rate, and the milliseconds added by hand.
struct VirtualClock {
    double baseMs = 0;
    double fps = 24;
    int64_t frames = 0;
    double now() const { return baseMs + double(frames) * 1000.0 / fps; }
};
VirtualClock* gClock = nullptr;
const HeadlessBackend* gOwner = nullptr;  // the backend whose clock the runtime reads

Stage& theStage() { return *Runtime::instance().stage(); }

// Makes the runtime read this backend's virtual clock, starting where the clock stands.
void takeClock(const HeadlessBackend* owner) {
    if (gOwner == owner && gClock) return;
    Runtime& rt = Runtime::instance();
    auto* c = new VirtualClock();
    c->baseMs = rt.now();
    c->fps = rt.stage()->frameRate();
    delete gClock;
    gClock = c;
    gOwner = owner;
    rt.setClock([] { return gClock ? int(std::floor(gClock->now() + 1e-6)) : 0; });
}

}  // namespace

HeadlessBackend::HeadlessBackend(int stageWidth, int stageHeight) {
    takeClock(this);
    clockMs_ = gClock->now();
    Stage& st = theStage();
    st.setStageSize(stageWidth, stageHeight);
    // As in the window: the game's screen is its stage.
    st.setFullScreenSize(st.stageWidth(), st.stageHeight());
}

HeadlessBackend::~HeadlessBackend() {
    if (gOwner != this) return;  // a newer backend took the clock over
    Runtime::instance().setClock(nullptr);
    delete gClock;
    gClock = nullptr;
    gOwner = nullptr;
}

void HeadlessBackend::step(int frames) {
    takeClock(this);
    for (int i = 0; i < frames; ++i) {
        double fps = theStage().frameRate();
        if (fps != gClock->fps) {
            // A new frame rate counts from where the clock stands.
            gClock->baseMs = gClock->now();
            gClock->frames = 0;
            gClock->fps = fps;
        }
        ++gClock->frames;
        clockMs_ = gClock->now();
        Runtime::instance().runFrame();
    }
}

void HeadlessBackend::advanceClock(int ms) {
    takeClock(this);
    gClock->baseMs += ms;
    clockMs_ = gClock->now();
}

int HeadlessBackend::now() const { return Runtime::instance().now(); }

void HeadlessBackend::mouseMove(double x, double y) { theStage().injectMouseMove(x, y); }
void HeadlessBackend::mouseDown(double x, double y) { theStage().injectMouseDown(x, y); }
void HeadlessBackend::mouseUp(double x, double y) { theStage().injectMouseUp(x, y); }
void HeadlessBackend::click(double x, double y) {
    theStage().injectMouseMove(x, y);
    theStage().injectMouseDown(x, y);
    theStage().injectMouseUp(x, y);
}
void HeadlessBackend::wheel(double x, double y, int delta) { theStage().injectMouseWheel(x, y, delta); }
void HeadlessBackend::keyDown(uint32_t keyCode, uint32_t charCode) { theStage().injectKeyDown(keyCode, charCode); }
void HeadlessBackend::keyUp(uint32_t keyCode, uint32_t charCode) { theStage().injectKeyUp(keyCode, charCode); }
void HeadlessBackend::typeText(const std::string& utf8) { theStage().injectTextInput(utf8); }

std::shared_ptr<BitmapData> HeadlessBackend::snapshot() const {
    Stage& st = theStage();
    auto bmp = BitmapData::create(st.stageWidth(), st.stageHeight(), false, 0xFF000000);
    renderDisplayObject(st, *bmp, Matrix{}, true, true);
    return bmp;
}

bool HeadlessBackend::snapshotPNG(const std::string& path) const { return writePNG(*snapshot(), path); }

}  // namespace rt
