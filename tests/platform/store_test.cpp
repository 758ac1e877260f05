/*
 * Exercises the store that keeps named JSON records on disk: identity, values after a restart,
 * file names, failed or interrupted writes, and unreadable or corrupt files. Most tests set
 * values, flush them and reopen the name, which empties the process-wide cache so that the values
 * must come from the file. Directory, cache, trace sink, write hook and failure counters belong to
 * the whole process, so the fixture sets them up and puts them back around each test. Where a
 * write must hit a process limit or be killed, a forked child does it and the parent judges the
 * file.
 */
#include "platform/store.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>

#include "platform/runtime.h"
#include "platform/temp_dir.h"

using nlohmann::json;
using rt::SharedObject;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so the temporary directory and the trace list
// start fresh, while the store's static state has to be reset by hand.
class StoreTest : public ::testing::Test {
protected:
    // The cache has to go as well as the directory: getLocal would otherwise hand out an object
    // from an earlier test without reading the new place. The stores directory itself is not
    // created here.
    void SetUp() override {
        SharedObject::setDirectory(dir.path() + "/stores");
        SharedObject::dropCacheForTests();
        rt::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed, or a later trace would write into a dead vector.
        rt::setTraceSink(nullptr);
        SharedObject::setWriteHookForTests(nullptr);
        // A test that stops early can leave injected failures unspent; a zero count keeps them
        // from hitting the next test.
        SharedObject::injectFlushFailures(0);
        SharedObject::injectReadFailures(0);
        SharedObject::setDirectory("");
        SharedObject::dropCacheForTests();
    }
    // A restart within the process: the next getLocal reads the file again.
    std::shared_ptr<SharedObject> reopen(const std::string& name) {
        // Objects the test still holds stay alive but are no longer the ones getLocal returns, so
        // a value set on them and not flushed does not show up in the result.
        SharedObject::dropCacheForTests();
        return SharedObject::getLocal(name);
    }
    static std::string readText(const std::string& path) {
        // Binary mode keeps each byte as it is. A file that cannot be opened gives an empty
        // string, the same as an empty file.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void writeText(const std::string& path, const std::string& text) {
        // Tests plant files before any flush has run, so the stores directory may not exist yet.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Temp files of store name's writes that are still there.
    static int leftoverTemps(const std::string& name) {
        // Matches by the start of the name: for HighScores that is HighScores.json.tmp with or
        // without anything after it. The directory must exist, or the iterator throws.
        const std::string prefix = fs::path(SharedObject::filePath(name)).filename().string() + ".tmp";
        int n = 0;
        for (auto& e : fs::directory_iterator(SharedObject::directory()))
            if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    testutil::TempDir dir;
    std::vector<std::string> traces;
};

// ---- identity -------------------------------------------------------------

TEST_F(StoreTest, OneObjectPerNameForTheRun) {
    auto a = SharedObject::getLocal("HighScores");
    ASSERT_NE(a, nullptr);
    a->set("k", 1);
    // Compares pointers, not contents: the value set through one handle is visible through the
    // next without a flush.
    EXPECT_EQ(SharedObject::getLocal("HighScores"), a);
    EXPECT_NE(SharedObject::getLocal("LevelUnlock"), a);
    EXPECT_EQ(SharedObject::getLocal("HighScores")->find("k")->get<int>(), 1);
    // The empty name has no store, so a caller with a computed name has to expect null.
    EXPECT_EQ(SharedObject::getLocal(""), nullptr);
}

// ---- values after a restart ------------------------------------------------

TEST_F(StoreTest, EveryValueKindSurvivesARestart) {
    struct Case {
        const char* what;
        json value;
        json::value_t type;
    };
    // The smallest int is spelt as a subtraction because 2147483648 does not fit a 32-bit int, and
    // negating it would give a wider type.
    const std::vector<Case> cases = {
        {"null", nullptr, json::value_t::null},
        {"true", true, json::value_t::boolean},
        {"false", false, json::value_t::boolean},
        {"zero", 0, json::value_t::number_integer},
        {"negative int", -5, json::value_t::number_integer},
        {"int max", 2147483647, json::value_t::number_integer},
        {"int min", -2147483647 - 1, json::value_t::number_integer},
        {"whole real", 2.0, json::value_t::number_float},
        {"real", 0.1, json::value_t::number_float},
        {"tiny real", -1e-300, json::value_t::number_float},
        {"empty text", "", json::value_t::string},
        {"text", "Empty \"quoted\"\nline\ttab \xC3\xB1 \xF0\x9F\x98\x80", json::value_t::string},
        {"list in order", json::array({3, "a", nullptr, 2.5, json::array({false})}), json::value_t::array},
        {"empty list", json::array(), json::value_t::array},
        {"record", json{{"name", "Ann"}, {"score", 300}}, json::value_t::object},
        {"table of records", json::array({json{{"name", "Bo"}, {"score", 500}}, json{{"name", "Empty"}, {"score", 0}}}),
         json::value_t::array},
    };
    // Each case is stored under its index, k0 to k15, and looked up by the same index after the
    // restart.
    auto store = SharedObject::getLocal("Values");
    for (size_t i = 0; i < cases.size(); ++i) store->set("k" + std::to_string(i), cases[i].value);
    ASSERT_TRUE(store->flush().ok);

    auto back = reopen("Values");
    // The old object is still held, so a different pointer proves that the values below were not
    // simply taken from memory.
    ASSERT_NE(back, store);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const json* v = back->find("k" + std::to_string(i));
        ASSERT_NE(v, nullptr);
        // The JSON parser types non-negative integers as unsigned, so 0 and 2147483647 pass only
        // if reading turns them back into signed ones. The dump below would not show that
        // difference.
        EXPECT_EQ(v->type(), cases[i].type);
        // dump tells 2 from 2.0 and keeps list order and nested types
        EXPECT_EQ(v->dump(), cases[i].value.dump());
    }
}

// The JSON library treats 2 and 2.0 as equal, so comparing values would prove nothing; the test
// asks for the type and compares the texts "2" and "2.0".
TEST_F(StoreTest, IntAndRealStayApartAndNullIsNotAbsent) {
    auto store = SharedObject::getLocal("Kinds");
    store->set("int", 2);
    store->set("real", 2.0);
    store->set("null", nullptr);
    store->set("gone", 1);
    store->remove("gone");
    ASSERT_TRUE(store->flush().ok);

    auto back = reopen("Kinds");
    EXPECT_TRUE(back->find("int")->is_number_integer());
    EXPECT_TRUE(back->find("real")->is_number_float());
    EXPECT_NE(back->find("int")->dump(), back->find("real")->dump());
    // A stored null keeps its key, so has is true and find gives a JSON null. A removed key and
    // one that was never set both answer false.
    ASSERT_TRUE(back->has("null"));
    EXPECT_TRUE(back->find("null")->is_null());
    EXPECT_FALSE(back->has("gone"));
    EXPECT_FALSE(back->has("never"));
}

// By default the JSON library throws when it dumps text that is not UTF-8. Only the type is
// checked afterwards, not which characters stand in the text.
TEST_F(StoreTest, InvalidUtf8TextIsWrittenNotThrown) {
    auto store = SharedObject::getLocal("Bytes");
    // The literal is split because a b right after \xFF would be read as another hex digit.
    store->set("t", std::string("a\xFF" "b"));
    ASSERT_TRUE(store->flush().ok);
    EXPECT_TRUE(reopen("Bytes")->find("t")->is_string());
}

TEST_F(StoreTest, ClearEmptiesMemoryAndDisk) {
    auto store = SharedObject::getLocal("Sound");
    store->set("Volume", true);
    ASSERT_TRUE(store->flush().ok);
    // Makes sure there is a file to delete, so that its absence after the clear means something.
    ASSERT_TRUE(fs::exists(SharedObject::filePath("Sound")));

    ASSERT_TRUE(store->clear().ok);
    EXPECT_TRUE(store->data().empty());
    EXPECT_FALSE(fs::exists(SharedObject::filePath("Sound")));
    EXPECT_TRUE(reopen("Sound")->data().empty());
    EXPECT_TRUE(SharedObject::getLocal("Never")->clear().ok);  // nothing on disk is fine
}

// ---- names ----------------------------------------------------------------

TEST_F(StoreTest, NoNameReachesOutsideTheDirectory) {
    // Mixes path separators, the special names . and .., a name that looks like a temp file, and
    // %41, the percent escape of A: those last two would share one file if the percent sign were
    // left unescaped.
    const std::vector<std::string> names = {"../escape", "/etc/passwd", "a/b", ".", "..", "a b", "\xC3\xBC",
                                            "%41",       "A",           "x.json.tmp", "name\\with\\backslash"};
    const fs::path storeDir = fs::path(SharedObject::directory());
    for (const auto& n : names) {
        SCOPED_TRACE(n);
        const fs::path file = SharedObject::filePath(n);
        EXPECT_EQ(file.parent_path(), storeDir);
        auto s = SharedObject::getLocal(n);
        s->set("name", n);
        ASSERT_TRUE(s->flush().ok);
    }
    // one file per name, all inside, and each comes back with its own content
    size_t files = 0;
    for (auto& e : fs::directory_iterator(storeDir)) files += e.is_regular_file();
    // Two names sharing a file would make the count too low, and a temp file left behind would
    // make it too high.
    EXPECT_EQ(files, names.size());
    // This is where ../escape would land if the name were joined to the directory unchanged.
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "escape.json"));
    // Without this the objects in memory would answer, and two names sharing one file would go
    // unnoticed.
    SharedObject::dropCacheForTests();
    for (const auto& n : names) EXPECT_EQ(SharedObject::getLocal(n)->find("name")->get<std::string>(), n);
}

