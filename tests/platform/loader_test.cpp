/*
 * Exercises the asynchronous loader on files in a temporary assets folder and on byte buffers held
 * in memory. A test attaches listeners that append event names to an Outcome, starts a load, then
 * pumps the runtime until an event arrives, and only then inspects content, library and info. The
 * fixture points GLIMMORA_ASSETS at the temporary folder, so relative paths resolve there, and
 * puts the old value back afterwards. Refusals, broken input, unloading and early destruction are
 * covered by checking which event comes, or that none does.
 */
#include "platform/loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/library.h"
#include "platform/pump.h"
#include "platform/runtime.h"
#include "platform/temp_dir.h"

using rt::Loader;

namespace {

using testutil::pumpFor;
using testutil::pumpUntil;

// A w x h picture encoded by SDL_image as PNG or JPEG.
std::string encodePicture(int w, int h, bool png) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 30, 255));
    // The stream writes into this fixed 64 KiB buffer, so the encoded picture has to fit. The
    // string must stay alive and unresized until the encoder is done.
    std::string out(1 << 16, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    // The 0 tells SDL_image not to close the stream, because its position is still needed to learn
    // how many bytes were written.
    if (png) IMG_SavePNG_RW(s, rw, 0);
    else IMG_SaveJPG_RW(s, rw, 0, 90);
    // Cuts the zero padding off, leaving exactly the encoded bytes.
    out.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// The frame counts and class names are what later tests look for: a root of 3 frames, plus Thing
// and Pic. Pic names a file that the fixture writes into the same folder.
const char* kLibrary = R"(<library>
  <clip class="root" frames="3"/>
  <clip class="Thing" frames="2"><label frame="2" name="end"/></clip>
  <bitmap class="Pic" file="pic.png"/>
</library>)";

// Keeps event names in arrival order, so a test can compare the whole list and notice a second
// event as well as a wrong one.
struct Outcome {
    std::vector<std::string> events;
    bool ended() const { return !events.empty(); }
};

// The callbacks hold a reference to the Outcome, which therefore has to outlive any event
// delivery. Its address is also passed as the listener's key.
void listen(Loader& l, Outcome& o) {
    for (const char* t : {rt::Event::COMPLETE, rt::ErrorEvent::IO_ERROR, rt::ErrorEvent::SECURITY_ERROR})
        l.addEventListener(t, &o, [&o](rt::Event& e) { o.events.push_back(e.type()); });
}

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("GLIMMORA_ASSETS");
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after setenv changes the variable.
        oldAssets = old ? old : "";
        ::setenv("GLIMMORA_ASSETS", (assets.path() + "/assets").c_str(), 1);
        // Creates the assets folder and sub in one go. This has to precede the writes, since an
        // ofstream does not create directories.
        std::filesystem::create_directories(assets.path() + "/assets/sub");
        png = encodePicture(2, 3, true);
        jpeg = encodePicture(4, 5, false);
        write("pic.png", png);
        write("pic.jpg", jpeg);
        write("lib.xml", kLibrary);
        // A correct eight-byte PNG signature followed by rubbish: it looks like a PNG from its
        // start but cannot be decoded.
        write("broken.png", std::string("\x89PNG\r\n\x1A\n", 8) + "garbage");
        write("notes.txt", "just words");
        write("badlib.xml", "<library><clip class=\"root\"");
        // Lands one level above the assets folder, so a path that escapes would find a real
        // picture. The refusal in the tests is then not just a missing file.
        write("../outside.png", png);
        rt::setTraceSink([this](const std::string& l) { traces.push_back(l); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture goes away.
        rt::setTraceSink(nullptr);
        // An empty saved value stands for a variable that was not set, so it is unset again.
        if (oldAssets.empty()) ::unsetenv("GLIMMORA_ASSETS");
        else ::setenv("GLIMMORA_ASSETS", oldAssets.c_str(), 1);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(assets.path() + "/assets/" + name, std::ios::binary) << bytes;
    }
    testutil::TempDir assets;
    std::string oldAssets, png, jpeg;
    std::vector<std::string> traces;
};

