// Named local stores: small persistent key/value maps private to the application.
//
// Each store is one JSON file in the user data directory. Values are JSON values: null,
// bool, integers, reals, texts, lists and records. Integers and reals stay distinct (2 and
// 2.0 come back as what they were), and a key that is absent is not a key holding null.
// Everything here runs on the main thread.
#pragma once
#include <cerrno>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/object.h"

namespace rt {

// The outcome of writing a store. code is an errno value for system failures (or the
// code a test injected); 0 when ok.
struct FlushResult {
    bool ok = true;
    int code = 0;
    std::string message;
    explicit operator bool() const { return ok; }
};

class SharedObject : public Object {
public:
    // The store called name: the same object for the whole run. The first call reads its
    // file; a missing file gives an empty store, a file that does not parse is renamed
    // aside (to a name of its own) with a debug line and the store starts empty. A file
    // that is there but cannot be read is never replaced: the store starts empty, and its
    // flushes and clears fail with the reason until the file reads again (what it then
    // holds is kept, under the values set meanwhile). An empty name answers null.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    const std::string& name() const { return name_; }
    // Where the file that did not parse was moved at this run's opening of the store;
    // "" when nothing was set aside.
    const std::string& setAsidePath() const { return setAside_; }

    // The store's values: always a JSON object. Changes stay in memory until flush().
    nlohmann::json& data() { return data_; }
    const nlohmann::json& data() const { return data_; }
    // The value under key, or null when the key is absent.
    const nlohmann::json* find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    void set(const std::string& key, nlohmann::json value);
    void remove(const std::string& key);

    // Writes the store to its file atomically (temp file, fsync, rename, fsync of the
    // directory): after a crash the file holds the old content or the new, never a mix.
    // On failure the values stay in memory and reach disk with the next good flush.
    FlushResult flush();
    // Removes every key, in memory and on disk.
    FlushResult clear();

    // Where the store files live: SDL's per-user data directory unless set. "" restores
    // the default. Tests point it at a directory of their own. Without HOME and
    // XDG_DATA_HOME the default is the same place under the user's home directory; with
    // no home directory either it is "" (one debug line says so): the stores then start
    // empty and every flush fails.
    static void setDirectory(const std::string& dir);
    static std::string directory();
    // The file of store name (its name encoded so that it cannot leave the directory);
    // "" when there is no directory.
    static std::string filePath(const std::string& name);
    // The file-name form of a store name: letters, digits, '-' and '_' stay, every other
    // byte becomes "%XX".
    static std::string encodeName(const std::string& name);

    // Reads a store file's text into out (a JSON object). False, with the reason in error,
    // when it is not a JSON object of bounded size and nesting; never throws.
    static bool parseStoreText(const std::string& text, nlohmann::json& out, std::string* error = nullptr);

    // --- test hooks ---
    // Forgets every store in memory, so the next getLocal reads its file again (a
    // restart within one process).
    static void dropCacheForTests();
    // As if the user had no data directory: directory() answers "" until setDirectory.
    static void setNoDirectoryForTests();
    // Makes the next count flushes (and clears) fail with code and message without
    // touching the disk. count 0 ends it.
    static void injectFlushFailures(int count, int code = 28, const std::string& message = "injected failure");
    // Makes the next count reads of a store file fail with code, as if the file were
    // there and unreadable. count 0 ends it.
    static void injectReadFailures(int count, int code = EACCES);
    // Called at the stages of every write; a test can stop a write there (a child process
    // killed mid-write). Null removes it.
    enum class WriteStage { TEMP_HALF_WRITTEN, TEMP_WRITTEN, RENAMED };
    static void setWriteHookForTests(std::function<void(WriteStage)> hook);

    explicit SharedObject(std::string name) : name_(std::move(name)), data_(nlohmann::json::object()) {}

private:
    void readFile();
    bool loadFileText(const std::string& path, bool keepMemory);
    bool mayWrite(FlushResult& refused);
    std::string name_;
    nlohmann::json data_;
    int unreadable_ = 0;  // errno of the read that failed; 0 when the file may be replaced
    std::string setAside_;
};

}  // namespace rt