// ---- failing writes --------------------------------------------------------

TEST_F(StoreTest, UnwritableDirectoryFailsWithACode) {
    // chmod does not stop root, so use places that fail for everyone.
    writeText(dir.file("plainfile"), "x");
    struct Case {
        const char* what;
        std::string directory;
        std::string name;
    };
    // A 300-character name exceeds the 255-byte limit of common file systems. In the other two
    // cases a regular file stands where a directory is needed, which stops root too.
    const std::vector<Case> cases = {
        {"name too long for the file system", dir.path() + "/stores", std::string(300, 'n')},
        {"directory under a regular file", dir.file("plainfile") + "/stores", "S"},
        {"directory is a regular file", dir.file("plainfile"), "S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedObject::setDirectory(c.directory);
        // The last two cases use the same name, so the cached object of one would otherwise serve
        // the next.
        SharedObject::dropCacheForTests();
        auto s = SharedObject::getLocal(c.name);
        s->set("k", 7);
        // Drops anything traced while opening the store, so that the line checked below comes from
        // the flush.
        traces.clear();
        rt::FlushResult r = s->flush();
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.code, 0);
        EXPECT_FALSE(r.message.empty());
        EXPECT_FALSE(traces.empty());
        EXPECT_EQ(s->find("k")->get<int>(), 7);  // kept in memory for the run
    }
    // the value of the last case reaches disk with the next good flush
    SharedObject::setDirectory(dir.path() + "/stores");
    // The cache is deliberately not dropped here: getLocal returns the object from the last case,
    // still holding 7, and its flush goes to the directory set now, not the one it was opened
    // under.
    auto s = SharedObject::getLocal("S");
    ASSERT_TRUE(s->flush().ok);
    EXPECT_EQ(reopen("S")->find("k")->get<int>(), 7);
}

