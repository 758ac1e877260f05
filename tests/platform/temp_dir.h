// A fresh directory for one test, removed with everything in it at the end.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testutil {

class TempDir {
public:
    TempDir() {
        const char* out = std::getenv("GLIMMORA_TEST_OUT");
        std::string base = out && *out ? out : "/tmp";
        std::filesystem::create_directories(base);
        std::string tmpl = base + "/glim-XXXXXX";
        char* made = ::mkdtemp(tmpl.data());
        path_ = made ? made : base;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace testutil
