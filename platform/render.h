// Drawing the display list with cairo, and the two backends that run the runtime: an SDL
// window and a headless one for tests.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

union SDL_Event;

namespace rt {

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    int64_t area() const { return empty() ? 0 : int64_t(w) * h; }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // Smallest rectangle holding both; an empty operand is ignored.
    PixelRect united(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// Renders root's subtree (root's own transform included when withRootTransform) into
// target through m. Vector art and text are rasterised once and cached until their
// scale or content changes. With a clip, only the pixels inside it are painted; the rest
// of target stays as it is. They are painted exactly as a whole render paints them as
// long as the clip holds every step marked whole (see DrawOp) that it touches.
void renderDisplayObject(const DisplayObject& root, BitmapData& target, const Matrix& m, bool withRootTransform,
                         bool smoothing = true, const PixelRect* clip = nullptr);

// One painting step of rendering a subtree: which object and step it is (key), a digest
// of everything that decides its pixels (state), and the pixels it can touch (rect,
// within the target). Steps that paint nothing are not listed.
// A step marked whole paints exactly the same pixels only when it is drawn in one piece
// (pictures sampled through a rotation or a scale step along each row from where the row
// starts): a region that touches it must hold all of it.
struct DrawOp {
    uint64_t key = 0;
    uint64_t state = 0;
    PixelRect rect;
    bool whole = false;
};

// The painting steps of renderDisplayObject(root, target, m, true, smoothing) into a
// width x height target, in painting order. A filtered or masked object is one step,
// whose state covers its whole subtree (and its mask).
void listDrawOps(const DisplayObject& root, const Matrix& m, int width, int height, bool smoothing,
                 std::vector<DrawOp>& out);

// Writes a picture as PNG; false with a debug line on failure.
bool writePNG(const BitmapData& bmp, const std::string& path);
// Decodes a PNG or JPEG (checked by its magic bytes, size capped before allocation, a PNG
// refused unless its chunks lie within the bytes). Safe to call from any thread.
std::shared_ptr<BitmapData> decodeImage(const std::string& bytes, std::string* error = nullptr);

// No window, no SDL video. The caller steps frames on a virtual clock and feeds input in
// stage coordinates.
class HeadlessBackend {
public:
    explicit HeadlessBackend(int stageWidth = 960, int stageHeight = 640);
    ~HeadlessBackend();
    // Runs n frames, advancing the virtual clock by one frame period (1000/frameRate ms,
    // kept exact over many frames) before each.
    void step(int frames = 1);
    // Moves the virtual clock by ms without running a frame (timers fire at the next frame).
    void advanceClock(int ms);
    int now() const;

    void mouseMove(double x, double y);
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    void click(double x, double y);  // down and up at one point
    void wheel(double x, double y, int delta);
    void keyDown(uint32_t keyCode, uint32_t charCode = 0);
    void keyUp(uint32_t keyCode, uint32_t charCode = 0);
    void typeText(const std::string& utf8);

    std::shared_ptr<BitmapData> snapshot() const;
    bool snapshotPNG(const std::string& path) const;

private:
    double clockMs_ = 0;
};

// A resizable window that shows the stage scaled to fit, letterboxed, at the stage's
// frame rate; pointer coordinates are mapped back into stage space. F11 toggles full
// screen.
class SdlBackend {
public:
    SdlBackend(const std::string& title, int stageWidth = 960, int stageHeight = 640);
    ~SdlBackend();
    bool ok() const { return ok_; }
    // Runs until the window is closed or quit() is called.
    void run();
    // One turn of run(): handles the waiting input and, when one is due, runs and shows a
    // frame. False once the window is closed or quit() was called.
    bool pump();
    void quit() { quit_ = true; }
    void toggleFullscreen();
    // Window pixel to stage coordinates under the current letterbox.
    Point windowToStage(double wx, double wy) const;
    // Frames are drawn only where the stage changed, and not shown at all when nothing
    // did; switched on, every frame is drawn and shown whole (for comparisons).
    void setFullFrames(bool on);
    // Frames shown in the window since it opened.
    uint64_t shownFrames() const;

private:
    void handleEvent(const ::SDL_Event* e);
    void present();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool ok_ = false;
    bool quit_ = false;
};

}  // namespace rt
