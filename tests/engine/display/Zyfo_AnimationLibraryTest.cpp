/*
 * Checks the shared store of animations, which are kept in packages by key and handed out as
 * shared objects. Clips built in code are added singly or as a package from a loaded library, then
 * fetched, played by sprites and removed. Removal releases the pictures even while others still
 * hold the animation or a sprite shows it, so several tests keep pointers from before the removal
 * and look at them afterwards. The last test covers the frame sequence by itself, with its
 * one-based numbering and its handling of null and repeated frames.
 */
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/FakeClips.h"
#include "engine/display/sprite/Zyfo_AnimatedSprite.h"
#include "engine/display/sprite/Zyfo_StructSecuence.h"
#include "engine/log_capture.h"

namespace {

// Fetches the instance at each call, since a pointer kept from one test would not fit the fresh
// library of the next.
Zyfo_AnimationLibrary* lib() { return Zyfo_AnimationLibrary::getInstance(); }

// Each row runs on the library as the rows above left it (each test has a fresh one).
struct Row {
    const char* what;
    // Operations that return a pointer are wrapped in a comparison with nullptr, so all rows can
    // be judged by one bool.
    std::function<bool()> op;
    bool answer;
    std::string log;  // "operation;message;type", "" for none
};

TEST(AnimationLibrary, RefusalsInOrderWithTheirMessageTypes) {
    // Two frames, against five in the later clip offered under the same key, so the frame count
    // tells which of them was kept.
    auto first = fakeclips::colourClip(2);
    // The order matters. The first four rows need an untouched library; the null clip then fails
    // but leaves package "p" behind, which makes the next createAnimationPackage a duplicate. Near
    // the end, removing "a" empties "p" without deleting it, so destroying the package still
    // succeeds. Package "r" answers true although its only name was skipped and no package came of
    // it.
    const std::vector<Row> rows = {
        {"get before anything", [] { return lib()->getAnimation("p", "a") != nullptr; }, false,
         "getAnimation;The library is not initialized;Warning"},
        {"buffer before anything", [] { return lib()->getAnimationBuffer("p") != nullptr; }, false,
         "getAnimationBuffer;The library is not initialized;Framework Error"},
        {"remove before anything", [] { return lib()->removeAnimationFromKey("p", "a"); }, false,
         "removeAnimationFromKey;There are no animations in the library;Warning"},
        {"destroy before anything", [] { return lib()->destroyAnimationPackage("p"); }, false,
         "destroyAnimationPackage;There are no packages in the library;Warning"},
        {"null clip", [] { return lib()->addAnimationToKey("p", nullptr, "a"); }, false,
         "addAnimationToKey;Source is null;Error"},
        {"null clip left an empty package",
         [] {
             // Tells an existing but empty package from a missing one, for which the buffer would
             // be null.
             auto b = lib()->getAnimationBuffer("p");
             return b && b->empty();
         },
         true, ""},
        {"package exists", [] { return lib()->createAnimationPackage("p", nullptr, {}); }, false,
         "createAnimationPackage;The animation already exists;Warning"},
        {"add", [&] { return lib()->addAnimationToKey("p", first, "a"); }, true, ""},
        {"add again", [] { return lib()->addAnimationToKey("p", fakeclips::colourClip(5), "a"); }, false,
         "addAnimationToKey;The animation already exists;Warning"},
        {"first one kept", [] { return lib()->getAnimation("p", "a")->frameCount() == 2; }, true, ""},
        {"empty key", [] { return lib()->getAnimation("p", "") != nullptr; }, false,
         "getAnimation;One of the paremeters is null or invalid;Framework Error"},
        {"missing package", [] { return lib()->getAnimation("q", "a") != nullptr; }, false,
         "getAnimation;The animation doesn't exists;Warning"},
        {"missing animation", [] { return lib()->getAnimation("p", "b") != nullptr; }, false,
         "getAnimation;The animation doesn't exists;Warning"},
        {"blank package key", [] { return lib()->getAnimationBuffer(" ") != nullptr; }, false,
         "getAnimationBuffer;One of the paremeters is null or invalid;Framework Error"},
        {"missing buffer", [] { return lib()->getAnimationBuffer("q") != nullptr; }, false,
         "getAnimationBuffer;The animation doesn't exists;Framework Error"},
        {"remove from missing package", [] { return lib()->removeAnimationFromKey("q", "a"); }, false,
         "removeAnimationFromKey;That key doesn't exists;Warning"},
        {"remove missing animation", [] { return lib()->removeAnimationFromKey("p", "b"); }, false,
         "removeAnimationFromKey;That animation doesn't exists;Warning"},
        {"destroy missing package", [] { return lib()->destroyAnimationPackage("q"); }, false,
         "destroyAnimationPackage;That package doesn't exists;Warning"},
        {"package of undefined names", [] { return lib()->createAnimationPackage("r", nullptr, {"x"}); }, true,
         "createAnimationPackage;The animation doesn't exists;Warning"},
        {"which made no package", [] { return lib()->getAnimationBuffer("r") != nullptr; }, false,
         "getAnimationBuffer;The animation doesn't exists;Framework Error"},
        {"remove", [] { return lib()->removeAnimationFromKey("p", "a"); }, true, ""},
        {"destroy", [] { return lib()->destroyAnimationPackage("p"); }, true, ""},
    };
    for (const auto& row : rows) {
        // A new capture for each row keeps its messages apart from those of the rows before, so a
        // row with no expected log also proves silence.
        LogCapture log;
        EXPECT_EQ(row.op(), row.answer) << row.what;
        std::vector<std::string> want;
        if (!row.log.empty()) want.push_back("Zyfo_AnimationLibrary::" + row.log);
        EXPECT_EQ(log.messages(), want) << row.what;
    }
}

TEST(AnimationLibrary, PackageFromALoadedFileSkipsUndefinedNames) {
    auto file = fakeclips::library(fakeclips::colourClipXml("A", 2, {}) + fakeclips::colourClipXml("B", 3, {}));
    LogCapture log;
    // A name the file does not define costs one warning and is left out; the call still succeeds
    // with the other two.
    EXPECT_TRUE(lib()->createAnimationPackage("pack", file, {"A", "Missing", "B"}));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_AnimationLibrary::createAnimationPackage;The animation doesn't exists;Warning"}));
    auto package = lib()->getAnimationBuffer("pack");
    ASSERT_TRUE(package);
    EXPECT_EQ(package->size(), 2u);
    EXPECT_EQ(package->at("A")->frameCount(), 2u);
    EXPECT_EQ(package->at("B")->name(), "B");
    // An existing package is refused as a whole, not extended or replaced.
    EXPECT_FALSE(lib()->createAnimationPackage("pack", file, {"A"}));
    // Taken before the package is destroyed, as the map cannot be used afterwards. They show that
    // destruction empties the animation itself and does not merely drop the library's hold on it.
    auto b = package->at("B");
    auto picture = b->getFrame(1)->bData();
    EXPECT_TRUE(lib()->destroyAnimationPackage("pack"));
    EXPECT_TRUE(picture->disposed());
    EXPECT_EQ(b->frameCount(), 0u);
}

TEST(AnimationLibrary, SpritesShareTheLibrarysAnimationObject) {
    ASSERT_TRUE(lib()->addAnimationToKey("packageBalls", fakeclips::colourClip(3), "ball"));
    auto a = lib()->getAnimation("packageBalls", "ball");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "ball");
    EXPECT_EQ(lib()->getAnimation("packageBalls", "ball"), a);
    EXPECT_EQ(lib()->getAnimationBuffer("packageBalls")->at("ball"), a);
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
    ASSERT_TRUE(sprite->addAnimationFromLibrary("mine", "packageBalls", "ball"));
    sprite->playAnimation("mine");
    EXPECT_EQ(sprite->currentAnimation(), a);
    // The sprite reports the animation's own name, given by the library key, and not its local
    // name "mine".
    EXPECT_EQ(sprite->getCurrentAnimationName(), "ball");
}

