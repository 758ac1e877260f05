// Pictures: drawing into bitmap data, PNG output and PNG/JPEG decoding.
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <cstring>
#include <mutex>

#include "platform/render.h"
#include "platform/runtime.h"

namespace rt {

namespace {

// Both caps apply. 8192x2048 is exactly 4096 * 4096 pixels and passes; 8192x2049 fits the side
// limit but has too many pixels.
constexpr int kMaxDecodeSide = 8192;
constexpr int64_t kMaxDecodePixels = 4096LL * 4096LL;

// The surface borrows the bitmap's own pixels and copies nothing, so the bitmap must outlive it.
// The caller destroys the surface. Cairo's ARGB32 holds premultiplied colour, which is why
// decodeImage multiplies colour by alpha.
cairo_surface_t* wrap(BitmapData& bd) {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bd.data()), CAIRO_FORMAT_ARGB32,
                                               bd.width(), bd.height(), bd.stride());
}

uint32_t be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// Size from a PNG's header chunk.
bool pngSize(const std::string& b, int& w, int& h) {
    // 24 bytes are the 8-byte signature, the chunk's length and type at 8 and 12, then width and
    // height at 16 and 20.
    if (b.size() < 24) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    if (std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    uint32_t uw = be32(p + 16), uh = be32(p + 20);
    // Larger values would not fit an int. Zero passes here and is refused by decodeImage.
    if (uw > 0x7FFFFFFF || uh > 0x7FFFFFFF) return false;
    w = int(uw);
    h = int(uh);
    return true;
}

// Whether the chunks of a PNG, from its header to its end chunk, all lie within its bytes.
// The decoder is never given a picture that runs out early: its reader does not notice
// a short read, so a chunk that claims more bytes than there are keeps it skipping for ever.
bool pngChunksComplete(const std::string& b) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    const size_t n = b.size();
    size_t i = 8;
    bool first = true;
    // Needs at least 8 bytes, or this unsigned subtraction wraps; decodeImage calls pngSize first,
    // which asks for 24. The 12 bytes are a chunk's length, type and checksum. The checksum itself
    // is not compared.
    while (n - i >= 12) {
        const uint32_t len = be32(p + i);
        // Compared by subtraction so that a huge length cannot overflow. It also keeps i at or
        // below n after the step: a 13-byte header chunk moves i from 8 to 33.
        if (len > 0x7FFFFFFFu || len > n - i - 12) return false;
        const bool header = std::memcmp(p + i + 4, "IHDR", 4) == 0;
        if (first != header) return false;  // the header chunk comes first, and only there
        first = false;
        if (std::memcmp(p + i + 4, "IEND", 4) == 0) return true;
        i += 12 + size_t(len);
    }
    return false;
}

// Size from a JPEG's start-of-frame segment.
bool jpegSize(const std::string& b, int& w, int& h) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    size_t i = 2, n = b.size();
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return false;
        unsigned char marker = p[i + 1];
        // A marker may be preceded by extra 0xFF fill bytes; step over them one at a time.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // These markers stand alone: no length follows, so they must be skipped before one is
        // read.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        size_t len = (size_t(p[i + 2]) << 8) | p[i + 3];
        // The length counts its own two bytes, so a smaller value is damage.
        if (len < 2) return false;
        // C4, C8 and CC lie in the same range but are not frame headers.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // The fields end 9 bytes in: marker 2, length 2, sample precision 1, height 2, width
            // 2. Height comes before width.
            if (i + 9 > n) return false;
            h = (p[i + 5] << 8) | p[i + 6];
            w = (p[i + 7] << 8) | p[i + 8];
            return true;
        }
        // Scan data or the end of the picture came before any frame header, so the size is
        // unknown.
        if (marker == 0xDA || marker == 0xD9) return false;
        i += 2 + len;
    }
    return false;
}

}  // namespace

void BitmapData::draw(const DisplayObject& source, const Matrix& m, bool smoothing) {
    if (disposed()) return;
    renderDisplayObject(source, *this, m, false, smoothing);
}

