// The load items end to end: the remote, text, local and sound items against the
// loopback HTTP server and the assets folder.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/loader/LoaderTestSupport.h"
#include "engine/loader/Zyfo_ItemLoaderLocal.h"
#include "engine/loader/Zyfo_Loader.h"
#include "engine/loader/Zyfo_ScrambledFile.h"
#include "engine/loader/Zyfo_SoundLoader.h"
#include "engine/loader/Zyfo_TextLoader.h"
#include "engine/log_capture.h"
#include "platform/loopback_server.h"
#include "platform/pump.h"

namespace {

using loadertest::Announcements;
// The announcement strings spell the statuses as plain numbers: the picture test expects ":2"
// where the status is COMPLETE, and the 404 test expects ":3" where it is ERROR. Renumbering the
// constants would break those literals.
constexpr int COMPLETE = Zyfo_ItemStatusTypes::COMPLETE;
constexpr int ERROR = Zyfo_ItemStatusTypes::ERROR;

// The loader is one shared instance, so expected strings are built from the id that addItem
// returned and never from a fixed number.
Zyfo_Loader* loader() { return Zyfo_Loader::getInstance(); }

// A 200 answer. The default type says nothing about the content, so tests that leave it out show
// that the item tells pictures and libraries apart by their bytes.
testutil::HttpResponse answer(std::string body, const char* type = "application/octet-stream") {
    testutil::HttpResponse r(200, std::move(body));
    r.contentType = type;
    return r;
}

// Registers item, loads it and waits for its announcement; answers its id.
template <class Item>
int loadAndWait(const std::shared_ptr<Item>& item, Announcements& heard) {
    const int id = loader()->addItem(item);
    // Counting from the present size lets one recorder serve several loads in a row: the second
    // call of a test starts at 1 and waits for 2. It must be read before the load starts, or an
    // early announcement would be counted as old.
    const size_t before = heard.seen.size();
    loader()->loadResources({id});
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and this
    // function returns the id. After a timeout the caller carries on and its own checks fail as
    // well.
    EXPECT_TRUE(testutil::pumpUntil([&] { return heard.seen.size() > before; })) << "no announcement";
    return id;
}

// Compares whole messages, so the expected line needs the source, the text and the level, for
// example "Zyfo_ItemLoader::onLoadError;File:<path>;Framework Error". Tests use the count to tell
// how many attempts failed.
int countOf(const LogCapture& log, const std::string& line) {
    int n = 0;
    for (const auto& m : log.messages()) n += m == line;
    return n;
}

TEST(RemoteItem, LoadsAPictureEndToEnd) {
    testutil::LoopbackServer server({{"/pic.png", answer(loadertest::pngBytes(), "image/png")}});
    ASSERT_TRUE(server.ok());
    Announcements heard;
    LogCapture log;
    const std::string url = server.url("/pic.png");
    const int id = loadAndWait(std::make_shared<Zyfo_ItemLoader>(url), heard);
    EXPECT_EQ(heard.seen, (std::vector<std::string>{std::to_string(id) + ":2"}));
    EXPECT_EQ(loader()->getStatusById(id), COMPLETE);
    // 74 is the length of the pngBytes fixture. Loaded and total agree once the fetch has ended.
    EXPECT_EQ(loader()->getBytesLoadedById(id), 74);
    EXPECT_EQ(loader()->getBytesTotalById(id), 74);
    auto bitmap = loader()->getBitmapById(id);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitmapData()->width(), 3);
    // Pixels read as alpha, red, green, blue from the high byte down, so opaque red is FF FF 00
    // 00.
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(1, 1), 0xFFFF0000u);
    // Asking for the content twice gives the same object, and it is the bitmap itself. Clips asked
    // for by class name behave differently: there each call builds a new one.
    EXPECT_EQ(loader()->getLoaderContentById(id), loader()->getLoaderContentById(id));
    EXPECT_EQ(loader()->getLoaderContentById(id), bitmap);
    EXPECT_EQ(loader()->getMovieClipById(id), nullptr);
    EXPECT_EQ(loader()->getLoaderInfoById(id)->contentType, "image/png");
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), url), log.lines.end());  // the path, on the debug output
    EXPECT_EQ(loader()->runningCount(), 0);
}

