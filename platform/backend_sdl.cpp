// The SDL2 backend: a resizable window showing the stage scaled to fit and letterboxed, at
// the stage's frame rate, with pointer, key and text input mapped into the stage. The
// full-screen size it reports is the stage size, whatever the monitor or the window.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/keys.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/stage_frame.h"

namespace rt {

// The pointers stay null until SDL hands the object out, so the destructor can release whatever a
// constructor that gave up halfway had made. texW and texH are the size the texture was created
// with; present() compares them with the stage size to notice a change.
struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    StageFrame frame;
    bool showAgain = false;  // the window needs the picture again though it did not change
    // Counts pictures put on the window, not frames run: present() returns before counting when
    // nothing changed.
    uint64_t shown = 0;
    // The moment the next frame is due, on the clock of nowMs(). pump() moves it on by a whole
    // period instead of setting it from the current time, so small delays do not add up to a
    // slower rate.
    double nextDueMs = 0;
    // Set once SDL_InitSubSystem has succeeded, so the destructor gives back only what was started
    // here.
    bool sdlStarted = false;
};

namespace {

// The division is done in doubles so that fractions of a millisecond survive; a period such as
// 16.67 ms needs them.
double nowMs() { return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

Stage& theStage() { return *Runtime::instance().stage(); }

// The character a key press types, for the keys that have one without a text event.
uint32_t charCodeFor(const SDL_Keysym& ks) {
    SDL_Keycode k = ks.sym;
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return 13;
    if (k == SDLK_BACKSPACE) return 8;
    if (k == SDLK_TAB) return 9;
    if (k == SDLK_ESCAPE) return 27;
    // For printing keys the SDL keycode is the ASCII character of the unshifted key.
    if (k >= 32 && k < 127) {
        bool shift = (ks.mod & KMOD_SHIFT) != 0;
        // Shift and Caps Lock cancel each other out: with one of them on, 'a' (97) becomes 'A'
        // (65); with both on it stays 97.
        if (k >= 'a' && k <= 'z' && (shift != ((ks.mod & KMOD_CAPS) != 0))) return uint32_t(k - 'a' + 'A');
        return uint32_t(k);
    }
    return 0;
}

}  // namespace

// ok_ is set on the last line, once the window and a renderer exist. Every earlier return leaves a
// line in the trace and keeps pump() from running.
SdlBackend::SdlBackend(const std::string& title, int stageWidth, int stageHeight) : impl_(std::make_unique<Impl>()) {
    // SDL reads this hint when a texture is created, so it has to be set before present() makes
    // one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        trace(std::string("SdlBackend: cannot start video: ") + SDL_GetError());
        return;
    }
    impl_->sdlStarted = true;
    Stage& st = theStage();
    // The stage holds each side at 1 or more, which is why the full-screen size is read back from
    // it and not taken from the arguments.
    st.setStageSize(stageWidth, stageHeight);
    // The game's screen is its stage: the window scales and letterboxes it, so the
    // monitor's size is never the screen the layout sees.
    st.setFullScreenSize(st.stageWidth(), st.stageHeight());
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stageWidth,
                                     stageHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        trace(std::string("SdlBackend: cannot open a window: ") + SDL_GetError());
        return;
    }
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) {
        trace(std::string("SdlBackend: cannot make a renderer: ") + SDL_GetError());
        return;
    }
    // SDL_TEXTINPUT events, which handleEvent() passes to the stage, arrive only while text input
    // is started.
    SDL_StartTextInput();
    // The first frame is due at once, so the first pump() does not sit out a period.
    impl_->nextDueMs = nowMs();
    ok_ = true;
}

