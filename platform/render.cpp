// The cairo renderer: walks a display subtree and draws it into a picture.
//
// Vector art (shapes, SVG) and text are rasterised once at the scale they are shown at and
// kept, per object, until their content or their scale changes; bitmaps are drawn straight
// from their pixels. Colour transforms and alpha concatenate down the tree and apply to each
// leaf, as the runtime's display model has it.
#include "platform/render.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/svg.h"
#include "platform/text_layout.h"

namespace rt {

namespace {

constexpr int kMaxRasterSide = 4096;

// ---------------------------------------------------------------------------------------
// Colour transforms

ColorTransform concat(const ColorTransform& p, const ColorTransform& c) {
    ColorTransform r;
    r.redMultiplier = p.redMultiplier * c.redMultiplier;
    r.greenMultiplier = p.greenMultiplier * c.greenMultiplier;
    r.blueMultiplier = p.blueMultiplier * c.blueMultiplier;
    r.alphaMultiplier = p.alphaMultiplier * c.alphaMultiplier;
    r.redOffset = p.redMultiplier * c.redOffset + p.redOffset;
    r.greenOffset = p.greenMultiplier * c.greenOffset + p.greenOffset;
    r.blueOffset = p.blueMultiplier * c.blueOffset + p.blueOffset;
    r.alphaOffset = p.alphaMultiplier * c.alphaOffset + p.alphaOffset;
    return r;
}

// True when the transform changes nothing but alpha by a factor (drawn with paint_with_alpha).
bool alphaOnly(const ColorTransform& c) {
    return c.redMultiplier == 1 && c.greenMultiplier == 1 && c.blueMultiplier == 1 && c.redOffset == 0 &&
           c.greenOffset == 0 && c.blueOffset == 0 && c.alphaOffset == 0;
}

// The part of a transform baked into cached pixels: everything but the alpha factor.
bool sameColorPart(const ColorTransform& a, const ColorTransform& b) {
    return a.redMultiplier == b.redMultiplier && a.greenMultiplier == b.greenMultiplier &&
           a.blueMultiplier == b.blueMultiplier && a.redOffset == b.redOffset && a.greenOffset == b.greenOffset &&
           a.blueOffset == b.blueOffset && a.alphaOffset == b.alphaOffset;
}

uint8_t clamp8(double v) { return v <= 0 ? 0 : v >= 255 ? 255 : uint8_t(v + 0.5); }

// Applies the colour part of ct (alpha factor 1) to premultiplied pixels in place.
void applyColorTransform(uint32_t* px, size_t n, const ColorTransform& ct) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t p = px[i];
        uint32_t a = p >> 24;
        double r = 0, g = 0, b = 0;
        if (a) {
            r = ((p >> 16) & 0xFF) * 255.0 / a;
            g = ((p >> 8) & 0xFF) * 255.0 / a;
            b = (p & 0xFF) * 255.0 / a;
        }
        uint8_t na = a ? clamp8(a + ct.alphaOffset) : 0;
        uint8_t nr = clamp8(r * ct.redMultiplier + ct.redOffset);
        uint8_t ng = clamp8(g * ct.greenMultiplier + ct.greenOffset);
        uint8_t nb = clamp8(b * ct.blueMultiplier + ct.blueOffset);
        auto pm = [na](uint8_t c) { return uint32_t((c * na + 127) / 255); };
        px[i] = (uint32_t(na) << 24) | (pm(nr) << 16) | (pm(ng) << 8) | pm(nb);
    }
}

void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) applyColorTransform(reinterpret_cast<uint32_t*>(data + size_t(y) * stride), w, ct);
    cairo_surface_mark_dirty(s);
}

// ---------------------------------------------------------------------------------------
// Caches

struct SurfaceRef {
    cairo_surface_t* s = nullptr;
    SurfaceRef() = default;
    explicit SurfaceRef(cairo_surface_t* x) : s(x) {}
    SurfaceRef(const SurfaceRef&) = delete;
    SurfaceRef& operator=(const SurfaceRef&) = delete;
    SurfaceRef(SurfaceRef&& o) noexcept : s(o.s) { o.s = nullptr; }
    SurfaceRef& operator=(SurfaceRef&& o) noexcept {
        std::swap(s, o.s);
        return *this;
    }
    ~SurfaceRef() {
        if (s) cairo_surface_destroy(s);
    }
};

// Text fields: what besides the content version changes their picture.
struct TextKey {
    bool multiline, wordWrap, border, background, password, focused;
    uint32_t borderColor, backgroundColor;
    double boxW, boxH;
    int caret;
    bool operator==(const TextKey&) const = default;
};

struct Raster {
    SurfaceRef surf;
    double sx = 0, sy = 0;  // scale the raster was made at
    int x0 = 0, y0 = 0;     // raster pixel (0, 0) lies at scaled-local (x0, y0)
    uint64_t version = ~0ull;
    uint64_t source = 0;  // bitmaps: the serial of the picture the copy was made from
    ColorTransform ct;
    TextKey text{};
    Point caretTop, caretBottom;  // text fields: the caret in local space
    bool built = false;
};

struct Entry {
    std::weak_ptr<const Object> owner;
    Raster raster;
};

struct BitmapSurface {
    std::weak_ptr<const Object> owner;
    SurfaceRef surf;
    const uint32_t* data = nullptr;
    int w = 0, h = 0;
    uint64_t version = 0;
};

std::unordered_map<const void*, Entry>& rasterCache() {
    static auto* m = new std::unordered_map<const void*, Entry>();
    return *m;
}
std::unordered_map<const void*, BitmapSurface>& bitmapCache() {
    static auto* m = new std::unordered_map<const void*, BitmapSurface>();
    return *m;
}

