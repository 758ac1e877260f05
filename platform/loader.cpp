/*
 * Loads a picture or a library document into a display object in two steps: a quick check in the
 * call, then work in tasks posted to the runtime. load() and loadBytes() both begin with unload()
 * and pass raw bytes to finish(), which tells the format by the first bytes. A library is parsed
 * there and then; a picture goes to a background worker and comes back through finishPicture().
 * Both paths end in complete() or fail(), which send the event. A generation number, raised by
 * unload(), and the shared alive flag make the tasks of an abandoned load do nothing.
 */
#include "platform/loader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/background.h"
#include "platform/library.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace rt {

namespace fs = std::filesystem;

bool resolveAssetPath(const std::string& path, std::string& resolved, std::string* error) {
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (path.empty()) return refuse("no path given");
    // A std::string can hold a NUL, but the system's file calls stop at it, so the name opened
    // would be shorter than the name checked.
    if (path.find('\0') != std::string::npos) return refuse("the path holds a NUL byte");
    fs::path p(path);
    if (p.is_absolute() || path[0] == '/' || path[0] == '\\') return refuse("absolute paths are not allowed: " + path);
    // Parts are compared whole, so "art/a..b.png" passes while "art/../a.png" is refused.
    for (const auto& part : p)
        if (part == "..") return refuse("paths may not climb out of the assets folder: " + path);
    // Where a backslash is an ordinary character, as on POSIX, "art\..\a.png" is a single part and
    // passes the loop above, so the raw text is searched as well.
    if (path.find("\\..") != std::string::npos || path.find("..\\") != std::string::npos)
        return refuse("paths may not climb out of the assets folder: " + path);
    resolved = (fs::path(assetsDir()) / p).lexically_normal().string();
    return true;
}

ContentFormat sniffFormat(const std::string& b) {
    if (b.size() >= 8 && b.compare(0, 8, "\x89PNG\r\n\x1A\n", 8) == 0) return ContentFormat::PNG;
    if (b.size() >= 3 && b.compare(0, 3, "\xFF\xD8\xFF", 3) == 0) return ContentFormat::JPEG;
    size_t i = b.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\r' || b[i] == '\n')) ++i;
    if (i < b.size() && b[i] == '<') return ContentFormat::LIBRARY;
    return ContentFormat::UNKNOWN;
}

Loader::Loader() = default;

Loader::~Loader() { *alive_ = false; }

void Loader::post(uint64_t gen, std::function<void()> fn) { post(alive_, this, gen, std::move(fn)); }

// Safe from any thread: self is touched only on the main thread, once alive says it is there.
void Loader::post(std::weak_ptr<bool> alive, Loader* self, uint64_t gen, std::function<void()> fn) {
    Runtime::instance().post([self, alive = std::move(alive), gen, fn = std::move(fn)] {
        // The order of the tests matters: self may be dangling until the flag has been seen, so
        // generation_ is read last. With one load started at generation 1 and another at 2, the
        // first one's task finds 1 != 2 and is dropped.
        auto a = alive.lock();
        if (!a || !*a || gen != self->generation_) return;
        auto keep = self->weak_from_this().lock();  // a listener may drop the last reference
        fn();
    });
}

void Loader::unload() {
    // Raised before anything else, so that tasks already queued, and a decode still running, no
    // longer match.
    ++generation_;
    loading_ = false;
    if (content_) {
        // The whole tree is walked so that nested clips stop too, not just the root. Bare pointers
        // will do because content_ holds the root until the walk is over.
        std::vector<DisplayObject*> stack{content_.get()};
        while (!stack.empty()) {
            DisplayObject* o = stack.back();
            stack.pop_back();
            if (auto* clip = dynamic_cast<MovieClip*>(o)) clip->stop();
            if (auto* c = dynamic_cast<DisplayObjectContainer*>(o))
                for (const auto& child : c->children()) stack.push_back(child.get());
        }
        if (auto* parent = content_->parent()) parent->removeChild(content_.get());
    }
    content_.reset();
    library_.reset();
    info_ = {};
}

void Loader::fail(const char* type, const std::string& text) {
    // Cleared before the event, so a listener sees loading() as false and may start a new load
    // from inside its handler.
    loading_ = false;
    trace("Loader: " + text);
    ErrorEvent e(type, text);
    dispatchEvent(e);
}