TEST(AssetPaths, OnlyRelativePathsInsideTheAssetsFolderResolve) {
    // Dots that stay inside are accepted, as in "a/./b.png", while "a/.." is refused although it
    // only leads back to the folder itself. The explicit length of 3 keeps the embedded null,
    // which a plain C string would cut off after "a".
    const std::vector<std::pair<std::string, bool>> cases = {
        {"art/balls.xml", true}, {"pic.png", true},       {"a/./b.png", true},   {"", false},
        {"/etc/passwd", false},  {"../secret", false},    {"a/../../b", false},  {"a/..", false},
        {"..", false},           {"a\\..\\..\\b", false}, {std::string("a\0b", 3), false},
    };
    // The folder as given may name itself through "..": resolved paths are normalised.
    const std::string folder = std::filesystem::path(rt::assetsDir()).lexically_normal().string();
    for (const auto& [path, ok] : cases) {
        std::string resolved, error;
        EXPECT_EQ(rt::resolveAssetPath(path, resolved, &error), ok) << path;
        if (ok) {
            // rfind with start position 0 can match only at the beginning, so this is a prefix
            // test.
            EXPECT_EQ(resolved.rfind(folder, 0), 0u) << resolved;
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST_F(LoaderTest, LoadFromAPath) {
    struct Case {
        std::string path;
        const char* event;
        const char* contentType;
    };
    const std::string absolute = assets.path() + "/assets/pic.png";
    // "sub/../pic.png" leads to an existing picture inside the folder and is still a
    // securityError. Refused paths give securityError, whereas missing, undecodable or
    // unrecognised files, and the directory "sub", give ioError.
    const std::vector<Case> cases = {
        {"pic.png", "complete", "image/png"},
        {"pic.jpg", "complete", "image/jpeg"},
        {"lib.xml", "complete", "application/xml"},
        {"sub/../pic.png", "securityError", ""},
        {"../outside.png", "securityError", ""},
        {absolute, "securityError", ""},
        {"", "securityError", ""},
        {"missing.png", "ioError", ""},
        {"broken.png", "ioError", ""},
        {"notes.txt", "ioError", ""},
        {"badlib.xml", "ioError", ""},
        {"sub", "ioError", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto loader = rt::make<Loader>();
        Outcome o;
        listen(*loader, o);
        loader->load(c.path);
        EXPECT_TRUE(o.events.empty()) << "nothing arrives inside load()";
        ASSERT_TRUE(pumpUntil([&] { return o.ended(); }));
        // Runs whatever is still queued, so a second event would show up in the comparison below.
        rt::Runtime::instance().drainTasks();
        EXPECT_EQ(o.events, std::vector<std::string>{c.event});
        EXPECT_FALSE(loader->loading());
        EXPECT_EQ(loader->info().contentType, c.contentType);
        EXPECT_EQ(loader->content() != nullptr, std::string(c.event) == "complete");
    }
}

TEST_F(LoaderTest, PictureBecomesABitmapAndALibraryItsRootClipWithDefinitions) {
    auto loader = rt::make<Loader>();
    Outcome o;
    listen(*loader, o);
    loader->load("pic.png");
    ASSERT_TRUE(pumpUntil([&] { return o.ended(); }));
    auto bmp = std::dynamic_pointer_cast<rt::Bitmap>(loader->content());
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->bitmapData()->width(), 2);
    EXPECT_EQ(bmp->bitmapData()->height(), 3);
    EXPECT_EQ(loader->info().width, 2);
    EXPECT_EQ(loader->library(), nullptr);
    EXPECT_EQ(loader->content(), bmp);  // the same object every time

    // Without clearing, ended() would already be true from the first load and the wait would
    // return at once. The same loader is reused, so the picture must give way to the library.
    o.events.clear();
    loader->load("lib.xml");
    ASSERT_TRUE(pumpUntil([&] { return o.ended(); }));
    auto root = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->totalFrames(), 3);
    ASSERT_NE(loader->library(), nullptr);
    EXPECT_TRUE(loader->library()->hasClass("Thing"));
    EXPECT_TRUE(loader->library()->hasClass("Pic"));  // a local library may use the files beside it
    EXPECT_FALSE(loader->library()->hasClass("Nothing"));
}

TEST_F(LoaderTest, LoadFromBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
        const char* event;  // "" when refused at once
    };
    // Refusal at once depends on how the bytes begin: empty input and plain words are turned away,
    // while a known signature or markup is accepted and may fail later with ioError. The
    // text-chunk case is 41 bytes: 8 of signature, 25 of header chunk, then 8 of length and type.
    // It claims 2147483647 bytes where 16 follow. Lengths are given explicitly because the
    // literals contain nulls.
    const std::vector<Case> cases = {
        {"png", png, true, "complete"},
        {"jpeg", jpeg, true, "complete"},
        {"library", kLibrary, true, "complete"},
        {"library with a byte-order mark", std::string("\xEF\xBB\xBF  ") + kLibrary, true, "complete"},
        {"empty", "", false, ""},
        {"text", "hello", false, ""},
        {"png signature, then junk", std::string("\x89PNG\r\n\x1A\n", 8) + "junk", true, "ioError"},
        {"jpeg signature, then junk", std::string("\xFF\xD8\xFF", 3) + "junk", true, "ioError"},
        {"png whose text chunk claims 2 GB",
         std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10\0\0\0\x10\x08\x03\0\0\0\x28\x2D\x0F\x53"
                     "\x7F\xFF\xFF\xFFtEXt",
                     41) + std::string(16, 'A'),
         true, "ioError"},
        {"unfinished library", "<library><clip", true, "ioError"},
        {"other markup", "<html></html>", true, "ioError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto loader = rt::make<Loader>();
        Outcome o;
        listen(*loader, o);
        std::string error;
        EXPECT_EQ(loader->loadBytes(c.bytes, &error), c.accepted);
        EXPECT_TRUE(o.events.empty());
        // The error text is filled exactly when the bytes are refused.
        EXPECT_EQ(error.empty(), c.accepted);
        if (c.accepted) {
            ASSERT_TRUE(pumpUntil([&] { return o.ended(); }));
            EXPECT_EQ(o.events, std::vector<std::string>{c.event});
        } else {
            // The condition never holds, so the pump runs to its limit and gives a stray event the
            // chance to appear.
            pumpUntil([] { return false; }, 20);
            EXPECT_TRUE(o.events.empty());
            EXPECT_FALSE(loader->loading());
        }
    }
}

TEST_F(LoaderTest, LibraryFromBytesMayNotReachOutsideItself) {
    auto loader = rt::make<Loader>();
    Outcome o;
    listen(*loader, o);
    // pic.png does exist in the assets folder, so Beside is absent because the library came from
    // bytes, not because the file is missing.
    const std::string lib = R"(<library>
      <clip class="root"/>
      <bitmap class="Secret" file="/etc/passwd"/>
      <bitmap class="Beside" file="pic.png"/>
      <sound class="Noise" file="../noise.wav"/>
    </library>)";
    ASSERT_TRUE(loader->loadBytes(lib));
    ASSERT_TRUE(pumpUntil([&] { return o.ended(); }));
    // A reference that is refused drops only its own entry; the load as a whole still completes.
    ASSERT_EQ(o.events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(loader->library()->hasClass("Secret"));
    EXPECT_FALSE(loader->library()->hasClass("Beside"));
    EXPECT_EQ(loader->library()->soundPath("Noise"), "");
}

TEST_F(LoaderTest, UnloadStopsAndDetachesTheContentAndCancelsALoad) {
    auto loader = rt::make<Loader>();
    Outcome o;
    listen(*loader, o);
    loader->load("lib.xml");
    ASSERT_TRUE(pumpUntil([&] { return o.ended(); }));
    auto root = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
    ASSERT_NE(root, nullptr);
    // The clip is moved under a parent of the test's own, to show that unload detaches it from
    // wherever it sits. The test's pointer keeps it alive for the checks.
    auto holder = rt::make<rt::Sprite>();
    holder->addChild(root);
    root->play();

    loader->unload();
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->library(), nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_FALSE(root->isPlaying());

    o.events.clear();
    loader->load("pic.png");
    loader->unload();  // abandoned: no event comes
    pumpUntil([] { return false; }, 30);
    EXPECT_TRUE(o.events.empty());

    loader->load("pic.png");  // and it loads again afterwards
    ASSERT_TRUE(pumpUntil([&] { return o.ended(); }));
    EXPECT_EQ(o.events, std::vector<std::string>{"complete"});
}

TEST_F(LoaderTest, ALoaderDestroyedBeforeItsResultHearsNothing) {
    int heard = 0;
    {
        // One loader lives on the stack and the other is shared, so both kinds of ownership are
        // covered. Both are destroyed at the end of this block with their loads still pending,
        // while the counter outside remains valid for a late callback.
        Loader onStack;
        onStack.addEventListener(rt::Event::COMPLETE, &heard, [&](rt::Event&) { ++heard; });
        onStack.load("pic.png");
        auto shared = rt::make<Loader>();
        shared->addEventListener(rt::Event::COMPLETE, &heard, [&](rt::Event&) { ++heard; });
        EXPECT_TRUE(shared->loadBytes(png));
    }
    pumpUntil([] { return false; }, 30);
    EXPECT_EQ(heard, 0);
}

}  // namespace