// A disk that fills up during the write: a file-size limit makes the write fail part way.
// The old file stays whole and the half-written temp file is gone.
TEST_F(StoreTest, WriteThatRunsOutOfSpaceFailsWithACodeAndKeepsTheOldFile) {
    auto s = SharedObject::getLocal("HighScores");
    s->set("Mode0", "old");
    ASSERT_TRUE(s->flush().ok);
    const std::string before = readText(SharedObject::filePath("HighScores"));

    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The size limit applies to the whole process, so only the child takes it on. SIGXFSZ would
    // kill the child by default; with the signal ignored, the write returns EFBIG instead.
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Sixty-four bytes, against a value of 10000 characters, so the write is certain to cross
        // the limit.
        struct rlimit lim {64, 64};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        s->set("Mode0", std::string(10000, 'n'));
        // The child reports through its exit code, 0 when the flush failed as expected, and leaves
        // by _exit so that it runs neither the fixture's cleanup nor the remaining tests.
        rt::FlushResult r = s->flush();
        ::_exit(!r.ok && r.code == EFBIG && !r.message.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readText(SharedObject::filePath("HighScores")), before);
    EXPECT_EQ(leftoverTemps("HighScores"), 0);
}

TEST_F(StoreTest, InjectedFailuresFailTheNextFlushesOnly) {
    auto s = SharedObject::getLocal("GoogleAnalyticsData");
    s->set("n", 1);
    ASSERT_TRUE(s->flush().ok);
    // The next two flushes fail with exactly this code and message; the loop uses up both, so the
    // later flush of 3 succeeds.
    SharedObject::injectFlushFailures(2, 28, "disk full");
    s->set("n", 2);
    for (int i = 0; i < 2; ++i) {
        rt::FlushResult r = s->flush();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.code, 28);
        EXPECT_EQ(r.message, "disk full");
    }
    EXPECT_EQ(reopen("GoogleAnalyticsData")->find("n")->get<int>(), 1);  // the disk never saw 2
    // Fetched again because reopen replaced the cached object; s still pointed at the one holding
    // 2.
    s = SharedObject::getLocal("GoogleAnalyticsData");
    s->set("n", 3);
    EXPECT_TRUE(s->flush().ok);
    EXPECT_EQ(reopen("GoogleAnalyticsData")->find("n")->get<int>(), 3);
}

