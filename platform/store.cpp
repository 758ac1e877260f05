#include "platform/store.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>

#include "platform/runtime.h"

namespace rt {

namespace {

constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr int kMaxDepth = 128;

struct StoreState {
    std::map<std::string, std::shared_ptr<SharedObject>> stores;
    std::string directory;  // "" until set or first asked
    bool directorySet = false;
    int failuresLeft = 0;
    int failureCode = 0;
    std::string failureMessage;
    std::function<void(SharedObject::WriteStage)> writeHook;
};

StoreState& state() {
    static StoreState s;
    return s;
}

std::string defaultDirectory() {
    char* p = SDL_GetPrefPath("Telvari", "GlimmoraII");
    if (!p) return "";
    std::string dir(p);
    SDL_free(p);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + "/stores";
}

FlushResult failure(int code, const std::string& what, const std::string& path) {
    FlushResult r;
    r.ok = false;
    r.code = code;
    r.message = what + " " + path + ": " + std::strerror(code);
    return r;
}

// Writes all of buf to fd; false with errno set on failure.
bool writeAll(int fd, const char* buf, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, buf, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        buf += w;
        n -= size_t(w);
    }
    return true;
}

void stage(SharedObject::WriteStage s) {
    if (state().writeHook) state().writeHook(s);
}

FlushResult syncDirectory(const std::string& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return failure(errno, "cannot open directory", dir);
    int rc = ::fsync(dfd);
    int err = errno;
    ::close(dfd);
    if (rc != 0 && err != EINVAL) return failure(err, "cannot sync directory", dir);
    return {};
}

FlushResult ensureDirectory(const std::string& dir) {
    if (dir.empty()) {
        FlushResult r;
        r.ok = false;
        r.code = ENOENT;
        r.message = "no user data directory is available";
        return r;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return failure(ec.value(), "cannot create directory", dir);
    if (!std::filesystem::is_directory(dir, ec)) return failure(ENOTDIR, "cannot use", dir);
    return {};
}

// Atomic replacement of path by text.
FlushResult writeFileAtomically(const std::string& dir, const std::string& path, const std::string& text) {
    if (auto r = ensureDirectory(dir); !r) return r;
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return failure(errno, "cannot create", tmp);
    const size_t half = text.size() / 2;
    bool ok = writeAll(fd, text.data(), half);
    if (ok) {
        stage(SharedObject::WriteStage::TEMP_HALF_WRITTEN);
        ok = writeAll(fd, text.data() + half, text.size() - half);
    }
    if (ok) ok = ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return failure(err, "cannot write", tmp);
    }
    stage(SharedObject::WriteStage::TEMP_WRITTEN);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return failure(err, "cannot replace", path);
    }
    stage(SharedObject::WriteStage::RENAMED);
    return syncDirectory(dir);
}

bool takeInjectedFailure(FlushResult& out) {
    StoreState& s = state();
    if (s.failuresLeft <= 0) return false;
    --s.failuresLeft;
    out.ok = false;
    out.code = s.failureCode;
    out.message = s.failureMessage;
    return true;
}

// Deepest nesting of arrays and objects in a JSON text (strings skipped).
int nestingDepth(const std::string& text) {
    int depth = 0, maxDepth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') maxDepth = std::max(maxDepth, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return maxDepth;
}

// The parser reads every non-negative integer as unsigned; a store keeps one integer kind.
void normaliseIntegers(nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u <= uint64_t(INT64_MAX)) j = int64_t(u);
    } else if (j.is_structured()) {
        for (auto& child : j) normaliseIntegers(child);
    }
}

}  // namespace

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    if (name.empty()) {
        trace("SharedObject::getLocal: a store needs a name");
        return nullptr;
    }
    auto& stores = state().stores;
    auto it = stores.find(name);
    if (it != stores.end()) return it->second;
    auto store = rt::make<SharedObject>(name);
    store->readFile();
    stores.emplace(name, store);
    return store;
}

