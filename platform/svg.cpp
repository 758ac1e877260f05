#include "platform/svg.h"

#include <cairo.h>

#include <algorithm>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include "platform/text_layout.h"

namespace rt {

std::shared_ptr<SvgDocument> SvgDocument::parse(const std::string& text, const std::string& baseDir,
                                                std::string* error) {
    // Text in SVG draws with our fonts too.
    (void)textlayout::measureContext();
    GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), gssize(text.size()), nullptr);
    GFile* base = baseDir.empty() ? nullptr : g_file_new_for_path((baseDir + "/document.svg").c_str());
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &err);
    g_object_unref(stream);
    if (base) g_object_unref(base);
    if (!h) {
        if (error) *error = err ? err->message : "the SVG does not parse";
        if (err) g_error_free(err);
        return nullptr;
    }
    std::shared_ptr<SvgDocument> doc(new SvgDocument());
    doc->handle_ = h;
    gboolean hasW = FALSE, hasH = FALSE, hasVb = FALSE;
    RsvgLength w{}, hgt{};
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &w, &hasH, &hgt, &hasVb, &vb);
    double pw = 0, ph = 0;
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
        doc->viewport_ = {0, 0, std::max(1.0, doc->bounds_.right()), std::max(1.0, doc->bounds_.bottom())};
    }
    return doc;
}

SvgDocument::~SvgDocument() {
    if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

void SvgDocument::render(cairo_t* cr) const {
    if (!handle_ || bounds_.isEmpty()) return;
    // The viewport is the viewBox itself, so user units map 1:1 onto cr's space.
    RsvgRectangle viewport{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(static_cast<RsvgHandle*>(handle_), cr, &viewport, &err) && err)
        g_error_free(err);
}

}  // namespace rt
