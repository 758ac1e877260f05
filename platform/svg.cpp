/*
 * Reads SVG text into documents and draws them with librsvg on cairo surfaces. parse puts art of
 * source OUTSIDE through outsideRefusal first, then either takes the size from a plain viewBox and
 * leaves the librsvg handle for later, or makes the handle at once and asks it for the size.
 * render paints a picture made ahead if one fits the surface and matrix exactly, else may hand the
 * request to recording_, else draws through handle(). drawCopy makes such a picture on a fresh
 * surface, with the viewport and matrix it is given.
 */
#include "platform/svg.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <iterator>
#include <gio/gio.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>
#include <unordered_map>
#include <unordered_set>

#include "platform/prerender.h"
#include "platform/runtime.h"
#include "platform/text_layout.h"

namespace rt {

namespace {

constexpr int kMaxOwnRasterSide = 4096;
constexpr size_t kMaxDepth = 200;  // elements within elements, <use> chains included

// A plain search without regard to case: "FILTER:url(#a)" is found, and so is any longer word that
// contains it.
bool hasFilter(const char* css) {
    std::string t(css);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return t.find("filter") != std::string::npos;
}

// All the text of an element's own text and CDATA children.
std::string textOf(const pugi::xml_node& n) {
    std::string out;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

// Counts the elements a document draws once every <use> stands for what it names, and
// refuses what art from outside may not hold.
class OutsideCheck {
public:
    // Gathers the ids of the whole tree before counting, since a <use> may name an element further
    // down. emplace keeps the first element when an id occurs twice.
    explicit OutsideCheck(const pugi::xml_node& root) {
        for (pugi::xml_node n = root; n; n = next(n, root))
            if (const char* id = n.attribute("id").value(); *id) ids_.emplace(id, n);
    }
    // Elements under n, with what it uses; stops counting past the limit.
    long count(const pugi::xml_node& n) {
        // After a refusal the totals mean nothing, so pending calls unwind quickly and
        // outsideRefusal looks at refusal before the count.
        if (!refusal.empty()) return 0;
        // Each element is counted once and looked up after that. Ten groups that each use the one
        // before twice stand for 1024 copies, yet need no more than one count apiece.
        if (auto it = counted_.find(n.internal_object()); it != counted_.end()) return it->second;
        // inProgress_ holds the elements on the way down to n, through <use> as well. Meeting n
        // there again is a cycle, which would recurse without end.
        if (!inProgress_.insert(n.internal_object()).second) {
            refusal = "a <use> that contains itself";
            return 0;
        }
        if (inProgress_.size() > kMaxDepth) {
            refusal = "elements nested too deeply";
            return 0;
        }
        const std::string tag = n.name();
        if (tag == "filter" || tag.rfind("fe", 0) == 0) refusal = "filters are not allowed";
        else if (tag == "image") refusal = "embedded pictures are not allowed";
        else if (n.attribute("filter")) refusal = "filters are not allowed";
        else if (hasFilter(n.attribute("style").value())) refusal = "filters are not allowed";
        else if (tag == "style" && hasFilter(textOf(n).c_str())) refusal = "filters are not allowed";
        // n itself is one. A <use> of a group with three circles gives 1 + 4 = 5.
        long total = 1;
        if (tag == "use") {
            const char* href = n.attribute("href") ? n.attribute("href").value() : n.attribute("xlink:href").value();
            if (href[0] == '#')
                if (auto it = ids_.find(href + 1); it != ids_.end()) total += count(it->second);
        }
        for (pugi::xml_node c = n.first_child(); c && refusal.empty() && total <= SvgDocument::MAX_OUTSIDE_ELEMENTS;
             c = c.next_sibling())
            if (c.type() == pugi::node_element) total += count(c);
        // Held at one past the limit: enough for outsideRefusal to see the excess, and small
        // enough that sums cannot overflow.
        total = std::min<long>(total, SvgDocument::MAX_OUTSIDE_ELEMENTS + 1L);
        inProgress_.erase(n.internal_object());
        counted_[n.internal_object()] = total;
        return total;
    }
    std::string refusal;

private:
    // The next node in document order. It climbs by parent links instead of recursing, because the
    // constructor walks the tree before any depth limit is tested.
    static pugi::xml_node next(const pugi::xml_node& n, const pugi::xml_node& root) {
        if (n.first_child()) return n.first_child();
        for (pugi::xml_node p = n; p && p != root; p = p.parent())
            if (p.next_sibling()) return p.next_sibling();
        return {};
    }
    std::unordered_map<std::string, pugi::xml_node> ids_;
    std::unordered_map<const void*, long> counted_;
    std::unordered_set<const void*> inProgress_;
};

// The viewBox of a document whose root is an <svg> with a viewBox of four numbers and a
// positive size; none otherwise.
std::optional<Rectangle> plainViewBox(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "svg") return std::nullopt;
    std::string vb = root.attribute("viewBox").value();
    // Commas and spaces both separate the numbers: "0,0 100 50" gives {0, 0, 100, 50}.
    std::replace(vb.begin(), vb.end(), ',', ' ');
    double v[4];
    const char* at = vb.c_str();
    for (double& x : v) {
        char* end = nullptr;
        x = std::strtod(at, &end);
        if (end == at || !std::isfinite(x)) return std::nullopt;
        // As librsvg reads them: in single precision.
        x = double(float(x));
        at = end;
    }
    while (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r') ++at;
    // Leftover text, such as a fifth number or a unit, is not the plain case; parse then asks
    // librsvg for the size.
    if (*at || v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return Rectangle{v[0], v[1], v[2], v[3]};
}

RsvgHandle* newHandle(const std::string& text, const std::string& baseDir, std::string* error) {
    // The stream reads text in place, with no copy and no free function, which works because
    // loading ends before this returns. The caller owns the handle.
    GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), gssize(text.size()), nullptr);
    // The file name is only a last part to drop: relative references resolve against baseDir.
    GFile* base = baseDir.empty() ? nullptr : g_file_new_for_path((baseDir + "/document.svg").c_str());
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &err);
    g_object_unref(stream);
    if (base) g_object_unref(base);
    if (!h && error) *error = err ? err->message : "the SVG does not parse";
    if (err) g_error_free(err);
    return h;
}

void renderHandle(RsvgHandle* h, cairo_t* cr, const Rectangle& viewport) {
    // The viewport is the viewBox itself, so user units map 1:1 onto cr's space.
    RsvgRectangle vp{viewport.x, viewport.y, viewport.width, viewport.height};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(h, cr, &vp, &err) && err) g_error_free(err);
}

}  // namespace

