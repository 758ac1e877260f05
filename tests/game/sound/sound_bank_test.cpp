// The sound bank over the recording sound backend: every id of the sound list plays the
// library's sound, effects several at once, one looping music that a second play leaves
// alone, the engine's switches, and classes registered before the bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/media/Zyfo_SoundManager.h"
#include "engine/utils/Zyfo_ClassResolver.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundList.h"
#include "platform/library.h"
#include "platform/sound.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/system/StoreTestSupport.h"

namespace {

// Plays sounds through the bank's singleton and then reads what reached the output from the
// recorder's lists of plays, stops and transforms. The bank turns an id into a sound object made
// from the class registered under that id, the sound manager holds those objects, and the backend
// logs each start with its voice, loops, start position and volume. The tests index the play list
// by call order, so an extra play early in a test shifts the entries checked after it.
class SoundBankTest : public storetest::StoreFixture {
protected:
    // The recorder goes in after the base set-up and before the test body, so its counts start
    // with the test's own calls.
    void SetUp() override {
        StoreFixture::SetUp();
        rt::setSoundBackend(backend);
    }
    // Undoes the set-up in reverse: the recorder is taken out before the base fixture cleans up.
    void TearDown() override {
        rt::setSoundBackend(nullptr);
        StoreFixture::TearDown();
    }
    // The name the recording backend gives a library sound: its file's first 32 bytes.
    static std::string recordedName(const std::string& id) {
        // Binary mode keeps the bytes as stored. A file that can't be opened gives an empty name,
        // and one shorter than 32 bytes gives its whole content.
        std::ifstream in(rt::ArtLibrary::main()->soundPath(id), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.substr(0, 32);
    }
    size_t activeCount() const { return backend->active().size(); }

    std::shared_ptr<rt::RecordingSoundBackend> backend = std::make_shared<rt::RecordingSoundBackend>();
};

TEST_F(SoundBankTest, EveryIdPlaysItsLibrarySoundEffectsTogetherAndOneLoopingMusic) {
    auto* bank = SoundBank::getInstance();
    // The order matters: entry i is compared with play i, and the explosion's place at index 2 is
    // used again for the restart.
    const std::string effects[] = {SoundList::EFFECT_BUTTON_CLICK, SoundList::EFFECT_FALL, SoundList::EFFECT_EXPLODE,
                                   SoundList::EFFECT_END_LEVEL};
    for (const auto& id : effects) bank->playEffect(id);
    bank->playMusic(SoundList::MUSIC_BG);

    // Asserted, not just expected, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(backend->plays.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& play = backend->plays[i];
        EXPECT_EQ(play.sound, recordedName(effects[i])) << effects[i];
        EXPECT_FALSE(play.music);
        EXPECT_EQ(play.loops, 0);
        EXPECT_EQ(play.startMs, 0);
        EXPECT_EQ(play.transform.volume, 1);
    }
    const auto& music = backend->plays[4];
    EXPECT_EQ(music.sound, recordedName(SoundList::MUSIC_BG));
    EXPECT_TRUE(music.music);
    EXPECT_EQ(music.loops, SoundBank::MUSIC_LOOPS);
    EXPECT_EQ(activeCount(), 5u) << "four effects and the music at once";
    EXPECT_EQ(bank->currentMusic(), std::optional<std::string>(SoundList::MUSIC_BG));