// Drops the entries of objects that are gone.
void sweepCaches() {
    static uint64_t calls = 0;
    if (++calls % 128) return;
    auto& rc = rasterCache();
    for (auto it = rc.begin(); it != rc.end();) it = it->second.owner.expired() ? rc.erase(it) : std::next(it);
    auto& bc = bitmapCache();
    for (auto it = bc.begin(); it != bc.end();) it = it->second.owner.expired() ? bc.erase(it) : std::next(it);
}

// The cache entry of a shared object; null for objects that no shared_ptr owns (those are
// drawn without caching).
Raster* rasterFor(const DisplayObject& o) {
    std::weak_ptr<const Object> w = o.weak_from_this();
    if (w.expired()) return nullptr;
    auto& e = rasterCache()[&o];
    auto locked = e.owner.lock();
    if (!locked || locked.get() != static_cast<const Object*>(&o)) {
        e.owner = w;
        e.raster = Raster{};
    }
    return &e.raster;
}

cairo_surface_t* wrapPixels(BitmapData& bd) {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bd.data()), CAIRO_FORMAT_ARGB32,
                                               bd.width(), bd.height(), bd.stride());
}

// A cairo surface over a picture's pixels (not a copy), cached per picture. The caller
// does not own it unless *temp is set.
cairo_surface_t* surfaceOf(const BitmapData& bd, bool* temp) {
    auto& bdm = const_cast<BitmapData&>(bd);
    *temp = false;
    std::weak_ptr<const Object> w = bd.weak_from_this();
    if (w.expired()) {
        *temp = true;
        return wrapPixels(bdm);
    }
    auto& e = bitmapCache()[&bd];
    auto locked = e.owner.lock();
    if (!locked || locked.get() != static_cast<const Object*>(&bd) || e.data != bd.data() || e.w != bd.width() ||
        e.h != bd.height() || !e.surf.s) {
        e.owner = w;
        e.surf = SurfaceRef(wrapPixels(bdm));
        e.data = bd.data();
        e.w = bd.width();
        e.h = bd.height();
        e.version = bd.version();
    } else if (e.version != bd.version()) {
        cairo_surface_mark_dirty(e.surf.s);
        e.version = bd.version();
    }
    return e.surf.s;
}

// ---------------------------------------------------------------------------------------
// Drawing

struct Frame {
    cairo_t* cr;
    int width, height;
    bool smoothing;
    const DisplayObject* root;
    Matrix rootToDevice;  // the root's space to the target's pixels
    PixelRect clipBox;    // the box of the pixels that may be painted, in the target's pixels
};

cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Cairo refuses singular and non-finite matrices and then stops drawing altogether, so an
// object at scale 0 or at a NaN position is skipped: it would show nothing anyway.
bool drawable(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::abs(det) > 1e-12;
}

bool isPlainTranslation(const Matrix& m) {
    return std::abs(m.a - 1) < 1e-9 && std::abs(m.d - 1) < 1e-9 && std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
}