// Released in the reverse order of creation: the texture belongs to the renderer and the renderer
// to the window.
SdlBackend::~SdlBackend() {
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->sdlStarted) {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last user of SDL shuts it down whole (that also closes its D-Bus connection).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

// Undoes the letterboxing of present(), but in window units, which mouse events use, not in output
// pixels. For an 800x600 stage in a 1000x600 window the scale is min(1.25, 1) = 1 and offX is 100,
// so window x 150 is stage x 50. Points on the bars come out negative or beyond the stage size.
Point SdlBackend::windowToStage(double wx, double wy) const {
    const Stage& st = theStage();
    int w = st.stageWidth(), h = st.stageHeight();
    if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
    double scale = std::min(double(w) / st.stageWidth(), double(h) / st.stageHeight());
    // A window side of 0 leaves no scale to divide by.
    if (scale <= 0) return {wx, wy};
    double offX = (w - st.stageWidth() * scale) / 2, offY = (h - st.stageHeight() * scale) / 2;
    return {(wx - offX) / scale, (wy - offY) / scale};
}

void SdlBackend::toggleFullscreen() {
    if (!impl_->window) return;
    // The desktop flag contains the plain full-screen bit, so either kind of full screen counts
    // here.
    bool full = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        trace(std::string("SdlBackend: cannot switch full screen: ") + SDL_GetError());
        return;
    }
    theStage().displayState = full ? "normal" : "fullScreenInteractive";
}

void SdlBackend::run() {
    while (pump()) {
    }
}

// One turn of the loop: sleep until an event comes or the next frame is due, empty the event
// queue, then run and show a frame if its time has come. False means the loop must end.
bool SdlBackend::pump() {
    if (!ok_ || quit_) return false;
    Stage& st = theStage();
    // Read anew each turn, so a changed frame rate takes effect at once. 25 frames a second give
    // 40 ms; the floor of 1 keeps the period at 1000 ms or less.
    double period = 1000.0 / std::max(1.0, st.frameRate());
    double now = nowMs();
    // An overdue frame gives 0, which makes the wait a mere look at the queue.
    int waitMs = int(std::max(0.0, std::min(period, impl_->nextDueMs - now)));
    SDL_Event ev;
    bool got = SDL_WaitEventTimeout(&ev, waitMs) != 0;
    // The queue is emptied before the frame runs, so the frame sees the input that came before it.
    while (got) {
        handleEvent(&ev);
        got = SDL_PollEvent(&ev) != 0;
    }
    if (quit_) return false;
    now = nowMs();
    // The wait is cut to whole milliseconds and may end just short of the mark, so half a
    // millisecond early counts as due.
    if (now + 0.5 >= impl_->nextDueMs) {
        Runtime::instance().runFrame();
        present();
        impl_->nextDueMs += period;
        // After a stall, start counting again rather than running a burst of frames.
        if (now - impl_->nextDueMs > 250) impl_->nextDueMs = now + period;
    }
    return !quit_;
}

