// The desktop analytics file: one JSON line per hit with absent fields left out, the cap
// and the single roll-over, and the factory's choice of extension.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ext/desktop_analytics.h"
#include "platform/ext/fake_analytics.h"
#include "platform/ext/null_analytics.h"
#include "platform/store.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/trace_capture.h"

using nlohmann::json;
using rt::ext::DesktopAnalyticsExtension;

namespace {

// Parsing throws on a malformed line, so a broken line fails the test instead of being skipped. A
// missing file gives an empty list.
std::vector<json> readLines(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

// The line without the fields that change from run to run.
json stable(json line) {
    // On a missing key the non-const operator[] yields null, so a line without a time fails this
    // check. The line is taken by value, and the caller's copy keeps its time.
    EXPECT_TRUE(line["time"].is_number_integer());
    line.erase("time");
    return line;
}

}  // namespace

// Absent means nullopt for a text, nullopt or NaN for a number, and null for the extra data. An
// empty string and a zero are present values: the label "" and the value 0 of the "start level"
// hit must both be written.
TEST(DesktopAnalytics, EachHitIsOneLineAndAbsentFieldsAreLeftOut) {
    testutil::TempDir dir;
    // Set before the extension is made, since its default path lies inside this directory, as the
    // check of path() shows.
    rt::SharedObject::setDirectory(dir.path());
    DesktopAnalyticsExtension ga;
    EXPECT_TRUE(ga.isSupported());
    EXPECT_EQ(ga.path(), dir.file("analytics.jsonl"));

    ga.event("Game", "dropped", std::nullopt, NAN, nullptr);  // before the tracker: dropped
    ga.createTracker("UA-12345678-01");
    const double nan = std::nan("");
    ga.event("Session", "activate", std::nullopt, nan, nullptr);
    ga.event("Game", "start level", "", 0, json{{"k", 1}});
    ga.screenView("Screen Playing");
    ga.social("fb", "like", std::nullopt, nullptr);
    ga.transaction("t1", "shop", 9.5, nan, 1, "EUR", nullptr);
    ga.item("t1", "pack", "sku", 2, std::nullopt, 1, std::nullopt, nullptr);
    ga.exception("boom", true, nullptr);
    ga.timing("load", 120, "n", std::nullopt, nullptr);
    // The byte \xff is not valid UTF-8 and must come back as U+FFFD, written below as EF BF BD.
    // The newline in the label has to be escaped, or the hit would take up two lines.
    ga.event("Game", std::string("bad \xff text"), "line\nbreak", nan, nullptr);

    const auto lines = readLines(ga.path());
    const std::string t = "UA-12345678-01";
    const std::vector<json> expected = {
        {{"hit", "event"}, {"tracker", t}, {"category", "Session"}, {"action", "activate"}},
        {{"hit", "event"}, {"tracker", t}, {"category", "Game"}, {"action", "start level"}, {"label", ""},
         {"value", 0.0}, {"extra", {{"k", 1}}}},
        {{"hit", "screenView"}, {"tracker", t}, {"name", "Screen Playing"}},
        {{"hit", "social"}, {"tracker", t}, {"network", "fb"}, {"action", "like"}},
        {{"hit", "transaction"}, {"tracker", t}, {"id", "t1"}, {"affiliation", "shop"}, {"revenue", 9.5},
         {"shipping", 1.0}, {"currencyCode", "EUR"}},
        {{"hit", "item"}, {"tracker", t}, {"transactionId", "t1"}, {"name", "pack"}, {"sku", "sku"}, {"price", 2.0},
         {"quantity", 1.0}},
        {{"hit", "exception"}, {"tracker", t}, {"description", "boom"}, {"fatal", true}},
        {{"hit", "timing"}, {"tracker", t}, {"category", "load"}, {"interval", 120.0}, {"name", "n"}},
        {{"hit", "event"}, {"tracker", t}, {"category", "Game"}, {"action", "bad \xEF\xBF\xBD text"},
         {"label", "line\nbreak"}},
    };
    // Ten hits were sent and nine are expected, the one before createTracker being lost. The check
    // is fatal because the loop indexes expected by the line number.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(stable(lines[i]), expected[i]) << i;
    // The directory is static state that outlives this test, so it is set back for the others.
    rt::SharedObject::setDirectory("");
}

TEST(DesktopAnalytics, TheFileIsCappedAndRollsOverOnce) {
    testutil::TempDir dir;
    const size_t cap = 400;
    DesktopAnalyticsExtension ga(dir.file("hits.jsonl"), cap);
    ga.createTracker("UA-1");
    int written = 0;
    // Numbers the hits from 0, so the newest one is always "Screen " followed by written - 1.
    auto hit = [&] { ga.screenView("Screen " + std::to_string(written++)); };

    while (!std::filesystem::exists(ga.oldPath())) hit();
    // The hit that rolled over starts the new file; the old one holds all before it.
    const auto old = readLines(ga.oldPath());
    const auto current = readLines(ga.path());
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(old.front()["name"], "Screen 0");
    // The last hit, written - 1, caused the roll-over and sits in the new file. After five hits,
    // for example, Screen 4 would be there and the old file would end with Screen 3.
    EXPECT_EQ(old.back()["name"], "Screen " + std::to_string(written - 2));
    EXPECT_LE(std::filesystem::file_size(ga.oldPath()), cap);

    // Rolling over again replaces the old file: never more than two files, each capped.
    for (int i = 0; i < 3 * int(old.size()); ++i) hit();
    // Three times as many hits as a full file held were added, so the file has rolled over more
    // than once by now.
    EXPECT_LE(std::filesystem::file_size(ga.path()), cap);
    EXPECT_LE(std::filesystem::file_size(ga.oldPath()), cap);
    const auto newest = readLines(ga.path());
    EXPECT_EQ(newest.back()["name"], "Screen " + std::to_string(written - 1));
    // The current file holds the last newest.size() hits, and the old one must end just before
    // them with no gap. With 20 written and 3 in the current file, those are 17 to 19 and the old
    // file ends with 16.
    EXPECT_EQ(readLines(ga.oldPath()).back()["name"], "Screen " + std::to_string(written - 1 - int(newest.size())));
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    // Counts every regular file in the directory, so a third generation or a leftover helper file
    // would show up here.
    EXPECT_EQ(files, 2u);

    // A single hit bigger than the cap is dropped rather than breaking the cap.
    const auto before = std::filesystem::file_size(ga.path());
    // The name alone is as long as the cap, so the JSON around it pushes the line over.
    ga.screenView(std::string(cap, 'x'));
    EXPECT_EQ(std::filesystem::file_size(ga.path()), before);
}

TEST(DesktopAnalytics, AnUnwritableFileLosesHitsWithOneDebugLine) {
    testutil::TempDir dir;
    std::filesystem::create_directories(dir.file("taken"));  // a directory where the file would be
    TraceCapture trace;
    DesktopAnalyticsExtension ga(dir.file("taken"), 1000);
    ga.createTracker("UA-1");
    ga.screenView("a");
    ga.screenView("b");
    // Comparing the whole list proves that two lost hits gave one line between them.
    EXPECT_EQ(trace.lines, std::vector<std::string>{"analytics: cannot write " + dir.file("taken")});
    // The directory in the way must not be removed or replaced to make room for the file.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken")));
}

// A last line cut short (a full disk, a power loss) stays apart: the next hit starts a
// line of its own, and the reader skips the cut one.
TEST(DesktopAnalytics, AHitAfterACutLineStartsALineOfItsOwn) {
    testutil::TempDir dir;
    const std::string file = dir.file("hits.jsonl");
    // Ends inside a string value, with no closing quote, brace or newline, so it cannot be parsed.
    const std::string cut = R"({"hit":"screenView","tracker":"UA-1","name":"Screen Pla)";
    // Three starting contents: an empty file, one whole line, and one cut line.
    for (const std::string& before : {std::string(), std::string("{\"hit\":\"event\"}\n"), cut}) {
        SCOPED_TRACE(before);
        // The temporary stream is closed at the end of this statement, so the content is on file
        // before the extension opens it. Truncating clears what the previous round left.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
        DesktopAnalyticsExtension ga(file, 4000);
        ga.createTracker("UA-1");
        ga.screenView("a");
        ga.screenView("b");
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        const size_t kept = before.empty() ? 0 : 1;
        ASSERT_EQ(lines.size(), kept + 2);
        if (kept) {
            // getline strips the newline, so it is put back before comparing the whole line. The
            // cut line never had one.
            EXPECT_EQ(lines[0] + (before == cut ? "" : "\n"), before) << "what was there stays as it was";
        }
        EXPECT_EQ(json::parse(lines[kept])["name"], "a");
        EXPECT_EQ(json::parse(lines[kept + 1])["name"], "b");
        const auto hits = DesktopAnalyticsExtension::readHits(file);
        // The reader skips the cut line, so that case gives 2 hits although the file has 3 lines.
        // The whole line counts, giving 3, and the empty file gives 2.
        ASSERT_EQ(hits.size(), before == cut ? 2u : kept + 2);
        EXPECT_EQ(hits.back()["name"], "b");
    }
    EXPECT_TRUE(DesktopAnalyticsExtension::readHits(dir.file("missing")).empty());
}