// A child process is killed at a stage of the write; the file then holds the old content
// or the new, never a mix, and the next read starts clean.
TEST_F(StoreTest, WriteKilledHalfwayLeavesOldOrNewContent) {
    using Stage = SharedObject::WriteStage;
    struct Case {
        const char* what;
        Stage stage;
        bool expectNew;
    };
    // The rename is the turning point: until then the name leads to the old file, afterwards to
    // the new one. Killing a process does not lose what the kernel already holds, so the unsynced
    // directory does not matter in the last case.
    const std::vector<Case> cases = {
        {"temp half written", Stage::TEMP_HALF_WRITTEN, false},
        {"temp written, not renamed", Stage::TEMP_WRITTEN, false},
        {"renamed, directory not synced", Stage::RENAMED, true},
    };
    const json oldTable = json::array({json{{"name", "Old"}, {"score", 1}}});
    json newTable = json::array();
    for (int i = 0; i < 2000; ++i) newTable.push_back(json{{"name", "New" + std::to_string(i)}, {"score", i}});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedObject::dropCacheForTests();
        auto s = SharedObject::getLocal("HighScores");
        // Puts the old table back on disk, so each round starts from the same content.
        s->set("Mode0", oldTable);
        ASSERT_TRUE(s->flush().ok);

        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Set in the child's copy of memory only, so the parent's own flushes run without a
            // hook. SIGKILL cannot be caught, so the child gets no chance to clean up.
            SharedObject::setWriteHookForTests([&](Stage st) {
                if (st == c.stage) ::kill(::getpid(), SIGKILL);
            });
            s->set("Mode0", newTable);
            s->flush();
            ::_exit(0);  // not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // If the write never reached the stage, the child would exit normally and the test would
        // fail here rather than pass without a kill.
        ASSERT_TRUE(WIFSIGNALED(status));

        auto back = reopen("HighScores");
        ASSERT_TRUE(back->has("Mode0"));
        EXPECT_EQ(*back->find("Mode0"), c.expectNew ? newTable : oldTable);
        // In the first two rounds the child died with its temp file in place, so a count of zero
        // shows that the read removed it; the check has to follow reopen.
        EXPECT_EQ(leftoverTemps("HighScores"), 0);
    }
}