VectorPrerender* SvgDocument::recording_ = nullptr;

std::string SvgDocument::outsideRefusal(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return "the SVG does not parse";
    OutsideCheck check(doc.document_element());
    const long elements = check.count(doc.document_element());
    if (!check.refusal.empty()) return check.refusal;
    if (elements > MAX_OUTSIDE_ELEMENTS)
        return "it draws more than " + std::to_string(MAX_OUTSIDE_ELEMENTS) + " elements once its <use>s are expanded";
    return "";
}

int SvgDocument::maxRasterSide() const {
    return source_ == SvgSource::OUTSIDE ? MAX_OUTSIDE_RASTER_SIDE : kMaxOwnRasterSide;
}

std::shared_ptr<SvgDocument> SvgDocument::parse(const std::string& text, const std::string& baseDir,
                                                std::string* error, SvgSource source) {
    if (source == SvgSource::OUTSIDE) {
        if (std::string why = outsideRefusal(text); !why.empty()) {
            if (error) *error = "art from outside the game: " + why;
            return nullptr;
        }
    }
    std::shared_ptr<SvgDocument> doc(new SvgDocument());
    doc->source_ = source;
    // Only the text is searched, so <textPath, or a mention within an XML comment, also rules out
    // drawing ahead.
    doc->offThread_ = source == SvgSource::OWN && text.find("<text") == std::string::npos &&
                      text.find("<image") == std::string::npos;
    // Our own art with a plain viewBox is read by librsvg when it is first drawn here; art
    // that is drawn ahead on the workers never is.
    const std::optional<Rectangle> box = source == SvgSource::OWN ? plainViewBox(text) : std::nullopt;
    // Kept for a handle or a copy made later; other documents get their handle in this call and
    // need no text.
    if (doc->offThread_ || box) {
        doc->text_ = text;
        doc->baseDir_ = baseDir;
    }
    // No handle is made yet, so an error that plainViewBox does not notice never reaches the
    // caller's error: handle() traces it at the first drawing.
    if (box) {
        doc->bounds_ = *box;
        doc->viewport_ = *box;
        return doc;
    }
    // Text in SVG draws with our fonts too.
    (void)textlayout::measureContext();
    RsvgHandle* h = newHandle(text, baseDir, error);
    if (!h) return nullptr;
    doc->handle_ = h;
    gboolean hasW = FALSE, hasH = FALSE, hasVb = FALSE;
    RsvgLength w{}, hgt{};
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &w, &hasH, &hgt, &hasVb, &vb);
    double pw = 0, ph = 0;
    // The first source that gives a positive size wins: the viewBox, then the size in pixels, then
    // the ink measured in a 1024 by 1024 viewport.
    if (hasVb && vb.width > 0 && vb.height > 0) {
        doc->bounds_ = {vb.x, vb.y, vb.width, vb.height};
        doc->viewport_ = doc->bounds_;
    } else if (rsvg_handle_get_intrinsic_size_in_pixels(h, &pw, &ph) && pw > 0 && ph > 0) {
        doc->bounds_ = {0, 0, pw, ph};
        doc->viewport_ = doc->bounds_;
    } else {
        RsvgRectangle viewport{0, 0, 1024, 1024}, ink{}, logical{};
        if (rsvg_handle_get_geometry_for_layer(h, nullptr, &viewport, &ink, &logical, nullptr))
            doc->bounds_ = {ink.x, ink.y, ink.width, ink.height};
        // The viewport starts at the origin, so the art keeps its coordinates: ink at 10,20 of
        // size 30 by 40 gives 40 by 60. The minimum of 1 keeps it from being empty.
        doc->viewport_ = {0, 0, std::max(1.0, doc->bounds_.right()), std::max(1.0, doc->bounds_.bottom())};
    }
    return doc;
}