TEST(RemoteItem, LoadsAScrambledLibraryEndToEnd) {
    // The file has to be scrambled with the seed the item uses to unscramble it; another seed
    // would give bytes that do not read as a library.
    const std::string file = Zyfo_ScrambledFile::scramble(loadertest::libraryXml(), Zyfo_ItemLoader::SCRAMBLE_SEED);
    testutil::LoopbackServer server({{"/badges.lib", answer(file)}});
    Announcements heard;
    const int id = loadAndWait(std::make_shared<Zyfo_ItemLoader>(server.url("/badges.lib")), heard);
    ASSERT_EQ(loader()->getStatusById(id), COMPLETE);
    EXPECT_EQ(loader()->getBytesLoadedById(id), static_cast<int>(file.size()));  // the raw fetch, marker included
    EXPECT_NE(loader()->getMovieClipById(id), nullptr);  // the root clip
    // Two requests for the same class must give two separate clips, so that one user's playback or
    // placement does not affect another's.
    auto first = loader()->getMovieClipById(id, "Remote_Badge");
    auto second = loader()->getMovieClipById(id, "Remote_Badge");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->totalFrames(), 2);

    // The capture starts only after the load, because the messages are compared below as a
    // complete list and in order.
    LogCapture log;
    EXPECT_EQ(loader()->getMovieClipById(id, "Missing_Class"), nullptr);
    const std::string path = server.url("/badges.lib");
    // One failed lookup logs twice: first the definition search, then the asset request that
    // relied on it.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_ItemLoader::getDefinition;Missing_Class is not defined in " + path +
                                      ";Framework Error",
                                  "Zyfo_ItemLoader::getAsset;The file " + path +
                                      " has no class named Missing_Class;Framework Error"}));
    // The answer keeps one slot per requested name, in request order. A missing class leaves its
    // slot empty instead of shortening the list, so index 1 still belongs to the second name.
    const auto assets = loader()->getAssetVectorById(id, {"Remote_Badge", "Missing_Class"});
    ASSERT_TRUE(assets.has_value());
    // The pointer form of any_cast gives null on a wrong type, where the value form would throw
    // and end the test early.
    EXPECT_NE(std::any_cast<std::shared_ptr<rt::MovieClip>>(&(*assets)[0]), nullptr);
    EXPECT_FALSE((*assets)[1].has_value());
    EXPECT_EQ(loader()->getFontById(id), nullptr);

    // Read before the deletion, which resets the status and the loaded count and drops the
    // content, but leaves the total as it was.
    const int total = loader()->getBytesTotalById(id);
    loader()->deleteItemContentByVector({id});
    EXPECT_EQ(loader()->getStatusById(id), Zyfo_ItemStatusTypes::NONE);
    EXPECT_EQ(loader()->getBytesLoadedById(id), 0);
    EXPECT_EQ(loader()->getBytesTotalById(id), total);
    EXPECT_EQ(loader()->getLoaderContentById(id), nullptr);
}

struct MarkerCase {
    const char* name;
    std::string body;
    std::string message;  // after "The file <path> has an error, "
};

// Lets gtest show the case name in failures in place of the raw bytes of the body.
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class RemoteMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