TEST(AnimationLibrary, FrameCountFollowsTheLabelsNotTheClip) {
    // The clip has 8 frames, but the sequence has 11, which agrees with frames 3 to 5 being
    // counted twice: 2 before them, 3 * 2 for them and 3 after.
    ASSERT_TRUE(lib()->addAnimationToKey(
        "p", fakeclips::colourClip(8, {{"loopIn_1:2", 3}, {"loopOut_1", 5}}), "looped"));
    EXPECT_EQ(lib()->getAnimation("p", "looped")->frameCount(), 11u);
}

// One frame object at three places of a sequence is released once; a sprite that still
// shows the picture keeps a valid (released) object.
TEST(AnimationLibrary, SharedFrameIsReleasedOnce) {
    // The labels on frames 2 and 3 make both places reuse the frame object of place 1, though the
    // clip has a different colour there.
    ASSERT_TRUE(lib()->addAnimationToKey("p", fakeclips::colourClip(3, {{"idem_1:1", 2}, {"idem_2:1", 3}}), "same"));
    auto a = lib()->getAnimation("p", "same");
    ASSERT_EQ(a->frameCount(), 3u);
    auto frame = a->getFrame(1);
    EXPECT_EQ(a->getFrame(2), frame);
    EXPECT_EQ(a->getFrame(3), frame);
    // Held separately because the frame lets go of its picture when it is released.
    auto picture = frame->bData();
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
    sprite->addAnimation("same", a);
    sprite->playAnimation("same");

    ASSERT_TRUE(lib()->removeAnimationFromKey("p", "same"));
    EXPECT_TRUE(picture->disposed());
    EXPECT_EQ(frame->bData(), nullptr);
    EXPECT_EQ(a->secuence(), nullptr);
    EXPECT_EQ(a->frameCount(), 0u);
    // The sprite's bitmap is not cleared by the removal. It still points to the released picture,
    // so the update, the pixel read and the destroy below must all cope with that, and the pixel
    // reads as 0.
    EXPECT_EQ(sprite->bitmap()->bitmapData(), picture);
    sprite->update();
    EXPECT_EQ(sprite->getPixel32({0, 0}), 0u);
    sprite->destroy();
}

TEST(StructSecuence, FramesAreOneBasedAndNullIsRefused) {
    Zyfo_StructSecuence seq;
    auto f = std::make_shared<Zyfo_FrameBitmapData>(rt::BitmapData::create(2, 2), rt::Point{1, 1});
    // The same frame is added twice on purpose: it takes places 1 and 2, and destroy later meets
    // it twice.
    seq.addFrame(f);
    seq.addFrame(f);
    LogCapture log;
    seq.addFrame(nullptr);
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"Zyfo_StructSecuence::addFrame;NULL parameter!.;Framework Error"}));
    EXPECT_EQ(seq.frameSecuence().size(), 2u);
    // Numbers just outside the range, 0 and 3 for two frames, answer null.
    EXPECT_EQ(seq.getFrame(0), nullptr);
    EXPECT_EQ(seq.getFrame(1), f);
    EXPECT_EQ(seq.getFrame(2), f);
    EXPECT_EQ(seq.getFrame(3), nullptr);
    seq.destroy();
    EXPECT_TRUE(seq.frameSecuence().empty());
    EXPECT_EQ(f->bData(), nullptr);
    // The sequence has already released this frame, so a further destroy must do no harm.
    f->destroy();
}

}  // namespace
