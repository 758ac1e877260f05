// The sound manager on SDL2_mixer with the dummy audio driver: a library sound plays and
// its natural end reaches the object on the main thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/media/Zyfo_SoundEffect.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "engine/media/Zyfo_SoundMusic.h"
#include "platform/library.h"
#include "platform/pump.h"
#include "platform/sound.h"
#include "tests/engine/system/StoreTestSupport.h"
#include "tests/platform/wav_file.h"

namespace {

using testutil::makeWav;

// Uses real files and a real mixer, so ends come from playback and not from a call in the test.
// The dummy driver is set without overwriting, so a driver chosen in the environment wins.
class SoundMixerTest : public storetest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        mixer = rt::makeMixerBackend(4);
        ASSERT_NE(mixer, nullptr) << "SDL2_mixer did not open the dummy audio driver";
        rt::setSoundBackend(mixer);
        // The effect is short enough to end while the test waits; the music is longer and is
        // played with loops, so it is still running when its position is read.
        std::ofstream(dir.file("blip.wav"), std::ios::binary) << makeWav(80);
        std::ofstream(dir.file("loop.wav"), std::ios::binary) << makeWav(2000);
        library = rt::ArtLibrary::parse(R"(<library>
              <sound class="Asset_Sound_Blip" file="blip.wav"/>
              <sound class="Asset_Sound_Loop" file="loop.wav"/>
            </library>)",
                                        dir.path(), true);
        ASSERT_NE(library, nullptr);
    }
    void TearDown() override {
        // Takes the mixer out of use before the base fixture clears up.
        rt::setSoundBackend(nullptr);
        StoreFixture::TearDown();
    }
    std::shared_ptr<rt::SoundBackend> mixer;
    std::shared_ptr<rt::ArtLibrary> library;
};

TEST_F(SoundMixerTest, ALibrarySoundPlaysAndEndsOnTheMainThread) {
    auto* m = Zyfo_SoundManager::getInstance();
    m->addSound("blip", rt::Sound::fromLibrary("Asset_Sound_Blip", library));
    m->addSound("loop", rt::Sound::fromLibrary("Asset_Sound_Loop", library));
    m->setMaxEffectsToPlay(1);

    auto effect = m->getSoundEffect("blip");
    ASSERT_NE(effect->sound(), nullptr);
    effect->play();
    ASSERT_TRUE(effect->isPlaying());
    ASSERT_NE(effect->channel(), nullptr);
    // A default id matches no running thread, so the comparison below also fails if the listener
    // is never called.
    std::thread::id endThread;
    effect->channel()->addEventListener(rt::Event::SOUND_COMPLETE, &endThread,
                                        [&](rt::Event&) { endThread = std::this_thread::get_id(); });
    auto waiting = m->getSoundEffect("blip");
    waiting->play();
    EXPECT_FALSE(waiting->isPlaying()) << "the one effect slot is taken";

    // The queue has to be pumped for the end to arrive; merely sleeping would leave the effect
    // playing.
    ASSERT_TRUE(testutil::pumpUntil([&] { return !effect->isPlaying(); }));
    EXPECT_EQ(endThread, std::this_thread::get_id());
    EXPECT_TRUE(m->playList().empty());
    // The refused object is played again by hand, since a freed slot does not start it.
    waiting->play();
    EXPECT_TRUE(waiting->isPlaying()) << "the end gave the slot back";

    // Music goes to the mixer's music channel and stays silent and playing while muted.
    auto music = m->getSoundMusic("loop");
    music->play(0, 999);
    ASSERT_TRUE(music->isPlaying());
    m->mute();
    EXPECT_EQ(music->getVolume(), 0);
    testutil::pumpFor(50);
    // A position above 0 shows that muted music goes on running instead of being paused.
    EXPECT_GT(music->channel()->position(), 0);
    music->stop();
    EXPECT_FALSE(music->isPlaying());
}

}  // namespace