// Only a file longer than the marker is unscrambled; the display loader then refuses
// what is neither a picture nor a library, and the log tells which way it went.
TEST_P(RemoteMarkerTest, RefusedFileIsLoggedWithWhetherItWasScrambled) {
    testutil::LoopbackServer server({{"/f", answer(GetParam().body)}});
    Announcements heard;
    LogCapture log;
    const int id = loadAndWait(std::make_shared<Zyfo_ItemLoader>(server.url("/f")), heard);
    EXPECT_EQ(loader()->getStatusById(id), ERROR);
    // The refusal reason follows only when the file was taken as plain. For an unscrambled file
    // the message ends right after "encryption is used".
    EXPECT_TRUE(log.logged("Zyfo_ItemLoader::onLoadComplete;The file " + server.url("/f") + " has an error, " +
                           GetParam().message + ";Framework Error"))
        << testing::PrintToString(log.messages());
    EXPECT_EQ(heard.seen.size(), 1u);
}

const std::string kNotAFile = "the data is neither a PNG or JPEG picture nor a library document";
// The marker is the four bytes 0F 0E 0D 0E. Four bytes alone leave no payload and count as plain;
// a fifth byte is a payload of one, so that file is unscrambled. In the third case the third byte
// is 0C, so its six bytes count as plain despite the length.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteMarkerTest,
    ::testing::Values(MarkerCase{"ExactlyTheMarker", std::string("\x0F\x0E\x0D\x0E", 4),
                                 "no encryption is used, " + kNotAFile},
                      MarkerCase{"FiveBytes", std::string("\x0F\x0E\x0D\x0E\x41", 5), "encryption is used"},
                      MarkerCase{"OneMarkerByteWrong", std::string("\x0F\x0E\x0C\x0E\x41\x42", 6),
                                 "no encryption is used, " + kNotAFile},
                      MarkerCase{"PlainText", "hello", "no encryption is used, " + kNotAFile}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST(RemoteItem, PictureWithAWrongMarkerByteIsHandedOverWhole) {
    // A picture whose scramble marker is broken in one byte reaches the display loader
    // from byte 0, so a scrambled picture with a bad marker cannot decode by accident,
    // while the same picture correctly marked does.
    const std::string good = Zyfo_ScrambledFile::scramble(loadertest::pngBytes(), Zyfo_ItemLoader::SCRAMBLE_SEED);
    // Both files differ in one byte only: index 3, the last of the marker, goes from 0E to 0F. The
    // payload stays the same, so the different outcome comes from the marker check alone.
    std::string bad = good;
    bad[3] = 0x0F;
    testutil::LoopbackServer server({{"/good", answer(good)}, {"/bad", answer(bad)}});
    Announcements heard;
    const int goodId = loadAndWait(std::make_shared<Zyfo_ItemLoader>(server.url("/good")), heard);
    const int badId = loadAndWait(std::make_shared<Zyfo_ItemLoader>(server.url("/bad")), heard);
    EXPECT_EQ(loader()->getStatusById(goodId), COMPLETE);
    EXPECT_EQ(loader()->getStatusById(badId), ERROR);
}

TEST(RemoteItem, RetriesTwoFailuresThenSucceeds) {
    std::atomic<int> requests{0};
    testutil::LoopbackServer server([&](const testutil::HttpRequest&) {
        // The counter is raised before the comparison: requests 1 and 2 get a 500, request 3 gets
        // the picture.
        return ++requests <= 2 ? testutil::HttpResponse(500, "busy") : answer(loadertest::pngBytes());
    });
    Announcements heard;
    LogCapture log;
    const std::string url = server.url("/pic");
    const int id = loadAndWait(std::make_shared<Zyfo_ItemLoader>(url), heard);
    EXPECT_EQ(loader()->getStatusById(id), COMPLETE);
    EXPECT_EQ(requests.load(), 3);
    // Each failed attempt leaves one log line, yet the retries stay inside the item: listeners
    // hear a single announcement, for the final outcome.
    EXPECT_EQ(countOf(log, "Zyfo_ItemLoader::onLoadError;File:" + url + ";Framework Error"), 2);
    EXPECT_EQ(heard.seen.size(), 1u);
}

TEST(RemoteItem, ThreeFailuresEndInErrorWithOneFinish) {
    std::atomic<int> requests{0};
    testutil::LoopbackServer server([&](const testutil::HttpRequest&) {
        ++requests;
        return testutil::HttpResponse(404, "no");
    });
    Announcements heard;
    LogCapture log;
    const std::string url = server.url("/gone");
    const int id = loadAndWait(std::make_shared<Zyfo_ItemLoader>(url), heard);
    // Keeps pumping after the announcement, so that a fourth request or a second finish would
    // still show up in the counts below.
    testutil::pumpFor(100);
    EXPECT_EQ(loader()->getStatusById(id), ERROR);
    EXPECT_EQ(requests.load(), 3);
    EXPECT_EQ(countOf(log, "Zyfo_ItemLoader::onLoadError;File:" + url + ";Framework Error"), 3);
    EXPECT_EQ(heard.seen, (std::vector<std::string>{std::to_string(id) + ":3"}));
    // The loader adds its own line when an item ends in error, apart from the three lines of the
    // item's attempts.
    EXPECT_TRUE(log.logged("Zyfo_Loader::onItemLoaderFinish;Error loading item ID " + std::to_string(id) +
                           ";Framework Error"));
}

TEST(RemoteItem, TakesOnlyHttpAndHttps) {
    Announcements heard;
    LogCapture log;
    const int id = loader()->addItem(std::make_shared<Zyfo_ItemLoader>("file:///etc/hostname"));
    loader()->loadResources({id});
    // Even a refusal known at once is announced later, never inside the request.
    EXPECT_TRUE(heard.seen.empty());
    EXPECT_EQ(loader()->getStatusById(id), Zyfo_ItemStatusTypes::LOADING);
    ASSERT_TRUE(testutil::pumpUntil([&] { return !heard.seen.empty(); }));
    EXPECT_EQ(loader()->getStatusById(id), ERROR);
    // A refused scheme goes through the same three attempts as a failed fetch, each with its own
    // log line.
    EXPECT_EQ(countOf(log, "Zyfo_ItemLoader::onLoadError;File:file:///etc/hostname;Framework Error"), 3);
    EXPECT_EQ(loader()->getLoaderContentById(id), nullptr);
}

TEST(RemoteItem, AnswerOverTheSizeCapEndsInError) {
    testutil::LoopbackServer server({{"/pic.png", answer(loadertest::pngBytes(), "image/png")}});
    // Starts from the current defaults and changes one field, so the other limits stay in force.
    // The item is created after the new limits are set.
    rt::URLLoader::Limits limits = rt::URLLoader::defaultLimits();
    limits.maxBytes = 50;  // the picture has 74
    rt::URLLoader::setDefaultLimits(limits);
    Announcements heard;
    const int id = loadAndWait(std::make_shared<Zyfo_ItemLoader>(server.url("/pic.png")), heard);
    EXPECT_EQ(loader()->getStatusById(id), ERROR);
    EXPECT_EQ(loader()->getLoaderContentById(id), nullptr);
}

TEST(RemoteItem, ExpectedTotalIsNeverReplacedByReports) {
    // Inherits the constructors and makes the progress handler public, so reports can be fed in by
    // hand without any network.
    struct Probe : Zyfo_ItemLoader {
        using Zyfo_ItemLoader::Zyfo_ItemLoader;
        using Zyfo_ItemLoader::onLoadProgress;
    };
    auto expected = std::make_shared<Probe>("http://127.0.0.1/x", 1000);
    // The total given to the constructor wins: a report of 500 out of 2000 moves the loaded count
    // to 500 and leaves the total at 1000.
    expected->onLoadProgress(500, 2000);
    EXPECT_EQ(expected->getBytesTotal(), 1000);
    EXPECT_EQ(expected->getBytesLoaded(), 500);
    auto learning = std::make_shared<Probe>("http://127.0.0.1/x");
    learning->onLoadProgress(10, 0);  // a total not yet known
    EXPECT_EQ(learning->getBytesTotal(), 0);
    // Without an expected total, the first report above zero fixes it: 0 is passed over, 2000 is
    // kept and 4000 is ignored. The loaded count follows the latest report, here 30.
    learning->onLoadProgress(20, 2000);
    learning->onLoadProgress(30, 4000);
    EXPECT_EQ(learning->getBytesTotal(), 2000);
    EXPECT_EQ(learning->getBytesLoaded(), 30);
}

TEST(TextItem, LoadsTextEndToEndAndAgainWithTheNewText) {
    std::atomic<int> requests{0};
    testutil::LoopbackServer server([&](const testutil::HttpRequest&) {
        return answer(++requests == 1 ? "<list><game idGame=\"1\"/></list>" : "<list/>", "text/xml");
    });
    Announcements heard;
    auto item = std::make_shared<Zyfo_TextLoader>(server.url("/list.xml"));
    const int id = loadAndWait(item, heard);
    EXPECT_EQ(loader()->getTextById(id), "<list><game idGame=\"1\"/></list>");
    EXPECT_EQ(loader()->getLoaderContentById(id), nullptr);
    // A text item has no named assets, so whatever name is asked for, the slot holds the whole
    // text.
    const auto asset = loader()->getAssetVectorById(id, {"any name"});
    EXPECT_EQ(std::any_cast<std::string>((*asset)[0]), "<list><game idGame=\"1\"/></list>");

    loader()->deleteItemContentByVector({id});  // a text item keeps everything
    EXPECT_EQ(loader()->getStatusById(id), COMPLETE);
    EXPECT_EQ(loader()->getTextById(id), "<list><game idGame=\"1\"/></list>");

    // Loads again under the same id. The wait is written out here because loadAndWait would add
    // the item to the loader a second time.
    loader()->loadResources({id});
    EXPECT_EQ(loader()->getStatusById(id), Zyfo_ItemStatusTypes::LOADING);
    ASSERT_TRUE(testutil::pumpUntil([&] { return heard.seen.size() == 2; }));
    EXPECT_EQ(loader()->getTextById(id), "<list/>");
}

TEST(TextItem, GivingUpDropsTheText) {
    std::atomic<int> requests{0};
    testutil::LoopbackServer server([&](const testutil::HttpRequest&) {
        return ++requests == 1 ? answer("first", "text/plain") : testutil::HttpResponse(500, "down");
    });
    Announcements heard;
    LogCapture log;
    const int id = loadAndWait(std::make_shared<Zyfo_TextLoader>(server.url("/t")), heard);
    loader()->loadResources({id});
    ASSERT_TRUE(testutil::pumpUntil([&] { return heard.seen.size() == 2; }));
    EXPECT_EQ(loader()->getStatusById(id), ERROR);
    // One request for the first, successful load and three for the reload: a new load begins with
    // a full set of attempts.
    EXPECT_EQ(requests.load(), 4);
    EXPECT_EQ(countOf(log, "Zyfo_ItemLoader::onLoadError;File:" + server.url("/t") + ";Framework Error"), 3);
    // Called for its warning: after the failed reload the item no longer counts as fully loaded,
    // although its first load succeeded.
    loader()->getTextById(id);
    EXPECT_TRUE(log.logged("Zyfo_Loader::getTextById;Item ID " + std::to_string(id) + " is not fully loaded;Warning"));
}

TEST(TextItem, InvalidPathIsLoggedAndStartsNothing) {
    LogCapture log;
    const int id = loader()->addItem(std::make_shared<Zyfo_TextLoader>("  "));
    loader()->loadResources({id});
    // The path is two spaces, which together with the spaces around it make the four in the
    // message. The refusal comes inside loadResources, with no pumping, and leaves status and
    // running count untouched.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Zyfo_TextLoader::load;The path    is invalid.;Framework Error"}));
    EXPECT_EQ(loader()->getStatusById(id), Zyfo_ItemStatusTypes::NONE);
    EXPECT_EQ(loader()->runningCount(), 0);
}

TEST(LocalItem, ReadsAnAssetFileWithoutShowingLoading) {
    Announcements heard;
    auto item = std::make_shared<Zyfo_ItemLoaderLocal>("art/engine_loader.xml");
    const int id = loader()->addItem(item);
    loader()->loadResources({id});
    // A remote item reads LOADING at this point. A local one stays at NONE until it ends, so its
    // status cannot tell a waiting item from one never started; its announcement still comes only
    // through the pump.
    EXPECT_EQ(loader()->getStatusById(id), Zyfo_ItemStatusTypes::NONE);
    ASSERT_TRUE(testutil::pumpUntil([&] { return !heard.seen.empty(); }));
    EXPECT_EQ(loader()->getStatusById(id), COMPLETE);
    auto clip = loader()->getMovieClipById(id, "Asset_Loader_Percent");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), 100);
    // Local reads do not report bytes, so the count stays 0 even after completion.
    EXPECT_EQ(loader()->getBytesLoadedById(id), 0);
}

