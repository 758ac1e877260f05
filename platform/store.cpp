/*
 * Loads named key/value stores from JSON files and saves them by replacing the whole file.
 * getLocal answers from a process-wide map and reads the disk, through readFile and loadFileText,
 * when the name is not there; later changes touch only data_ until flush or clear. Both of these
 * take an injected failure first, then ask mayWrite, which retries a file that could not be read
 * and merges it under the values in memory. Cache, directory and test settings share one
 * StoreState, reached through state() without a lock, so all calls must come from one thread.
 */
#include "platform/store.h"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>

#include "platform/runtime.h"
#include "platform/test_reset.h"

namespace rt {

namespace {

constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr int kMaxDepth = 128;

struct StoreState {
    std::map<std::string, std::shared_ptr<SharedObject>> stores;
    std::string directory;  // "" until set or first asked
    bool directorySet = false;  // set, or the default looked for
    // Counted down once per flush or clear: 2 makes the next two fail and lets the third take the
    // normal path.
    int failuresLeft = 0;
    int failureCode = 0;
    std::string failureMessage;
    int readFailuresLeft = 0;
    int readFailureCode = 0;
    std::function<void(SharedObject::WriteStage)> writeHook;
};

// Built on first use, so it works whatever order static objects start in. The second static
// registers the reset once; the reset assigns to the same object, so references from state() stay
// valid while their contents go.
StoreState& state() {
    static StoreState s;
    static const bool resettable = [] {
        onResetForTests([] { state() = StoreState{}; });
        return true;
    }();
    (void)resettable;
    return s;
}

constexpr const char* kOrg = "Telvari";
constexpr const char* kApp = "GlimmoraII";

// SDL's per-user data directory. Without HOME and XDG_DATA_HOME it is the same place
// under the home directory the user database names; without that either there is none,
// and nothing is saved: the stores never fall back to a directory of the system.
std::string defaultDirectory() {
    std::string dir;
    if (char* p = SDL_GetPrefPath(kOrg, kApp)) {
        dir = p;
        SDL_free(p);
    }
    // A relative path would tie the stores to the working directory, so it counts as no answer,
    // like an empty one.
    if (dir.empty() || dir[0] != '/') {
        dir.clear();
        const struct passwd* pw = ::getpwuid(::getuid());
        std::error_code ec;
        if (pw && pw->pw_dir && pw->pw_dir[0] == '/' && std::string(pw->pw_dir) != "/" &&
            std::filesystem::is_directory(pw->pw_dir, ec)) {
            dir = std::string(pw->pw_dir) + "/.local/share/" + kOrg + "/" + kApp;
            trace("SharedObject: HOME and XDG_DATA_HOME are not set; the stores are kept in " + dir + "/stores");
        } else {
            trace("SharedObject: there is no user data directory (HOME and XDG_DATA_HOME are not set and the "
                  "user has no home directory); nothing is saved this run");
            return "";
        }
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // With the trailing slashes gone, "/a/b/" gives "/a/b/stores".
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
        // write may take fewer bytes than asked: with 10 left and 4 written, buf moves on by 4 and
        // the loop asks for the other 6.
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

// A rename or an unlink is sure to survive a crash only once its directory is synced, so
// writeFileAtomically and clear both end here.
FlushResult syncDirectory(const std::string& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return failure(errno, "cannot open directory", dir);
    int rc = ::fsync(dfd);
    int err = errno;
    ::close(dfd);
    // fsync answers EINVAL for a descriptor that cannot be synced; that is taken as success, since
    // no more can be done there.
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
    // A name of its own, made exclusively (a link planted there is not followed), so
    // that two running copies or a planted link cannot meet in it.
    std::string tmp = path + ".tmp-XXXXXX";
    // mkostemp fills in the X's within tmp, so tmp names the real file from here on. It lies
    // beside path because rename cannot cross file systems.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return failure(errno, "cannot create", path + ".tmp");
    // Two writes give the hook a moment with half the text on disk: 7 bytes go as 3, then 4.
    const size_t half = text.size() / 2;
    bool ok = writeAll(fd, text.data(), half);
    if (ok) {
        stage(SharedObject::WriteStage::TEMP_HALF_WRITTEN);
        ok = writeAll(fd, text.data() + half, text.size() - half);
    }
    // The data has to reach the disk before the rename, or a crash could leave path naming an
    // empty or partial file.
    if (ok) ok = ::fsync(fd) == 0;
    // Saved before close can overwrite it. A failing close counts only when all before it went
    // well, so the first cause is the one reported.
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
    // A failure here is reported although the new content already stands under path; another flush
    // simply writes the values again.
    return syncDirectory(dir);
}

// With no failure left, out stays as it was, so the caller can go on with the same result object.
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
    // Runs before the parser. normaliseIntegers recurses once per level, so the limit on this
    // number bounds its stack. [[1],{"a":"]"}] gives 2, as the bracket inside the string is passed
    // over.
    int depth = 0, maxDepth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is consumed whatever it is, so an escaped quote does
            // not end the string and an escaped backslash does not protect the quote after it.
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
        // 5 becomes a signed 5, the same kind as -5; a value above INT64_MAX would not fit and
        // stays unsigned.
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
    // Entered in the map even if its file could not be read: the object remembers that, and flush
    // or clear tries again.
    auto store = rt::make<SharedObject>(name);
    store->readFile();
    stores.emplace(name, store);
    return store;
}

const nlohmann::json* SharedObject::find(const std::string& key) const {
    auto it = data_.find(key);
    // The pointer leads into data_ itself, so it dangles once the key is removed or data_ is
    // replaced. A key holding null gives a pointer to a null value, not nullptr.
    return it == data_.end() ? nullptr : &*it;
}

void SharedObject::set(const std::string& key, nlohmann::json value) { data_[key] = std::move(value); }

void SharedObject::remove(const std::string& key) { data_.erase(key); }

FlushResult SharedObject::flush() {
    FlushResult r;
    // The injected failure comes first because mayWrite can read the disk. Whichever of the two
    // stops the flush has filled r for the trace below.
    if (!takeInjectedFailure(r) && mayWrite(r)) {
        // Compact output on one line. Bytes that are not valid UTF-8 become the replacement
        // character, where the default handler would throw.
        const std::string text = data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        r = writeFileAtomically(directory(), filePath(name_), text);
    }
    if (!r) trace("SharedObject: store \"" + name_ + "\" was not written: " + r.message);
    return r;
}

FlushResult SharedObject::clear() {
    FlushResult r;
    const bool injected = takeInjectedFailure(r);
    // Must run before data_ is emptied: mayWrite can merge a file that reads again into data_, and
    // the old keys would come back.
    const bool refused = !injected && !mayWrite(r);
    data_ = nlohmann::json::object();  // in memory the keys go in any case
    if (injected) return r;
    if (refused) {
        trace("SharedObject: store \"" + name_ + "\" was not cleared: " + r.message);
        return r;
    }
    const std::string path = filePath(name_);
    // Without a directory there is no file to remove, so clear succeeds where flush fails.
    if (path.empty()) return {};
    if (::unlink(path.c_str()) != 0) {
        // The file is already gone, as wanted, and the directory did not change, so no sync is
        // needed.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        r = failure(errno, "cannot remove", path);
        trace("SharedObject: store \"" + name_ + "\" was not cleared: " + r.message);
        return r;
    }
    return syncDirectory(directory());
}

namespace {

// READ also covers a file that is too large; sizeError then sends it the same way as a corrupt
// one.
enum class ReadOutcome { MISSING, READ, UNREADABLE };

// Reads a store file whole. UNREADABLE, with the errno value in err, for a file that is
// there but cannot be read; sizeError says when it is larger than a store may be.
ReadOutcome readStoreFile(const std::string& path, std::string& text, int& err, std::string& sizeError) {
    StoreState& s = state();
    if (s.readFailuresLeft > 0) {
        --s.readFailuresLeft;
        err = s.readFailureCode;
        return ReadOutcome::UNREADABLE;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        // ENOTDIR means a part of the path is no directory, so the file cannot exist. Other
        // errors, EACCES for instance, may hide a file with content.
        return err == ENOENT || err == ENOTDIR ? ReadOutcome::MISSING : ReadOutcome::UNREADABLE;
    }
    struct stat st {};
    bool readOk = ::fstat(fd, &st) == 0;
    if (readOk && size_t(st.st_size) > kMaxFileBytes) {
        sizeError = "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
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
            // Tested again here because the file may grow after fstat.
            if (text.size() > kMaxFileBytes) {
                sizeError = "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
                break;
            }
        }
    }
    err = errno;
    ::close(fd);
    return readOk ? ReadOutcome::READ : ReadOutcome::UNREADABLE;
}

// What a write cut short left behind: the store's temp files.
void removeLeftoverTemps(const std::string& path) {
    namespace fs = std::filesystem;
    // encodeName writes a dot as %2E, so a prefix such as save.json.tmp cannot match another
    // store's own file.
    const std::string prefix = fs::path(path).filename().string() + ".tmp";
    std::error_code ec;
    for (auto it = fs::directory_iterator(fs::path(path).parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
}

// Renames a corrupt file to a name no other file has: path.corrupt-<time>, then -1, -2...
bool moveAside(const std::string& path, std::string& aside) {
    const std::string base = path + ".corrupt-" + std::to_string(long(std::time(nullptr)));
    for (int n = 0; n < 1000; ++n) {
        aside = n == 0 ? base : base + "-" + std::to_string(n);
        // The kernel checks and renames in one step, so a file set aside earlier is not
        // overwritten. A taken name moves n on: base, base-1, up to base-999.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return false;
        // A file system without no-replace renames: look first.
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        return ::rename(path.c_str(), aside.c_str()) == 0;
    }
    errno = EEXIST;
    return false;
}

}  // namespace

void SharedObject::readFile() {
    const std::string path = filePath(name_);
    if (path.empty()) return;  // no user data directory: nothing is read or saved
    removeLeftoverTemps(path);
    loadFileText(path, false);
}

bool SharedObject::loadFileText(const std::string& path, bool keepMemory) {
    std::string text, error;
    int err = 0;
    switch (readStoreFile(path, text, err, error)) {
        case ReadOutcome::MISSING:
            unreadable_ = 0;
            return true;
        case ReadOutcome::UNREADABLE:
            // Traced only when the store turns unreadable; each retry from mayWrite would repeat
            // it otherwise.
            if (!unreadable_)
                trace("SharedObject: store \"" + name_ + "\" cannot be read (" + std::strerror(err) +
                      "); it starts empty and its file is left untouched");
            // Zero means the file may be replaced, so a failure without an errno still has to
            // store something else.
            unreadable_ = err ? err : EIO;
            return false;
        case ReadOutcome::READ: break;
    }
    unreadable_ = 0;
    nlohmann::json parsed;
    if (error.empty() && parseStoreText(text, parsed, &error)) {
        // What this run set before the file could be read goes over what it held.
        if (keepMemory) parsed.update(data_);
        // With keepMemory, a file of {"a":1,"b":2} and memory of {"b":3} have become {"a":1,"b":3}
        // by now.
        data_ = std::move(parsed);
        return true;
    }
    std::string aside;
    if (moveAside(path, aside)) {
        setAside_ = aside;
        trace("SharedObject: store \"" + name_ + "\" is corrupt (" + error + "); moved to " + aside +
              ", it starts empty");
    } else {
        trace("SharedObject: store \"" + name_ + "\" is corrupt (" + error + ") and could not be moved aside (" +
              std::strerror(errno) + "), it starts empty");
    }
    // True for a corrupt file too: it could be read, so mayWrite lets the store write a new one.
    return true;
}

// A store whose file could not be read writes nothing until the file reads again.
bool SharedObject::mayWrite(FlushResult& refused) {
    // The usual case, with no disk access. Otherwise each flush or clear tries the file once more
    // before giving up.
    if (!unreadable_) return true;
    const std::string path = filePath(name_);
    if (loadFileText(path, true)) {
        trace("SharedObject: the file of store \"" + name_ + "\" can be read again; it is written from now on");
        return true;
    }
    refused = failure(unreadable_, "will not replace the file that cannot be read", path);
    return false;
}

bool SharedObject::parseStoreText(const std::string& text, nlohmann::json& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (text.size() > kMaxFileBytes) return fail("the file is too large");
    if (nestingDepth(text) > kMaxDepth) return fail("the values are nested too deeply");
    // The false turns exceptions off: bad text, an empty one included, gives a discarded value
    // instead.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("the file is not valid JSON");
    if (!j.is_object()) return fail("the file does not hold a JSON object");
    normaliseIntegers(j);
    out = std::move(j);
    return true;
}

void SharedObject::setDirectory(const std::string& dir) {
    // Open stores are not read again, but their next flush goes to the new directory, since
    // filePath asks for it each time.
    state().directory = dir;
    state().directorySet = !dir.empty();
}

std::string SharedObject::directory() {
    StoreState& s = state();
    if (!s.directorySet) {
        s.directory = defaultDirectory();
        s.directorySet = true;  // also when there is none: it is looked for once
    }
    return s.directory;
}

std::string SharedObject::encodeName(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that c >> 4 stays within 0 to 15. "a/b" becomes "a%2Fb", and as % itself
    // becomes %25, two different names never encode alike.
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

std::string SharedObject::filePath(const std::string& name) {
    const std::string dir = directory();
    return dir.empty() ? std::string() : dir + "/" + encodeName(name) + ".json";
}

void SharedObject::dropCacheForTests() { state().stores.clear(); }

void SharedObject::setNoDirectoryForTests() {
    state().directory.clear();
    // Set while empty, which keeps directory() from looking for the default.
    state().directorySet = true;
}

void SharedObject::injectFlushFailures(int count, int code, const std::string& message) {
    StoreState& s = state();
    s.failuresLeft = count;
    s.failureCode = code;
    s.failureMessage = message;
}

void SharedObject::injectReadFailures(int count, int code) {
    state().readFailuresLeft = count;
    state().readFailureCode = code;
}

void SharedObject::setWriteHookForTests(std::function<void(WriteStage)> hook) { state().writeHook = std::move(hook); }

}  // namespace rt