// Paints surface s whose pixel space maps to the device through m. Nothing is done when
// what it covers (with a pixel for sampling and rounding) lies outside cull.
void paintSurface(cairo_t* cr, const PixelRect& cull, cairo_surface_t* s, Matrix m, bool smooth, double alpha) {
    if (!drawable(m)) return;
    Rectangle d = m.transformRect({0, 0, double(cairo_image_surface_get_width(s)), double(cairo_image_surface_get_height(s))});
    if (!(d.right() + 2 > cull.x && d.x - 2 < cull.right() && d.bottom() + 2 > cull.y && d.y - 2 < cull.bottom()))
        return;
    cairo_save(cr);
    cairo_filter_t filter = smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST;
    if (isPlainTranslation(m)) {
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
        filter = CAIRO_FILTER_NEAREST;
    }
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    if (alpha >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void setColor(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

// Replays vector commands. Fills use the even-odd rule; a path is filled and stroked when
// the fill or the line style changes, at endFill, and at the end.
void replayGraphics(cairo_t* cr, const Graphics& g) {
    cairo_pattern_t* fill = nullptr;
    bool haveLine = false;
    double lineW = 0;
    uint32_t lineColor = 0;
    double lineAlpha = 1;
    bool pathEmpty = true;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto flush = [&] {
        if (!pathEmpty) {
            if (fill) {
                cairo_set_source(cr, fill);
                cairo_fill_preserve(cr);
            }
            if (haveLine) {
                setColor(cr, lineColor, lineAlpha);
                cairo_set_line_width(cr, std::max(lineW, 1.0));
                cairo_stroke_preserve(cr);
            }
        }
        cairo_new_path(cr);
        pathEmpty = true;
    };
    double penX = 0, penY = 0;
    for (const auto& c : g.commands()) {
        using C = Graphics::Command;
        switch (c.op) {
            case C::BEGIN_FILL:
            case C::BEGIN_GRADIENT:
                flush();
                if (fill) cairo_pattern_destroy(fill);
                if (c.op == C::BEGIN_FILL) {
                    fill = cairo_pattern_create_rgba(((c.color >> 16) & 0xFF) / 255.0, ((c.color >> 8) & 0xFF) / 255.0,
                                                     (c.color & 0xFF) / 255.0, std::clamp(c.alpha, 0.0, 1.0));
                } else {
                    fill = cairo_pattern_create_linear(c.v[0], c.v[1], c.v[2], c.v[3]);
                    for (const auto& s : c.stops)
                        cairo_pattern_add_color_stop_rgba(fill, std::clamp(s.ratio, 0.0, 1.0),
                                                          ((s.color >> 16) & 0xFF) / 255.0,
                                                          ((s.color >> 8) & 0xFF) / 255.0, (s.color & 0xFF) / 255.0,
                                                          std::clamp(s.alpha, 0.0, 1.0));
                }
                break;
            case C::END_FILL:
                flush();
                if (fill) cairo_pattern_destroy(fill);
                fill = nullptr;
                break;
            case C::LINE_STYLE:
                flush();
                haveLine = c.v[0] > 0;
                lineW = c.v[0];
                lineColor = c.color;
                lineAlpha = c.alpha;
                break;
            case C::MOVE_TO:
                cairo_move_to(cr, c.v[0], c.v[1]);
                penX = c.v[0];
                penY = c.v[1];
                break;
            case C::LINE_TO:
                if (!cairo_has_current_point(cr)) cairo_move_to(cr, penX, penY);
                cairo_line_to(cr, c.v[0], c.v[1]);
                penX = c.v[0];
                penY = c.v[1];
                pathEmpty = false;
                break;
            case C::CURVE_TO: {
                if (!cairo_has_current_point(cr)) cairo_move_to(cr, penX, penY);
                double x0 = penX, y0 = penY;
                double qx = c.v[0], qy = c.v[1], x2 = c.v[2], y2 = c.v[3];
                cairo_curve_to(cr, x0 + 2.0 / 3 * (qx - x0), y0 + 2.0 / 3 * (qy - y0), x2 + 2.0 / 3 * (qx - x2),
                               y2 + 2.0 / 3 * (qy - y2), x2, y2);
                penX = x2;
                penY = y2;
                pathEmpty = false;
                break;
            }
            case C::RECT:
                cairo_new_sub_path(cr);
                cairo_rectangle(cr, c.v[0], c.v[1], c.v[2], c.v[3]);
                pathEmpty = false;
                break;
            case C::ROUND_RECT: {
                double x = c.v[0], y = c.v[1], w = c.v[2], h = c.v[3];
                double rx = std::min(std::abs(c.v[4]) / 2, std::abs(w) / 2);
                double ry = std::min(std::abs(c.v[5] > 0 ? c.v[5] : c.v[4]) / 2, std::abs(h) / 2);
                cairo_new_sub_path(cr);
                if (rx <= 0 || ry <= 0) {
                    cairo_rectangle(cr, x, y, w, h);
                } else {
                    auto corner = [&](double cx, double cy, double a0) {
                        cairo_save(cr);
                        cairo_translate(cr, cx, cy);
                        cairo_scale(cr, rx, ry);
                        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
                        cairo_restore(cr);
                    };
                    corner(x + w - rx, y + ry, -M_PI / 2);
                    corner(x + w - rx, y + h - ry, 0);
                    corner(x + rx, y + h - ry, M_PI / 2);
                    corner(x + rx, y + ry, M_PI);
                    cairo_close_path(cr);
                }
                pathEmpty = false;
                break;
            }
            case C::CIRCLE:
                cairo_new_sub_path(cr);
                cairo_arc(cr, c.v[0], c.v[1], c.v[2], 0, 2 * M_PI);
                cairo_close_path(cr);
                pathEmpty = false;
                break;
            case C::ELLIPSE: {
                double w = c.v[2], h = c.v[3];
                if (w == 0 || h == 0) break;
                cairo_new_sub_path(cr);
                cairo_save(cr);
                cairo_translate(cr, c.v[0] + w / 2, c.v[1] + h / 2);
                cairo_scale(cr, w / 2, h / 2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                cairo_close_path(cr);
                pathEmpty = false;
                break;
            }
        }
    }
    flush();
    if (fill) cairo_pattern_destroy(fill);
}

// Whether an object drawn through m shows at all, and the colour transform it is drawn
// with. A root drawn as a source (and a mask) shows without its own visibility, alpha and
// colour.
bool shows(const DisplayObject& o, const Matrix& m, const ColorTransform& parentCt, bool isRoot, ColorTransform& ct) {
    if (!isRoot && !o.visible()) return false;
    if (!drawable(m)) return false;
    ct = parentCt;
    if (!isRoot) {
        ct = concat(parentCt, o.colorTransform);
        ct.alphaMultiplier *= o.alpha();
    }
    return ct.alphaMultiplier > 0 || ct.alphaOffset > 0;
}

// The children of a container that serve as a sibling's mask, drawn only as masks.
std::vector<const DisplayObject*> siblingMasks(const std::vector<DisplayObjectPtr>& kids) {
    std::vector<const DisplayObject*> masks;
    for (const auto& k : kids)
        if (k && k->mask) masks.push_back(k->mask.get());
    return masks;
}

bool isSiblingMask(const std::vector<const DisplayObject*>& masks, const DisplayObject* k) {
    return !masks.empty() && std::find(masks.begin(), masks.end(), k) != masks.end();
}

void drawNode(const Frame& f, const DisplayObject& o, const Matrix& m, const ColorTransform& ct, bool isRoot,
              bool skipFilters);

// The scale at which vector art of local bounds lb, shown through m, is rasterised, and
// the factor (fit, at most 1) by which very large art is made coarser. False when the art
// is not drawn at all.
bool rasterScale(const Rectangle& lb, const Matrix& m, int maxSide, double& sx, double& sy, double& fit) {
    if (lb.isEmpty() || !std::isfinite(lb.x) || !std::isfinite(lb.y) || !std::isfinite(lb.width) ||
        !std::isfinite(lb.height))
        return false;
    sx = std::hypot(m.a, m.b);
    sy = std::hypot(m.c, m.d);
    if (sx < 1e-6 || sy < 1e-6 || !std::isfinite(sx) || !std::isfinite(sy)) return false;
    // Keep rasters to a sane size: very large art is made at a lower resolution.
    fit = std::min({1.0, maxSide / (lb.width * sx + 2), maxSide / (lb.height * sy + 2)});
    sx *= fit;
    sy *= fit;
    // Art that lies absurdly far from its origin is not drawn (its raster offsets would overflow).
    constexpr double kFar = 1e8;
    return !(std::abs(lb.x * sx) > kFar || std::abs(lb.y * sy) > kFar || std::abs(lb.right() * sx) > kFar ||
             std::abs(lb.bottom() * sy) > kFar);
}

template <class Paint>
void drawCachedVector(const Frame& f, const DisplayObject& o, Rectangle lb, const Matrix& m, const ColorTransform& ct,
                      uint64_t version, const TextKey* textKey, Paint paint, int maxSide = kMaxRasterSide) {
    double sx, sy, fit;
    if (!rasterScale(lb, m, maxSide, sx, sy, fit)) return;
    Raster local;
    Raster* r = rasterFor(o);
    if (!r) r = &local;
    auto near = [](double a, double b) { return std::abs(a - b) <= 1e-4 * std::max(1.0, std::abs(b)); };
    bool fresh = r->built && r->version == version && near(r->sx, sx) && near(r->sy, sy) && sameColorPart(r->ct, ct) &&
                 (!textKey || r->text == *textKey);
    if (!fresh) {
        int x0 = int(std::floor(lb.x * sx)) - 1, y0 = int(std::floor(lb.y * sy)) - 1;
        int x1 = int(std::ceil(lb.right() * sx)) + 1, y1 = int(std::ceil(lb.bottom() * sy)) + 1;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
        cairo_t* cr = cairo_create(s);
        cairo_translate(cr, -x0, -y0);
        cairo_scale(cr, sx, sy);
        cairo_font_options_t* fo = cairo_font_options_copy(textlayout::fontOptions());
        cairo_set_font_options(cr, fo);
        cairo_font_options_destroy(fo);
        paint(cr, *r);
        cairo_destroy(cr);
        if (!alphaOnly(ct)) applyColorTransform(s, ct);
        cairo_surface_flush(s);
        r->surf = SurfaceRef(s);
        r->sx = sx;
        r->sy = sy;
        r->x0 = x0;
        r->y0 = y0;
        r->version = version;
        r->ct = ct;
        if (textKey) r->text = *textKey;
        r->built = true;
    }
    Matrix toDevice = Matrix::translation(r->x0, r->y0).then(Matrix::scaling(1 / r->sx, 1 / r->sy)).then(m);
    paintSurface(f.cr, f.clipBox, r->surf.s, toDevice, true, ct.alphaMultiplier);
    if (textKey && textKey->focused) {
        // The caret: a one-pixel line in the text's colour, drawn live over the cached text.
        Point a = m.transformPoint(r->caretTop), b = m.transformPoint(r->caretBottom);
        cairo_save(f.cr);
        const auto* tf = static_cast<const TextField*>(&o);
        setColor(f.cr, tf->getTextFormat().color.value_or(0), ct.alphaMultiplier);
        cairo_set_line_width(f.cr, 1);
        cairo_move_to(f.cr, std::floor(a.x) + 0.5, a.y);
        cairo_line_to(f.cr, std::floor(b.x) + 0.5, b.y);
        cairo_stroke(f.cr);
        cairo_restore(f.cr);
    }
}

TextKey textKeyOf(const TextField& tf, const Rectangle& box) {
    const Stage* st = tf.stage();
    return {tf.multiline,
            tf.wordWrap,
            tf.border,
            tf.background,
            tf.displayAsPassword,
            st && tf.type() == TextField::Type::INPUT && st->focus() == &tf,
            tf.borderColor,
            tf.backgroundColor,
            box.width,
            box.height,
            tf.caretIndex()};
}

void drawTextField(const Frame& f, const TextField& tf, const Matrix& m, const ColorTransform& ct) {
    Rectangle box = tf.contentBounds();
    if (box.isEmpty()) return;
    TextKey key = textKeyOf(tf, box);
    drawCachedVector(f, tf, box, m, ct, tf.contentVersion(), &key, [&](cairo_t* cr, Raster& r) {
        if (tf.background) {
            setColor(cr, tf.backgroundColor, 1);
            cairo_rectangle(cr, box.x, box.y, box.width, box.height);
            cairo_fill(cr);
        }
        cairo_save(cr);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_clip(cr);
        PangoContext* ctx = pango_font_map_create_context(pango_context_get_font_map(textlayout::measureContext()));
        pango_cairo_context_set_resolution(ctx, 72);
        pango_cairo_context_set_font_options(ctx, textlayout::fontOptions());
        pango_cairo_update_context(cr, ctx);
        PangoLayout* layout = textlayout::createLayout(tf, ctx);
        Point origin = textlayout::layoutOrigin(tf, layout);
        cairo_move_to(cr, origin.x, origin.y);
        pango_cairo_show_layout(cr, layout);
        PangoRectangle strong{};
        pango_layout_get_cursor_pos(layout, textlayout::caretByteIndex(tf), &strong, nullptr);
        r.caretTop = {origin.x + strong.x / double(PANGO_SCALE), origin.y + strong.y / double(PANGO_SCALE)};
        r.caretBottom = {r.caretTop.x, r.caretTop.y + strong.height / double(PANGO_SCALE)};
        g_object_unref(layout);
        g_object_unref(ctx);
        cairo_restore(cr);
        if (tf.border) {
            setColor(cr, tf.borderColor, 1);
            cairo_set_line_width(cr, 1);
            cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, box.width - 1, box.height - 1);
            cairo_stroke(cr);
        }
    });
}

void drawBitmap(const Frame& f, const Bitmap& b, const Matrix& m, const ColorTransform& ct) {
    const auto& bd = b.bitmapData();
    if (!bd || bd->disposed() || bd->width() <= 0 || bd->height() <= 0) return;
    bool temp = false;
    cairo_surface_t* s = surfaceOf(*bd, &temp);
    bool smooth = f.smoothing && b.smoothing();
    if (alphaOnly(ct)) {
        paintSurface(f.cr, f.clipBox, s, m, smooth, ct.alphaMultiplier);
    } else {
        // A tinted copy, kept while the picture and the tint stay the same.
        Raster local;
        Raster* r = rasterFor(b);
        if (!r) r = &local;
        if (!r->built || r->source != bd->serial() || r->version != bd->version() || !sameColorPart(r->ct, ct)) {
            cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bd->width(), bd->height());
            cairo_t* cr = cairo_create(copy);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
            applyColorTransform(copy, ct);
            r->surf = SurfaceRef(copy);
            r->source = bd->serial();
            r->version = bd->version();
            r->ct = ct;
            r->built = true;
        }
        paintSurface(f.cr, f.clipBox, r->surf.s, m, smooth, ct.alphaMultiplier);
    }
    if (temp) cairo_surface_destroy(s);
}

void drawContent(const Frame& f, const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    if (o.opaqueBackground) {
        Rectangle lb = o.getBounds(&o);
        if (!lb.isEmpty()) {
            cairo_save(f.cr);
            cairo_matrix_t cm = toCairo(m);
            cairo_set_matrix(f.cr, &cm);
            setColor(f.cr, *o.opaqueBackground, ct.alphaMultiplier);
            cairo_rectangle(f.cr, lb.x, lb.y, lb.width, lb.height);
            cairo_fill(f.cr);
            cairo_restore(f.cr);
        }
    }
    if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
        drawBitmap(f, *b, m, ct);
    } else if (auto* tf = dynamic_cast<const TextField*>(&o)) {
        drawTextField(f, *tf, m, ct);
    } else if (auto* sv = dynamic_cast<const SvgGraphic*>(&o)) {
        if (sv->document())
            drawCachedVector(f, o, sv->document()->bounds(), m, ct, o.contentVersion(), nullptr,
                             [&](cairo_t* cr, Raster&) { sv->document()->render(cr); },
                             sv->document()->maxRasterSide());
    } else {
        const Graphics* g = nullptr;
        if (auto* sh = dynamic_cast<const Shape*>(&o)) g = &sh->graphics();
        else if (auto* sp = dynamic_cast<const Sprite*>(&o)) g = &sp->graphics();
        if (g && !g->empty())
            drawCachedVector(f, o, g->bounds(), m, ct, o.contentVersion(), nullptr,
                             [&](cairo_t* cr, Raster&) { replayGraphics(cr, *g); });
    }
    if (o.isContainer()) {
        const auto& kids = static_cast<const DisplayObjectContainer&>(o).children();
        const auto masks = siblingMasks(kids);
        std::vector<DisplayObjectPtr> snapshot(kids);  // the list may not change under the walk, but be safe
        for (const auto& k : snapshot) {
            if (!k || isSiblingMask(masks, k.get())) continue;
            drawNode(f, *k, k->matrix().then(m), ct, false, false);
        }
    }
}

// The whole pixels of a width x height target that a device-space rectangle grown by pad
// touches; empty when it lies outside.
PixelRect pixelsCovering(const Rectangle& d, double pad, int width, int height) {
    auto clampTo = [](double v, int hi) { return std::isfinite(v) ? int(std::clamp(v, 0.0, double(hi))) : 0; };
    int x0 = clampTo(std::floor(d.x - pad), width), y0 = clampTo(std::floor(d.y - pad), height);
    int x1 = clampTo(std::ceil(d.right() + pad), width), y1 = clampTo(std::ceil(d.bottom() + pad), height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Device-space rectangle, clipped to the target, of an object drawn through m.
bool deviceRect(const Frame& f, const DisplayObject& o, const Matrix& m, double pad, int& x, int& y, int& w, int& h) {
    Rectangle lb = o.getBounds(&o);
    if (lb.isEmpty()) return false;
    PixelRect r = pixelsCovering(m.transformRect(lb), pad, f.width, f.height);
    if (r.empty()) return false;
    x = r.x;
    y = r.y;
    w = r.w;
    h = r.h;
    return true;
}

// Box blur of an alpha plane, horizontally then vertically.
void boxBlur(std::vector<float>& a, int w, int h, int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(a.size());
    float norm = 1.0f / float(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        const float* src = &a[size_t(y) * w];
        float* dst = &tmp[size_t(y) * w];
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += src[std::clamp(i, 0, w - 1)] * (i >= 0 && i < w ? 1.f : 0.f);
        for (int x = 0; x < w; ++x) {
            dst[x] = sum * norm;
            int add = x + radius + 1, sub = x - radius;
            if (add < w) sum += src[add];
            if (sub >= 0) sum -= src[sub];
        }
    }
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int i = 0; i <= radius && i < h; ++i) sum += tmp[size_t(i) * w + x];
        for (int y = 0; y < h; ++y) {
            a[size_t(y) * w + x] = sum * norm;
            int add = y + radius + 1, sub = y - radius;
            if (add < h) sum += tmp[size_t(add) * w + x];
            if (sub >= 0) sum -= tmp[size_t(sub) * w + x];
        }
    }
}

// Filter values within what the runtime draws: blur 0..255, a finite distance.
double blurOf(const Filter& fl) { return std::isfinite(fl.blur) ? std::clamp(fl.blur, 0.0, 255.0) : 0; }
double distanceOf(const Filter& fl) {
    return fl.kind == Filter::DROP_SHADOW && std::isfinite(fl.distance) ? std::clamp(fl.distance, -1000.0, 1000.0) : 0;
}

// How far beyond an object's bounds its filters reach.
double filterPad(const DisplayObject& o) {
    double pad = 2;
    for (const auto& fl : o.filters) pad = std::max(pad, blurOf(fl) * 2 + std::abs(distanceOf(fl)) + 2);
    return pad;
}

// Where a filter's shadow is painted: moved by its distance along its angle.
Point shadowOffset(const Filter& fl) {
    if (fl.kind != Filter::DROP_SHADOW || !std::isfinite(fl.angle)) return {};
    return {std::cos(fl.angle * M_PI / 180) * distanceOf(fl), std::sin(fl.angle * M_PI / 180) * distanceOf(fl)};
}

// The pixels a filtered object drawn through the picture r (its bounds grown by its
// filters' pad) can touch: r, and r moved by each shadow's offset.
PixelRect filteredReach(const DisplayObject& o, const PixelRect& r, int width, int height) {
    PixelRect reach = r;
    for (const auto& fl : o.filters) {
        Point d = shadowOffset(fl);
        int dx = int(std::floor(d.x)), dy = int(std::floor(d.y));
        reach = reach.united({r.x + dx - 1, r.y + dy - 1, r.w + 3, r.h + 3});
    }
    int l = std::max(reach.x, 0), t = std::max(reach.y, 0);
    PixelRect c{l, t, std::min(reach.right(), width) - l, std::min(reach.bottom(), height) - t};
    return c.empty() ? PixelRect{} : c;
}

void drawFiltered(const Frame& f, const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    double pad = filterPad(o);
    int x, y, w, h;
    if (!deviceRect(f, o, m, pad, x, y, w, h)) return;
    // Nothing of it, nor of its shadows, falls where pixels may change.
    if (!filteredReach(o, {x, y, w, h}, f.width, f.height).intersects(f.clipBox)) return;
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(tmp);
    Frame sub{cr, w, h, f.smoothing, f.root, f.rootToDevice.then(Matrix::translation(-x, -y)), PixelRect{0, 0, w, h}};
    drawNode(sub, o, m.then(Matrix::translation(-x, -y)), ct, false, true);
    cairo_destroy(cr);
    cairo_surface_flush(tmp);
    const unsigned char* data = cairo_image_surface_get_data(tmp);
    int stride = cairo_image_surface_get_stride(tmp);
    for (const auto& fl : o.filters) {
        std::vector<float> a(size_t(w) * h);
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                a[size_t(yy) * w + xx] = (reinterpret_cast<const uint32_t*>(data + size_t(yy) * stride)[xx] >> 24) / 255.f;
        int radius = int(std::round(blurOf(fl) / 2));
        boxBlur(a, w, h, radius);
        boxBlur(a, w, h, radius);
        cairo_surface_t* sh = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        unsigned char* sd = cairo_image_surface_get_data(sh);
        int ss = cairo_image_surface_get_stride(sh);
        float strength = std::isfinite(fl.strength) ? float(std::clamp(fl.strength, 0.0, 255.0)) : 1.f;
        float alpha = std::isfinite(fl.alpha) ? float(std::clamp(fl.alpha, 0.0, 1.0)) : 1.f;
        uint32_t cr8 = (fl.color >> 16) & 0xFF, cg8 = (fl.color >> 8) & 0xFF, cb8 = fl.color & 0xFF;
        for (int yy = 0; yy < h; ++yy) {
            auto* row = reinterpret_cast<uint32_t*>(sd + size_t(yy) * ss);
            for (int xx = 0; xx < w; ++xx) {
                float v = std::min(1.f, a[size_t(yy) * w + xx] * strength) * alpha;
                uint32_t al = uint32_t(v * 255 + 0.5f);
                row[xx] = (al << 24) | (((cr8 * al + 127) / 255) << 16) | (((cg8 * al + 127) / 255) << 8) |
                          ((cb8 * al + 127) / 255);
            }
        }
        cairo_surface_mark_dirty(sh);
        Point d = shadowOffset(fl);
        paintSurface(f.cr, f.clipBox, sh, Matrix::translation(x + d.x, y + d.y), true, 1);
        cairo_surface_destroy(sh);
    }
    paintSurface(f.cr, f.clipBox, tmp, Matrix::translation(x, y), false, 1);
    cairo_surface_destroy(tmp);
}

void drawMasked(const Frame& f, const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    int x, y, w, h;
    if (!deviceRect(f, o, m, 1, x, y, w, h)) return;
    if (!PixelRect{x, y, w, h}.intersects(f.clipBox)) return;
    const DisplayObject& mk = *o.mask;
    cairo_save(f.cr);
    cairo_rectangle(f.cr, x, y, w, h);
    cairo_clip(f.cr);
    cairo_push_group(f.cr);
    drawContent(f, o, m, ct);
    cairo_pattern_t* content = cairo_pop_group(f.cr);
    cairo_push_group(f.cr);
    Matrix mm = mk.matrixTo(f.root).then(f.rootToDevice);
    drawNode(f, mk, mm, ColorTransform{}, true, true);
    cairo_pattern_t* maskPat = cairo_pop_group(f.cr);
    cairo_set_source(f.cr, content);
    cairo_mask(f.cr, maskPat);
    cairo_pattern_destroy(maskPat);
    cairo_pattern_destroy(content);
    cairo_restore(f.cr);
}

void drawNode(const Frame& f, const DisplayObject& o, const Matrix& m, const ColorTransform& parentCt, bool isRoot,
              bool skipFilters) {
    ColorTransform ct;
    if (!shows(o, m, parentCt, isRoot, ct)) return;
    if (!isRoot && !skipFilters && !o.filters.empty()) {
        drawFiltered(f, o, m, parentCt);
        return;
    }
    if (!isRoot && o.mask && o.mask.get() != &o) {
        drawMasked(f, o, m, ct);
        return;
    }
    drawContent(f, o, m, ct);
}


// ---------------------------------------------------------------------------------------
// Listing the painting steps: the same walk as drawNode, recording instead of painting.

uint64_t mix64(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A running digest of the values that decide a step's pixels.
struct Digest {
    uint64_t h = 0x243F6A8885A308D3ull;
    void add(uint64_t v) { h = mix64(h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2))); }
    void add(double v) { add(std::bit_cast<uint64_t>(v)); }
    void add(int v) { add(uint64_t(int64_t(v))); }
    void add(bool v) { add(uint64_t(v ? 1 : 0)); }
    void add(const Matrix& m) {
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) add(v);
    }
    void add(const Rectangle& r) {
        for (double v : {r.x, r.y, r.width, r.height}) add(v);
    }
    void add(const PixelRect& r) {
        for (int v : {r.x, r.y, r.w, r.h}) add(v);
    }
    void add(const ColorTransform& c) {
        for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
                         c.greenOffset, c.blueOffset, c.alphaOffset})
            add(v);
    }
    void add(const std::string& s) {
        add(uint64_t(s.size()));
        add(uint64_t(std::hash<std::string>()(s)));
    }
    void add(const std::vector<DrawOp>& ops) {
        add(uint64_t(ops.size()));
        for (const auto& op : ops) {
            add(op.key);
            add(op.state);
            add(op.rect);
        }
    }
};

