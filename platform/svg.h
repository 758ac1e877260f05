// Vector art from SVG documents, drawn with librsvg.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

struct _cairo;
struct _cairo_surface;

namespace rt {

class VectorPrerender;

// Where an SVG document comes from. Art from OUTSIDE the game (a library from the
// network) may not use filters or embedded pictures, may not fan out through <use> beyond
// MAX_OUTSIDE_ELEMENTS elements, and is rasterised at most MAX_OUTSIDE_RASTER_SIDE
// pixels a side: what it costs to draw stays bounded.
enum class SvgSource { OWN, OUTSIDE };

// A parsed SVG document, shared by every display object that shows it.
class SvgDocument : public std::enable_shared_from_this<SvgDocument> {
public:
    static constexpr int MAX_OUTSIDE_ELEMENTS = 5000;
    static constexpr int MAX_OUTSIDE_RASTER_SIDE = 1024;

    // Parses an SVG text. baseDir is where the document's own references (<image href>)
    // resolve; "" lets it load nothing outside itself. Null, with *error, when it does not
    // parse or, from OUTSIDE, uses what such art may not.
    static std::shared_ptr<SvgDocument> parse(const std::string& text, const std::string& baseDir,
                                              std::string* error = nullptr, SvgSource source = SvgSource::OWN);
    // The answer for art from OUTSIDE: "" when text may be drawn, else why not.
    static std::string outsideRefusal(const std::string& text);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // The area the document covers in its own user units: its viewBox, else (0, 0, width,
    // height), else the extents of what it paints.
    const Rectangle& bounds() const { return bounds_; }
    // Draws the document in its user units into cr (the SVG point (0, 0) at cr's origin).
    void render(_cairo* cr) const;
    // The largest side, in pixels, of a raster of this document.
    int maxRasterSide() const;
    // True when a worker thread may draw a copy of it: our own art, without text (fonts
    // are the main thread's) and without embedded pictures (files).
    bool drawableOffThread() const { return offThread_; }

private:
    friend class VectorPrerender;
    // A drawing of the document made ahead: into a fresh surface of width x height through
    // the cairo matrix {xx, yx, xy, yy, x0, y0}.
    struct Ahead {
        const void* owner = nullptr;
        double matrix[6] = {};
        int width = 0, height = 0;
        std::shared_ptr<_cairo_surface> surface;
    };
    SvgDocument() = default;
    // Parses a handle of its own from the document's text and draws it as render() would
    // into a new surface of width x height through matrix; safe on any thread. Null when
    // the text does not parse again or the surface cannot be made.
    static _cairo_surface* drawCopy(const std::string& text, const std::string& baseDir, const Rectangle& viewport,
                                    const double (&matrix)[6], int width, int height);
    // The librsvg handle, read from the text when it is first needed (main thread).
    void* handle() const;
    mutable void* handle_ = nullptr;  // RsvgHandle
    mutable bool unreadable_ = false;
    SvgSource source_ = SvgSource::OWN;
    Rectangle bounds_;
    Rectangle viewport_;
    std::string text_, baseDir_;  // for a handle read later or on a worker
    bool offThread_ = false;
    // Main thread only: the drawings made ahead, and the prerender that records.
    mutable std::vector<Ahead> ahead_;
    static VectorPrerender* recording_;
};

// A display object that shows an SVG document in the document's own coordinates.
class SvgGraphic : public DisplayObject {
public:
    explicit SvgGraphic(std::shared_ptr<const SvgDocument> doc) : doc_(std::move(doc)) {}
    const std::shared_ptr<const SvgDocument>& document() const { return doc_; }
    Rectangle contentBounds() const override { return doc_ ? doc_->bounds() : Rectangle{}; }

private:
    std::shared_ptr<const SvgDocument> doc_;
};

}  // namespace rt