SvgDocument::~SvgDocument() {
    if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

void* SvgDocument::handle() const {
    // A failure is final: the text is parsed and the trace written once, and later draws get null.
    if (!handle_ && !unreadable_) {
        (void)textlayout::measureContext();
        std::string why;
        handle_ = newHandle(text_, baseDir_, &why);
        unreadable_ = !handle_;
        if (unreadable_) trace("SvgDocument: the SVG is not drawn (" + why + ")");
    }
    return handle_;
}

void SvgDocument::render(cairo_t* cr) const {
    if (bounds_.isEmpty()) return;
    if (!ahead_.empty() || (recording_ && offThread_)) {
        cairo_matrix_t cm;
        cairo_get_matrix(cr, &cm);
        const double matrix[6] = {cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
        cairo_surface_t* target = cairo_get_target(cr);
        const bool image = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE;
        const int w = image ? cairo_image_surface_get_width(target) : 0;
        const int h = image ? cairo_image_surface_get_height(target) : 0;
        // The match must be exact, as pixels made for scale 2 would not be right at 2.01.
        for (const auto& a : ahead_) {
            if (a.width != w || a.height != h || !std::equal(std::begin(matrix), std::end(matrix), a.matrix)) continue;
            // Made exactly as below on a fresh surface like this one: laid over it as it is.
            cairo_save(cr);
            // The picture has the matrix in its pixels already; applying it again would move and
            // scale it twice.
            cairo_identity_matrix(cr);
            cairo_set_source_surface(cr, a.surface.get(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            return;
        }
        // When note answers true, this call draws nothing.
        if (recording_ && image && recording_->note(*this, matrix, w, h)) return;
    }
    if (void* h = handle()) renderHandle(static_cast<RsvgHandle*>(h), cr, viewport_);
}

// Makes its own handle and works from its arguments, sharing no state with a document. The caller
// must destroy the surface; null means the text did not parse or the surface could not be made.
cairo_surface_t* SvgDocument::drawCopy(const std::string& text, const std::string& baseDir, const Rectangle& viewport,
                                       const double (&matrix)[6], int width, int height) {
    RsvgHandle* h = newHandle(text, baseDir, nullptr);
    if (!h) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo signals failure by the surface's status, not by null, and the error surface is
    // released like any other.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        g_object_unref(h);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    cairo_matrix_t cm{matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]};
    cairo_set_matrix(cr, &cm);
    renderHandle(h, cr, viewport);
    cairo_destroy(cr);
    // Finishes pending drawing, so the pixels can be read directly.
    cairo_surface_flush(s);
    g_object_unref(h);
    return s;
}

}  // namespace rt
