// Vector art drawn ahead on worker threads: the same bytes as drawing it on the main
// thread, what is and is not given to the workers, and hand-over between frames.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/library.h"
#include "platform/prerender.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "pump.h"

using namespace rt;

namespace {

// Own art (as the game's library files are read): gradients, a group at half opacity, a
// blur; one clip holds text, which stays on the main thread.
const char* ART = R"ART(<library>
  <clip class="Glow"><place><svg viewBox="-40 -30 80 60"><defs>
    <radialGradient id="g" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#0a3"/></radialGradient>
    <filter id="b"><feGaussianBlur stdDeviation="2"/></filter></defs>
    <ellipse rx="36" ry="26" fill="url(#g)"/>
    <g opacity="0.5"><rect x="-30" y="-10" width="60" height="20" fill="#c0f" filter="url(#b)"/></g>
    <path d="M-30 20 Q0 -30 30 20" fill="none" stroke="#123" stroke-width="3"/></svg></place></clip>
  <clip class="Ring"><place x="5" y="5"><svg viewBox="0 0 20 20"><circle cx="10" cy="10" r="8" fill="none" stroke="#f80" stroke-width="2"/></svg></place></clip>
  <clip class="Label"><place><svg viewBox="0 0 60 20"><text x="2" y="15" font-size="12" fill="#000">Hi</text></svg></place></clip>
</library>)ART";

std::shared_ptr<ArtLibrary> art() {
    static auto lib = ArtLibrary::parse(ART, "", true);
    return lib;
}

// Two of the game's own library files, read here (not the shared main library).
std::shared_ptr<ArtLibrary> gameArt() {
    static auto lib = [] {
        auto l = std::make_shared<ArtLibrary>();
        for (const char* file : {"game_parts.xml", "game_balls.xml"}) l->loadFile(assetsDir() + "/art/" + file);
        return l;
    }();
    return lib;
}

// A scene of fresh instances (no picture cached by the renderer yet): every class at
// several scales, one rotated, the real board frame and a ball of the game's art among them.
std::shared_ptr<Sprite> scene() {
    auto root = make<Sprite>();
    const struct {
        std::shared_ptr<ArtLibrary> lib;
        const char* name;
        double x, y, scale, rotation;
    } items[] = {{art(), "Glow", 50, 40, 1, 0},     {art(), "Glow", 150, 40, 0.37, 0},
                 {art(), "Glow", 250, 60, 1.7, 30}, {art(), "Ring", 10, 100, 2.5, 0},
                 {art(), "Ring", 80, 100, 1, 0},    {art(), "Label", 120, 120, 1, 0},
                 {gameArt(), "Part_BgPlaying_BgGrid", 0, 150, 0.5, 0},
                 {gameArt(), "Asset_Ball_Star_3", 300, 150, 0.75, 0}};
    for (const auto& i : items) {
        auto clip = i.lib->createClip(i.name);
        if (!clip) continue;
        clip->setX(i.x);
        clip->setY(i.y);
        clip->setScaleX(i.scale);
        clip->setScaleY(i.scale);
        clip->setRotation(i.rotation);
        root->addChild(clip);
    }
    return root;
}

std::vector<uint32_t> draw(const DisplayObject& root) {
    auto target = BitmapData::create(420, 460, true, 0);
    target->draw(root);
    return {target->data(), target->data() + size_t(target->width()) * target->height()};
}

size_t opaquePixels(const std::vector<uint32_t>& px) {
    size_t n = 0;
    for (uint32_t p : px) n += (p >> 24) != 0;
    return n;
}

class Prerender : public ::testing::Test {
protected:
    void TearDown() override { Runtime::instance().resetForTests(); }
};

}  // namespace

TEST_F(Prerender, DrawingsMadeOnWorkersGiveTheBytesOfTheMainThreadOnAnyNumberOfThreads) {
    ASSERT_TRUE(art());
    ASSERT_TRUE(gameArt()->hasClass("Part_BgPlaying_BgGrid") && gameArt()->hasClass("Asset_Ball_Star_3"));
    const auto reference = draw(*scene());
    ASSERT_GT(opaquePixels(reference), 10000u) << "the scene is drawn";
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        auto ahead = VectorPrerender::create();
        std::vector<uint32_t> recorded;
        ahead->record([&recorded] { recorded = draw(*scene()); });
        // Seven drawings (the text stays): Glow at three scales, Ring at two, board, ball.
        EXPECT_EQ(ahead->recorded(), 7u);
        EXPECT_LT(opaquePixels(recorded), opaquePixels(reference) / 4) << "recorded art is not drawn";
        ahead->record([] { draw(*scene()); });
        EXPECT_EQ(ahead->recorded(), 7u) << "the same drawing is recorded once";

        int done = 0;
        ahead->start(threads, [&done] { ++done; });
        EXPECT_EQ(done, 0) << "never inside start";
        ASSERT_TRUE(testutil::pumpUntil([&] { return ahead->finished(); }, 60000));
        EXPECT_EQ(done, 1);
        EXPECT_EQ(ahead->made(), 7u);
        EXPECT_TRUE(draw(*scene()) == reference);
        ahead = nullptr;
        EXPECT_TRUE(draw(*scene()) == reference) << "the documents draw for themselves again";
    }
}

TEST_F(Prerender, NothingRecordedFinishesAtTheNextFrameAndAStoppedOneHandsNothingOver) {
    auto empty = VectorPrerender::create();
    empty->record([] { draw(*art()->createClip("Label")); });
    EXPECT_EQ(empty->recorded(), 0u) << "text is drawn on the main thread";
    int done = 0;
    empty->start(2, [&done] { ++done; });
    EXPECT_EQ(done, 0);
    Runtime::instance().drainTasks();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(empty->finished());

    // Dropped while its workers draw: their drawings find no one and the art draws as ever.
    const auto reference = draw(*scene());
    auto dropped = VectorPrerender::create();
    dropped->record([] { draw(*scene()); });
    dropped->start(1, [&done] { ++done; });
    dropped = nullptr;
    testutil::pumpFor(300);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(draw(*scene()) == reference);
}