// The steps one object can contribute, in its key's low bits.
enum StepKind : uint64_t { STEP_BACKGROUND = 1, STEP_CONTENT = 2, STEP_FILTERED = 3, STEP_MASKED = 4 };

struct OpLister {
    int width, height;
    bool smoothing;
    const DisplayObject* root;
    Matrix rootToDevice;
    std::vector<DrawOp>* out;

    void emit(const DisplayObject& o, StepKind kind, const Digest& d, const PixelRect& r, bool whole) const {
        if (r.empty()) return;
        out->push_back({(o.serial() << 3) | kind, d.h, r, whole});
    }

    // Antialiased edges, bilinear sampling and the rounding of plain translations reach
    // this far beyond the transformed bounds; rasters of very large art are coarser.
    static double edgePad(double fit) { return 4 / std::max(fit, 1e-6) + 2; }

    void vector(const DisplayObject& o, const Rectangle& lb, const Matrix& m, const ColorTransform& ct, Digest& d,
                int maxSide = kMaxRasterSide, Rectangle reach = {}) const {
        double sx, sy, fit;
        if (!rasterScale(lb, m, maxSide, sx, sy, fit)) return;
        d.add(lb);
        d.add(m);
        d.add(ct);
        d.add(o.contentVersion());
        // The raster is painted through its scale undone, then m.
        Matrix toDevice = Matrix::scaling(1 / sx, 1 / sy).then(m);
        emit(o, STEP_CONTENT, d, pixelsCovering(m.transformRect(lb.united(reach)), edgePad(fit), width, height),
             !isPlainTranslation(toDevice) || !reach.isEmpty());
    }