void SdlBackend::handleEvent(const SDL_Event* e) {
    Stage& st = theStage();
    switch (e->type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Runtime::instance().setActive(true);
            else if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) Runtime::instance().setActive(false);
            else if (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_RESIZED ||
                     e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e->window.event == SDL_WINDOWEVENT_SHOWN ||
                     e->window.event == SDL_WINDOWEVENT_RESTORED || e->window.event == SDL_WINDOWEVENT_MAXIMIZED)
                impl_->showAgain = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // What the texture held may be gone: upload the whole picture again.
            impl_->frame.invalidate();
            impl_->showAgain = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND: Runtime::instance().setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: Runtime::instance().setActive(true); break;
        case SDL_MOUSEMOTION: {
            Point p = windowToStage(e->motion.x, e->motion.y);
            st.injectMouseMove(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e->button.button != SDL_BUTTON_LEFT) break;
            Point p = windowToStage(e->button.x, e->button.y);
            if (e->type == SDL_MOUSEBUTTONDOWN) st.injectMouseDown(p.x, p.y);
            else st.injectMouseUp(p.x, p.y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int d = e->wheel.y;
            // A flipped wheel reports its values with the opposite sign; this turns them back.
            if (e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
            // The wheel acts at the last known pointer position. A purely sideways turn has y 0
            // and sends nothing.
            if (d) st.injectMouseWheel(st.pointerX(), st.pointerY(), d);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& ks = e->key.keysym;
            // F11 belongs to the window: neither its press nor its release reaches the stage.
            // Repeats are ignored, or holding the key would flip the mode back and forth.
            if (ks.sym == SDLK_F11) {
                if (e->type == SDL_KEYDOWN && !e->key.repeat) toggleFullscreen();
                break;
            }
            uint32_t code = keyCodeFromSdl(ks.sym);
            bool ctrl = ks.mod & KMOD_CTRL, shift = ks.mod & KMOD_SHIFT, alt = ks.mod & KMOD_ALT;
            if (e->type == SDL_KEYDOWN) st.injectKeyDown(code, charCodeFor(ks), ctrl, shift, alt);
            else st.injectKeyUp(code, charCodeFor(ks), ctrl, shift, alt);
            break;
        }
        case SDL_TEXTINPUT: st.injectTextInput(e->text.text); break;
        default: break;
    }
}

void SdlBackend::setFullFrames(bool on) { impl_->frame.setFullFrames(on); }

uint64_t SdlBackend::shownFrames() const { return impl_->shown; }

void SdlBackend::present() {
    Stage& st = theStage();
    int sw = st.stageWidth(), sh = st.stageHeight();
    Impl& im = *impl_;
    if (!im.texture || im.texW != sw || im.texH != sh) {
        if (im.texture) SDL_DestroyTexture(im.texture);
        im.texture = SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, sw, sh);
        if (!im.texture) {
            trace(std::string("SdlBackend: cannot make the frame texture: ") + SDL_GetError());
            // Without a texture nothing can be shown, so the loop is ended.
            quit_ = true;
            return;
        }
        // The frame is opaque, so it is copied without blending: premultiplied or not
        // makes no difference, and every renderer supports it.
        SDL_SetTextureBlendMode(im.texture, SDL_BLENDMODE_NONE);
        im.texW = sw;
        im.texH = sh;
        // The new texture holds nothing yet, so uploading just the changed parts would leave the
        // rest undefined.
        im.frame.invalidate();
    }
    // Only what changed is drawn and uploaded; the texture keeps the rest of the picture.
    StageFrame::Drawn drawn = im.frame.update(st);
    if (drawn == StageFrame::Drawn::NOTHING && !im.showAgain) return;
    const BitmapData& pic = *im.frame.picture();
    // The source pointer is the rectangle's first pixel: in a picture 800 wide, a rectangle at
    // (10, 2) starts at 2 * 800 + 10 = 1610.
    for (const PixelRect& r : im.frame.area()) {
        SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_UpdateTexture(im.texture, &rect, pic.data() + size_t(r.y) * pic.width() + r.x, pic.stride());
    }
    im.showAgain = false;
    int ow = sw, oh = sh;
    // Output pixels, which can outnumber window units on a high-density display. If the call
    // fails, the stage size set above stands.
    SDL_GetRendererOutputSize(im.renderer, &ow, &oh);
    double scale = std::min(double(ow) / sw, double(oh) / sh);
    // An 800x600 stage on a 1920x1080 output has the scale min(2.4, 1.8) = 1.8, so it covers
    // 1440x1080 and starts at x 240.
    SDL_Rect dst{int(std::lround((ow - sw * scale) / 2)), int(std::lround((oh - sh * scale) / 2)),
                 int(std::lround(sw * scale)), int(std::lround(sh * scale))};
    SDL_SetRenderDrawColor(im.renderer, 0, 0, 0, 255);
    // The contents of the back buffer are not kept after a present, so the bars and the picture
    // are both drawn again.
    SDL_RenderClear(im.renderer);
    SDL_RenderCopy(im.renderer, im.texture, nullptr, &dst);
    SDL_RenderPresent(im.renderer);
    ++im.shown;
}

}  // namespace rt
