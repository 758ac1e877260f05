/*
 * Runs the start-up check against four asset directories, three without an art library and one
 * with, and compares both its result and the lines it traces. Each round points GLIMMORA_ASSETS at
 * its directory before a fresh capture starts, so a counted line belongs to that round.
 */
#include "platform/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/store.h"
#include "temp_dir.h"
#include "trace_capture.h"

namespace {

// Without its art the program says once where it looked and does not start; with it, it
// says nothing.
TEST(Startup, TheAssetsDirectoryMustHoldTheArtLibraries) {
    testutil::TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.file("empty"));
    fs::create_directories(dir.file("noLibraries/art"));
    // An art directory that exists and holds some file is still not enough; only a library counts.
    std::ofstream(dir.file("noLibraries/art/README.txt")) << "no art here";
    fs::create_directories(dir.file("good/art"));
    std::ofstream(dir.file("good/art/game_a.xml")) << "<library/>";
    struct Case {
        std::string assets;
        bool starts;
    };
    const Case cases[] = {
        {dir.file("missing"), false}, {dir.file("empty"), false}, {dir.file("noLibraries"), false},
        {dir.file("good"), true},
    };
    const char* old = std::getenv("GLIMMORA_ASSETS");
    // Copied, because the setenv calls below may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    rt::SharedObject::setDirectory(dir.file("stores"));  // nothing looks for the user's own
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assets);
        ::setenv("GLIMMORA_ASSETS", c.assets.c_str(), 1);
        TraceCapture tc;
        EXPECT_EQ(rt::checkSurroundings(), c.starts);
        if (c.starts) {
            EXPECT_TRUE(tc.lines.empty());
        } else {
            // Stops here on any other count, since the checks below index the first line.
            ASSERT_EQ(tc.lines.size(), 1u);
            EXPECT_NE(tc.lines[0].find("cannot start"), std::string::npos) << tc.lines[0];
            EXPECT_NE(tc.lines[0].find(c.assets + "/art"), std::string::npos) << tc.lines[0];
            EXPECT_NE(tc.lines[0].find("GLIMMORA_ASSETS"), std::string::npos) << tc.lines[0];
        }
    }
    ::setenv("GLIMMORA_ASSETS", saved.c_str(), 1);
    rt::SharedObject::setDirectory("");
}

}  // namespace
