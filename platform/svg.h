// Vector art from SVG documents, drawn with librsvg.
#pragma once
#include <memory>
#include <string>

#include "platform/display.h"

struct _cairo;

namespace rt {

// Where an SVG document comes from. Art from OUTSIDE the game (a library from the
// network) may not use filters or embedded pictures, may not fan out through <use> beyond
// MAX_OUTSIDE_ELEMENTS elements, and is rasterised at most MAX_OUTSIDE_RASTER_SIDE
// pixels a side: what it costs to draw stays bounded.
enum class SvgSource { OWN, OUTSIDE };

// A parsed SVG document, shared by every display object that shows it.
class SvgDocument {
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

private:
    SvgDocument() = default;
    void* handle_ = nullptr;  // RsvgHandle
    SvgSource source_ = SvgSource::OWN;
    Rectangle bounds_;
    Rectangle viewport_;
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
