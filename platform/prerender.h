// Vector art drawn ahead, on worker threads.
//
// A piece of main-thread work that draws SVG art (building the pictures of a screen from
// the art library, say) is first run with its SVG drawing recorded rather than done: the
// pictures it makes then lack that art and are thrown away. The recorded drawings are then
// made on worker threads, each with its own copy of the document and its own surface, and
// handed to the main thread between frames (Runtime::post). Run again while the prerender
// lives, the same work finds each drawing made, exactly as it would have drawn it, and
// only puts the pictures together.
//
// Only our own art without text or embedded pictures is drawn off the main thread (text
// and files reach fonts and loaders that are the main thread's); other art is drawn as it
// is asked for, recorded or not. The workers never see a display object.
#pragma once
#include <functional>
#include <memory>
#include <vector>

struct _cairo_surface;

namespace rt {

class SvgDocument;

class VectorPrerender : public std::enable_shared_from_this<VectorPrerender> {
public:
    // Worker threads the game's own prerenders use; 0 (the default) means none: the work
    // is done once, on the main thread, as it always was.
    static int threads();
    static void setThreads(int count);
    // One fewer than the machine's cores, at most 8, at least 1.
    static int machineThreads();

    static std::shared_ptr<VectorPrerender> create();
    // Stops the workers (what they are drawing is dropped) and takes back the drawings
    // made, so the documents draw for themselves again.
    ~VectorPrerender();
    VectorPrerender(const VectorPrerender&) = delete;
    VectorPrerender& operator=(const VectorPrerender&) = delete;

    // Runs work now with the SVG drawing that may be made ahead recorded, not done. The
    // same drawing (document, transform and picture size) is recorded once.
    void record(const std::function<void()>& work);
    size_t recorded() const;
    // Makes the recorded drawings on `workers` threads (at least one). Each drawing is
    // handed to the main thread as it is made; `done` runs there, between frames, after
    // the last one, and never inside this call. A second start does nothing.
    void start(int workers, std::function<void()> done);
    // How many drawings have been handed over so far, and whether all of them have.
    size_t made() const;
    bool finished() const;

private:
    friend class SvgDocument;
    struct Job;
    struct Shared;
    VectorPrerender() = default;
    // From SvgDocument::render while recording: notes the drawing; false when it is not
    // for a worker (and is to be drawn now).
    bool note(const SvgDocument& doc, const double (&matrix)[6], int width, int height);
    void take(size_t index, const std::shared_ptr<_cairo_surface>& surface);
    static void work(const std::shared_ptr<Shared>& shared, const std::weak_ptr<VectorPrerender>& owner);
    std::vector<std::shared_ptr<const SvgDocument>> documents_;  // per recorded job
    std::shared_ptr<Shared> shared_;
    std::function<void()> done_;
    size_t made_ = 0;
    bool started_ = false;
};

}  // namespace rt