    void content(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) const {
        if (o.opaqueBackground) {
            Rectangle lb = o.getBounds(&o);
            if (!lb.isEmpty()) {
                Digest d;
                d.add(uint64_t(*o.opaqueBackground));
                d.add(lb);
                d.add(m);
                d.add(ct.alphaMultiplier);
                emit(o, STEP_BACKGROUND, d, pixelsCovering(m.transformRect(lb), 2, width, height), true);
            }
        }
        Digest d;
        if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
            const auto& bd = b->bitmapData();
            if (bd && !bd->disposed() && bd->width() > 0 && bd->height() > 0) {
                d.add(bd->serial());
                d.add(bd->version());
                d.add(smoothing && b->smoothing());
                d.add(m);
                d.add(ct);
                emit(o, STEP_CONTENT, d, pixelsCovering(m.transformRect(bd->rect()), 2, width, height),
                     !isPlainTranslation(m));
            }
        } else if (auto* tf = dynamic_cast<const TextField*>(&o)) {
            Rectangle box = tf->contentBounds();
            if (!box.isEmpty()) {
                TextKey k = textKeyOf(*tf, box);
                for (bool v : {k.multiline, k.wordWrap, k.border, k.background, k.password, k.focused}) d.add(v);
                d.add(uint64_t(k.borderColor));
                d.add(uint64_t(k.backgroundColor));
                d.add(k.caret);
                d.add(tf->markup());
                d.add(tf->text());
                TextFormat fmt = tf->getTextFormat();
                d.add(uint64_t(fmt.color.value_or(0)));
                // The caret is drawn over the text, and may stand out of a low box.
                Rectangle reach;
                if (k.focused) {
                    double size = fmt.size.value_or(12);
                    reach = {box.x - 2, box.y - 2 * size - 4, box.width + 4, box.height + 4 * size + 8};
                }
                vector(o, box, m, ct, d, kMaxRasterSide, reach);
            }
        } else if (auto* sv = dynamic_cast<const SvgGraphic*>(&o)) {
            if (sv->document()) {
                d.add(uint64_t(reinterpret_cast<uintptr_t>(sv->document().get())));
                vector(o, sv->document()->bounds(), m, ct, d, sv->document()->maxRasterSide());
            }
        } else {
            const Graphics* g = nullptr;
            if (auto* sh = dynamic_cast<const Shape*>(&o)) g = &sh->graphics();
            else if (auto* sp = dynamic_cast<const Sprite*>(&o)) g = &sp->graphics();
            if (g && !g->empty()) vector(o, g->bounds(), m, ct, d);
        }
        if (o.isContainer()) {
            const auto& kids = static_cast<const DisplayObjectContainer&>(o).children();
            const auto masks = siblingMasks(kids);
            for (const auto& k : kids) {
                if (!k || isSiblingMask(masks, k.get())) continue;
                node(*k, k->matrix().then(m), ct, false, false);
            }
        }
    }

    // The steps of a part drawn on its own (a filtered or masked subtree), as one digest;
    // answers whether any of them is marked whole.
    template <class Walk>
    bool nested(Digest& d, Walk walk) const {
        std::vector<DrawOp> inner;
        OpLister sub{width, height, smoothing, root, rootToDevice, &inner};
        walk(sub);
        d.add(inner);
        return std::any_of(inner.begin(), inner.end(), [](const DrawOp& op) { return op.whole; });
    }

    void node(const DisplayObject& o, const Matrix& m, const ColorTransform& parentCt, bool isRoot,
              bool skipFilters) const {
        ColorTransform ct;
        if (!shows(o, m, parentCt, isRoot, ct)) return;
        if (!isRoot && !skipFilters && !o.filters.empty()) {
            Rectangle lb = o.getBounds(&o);
            if (lb.isEmpty()) return;
            PixelRect r = pixelsCovering(m.transformRect(lb), filterPad(o), width, height);
            if (r.empty()) return;
            Digest d;
            d.add(r);
            for (const auto& fl : o.filters) {
                d.add(uint64_t(fl.kind));
                d.add(uint64_t(fl.color));
                for (double v : {fl.alpha, fl.blur, fl.distance, fl.angle, fl.strength}) d.add(v);
            }
            nested(d, [&](const OpLister& sub) { sub.node(o, m, parentCt, false, true); });
            // Its picture and shadows are made whole off screen and placed on whole pixels.
            emit(o, STEP_FILTERED, d, filteredReach(o, r, width, height), false);
            return;
        }
        if (!isRoot && o.mask && o.mask.get() != &o) {
            Rectangle lb = o.getBounds(&o);
            if (lb.isEmpty()) return;
            PixelRect r = pixelsCovering(m.transformRect(lb), 1, width, height);
            if (r.empty()) return;
            Digest d;
            d.add(r);
            bool whole = nested(d, [&](const OpLister& sub) { sub.content(o, m, ct); });
            const DisplayObject& mk = *o.mask;
            Matrix mm = mk.matrixTo(root).then(rootToDevice);
            whole = nested(d, [&](const OpLister& sub) { sub.node(mk, mm, ColorTransform{}, true, true); }) || whole;
            // Content and mask are drawn into pictures of the clipped area and put together
            // on whole pixels: exact in part unless one of their own steps is not.
            emit(o, STEP_MASKED, d, r, whole);
            return;
        }
        content(o, m, ct);
    }
};
}  // namespace

PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

void renderDisplayObject(const DisplayObject& root, BitmapData& target, const Matrix& m, bool withRootTransform,
                         bool smoothing, const PixelRect* clip) {
    if (target.disposed() || target.width() <= 0 || target.height() <= 0) return;
    PixelRect box{0, 0, target.width(), target.height()};
    if (clip) {
        int l = std::max(clip->x, 0), t = std::max(clip->y, 0);
        box = {l, t, std::min(clip->right(), target.width()) - l, std::min(clip->bottom(), target.height()) - t};
        if (box.empty()) return;
    }
    sweepCaches();
    cairo_surface_t* s = wrapPixels(target);
    cairo_t* cr = cairo_create(s);
    if (clip) {
        // One rectangle of whole pixels: what it cuts of a picture painted as is, or
        // through a plain translation, is painted exactly as in a whole render.
        cairo_rectangle(cr, box.x, box.y, box.w, box.h);
        cairo_clip(cr);
    }
    Matrix rootToDevice = withRootTransform ? root.matrix().then(m) : m;
    Frame f{cr, target.width(), target.height(), smoothing, &root, rootToDevice, box};
    // With its transform the root is drawn as any object (alpha, colour, filters, mask);
    // as a source, its own transform, alpha and colour do not apply.
    drawNode(f, root, rootToDevice, ColorTransform{}, !withRootTransform, false);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    target.touch();
}

}  // namespace rt

namespace rt {

void listDrawOps(const DisplayObject& root, const Matrix& m, int width, int height, bool smoothing,
                 std::vector<DrawOp>& out) {
    out.clear();
    if (width <= 0 || height <= 0) return;
    Matrix rootToDevice = root.matrix().then(m);
    OpLister lister{width, height, smoothing, &root, rootToDevice, &out};
    lister.node(root, rootToDevice, ColorTransform{}, false, false);
}

}  // namespace rt