const nlohmann::json* SharedObject::find(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? nullptr : &*it;
}

void SharedObject::set(const std::string& key, nlohmann::json value) { data_[key] = std::move(value); }

void SharedObject::remove(const std::string& key) { data_.erase(key); }

FlushResult SharedObject::flush() {
    FlushResult r;
    if (!takeInjectedFailure(r)) {
        const std::string text = data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        r = writeFileAtomically(directory(), filePath(name_), text);
    }
    if (!r) trace("SharedObject: store \"" + name_ + "\" was not written: " + r.message);
    return r;
}

FlushResult SharedObject::clear() {
    data_ = nlohmann::json::object();
    FlushResult r;
    if (takeInjectedFailure(r)) return r;
    const std::string path = filePath(name_);
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        r = failure(errno, "cannot remove", path);
        trace("SharedObject: store \"" + name_ + "\" was not cleared: " + r.message);
        return r;
    }
    return syncDirectory(directory());
}

void SharedObject::readFile() {
    const std::string path = filePath(name_);
    ::unlink((path + ".tmp").c_str());  // what a write cut short left behind
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            trace("SharedObject: store \"" + name_ + "\" cannot be read (" + std::strerror(errno) + "), it starts empty");
        return;
    }
    std::string text;
    std::string error;
    struct stat st {};
    bool readOk = ::fstat(fd, &st) == 0;
    if (readOk && size_t(st.st_size) > kMaxFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else if (readOk) {
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                readOk = false;
                break;
            }
            if (n == 0) break;
            text.append(buf, size_t(n));
            if (text.size() > kMaxFileBytes) {
                error = "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
                break;
            }
        }
    }
    int err = errno;
    ::close(fd);
    if (!readOk) {
        trace("SharedObject: store \"" + name_ + "\" cannot be read (" + std::strerror(err) + "), it starts empty");
        return;
    }
    nlohmann::json parsed;
    if (error.empty() && parseStoreText(text, parsed, &error)) {
        data_ = std::move(parsed);
        return;
    }
    const std::string aside = path + ".corrupt-" + std::to_string(long(std::time(nullptr)));
    if (::rename(path.c_str(), aside.c_str()) == 0)
        trace("SharedObject: store \"" + name_ + "\" is corrupt (" + error + "); moved to " + aside +
              ", it starts empty");
    else
        trace("SharedObject: store \"" + name_ + "\" is corrupt (" + error + ") and could not be moved aside (" +
              std::strerror(errno) + "), it starts empty");
}

bool SharedObject::parseStoreText(const std::string& text, nlohmann::json& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (text.size() > kMaxFileBytes) return fail("the file is too large");
    if (nestingDepth(text) > kMaxDepth) return fail("the values are nested too deeply");
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("the file is not valid JSON");
    if (!j.is_object()) return fail("the file does not hold a JSON object");
    normaliseIntegers(j);
    out = std::move(j);
    return true;
}

void SharedObject::setDirectory(const std::string& dir) {
    state().directory = dir;
    state().directorySet = !dir.empty();
}

std::string SharedObject::directory() {
    StoreState& s = state();
    if (!s.directorySet) {
        s.directory = defaultDirectory();
        s.directorySet = !s.directory.empty();
    }
    return s.directory;
}

std::string SharedObject::encodeName(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string SharedObject::filePath(const std::string& name) { return directory() + "/" + encodeName(name) + ".json"; }

void SharedObject::dropCacheForTests() { state().stores.clear(); }

void SharedObject::injectFlushFailures(int count, int code, const std::string& message) {
    StoreState& s = state();
    s.failuresLeft = count;
    s.failureCode = code;
    s.failureMessage = message;
}

void SharedObject::setWriteHookForTests(std::function<void(WriteStage)> hook) { state().writeHook = std::move(hook); }

}  // namespace rt
