// Shared by the loader tests: an item that the test ends by hand, a recorder of the
// loader's announcements, and small byte fixtures.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loader/Zyfo_ItemLoader.h"
#include "engine/loader/Zyfo_Loader.h"

namespace loadertest {

// An item whose load only records the start; the test ends it with end().
class FakeItem : public Zyfo_ItemLoader {
public:
    explicit FakeItem(std::string path = "fake", int expectedBytesTotal = 0)
        : Zyfo_ItemLoader(std::move(path), expectedBytesTotal) {}

    // Like the real items, a second start while loading begins nothing.
    bool load(FinishCallback cb) override {
        if (!beginsLoad || isRunning()) return false;
        ++starts;
        begin(std::move(cb));
        return true;
    }
    void end(int status) { finish(status); }
    void setBytes(int loaded, int total) {
        _bytesLoaded = loaded;
        _bytesTotal = total;
    }
    void setStatus(int status) { _status = status; }

    bool beginsLoad = true;
    int starts = 0;
};

inline std::shared_ptr<FakeItem> addFake(const std::string& path = "fake") {
    auto item = std::make_shared<FakeItem>(path);
    Zyfo_Loader::getInstance()->addItem(item);
    return item;
}

// The announcements of the loader, as "id:status".
struct Announcements {
    std::vector<std::string> seen;
    Announcements() {
        Zyfo_Loader::getInstance()->addItemCompleteListener(this, [this](Zyfo_ItemCompleteEvent& e) {
            seen.push_back(std::to_string(e.id()) + ":" + std::to_string(e.status()));
        });
    }
    ~Announcements() { Zyfo_Loader::getInstance()->removeItemCompleteListener(this); }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;
};

// A 3 x 2 opaque red PNG.
inline std::string pngBytes() {
    static const char bytes[] =
        "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x06"
        "\x00\x00\x00\x9D\x74\x66\x1A\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF\xC0\xF0\x1F\x86\x19\x90"
        "\x39\x00\x9B\x7E\x0B\xF5\x72\xB0\xB9\x3C\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82";
    return std::string(bytes, sizeof bytes - 1);
}

// An asset file with one clip of two frames and one bitmap-free root.
inline std::string libraryXml() {
    return R"(<library>
  <clip class="Remote_Badge" frames="2">
    <place depth="1"><svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#00FF00"/></svg></place>
  </clip>
</library>)";
}

}  // namespace loadertest