    // An effect still playing restarts from its start on its one object.
    const int explodeVoice = backend->plays[2].voice;
    // The old voice number was copied out first, since this call adds another entry to the play
    // list.
    bank->playEffect(SoundList::EFFECT_EXPLODE);
    ASSERT_EQ(backend->plays.size(), 6u);
    EXPECT_NE(std::find(backend->stops.begin(), backend->stops.end(), explodeVoice), backend->stops.end());
    EXPECT_EQ(backend->plays.back().sound, recordedName(SoundList::EFFECT_EXPLODE));
    // Still five: one voice stopped and one started, 5 - 1 + 1.
    EXPECT_EQ(activeCount(), 5u);
    EXPECT_EQ(Zyfo_SoundManager::getInstance()->soundObjects().size(), 5u) << "one object per id";
}

TEST_F(SoundBankTest, MusicOfTheCurrentIdIsLeftAloneUntilStopped) {
    auto* bank = SoundBank::getInstance();
    bank->playMusic(SoundList::MUSIC_BG);
    bank->playMusic(SoundList::MUSIC_BG);
    ASSERT_EQ(backend->plays.size(), 1u) << "the second call neither restarts nor rewinds";

    // Ended without the bank: the mark still stands, so a play does nothing.
    backend->finish(backend->plays[0].voice);
    // Runs the tasks queued by the voice's end, so the next play is tried after that end has been
    // handled.
    rt::Runtime::instance().drainTasks();
    bank->playMusic(SoundList::MUSIC_BG);
    EXPECT_EQ(backend->plays.size(), 1u);

    // Stopping an id that never played leaves the mark.
    bank->stopMusic("Asset_Sound_Fall");
    bank->stopEffect(SoundList::EFFECT_FALL);
    EXPECT_EQ(bank->currentMusic(), std::optional<std::string>(SoundList::MUSIC_BG));

    // Stopping the current id clears the mark, which is what lets the following play through as
    // the second start.
    bank->stopMusic(SoundList::MUSIC_BG);
    EXPECT_FALSE(bank->currentMusic());
    bank->playMusic(SoundList::MUSIC_BG);
    ASSERT_EQ(backend->plays.size(), 2u);
    EXPECT_EQ(backend->plays[1].startMs, 0) << "from its beginning";

    // Cleared, every object is made again from its class.
    bank->clearSoundList();
    EXPECT_FALSE(bank->currentMusic());
    EXPECT_TRUE(Zyfo_SoundManager::getInstance()->soundObjects().empty());
    bank->playMusic(SoundList::MUSIC_BG);
    EXPECT_EQ(backend->plays.size(), 3u);
    // Three starts but one active voice: the first had finished, the second ended by the time the
    // list was cleared, and the third is running.
    EXPECT_EQ(activeCount(), 1u);
}

TEST_F(SoundBankTest, SoundOffPlaysSilentlyAndSoundOnMakesTheRunningMusicAudible) {
    auto* manager = Zyfo_SoundManager::getInstance();
    manager->mute();
    manager->effectsEnable(false);
    auto* bank = SoundBank::getInstance();
    bank->playMusic(SoundList::MUSIC_BG);
    bank->playEffect(SoundList::EFFECT_BUTTON_CLICK);
    // Silent sounds still reach the backend, at volume 0, so turning sound on needs only a new
    // transform and no new start.
    ASSERT_EQ(backend->plays.size(), 2u);
    EXPECT_EQ(backend->plays[0].transform.volume, 0);
    EXPECT_EQ(backend->plays[1].transform.volume, 0);

    manager->unMute();
    manager->effectsEnable(true);
    EXPECT_EQ(backend->plays.size(), 2u) << "no restart";
    bool musicAudible = false;
    // Each match overwrites the flag, so it ends up telling whether the last transform recorded
    // for the music's voice had full volume.
    for (const auto& [voice, transform] : backend->transforms)
        if (voice == backend->plays[0].voice) musicAudible = transform.volume == 1;
    EXPECT_TRUE(musicAudible);
}

TEST_F(SoundBankTest, AClassRegisteredEarlierStaysAndOneWithoutSoundIsLoggedAndRetried) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. Its 12 bytes are under the 32-byte limit, so the recorded name is the whole text.
    std::ofstream(dir.file("fall.snd"), std::ios::binary) << "our own fall";
    const std::string path = dir.file("fall.snd");
    // The factory holds its own copy of the path because it runs later, when the bank first needs
    // the sound.
    Zyfo_ClassResolver::registerClass(
        Zyfo_ClassReference::named(SoundList::EFFECT_FALL,
                                   [path]() -> std::shared_ptr<rt::Object> { return rt::Sound::fromFile(path); }),
        SoundList::EFFECT_FALL);
    int made = 0;
    Zyfo_ClassResolver::registerClass(Zyfo_ClassReference::named(SoundList::EFFECT_EXPLODE,
                                                                 [&made]() -> std::shared_ptr<rt::Object> {
                                                                     ++made;
                                                                     // A sprite is a valid object but not a sound, so the
                                                                     // class resolves and yet gives the bank nothing to
                                                                     // play.
                                                                     return std::make_shared<rt::Sprite>();
                                                                 }),
                                      SoundList::EFFECT_EXPLODE);

    LogCapture log;
    auto* bank = SoundBank::getInstance();
    bank->playEffect(SoundList::EFFECT_FALL);
    ASSERT_EQ(backend->plays.size(), 1u);
    EXPECT_EQ(backend->plays[0].sound, "our own fall");

    bank->playEffect(SoundList::EFFECT_EXPLODE);
    bank->playEffect(SoundList::EFFECT_EXPLODE);
    // The count stays at the one fall sound: neither explosion call reached the backend.
    EXPECT_EQ(backend->plays.size(), 1u);
    EXPECT_EQ(made, 2) << "nothing kept, so each call tries again";
    EXPECT_TRUE(log.logged("SoundBank::playEffect;The id doesn't exists;Error"));
}

}  // namespace