// A planted link where the old fixed temp name was: the write neither follows it nor
// fails because of it.
TEST_F(StoreTest, WriteGoesThroughATempFileOfItsOwn) {
    auto s = SharedObject::getLocal("Sound");
    s->set("music", true);
    ASSERT_TRUE(s->flush().ok);
    writeText(dir.file("victim"), "precious");
    // Opening this name for writing would follow the link and overwrite the victim file.
    fs::create_symlink(dir.file("victim"), SharedObject::filePath("Sound") + ".tmp");
    s->set("music", false);
    ASSERT_TRUE(s->flush().ok);
    EXPECT_EQ(readText(dir.file("victim")), "precious");
    EXPECT_FALSE(reopen("Sound")->find("music")->get<bool>());
    EXPECT_TRUE(fs::exists(dir.file("victim")));  // the next read drops the link, not what it names
    // The link's own name starts with the temp prefix, so it would be counted if it were still
    // there.
    EXPECT_EQ(leftoverTemps("Sound"), 0);
}

// ---- files that cannot be read -------------------------------------------------

// The player's settings in a file that is there but cannot be read (EIO, EACCES, ...):
// the run starts empty, and neither its saves nor a clear replace the file; once the file
// reads again its values come back under what the run set.
TEST_F(StoreTest, FileThatCannotBeReadIsNeverReplaced) {
    const std::string path = SharedObject::filePath("Sound");
    const std::string saved = R"({"music":false,"sfx":false})";
    writeText(path, saved);
    SharedObject::injectReadFailures(3, EIO);  // the first read, then the retries of a flush and a clear
    auto s = SharedObject::getLocal("Sound");
    EXPECT_TRUE(s->data().empty());
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("cannot be read"), std::string::npos) << traces[0];

    s->set("music", true);
    // The flush tries the read again first and uses up the second injected failure; the code it
    // returns is the read's EIO.
    rt::FlushResult r = s->flush();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, EIO);
    EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
    EXPECT_TRUE(s->find("music")->get<bool>());  // kept in memory for the run
    // Takes the third and last failure. Deleting the file here would lose settings that the run
    // never saw.
    EXPECT_FALSE(s->clear().ok);
    EXPECT_EQ(readText(path), saved);

    s->set("music", true);  // the file reads again
    // With no failures left, the flush reads the file and lays the run's values over it: music
    // goes from false to true, while sfx, which the run never set, keeps its false from the file.
    ASSERT_TRUE(s->flush().ok);
    auto back = reopen("Sound");
    EXPECT_TRUE(back->find("music")->get<bool>());
    EXPECT_FALSE(back->find("sfx")->get<bool>());
}

// The same with a real permission: only meaningful when the tests do not run as root.
TEST_F(StoreTest, FileWithoutReadPermissionIsNeverReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string path = SharedObject::filePath("Sound");
    writeText(path, R"({"music":false})");
    fs::permissions(path, fs::perms::none);
    auto s = SharedObject::getLocal("Sound");
    s->set("music", true);
    // Replacing a file by rename needs rights on the directory, not on the file, so the missing
    // permission alone would not protect it; the store itself has to refuse.
    rt::FlushResult r = s->flush();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, EACCES);
    // Given back so that the test can read the file for the comparison.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readText(path), R"({"music":false})");
}

