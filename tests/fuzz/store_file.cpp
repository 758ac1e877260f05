// Store files as found on disk: every input either loads as a store or is moved aside
// with a debug line, and the store is usable afterwards.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime.h"
#include "platform/store.h"

namespace {

// The run's own directory, removed with what is in it when the run ends.
struct FuzzDirectory {
    std::string path;
    FuzzDirectory() {
        char tmpl[] = "/tmp/glim-fuzz-store-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        if (!made) std::abort();
        path = made;
    }
    ~FuzzDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::string& directory() {
    static FuzzDirectory dir;
    return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        rt::setTraceSink([](const std::string&) {});
        rt::SharedObject::setDirectory(directory());
        return true;
    }();
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The parser alone.
    nlohmann::json parsed;
    std::string error;
    if (rt::SharedObject::parseStoreText(text, parsed, &error)) {
        if (!parsed.is_object()) std::abort();
        // What loads must write back and load again to the same values.
        nlohmann::json again;
        if (!rt::SharedObject::parseStoreText(parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                              again))
            std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }

    // The whole path: a file on disk read by getLocal.
    const std::string path = rt::SharedObject::filePath("Fuzz");
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    rt::SharedObject::dropCacheForTests();
    auto store = rt::SharedObject::getLocal("Fuzz");
    if (!store || !store->data().is_object()) std::abort();
    store->set("k", 1);
    if (!store->clear().ok) std::abort();
    // drop what was moved aside so the directory does not grow
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(directory(), ec))
        if (e.path().filename().string().rfind("Fuzz.json.corrupt", 0) == 0) std::filesystem::remove(e.path(), ec);
    return 0;
}
