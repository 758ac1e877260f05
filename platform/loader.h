// The display loader: reads a picture (PNG or JPEG) or a library document, from the
// application's own files or from bytes fetched elsewhere, and gives it as a display
// object: a Bitmap for a picture, the root clip for a library, whose named definitions
// stay reachable through library().
//
// Outcomes are events on the loader, on the main thread between frames and never inside
// the call that started the load: COMPLETE, IO_ERROR (missing file, undecodable data) or
// SECURITY_ERROR (a path outside the assets folder). Pictures are decoded off the main
// thread, so a large one does not stall the frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"

namespace rt {

class ArtLibrary;

// Resolves a path of the application's own files under assetsDir(). False, with the
// reason, for an empty or absolute path or one with a ".." part.
bool resolveAssetPath(const std::string& path, std::string& resolved, std::string* error = nullptr);

enum class ContentFormat { UNKNOWN, PNG, JPEG, LIBRARY };
// Told by the first bytes: the PNG and JPEG signatures, or '<' (after a byte-order mark
// and blanks) for a library document.
ContentFormat sniffFormat(const std::string& bytes);

// What is known of the loaded file.
struct LoaderInfo {
    std::string url;          // the path given to load(); "" for loadBytes()
    std::string contentType;  // "image/png", "image/jpeg" or "application/xml"
    size_t bytesTotal = 0;
    int width = 0;            // a picture's size in pixels; 0 for a library
    int height = 0;
};

class Loader : public EventDispatcher {
public:
    static constexpr size_t MAX_BYTES = 32 * 1024 * 1024;

    Loader();
    ~Loader() override;

    // Reads path, relative to the assets folder. A library read this way may refer to
    // the bitmaps and sounds beside it. Drops what was loaded before.
    void load(const std::string& path);
    // Takes bytes from elsewhere (the network): a picture, or a library that may not
    // refer to any file outside itself. Answers false, with the reason and without any
    // event, when the bytes are refused at once (empty, too large, neither a picture nor
    // a library); otherwise the outcome arrives as an event. Drops what was loaded before.
    bool loadBytes(const std::string& bytes, std::string* error = nullptr);
    // Drops the content (its clips stopped and taken off their parent) and abandons a
    // load under way.
    void unload();

    // The loaded display object: the same object until unload or the next load.
    const DisplayObjectPtr& content() const { return content_; }
    // The library of a loaded library document; null for a picture.
    const std::shared_ptr<ArtLibrary>& library() const { return library_; }
    const LoaderInfo& info() const { return info_; }
    bool loading() const { return loading_; }

private:
    void finish(std::string bytes, const std::string& baseDir, bool allowExternal);
    void finishPicture(std::shared_ptr<BitmapData> data, ContentFormat format, size_t bytesTotal,
                       const std::string& error);
    void post(uint64_t gen, std::function<void()> fn);
    static void post(std::weak_ptr<bool> alive, Loader* self, uint64_t gen, std::function<void()> fn);
    void complete(DisplayObjectPtr content, std::shared_ptr<ArtLibrary> library, LoaderInfo info);
    void fail(const char* type, const std::string& text);
    DisplayObjectPtr content_;
    std::shared_ptr<ArtLibrary> library_;
    LoaderInfo info_;
    bool loading_ = false;
    uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