// Without HOME and XDG_DATA_HOME the stores never land in the file system's root.
TEST_F(StoreTest, NoUserDataDirectoryNeverMeansTheRoot) {
    // The optional keeps an unset variable apart from an empty one, so that the environment is
    // restored exactly.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> env = {{"HOME", {}}, {"XDG_DATA_HOME", {}}};
    for (auto& e : env) {
        if (const char* v = std::getenv(e.name)) e.value = v;
        ::unsetenv(e.name);
    }
    SharedObject::setDirectory("");
    const std::string d = SharedObject::directory();
    const std::string file = SharedObject::filePath("Sound");
    // Restored before the first assertion, because a failing ASSERT returns at once and would
    // leave later tests without these variables.
    for (auto& e : env)
        if (e.value) ::setenv(e.name, e.value->c_str(), 1);
    ASSERT_EQ(traces.size(), 1u);  // one line says where the stores are, or that nothing is saved
    if (d.empty()) {
        EXPECT_EQ(file, "");
        EXPECT_NE(traces[0].find("nothing is saved"), std::string::npos) << traces[0];
    } else {
        // The suffix has 39 characters, so finding it at size() - 39 means the path ends with it:
        // after /home/u the path has 46 characters and the match is at 7.
        EXPECT_EQ(d.rfind("/.local/share/Telvari/GlimmoraII/stores"), d.size() - 39) << d;
        // A path equal to the bare suffix would mean an empty home, which puts the stores right
        // under the root.
        EXPECT_NE(d, "/.local/share/Telvari/GlimmoraII/stores");
        EXPECT_NE(traces[0].find(d), std::string::npos) << traces[0];
    }
}

// ---- corrupt files ---------------------------------------------------------

TEST_F(StoreTest, TwoCorruptFilesInOneSecondAreBothKept) {
    const std::string path = SharedObject::filePath("HighScores");
    writeText(path, "first");
    // Opening the store moves the bad file aside, which frees the path for the second one.
    SharedObject::getLocal("HighScores");
    writeText(path, "second");
    // A plain getLocal would return the cached object and never look at the second file.
    reopen("HighScores");
    std::vector<std::string> kept;
    for (auto& e : fs::directory_iterator(SharedObject::directory()))
        if (e.path().filename().string().rfind("HighScores.json.corrupt-", 0) == 0) kept.push_back(readText(e.path()));
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StoreTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The list and the text are valid JSON, but a store's top level must be an object. The binary
    // case passes its length of 4 because its first byte is NUL, which would otherwise end the
    // string at once.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut off", "{\"Mode0\": [1, 2"},
        {"not json", "hello"},
        {"a list, not a record", "[1,2,3]"},
        {"a text", "\"x\""},
        {"empty file", ""},
        {"nested too deeply", std::string(5000, '[') + std::string(5000, ']')},
        {"binary", std::string("\x00\xFF\x01{", 4)},
    };
    int n = 0;
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // A name for each case, Broken0 to Broken6, keeps one case's cached object and set-aside
        // copy out of the next.
        const std::string name = "Broken" + std::to_string(n++);
        const std::string path = SharedObject::filePath(name);
        writeText(path, text);
        traces.clear();
        auto s = SharedObject::getLocal(name);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->data().is_object());
        EXPECT_TRUE(s->data().empty());
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_NE(traces[0].find(name), std::string::npos);
        // The bad file must be moved, not copied, or the next start would trip over it again.
        EXPECT_FALSE(fs::exists(path));
        bool aside = false;
        for (auto& e : fs::directory_iterator(SharedObject::directory()))
            if (e.path().filename().string().rfind(fs::path(path).filename().string() + ".corrupt", 0) == 0) {
                aside = true;
                EXPECT_EQ(readText(e.path()), text);  // kept for inspection
                EXPECT_EQ(s->setAsidePath(), e.path().string()) << "the store knows where its copy went";
            }
        EXPECT_TRUE(aside);
        // the store works again
        s->set("k", 1);
        ASSERT_TRUE(s->flush().ok);
        EXPECT_EQ(reopen(name)->find("k")->get<int>(), 1);
    }
}

}  // namespace