TEST(LocalItem, MissingFileEndsInErrorAfterThreeReads) {
    Announcements heard;
    LogCapture log;
    const int id = loadAndWait(std::make_shared<Zyfo_ItemLoaderLocal>("art/no_such_file.xml"), heard);
    testutil::pumpFor(50);
    EXPECT_EQ(loader()->getStatusById(id), ERROR);
    EXPECT_EQ(countOf(log, "Zyfo_ItemLoader::onLoadError;File:art/no_such_file.xml;Framework Error"), 3);
    EXPECT_EQ(heard.seen.size(), 1u);
    // A fresh capture for the invalid path, whose message is written during loadResources itself
    // and needs no wait.
    LogCapture invalid;
    loader()->loadResources({loader()->addItem(std::make_shared<Zyfo_ItemLoaderLocal>(""))});
    EXPECT_TRUE(invalid.logged("Zyfo_ItemLoaderLocal::load;invalid getPath:;Framework Error"));
}

TEST(SoundItem, UnreadableFileMakesThreeAttemptsThenOneFinish) {
    Announcements heard;
    LogCapture log;
    const int id = loadAndWait(std::make_shared<Zyfo_SoundLoader>("sounds/no_such_sound.ogg"), heard);
    testutil::pumpFor(50);
    EXPECT_EQ(loader()->getStatusById(id), ERROR);
    // Sound items share the retry handling: the lines carry the Zyfo_ItemLoader prefix and come
    // three times, once per attempt.
    EXPECT_EQ(countOf(log, "Zyfo_ItemLoader::onLoadError;File:sounds/no_such_sound.ogg;Framework Error"), 3);
    EXPECT_EQ(heard.seen.size(), 1u);
    EXPECT_EQ(loader()->runningCount(), 0);
}

TEST(SoundItem, PathOutsideTheAssetsEndsTooAndInvalidPathLogsNothing) {
    Announcements heard;
    // A path that climbs out of the assets folder still ends with an announcement, so a caller
    // waiting for the item is not left hanging.
    const int id = loadAndWait(std::make_shared<Zyfo_SoundLoader>("../outside.ogg"), heard);
    EXPECT_EQ(loader()->getStatusById(id), ERROR);
    // Begun after the first load, so the error lines of that load stay out of the check for an
    // empty log.
    LogCapture log;
    loader()->loadResources({loader()->addItem(std::make_shared<Zyfo_SoundLoader>(""))});
    // Text and local items log an invalid path; a sound item refuses it silently, and nothing is
    // left running.
    EXPECT_TRUE(log.messages().empty());
    EXPECT_EQ(loader()->runningCount(), 0);
}

}  // namespace