// m maps source pixels to pixels of this bitmap. A disposed or empty source draws nothing.
void BitmapData::drawBitmap(const BitmapData& source, const Matrix& m, bool smoothing) {
    if (disposed() || source.disposed() || source.width() <= 0 || source.height() <= 0) return;
    cairo_surface_t* dst = wrap(*this);
    // Drawing a picture into itself reads from a copy.
    std::shared_ptr<BitmapData> copy;
    const BitmapData* src = &source;
    if (src == this) {
        copy = clone();
        src = copy.get();
    }
    cairo_surface_t* s = wrap(const_cast<BitmapData&>(*src));
    cairo_t* cr = cairo_create(dst);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    // Cairo ties a source to the matrix in force when it is set, so cairo_set_matrix has to come
    // first; otherwise the picture would not be transformed.
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // Flushing makes cairo finish its writes to the borrowed pixels before touch() reports the
    // change.
    cairo_surface_flush(dst);
    cairo_surface_destroy(dst);
    touch();
}

bool writePNG(const BitmapData& bmp, const std::string& path) {
    if (bmp.disposed() || bmp.width() <= 0 || bmp.height() <= 0) {
        trace("writePNG: no picture to write to \"" + path + "\"");
        return false;
    }
    // The const_cast is there because wrap takes a mutable bitmap; writing the PNG just reads the
    // pixels.
    cairo_surface_t* s = wrap(const_cast<BitmapData&>(bmp));
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        trace("writePNG: cannot write \"" + path + "\": " + cairo_status_to_string(st));
        return false;
    }
    return true;
}

// Checks the signature, the size in the header, a PNG's chunks and the caps before the decoder
// runs, so an oversized claim costs no decoding. Returns null on failure, with the reason in error
// when the caller passed one.
std::shared_ptr<BitmapData> decodeImage(const std::string& bytes, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<BitmapData> {
        if (error) *error = why;
        return nullptr;
    };
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    int w = 0, h = 0;
    bool isPng = bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0;
    bool isJpeg = bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                  static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
    if (!isPng && !isJpeg) return fail("not a PNG or JPEG picture");
    if (!(isPng ? pngSize(bytes, w, h) : jpegSize(bytes, w, h))) return fail("the picture's header is damaged");
    if (isPng && !pngChunksComplete(bytes)) return fail("the picture is cut short or its chunks are damaged");
    // Widened to 64 bits so that the product cannot overflow.
    if (w <= 0 || h <= 0 || w > kMaxDecodeSide || h > kMaxDecodeSide || int64_t(w) * h > kMaxDecodePixels)
        return fail("the picture is too large (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    // Decoders start once, before two threads can ask for them at the same time.
    static std::once_flag decoders;
    std::call_once(decoders, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    // The stream reads straight from bytes without a copy, and the loaders below do not close it,
    // hence the SDL_RWclose after them.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_Surface* raw = isPng ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!raw) return fail(std::string("cannot decode the picture: ") + IMG_GetError());
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!conv) return fail(SDL_GetError());
    if (conv->w != w || conv->h != h) {
        // The decoder saw another size than the header said; trust the decoder within the cap.
        if (conv->w <= 0 || conv->h <= 0 || conv->w > kMaxDecodeSide || conv->h > kMaxDecodeSide) {
            SDL_FreeSurface(conv);
            return fail("the picture is too large");
        }
    }
    bool hasAlpha = isPng;
    auto bmp = std::make_shared<BitmapData>(conv->w, conv->h, hasAlpha);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        // SDL may pad its rows, so the source steps by pitch in bytes, while the output steps by
        // width in pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(conv->pixels) + size_t(y) * conv->pitch);
        uint32_t* out = bmp->data() + size_t(y) * conv->w;
        for (int x = 0; x < conv->w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (!hasAlpha) a = 255;
            if (a == 255) {
                out[x] = p | 0xFF000000u;
            } else if (a == 0) {
                out[x] = 0;
            } else {
                // Premultiplies with rounding: colour 200 at alpha 128 gives (25600 + 127) / 255 =
                // 100. The two branches above are shortcuts for fully opaque and fully clear
                // pixels.
                auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
                out[x] = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
            }
        }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    bmp->touch();
    return bmp;
}

}  // namespace rt