void Loader::load(const std::string& path) {
    unload();
    loading_ = true;
    info_.url = path;
    const uint64_t gen = generation_;
    std::string resolved, error;
    if (!resolveAssetPath(path, resolved, &error)) {
        // Even a refusal known at once goes through the queue, so listeners added just after
        // load() returns still hear it.
        post(gen, [this, error] { fail(ErrorEvent::SECURITY_ERROR, error); });
        return;
    }
    post(gen, [this, path, resolved] {
        std::error_code ec;
        const auto size = fs::file_size(resolved, ec);
        if (ec || !fs::is_regular_file(resolved, ec)) {
            fail(ErrorEvent::IO_ERROR, "cannot read " + path);
            return;
        }
        if (size > MAX_BYTES) {
            fail(ErrorEvent::IO_ERROR, path + " is larger than " + std::to_string(MAX_BYTES) + " bytes");
            return;
        }
        std::ifstream in(resolved, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // A file that could not be opened has its fail bit set without the end-of-file bit, which
        // this catches.
        if (!in.good() && !in.eof()) {
            fail(ErrorEvent::IO_ERROR, "cannot read " + path);
            return;
        }
        finish(ss.str(), fs::path(resolved).parent_path().string(), true);
    });
}

bool Loader::loadBytes(const std::string& bytes, std::string* error) {
    // Runs before the checks, so refused bytes still clear the earlier content.
    unload();
    auto refuse = [&](const std::string& why) {
        trace("Loader: refused bytes: " + why);
        if (error) *error = why;
        return false;
    };
    if (bytes.empty()) return refuse("no data");
    if (bytes.size() > MAX_BYTES) return refuse("more than " + std::to_string(MAX_BYTES) + " bytes");
    if (sniffFormat(bytes) == ContentFormat::UNKNOWN)
        return refuse("the data is neither a PNG or JPEG picture nor a library document");
    loading_ = true;
    const uint64_t gen = generation_;
    post(gen, [this, bytes] { finish(bytes, "", false); });
    return true;
}

void Loader::finish(std::string bytes, const std::string& baseDir, bool allowExternal) {
    const std::string what = info_.url.empty() ? std::string("the data") : info_.url;
    const ContentFormat format = sniffFormat(bytes);
    if (format == ContentFormat::PNG || format == ContentFormat::JPEG) {
        // Decoded on a worker; the result comes back between frames, unless the loader
        // has moved on or gone meanwhile.
        runInBackground([alive = std::weak_ptr<bool>(alive_), self = this, gen = generation_, format,
                         bytes = std::move(bytes)] {
            std::string error;
            std::shared_ptr<BitmapData> data = decodeImage(bytes, &error);
            // The worker does not look inside self; it passes the pointer on, and post() tests the
            // flag and the generation on the main thread.
            post(alive, self, gen, [self, data = std::move(data), format, total = bytes.size(), error] {
                self->finishPicture(data, format, total, error);
            });
        });
        return;
    }
    std::string error;
    DisplayObjectPtr content;
    std::shared_ptr<ArtLibrary> library;
    LoaderInfo info;
    info.url = info_.url;
    info.bytesTotal = bytes.size();
    if (format == ContentFormat::LIBRARY) {
        library = ArtLibrary::parse(bytes, baseDir, allowExternal, &error, info_.url);
        if (!library) {
            fail(ErrorEvent::IO_ERROR, what + " is not a readable library: " + error);
            return;
        }
        info.contentType = "application/xml";
        content = library->createRoot();
        if (!content) {
            fail(ErrorEvent::IO_ERROR, what + ": the library has no root clip");
            return;
        }
    } else {
        fail(ErrorEvent::IO_ERROR, what + " is neither a PNG or JPEG picture nor a library document");
        return;
    }
    complete(std::move(content), std::move(library), std::move(info));
}

void Loader::finishPicture(std::shared_ptr<BitmapData> data, ContentFormat format, size_t bytesTotal,
                           const std::string& error) {
    if (!data) {
        const std::string what = info_.url.empty() ? std::string("the data") : info_.url;
        fail(ErrorEvent::IO_ERROR, what + " is not a readable picture: " + error);
        return;
    }
    LoaderInfo info;
    info.url = info_.url;
    info.bytesTotal = bytesTotal;
    info.contentType = format == ContentFormat::PNG ? "image/png" : "image/jpeg";
    info.width = data->width();
    info.height = data->height();
    complete(rt::make<Bitmap>(data), nullptr, std::move(info));
}

void Loader::complete(DisplayObjectPtr content, std::shared_ptr<ArtLibrary> library, LoaderInfo info) {
    // The fields are set before the event so that a COMPLETE listener can read them. The library
    // is kept because clip definitions refer to it weakly, and making nested clips needs it alive.
    content_ = std::move(content);
    library_ = std::move(library);
    info_ = std::move(info);
    loading_ = false;
    Event e(Event::COMPLETE);
    dispatchEvent(e);
}

}  // namespace rt