TEST(DesktopAnalytics, WithoutAUserDataDirectoryNothingIsWrittenAndOneLineSaysSo) {
    testutil::TempDir dir;
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());  // a relative file would land here
    // An empty directory joined with "/analytics.jsonl" would point at the root of the file
    // system. The machine may already have such a file, so the test compares before and after
    // instead of demanding absence.
    const bool rootHadOne = std::filesystem::exists("/analytics.jsonl");
    rt::SharedObject::setNoDirectoryForTests();
    {
        // Capturing starts before the extension is made, so a line traced by its constructor would
        // be counted too.
        TraceCapture trace;
        DesktopAnalyticsExtension ga;
        EXPECT_EQ(ga.path(), "");
        EXPECT_EQ(ga.oldPath(), "");
        ga.createTracker("UA-1");
        ga.screenView("a");
        ga.event("Game", "start level", "0:00", NAN, nullptr);
        EXPECT_EQ(trace.lines, std::vector<std::string>{"analytics: there is no user data directory; the hits of "
                                                        "this run are not written"});
    }
    rt::SharedObject::setDirectory("");
    // The working directory belongs to the whole process; without this, later tests would run
    // inside the temporary one.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(std::filesystem::exists("/analytics.jsonl"), rootHadOne);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(AnalyticsFactory, DesktopByDefaultAndWhatATestInstalls) {
    using namespace rt::ext;
    EXPECT_NE(std::dynamic_pointer_cast<DesktopAnalyticsExtension>(makeAnalyticsExtension()), nullptr);
    auto fake = FakeAnalyticsExtension::install();
    // Compares pointers: the factory must hand out the installed object itself, not another fake.
    EXPECT_EQ(makeAnalyticsExtension(), fake);
    setAnalyticsExtensionFactory([] { return std::shared_ptr<AnalyticsExtension>(); });
    auto none = makeAnalyticsExtension();
    // The installed factory returned null, yet callers still get an object, one that reports
    // itself as unsupported.
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->isSupported());
    // An empty function takes the installed factory away, and the desktop extension is the default
    // again.
    setAnalyticsExtensionFactory({});
    EXPECT_NE(std::dynamic_pointer_cast<DesktopAnalyticsExtension>(makeAnalyticsExtension()), nullptr);
}
