// The sound manager on the recording backend: the stored switches, admission and
// eviction, volumes, the buffer, tokens, natural ends and a platform without a channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/Zyfo_SoundEffect.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "engine/media/Zyfo_SoundMusic.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/system/StoreTestSupport.h"

using nlohmann::json;
using rt::SoundTransform;

namespace {

// What the log capture returns for a call made with a wrong token: place, text and level, joined
// by semicolons. The comparison is exact, so the wording must match what checkHash logs, odd
// grammar included.
const std::string kHashLog =
    "Zyfo_SoundManager::checkHash;The hash not match, use getSoundEffect or getSoundMusic to work with the "
    "SoundManager.;Framework Error";

// Each test runs against a backend that records starts, stops and transforms instead of sounding
// them, so the tests can compare exact numbers and decide themselves when a voice ends.
class SoundManagerTest : public storetest::StoreFixture {
protected:
    // The base set-up runs first because the sound files are written into the inherited dir. Each
    // file holds the word "sound" and its name, which is how a play record can later be recognised
    // as "sound fall".
    void SetUp() override {
        StoreFixture::SetUp();
        backend = std::make_shared<rt::RecordingSoundBackend>();
        rt::setSoundBackend(backend);
        for (const char* name : {"fall", "boom", "theme"}) {
            std::ofstream(dir.file(std::string(name) + ".snd"), std::ios::binary) << "sound " << name;
            sounds[name] = rt::Sound::fromFile(dir.file(std::string(name) + ".snd"));
        }
    }
    void TearDown() override {
        rt::setSoundBackend(nullptr);
        StoreFixture::TearDown();
    }
    // A manager with the three sounds buffered under their names.
    Zyfo_SoundManager* manager() {
        // The sounds are added on the first call only; a repeated addSound under the same key
        // would log a warning and spoil tests that compare the whole log.
        auto* m = Zyfo_SoundManager::getInstance();
        for (auto& [name, sound] : sounds)
            if (!buffered) m->addSound(name, sound);
        buffered = true;
        return m;
    }
    // Dropping the cache matters: without it a value that was changed in memory but never written
    // out would pass as saved.
    static json stored(const char* key) {
        rt::SharedObject::dropCacheForTests();  // read back from disk
        return Zyfo_SharedData::readKeyData("Sound", key);
    }
    static void drain() { rt::Runtime::instance().drainTasks(); }
    // Needs at least one recorded play. Every later start moves it on, so a test that follows
    // several voices has to keep the number right after each play.
    int lastVoice() const { return backend->plays.back().voice; }
    // The volume the backend was last told for voice: at its start or by a later transform.
    double backendVolume(int voice) const {
        // The search runs from the newest transform backwards, so after several changes the last
        // one counts. The start record is used only for a voice that has had no change since it
        // began.
        for (auto it = backend->transforms.rbegin(); it != backend->transforms.rend(); ++it)
            if (it->first == voice) return it->second.volume;
        for (const auto& p : backend->plays)
            if (p.voice == voice) return p.transform.volume;
        // A volume lies between 0 and 1, so -1 makes any comparison fail for a voice the backend
        // never started.
        return -1;
    }

    std::shared_ptr<rt::RecordingSoundBackend> backend;
    // Kept here as well as in the manager's buffer, so that a test can offer a sound under another
    // key or build an object without the manager.
    std::map<std::string, std::shared_ptr<rt::Sound>> sounds;
    // GoogleTest builds a new fixture for each test, so this starts as false every time.
    bool buffered = false;
};

// ---- the stored switches -------------------------------------------------------------

struct FirstRun {
    const char* name;
    json volume;   // stored before the run; null: absent
    json effects;
    // The last two fields are the expected state after the run, not input.
    bool muted;
    bool effectsOn;
};

// GoogleTest finds this overload by argument lookup and prints the row's name when a case fails,
// rather than a dump of the struct.
void PrintTo(const FirstRun& c, std::ostream* os) { *os << c.name; }

class SoundManagerFirstRun : public SoundManagerTest, public ::testing::WithParamInterface<FirstRun> {};

// Fills the store, lets the manager read it, then checks three things: the switches, the factors
// that follow from them, and the booleans written back. "Volume" holds the opposite of muted, so a
// muted run must store false.
TEST_P(SoundManagerFirstRun, ReadsAndWritesBackBothSwitches) {
    const FirstRun& c = GetParam();
    // A null column is not saved at all, which leaves the key absent instead of storing a null.
    if (!c.volume.is_null()) Zyfo_SharedData::saveData("Sound", "Volume", c.volume);
    if (!c.effects.is_null()) Zyfo_SharedData::saveData("Sound", "Effects", c.effects);
    rt::SharedObject::dropCacheForTests();

    // Fetched only after the store is filled; calling the manager() helper or getInstance earlier
    // would let it read the switches too soon.
    auto* m = Zyfo_SoundManager::getInstance();
    EXPECT_EQ(m->isMute(), c.muted);
    EXPECT_EQ(m->effectsEnable(), c.effectsOn);
    EXPECT_EQ(m->getMusicVolumeFactor(), c.muted ? 0 : 1);
    EXPECT_EQ(m->getEffectVolumeFactor(), c.effectsOn ? 1 : 0);
    EXPECT_EQ(stored("Volume"), json(!c.muted));
    EXPECT_EQ(stored("Effects"), json(c.effectsOn));
    EXPECT_EQ(Zyfo_SoundManager::getInstance(), m);
}

// An absent value counts as on. So does a value of the wrong type: in the last row the number 0
// does not mean off, and both keys are overwritten with true.
INSTANTIATE_TEST_SUITE_P(
    Stores, SoundManagerFirstRun,
    ::testing::Values(FirstRun{"FreshInstall", nullptr, nullptr, false, true},
                      FirstRun{"MusicMuted", false, nullptr, true, true},
                      FirstRun{"EffectsOff", true, false, false, false},
                      FirstRun{"BothOff", false, false, true, false},
                      FirstRun{"NotABoolean", "yes", 0, false, true}),
    [](const ::testing::TestParamInfo<FirstRun>& info) { return std::string(info.param.name); });

// Each change is read back from disk straight away, so a save delayed until shutdown would fail
// here. setMute(true) stores false, since the key says whether music is on.
TEST_F(SoundManagerTest, SwitchesAreSavedAtEveryChange) {
    auto* m = manager();
    m->setMute(true);
    EXPECT_EQ(stored("Volume"), json(false));
    m->unMute();
    EXPECT_EQ(stored("Volume"), json(true));
    m->effectsEnable(false);
    EXPECT_EQ(stored("Effects"), json(false));
    EXPECT_FALSE(m->effectsEnable());
}

// ---- admission and eviction ----------------------------------------------------------

TEST_F(SoundManagerTest, AdmissionAndEviction) {
    auto* m = manager();
    struct Case {
        const char* what;
        bool music;
        uint32_t limit;
        std::vector<int> listed;  // priorities of the objects playing, in order of play
        int newcomer;
        bool admitted;
        // An eviction implies admission, but not the reverse: with free room the newcomer gets in
        // and this stays -1.
        int evicted;  // index into listed, -1 for none
    };
    // With room below the limit a newcomer is admitted. In a full list it must be strictly higher
    // than the lowest priority there, and the earliest object with that priority goes. For {1, 0,
    // 0} and newcomer 2 the lowest is 0, found first at index 1. For {-1, -3} and newcomer -2 the
    // lowest is -3, again index 1. With {2, 1} and newcomer 1 the two are equal, so nothing
    // changes.
    const std::vector<Case> cases = {
        {"music slot taken, equal priority", true, 1, {0}, 0, false, -1},
        {"music of higher priority takes the slot", true, 1, {0}, 1, true, 0},
        {"music of lower priority", true, 1, {2}, 1, false, -1},
        {"free room in the list", false, 3, {0, 0}, 0, true, -1},
        {"earliest of the lowest goes", false, 3, {1, 0, 0}, 2, true, 1},
        {"lowest found anywhere in the list", false, 3, {2, 3, 1}, 2, true, 2},
        {"equal to the lowest is refused", false, 2, {2, 1}, 1, false, -1},
        {"negative priorities", false, 2, {-1, -3}, -2, true, 1},
        {"limit 0 admits nothing", false, 0, {}, 5, false, -1},
        {"two music slots", true, 2, {0}, 0, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Music and effects have separate limits and lists, so only the one under test is set.
        // Each row sets its own limit because the manager carries the previous one over.
        c.music ? m->setMaxMusicsToPlay(c.limit) : m->setMaxEffectsToPlay(c.limit);
        // Objects come from the manager because they need its token to be let into a list. The
        // priority is set before play, where admission is decided.
        auto make = [&](int priority) -> std::shared_ptr<Zyfo_SoundObject> {
            std::shared_ptr<Zyfo_SoundObject> o;
            if (c.music) o = m->getSoundMusic("theme");
            else o = m->getSoundEffect("fall");
            o->priority(priority);
            return o;
        };
        std::vector<std::shared_ptr<Zyfo_SoundObject>> listed;
        for (int p : c.listed) {
            listed.push_back(make(p));
            listed.back()->play();
            // Every row lists no more objects than its limit, so filling the list must succeed; if
            // it did not, the eviction checks below would mean nothing.
            ASSERT_TRUE(listed.back()->isPlaying());
        }
        // The backend's record grows over all rows, so the check compares with the count from
        // before the newcomer's play.
        const size_t playsBefore = backend->plays.size();
        auto newcomer = make(c.newcomer);
        LogCapture log;
        newcomer->play();
        // A refusal is a normal result and is not logged; the caller learns of it through
        // isPlaying.
        EXPECT_TRUE(log.messages().empty());
        EXPECT_EQ(newcomer->isPlaying(), c.admitted);
        EXPECT_EQ(backend->plays.size(), playsBefore + (c.admitted ? 1 : 0));
        if (c.admitted) {
            EXPECT_EQ(backend->plays.back().music, c.music);
        }

        // Survivors keep their order of play and the newcomer joins at the end, not in the place
        // of the one it pushed out. That order decides who counts as earliest at the next
        // eviction.
        std::vector<std::shared_ptr<Zyfo_SoundObject>> expected;
        for (size_t i = 0; i < listed.size(); ++i) {
            const bool evicted = int(i) == c.evicted;
            EXPECT_EQ(listed[i]->isPlaying(), !evicted) << i;
            if (evicted) {
                // Eviction takes the channel away as stop does, whereas a natural end leaves it
                // with the object.
                EXPECT_EQ(listed[i]->channel(), nullptr);
            } else {
                expected.push_back(listed[i]);
            }
        }
        if (c.admitted) expected.push_back(newcomer);
        EXPECT_EQ(c.music ? m->playListMusic() : m->playList(), expected);

        // Empties both lists for the next row. Stopping an object that was evicted or refused does
        // nothing.
        for (auto& o : listed) o->stop();
        newcomer->stop();
        EXPECT_TRUE(m->playList().empty());
        EXPECT_TRUE(m->playListMusic().empty());
    }
}

// A refused play is not remembered: the object has to be played again once the slot is free. Both
// ways of freeing it are tried, a stop and a natural end. No limit is set, so this also relies on
// one music slot being the default.
TEST_F(SoundManagerTest, ARefusedMusicPlaysOnceTheSlotIsFree) {
    auto* m = manager();
    auto first = m->getSoundMusic("theme");
    auto second = m->getSoundMusic("theme");
    for (const char* how : {"stopped", "ended by itself"}) {
        SCOPED_TRACE(how);
        first->play(0, 999);
        const int voice = lastVoice();
        second->play();
        ASSERT_FALSE(second->isPlaying());
        if (std::string(how) == "stopped") {
            first->stop();
        } else {
            // finish only queues the end; the object hears of it when the tasks are drained.
            backend->finish(voice);
            drain();
        }
        EXPECT_FALSE(first->isPlaying());
        second->play();
        EXPECT_TRUE(second->isPlaying());
        EXPECT_EQ(m->playListMusic(), std::vector<std::shared_ptr<Zyfo_SoundObject>>{second});
        second->stop();
    }
}

// A limit is looked at when something wants to play, not when it is set. Two effects therefore go
// on under a limit of 1, and a third of the same priority is refused.
TEST_F(SoundManagerTest, LoweringALimitStopsNothing) {
    auto* m = manager();
    auto a = m->getSoundEffect("fall");
    auto b = m->getSoundEffect("boom");
    a->play();
    b->play();
    m->setMaxEffectsToPlay(1);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    auto c = m->getSoundEffect("fall");
    c->play();
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(Zyfo_SoundManager::MAX_SOUNDS, 1u);
}

// ---- volumes -------------------------------------------------------------------------

TEST_F(SoundManagerTest, VolumeAndPanClampAndFollowTheFactors) {
    auto* m = manager();
    auto effect = m->getSoundEffect("fall");
    effect->volume(0.5);  // before the first play: ignored
    effect->pan(0.5);
    EXPECT_EQ(effect->ownVolume(), 1);
    // Without a channel the effective volume reads 0, although the own volume is 1.
    EXPECT_EQ(effect->getVolume(), 0);
    m->setEffectVolume(0.5);
    effect->play();
    EXPECT_EQ(backend->plays.back().transform, (SoundTransform{0.5, 0})) << "own volume 1 times the factor";
    const int voice = lastVoice();

    struct Case {
        double own, factor, pan;
        SoundTransform expected;
    };
    // Own volume and factor are each clamped to 0..1 and then multiplied; pan is clamped to -1..1.
    // In the first row 1.7 becomes 1, times 0.5 gives 0.5, and pan -3 becomes -1. Clamping the
    // product alone would give 0.85 there.
    const std::vector<Case> cases = {
        {1.7, 0.5, -3, {0.5, -1}},
        {-0.2, 1, 3, {0, 1}},
        {0.4, 2, 0.25, {0.4, 0.25}},  // the effects volume clamps to 1
        {0.8, -1, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        // The factor comes first and the pan last, so the newest transform in the record holds all
        // three changes.
        m->setEffectVolume(c.factor);
        effect->volume(c.own);
        effect->pan(c.pan);
        EXPECT_EQ(effect->transform(), c.expected);
        EXPECT_EQ(backend->transforms.back(), std::make_pair(voice, c.expected));
        EXPECT_EQ(effect->getVolume(), c.expected.volume);
    }
    // The last row silenced the effect through a factor of 0, yet the own volume survives. That is
    // why the next factor of 1 brings back 0.8 without another call to volume.
    EXPECT_EQ(effect->ownVolume(), 0.8);
    m->setEffectVolume(1);
    EXPECT_DOUBLE_EQ(backendVolume(voice), 0.8) << "a new factor keeps the own volume";

    auto music = m->getSoundMusic("theme");
    music->play();
    // Own volume 0.5 times factor 0.25 gives 0.125. The factor 7 below clamps to 1, which leaves
    // the own 0.5, and the playing voice is told at once.
    m->setMusicVolume(0.25);
    music->volume(0.5);
    EXPECT_EQ(backendVolume(lastVoice()), 0.125) << "music takes the music factor";
    m->setMusicVolume(7);
    EXPECT_EQ(m->getMusicVolumeFactor(), 1);
    EXPECT_EQ(backendVolume(lastVoice()), 0.5);
}

TEST_F(SoundManagerTest, MuteAndUnmuteActOnTheMusicAtOnce) {
    auto* m = manager();
    auto music = m->getSoundMusic("theme");
    auto effect = m->getSoundEffect("fall");
    music->play(0, 999);
    const int musicVoice = lastVoice();
    effect->play();
    const int effectVoice = lastVoice();
    // An own volume other than 1 shows that muting works through the factor: it must come back as
    // 0.6 after unMute.
    music->volume(0.6);

    m->mute();
    EXPECT_TRUE(m->isMute());
    EXPECT_EQ(backendVolume(musicVoice), 0);
    EXPECT_EQ(backendVolume(effectVoice), 1) << "effects are untouched";
    EXPECT_TRUE(music->isPlaying());

    // Set while muted and lost again: unMute puts the factor to 1, whatever it was before.
    m->setMusicVolume(0.3);
    m->unMute();
    EXPECT_FALSE(m->isMute());
    EXPECT_EQ(m->getMusicVolumeFactor(), 1) << "unMute does not bring back an earlier volume";
    EXPECT_EQ(backendVolume(musicVoice), 0.6);

    m->setMute(true);
    auto later = m->getSoundMusic("theme");
    // The first music still holds the slot, so the new one has to outrank it. If it were refused,
    // the last play record would still be the effect's, with volume 1.
    later->priority(1);
    later->play();
    EXPECT_EQ(backend->plays.back().transform.volume, 0) << "a music started while muted is silent";
}

// Switching effects off silences them but does not keep them out, so a silent effect still takes
// up a slot. In return it becomes audible in mid-play when effects are switched on again.
TEST_F(SoundManagerTest, DisabledEffectsStillPlayAtVolumeZero) {
    auto* m = manager();
    m->effectsEnable(false);
    auto effect = m->getSoundEffect("boom");
    effect->play();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(m->playList(), std::vector<std::shared_ptr<Zyfo_SoundObject>>{effect});
    EXPECT_EQ(backend->plays.back().transform.volume, 0);
    m->effectsEnable(true);
    EXPECT_EQ(backendVolume(lastVoice()), 1);
}

// ---- buffer, objects and tokens -------------------------------------------------------

TEST_F(SoundManagerTest, BufferKeysAndClearBuffer) {
    auto* m = manager();
    LogCapture log;
    // None of these four calls may replace or add a sound. The taken key and the null sound are
    // logged, while the empty and the blank key leave no message.
    m->addSound("fall", sounds["boom"]);  // the first sound stays
    m->addSound("empty", nullptr);
    m->addSound("", sounds["boom"]);  // silently ignored
    m->addSound("  ", sounds["boom"]);
    auto a = m->getSoundEffect("fall");
    auto b = m->getSoundEffect("fall");
    EXPECT_NE(a, b);
    a->play();
    b->play();
    EXPECT_TRUE(a->isPlaying() && b->isPlaying()) << "two objects of one key sound together";
    EXPECT_EQ(backend->plays.at(0).sound, "sound fall");
    EXPECT_EQ(backend->active().size(), 2u);
    EXPECT_EQ(a->key(), "fall");

    // Drops the manager's keys only. Objects already handed out hold their sounds themselves, so a
    // can start again while a new lookup of the same key finds nothing.
    m->clearBuffer();
    a->play();
    EXPECT_TRUE(a->isPlaying()) << "handed-out objects keep their sounds";
    EXPECT_EQ(backend->plays.back().sound, "sound fall");
    // An unknown or empty key still yields an object, only one without a sound. Callers need no
    // null check, and its play starts nothing.
    auto none = m->getSoundEffect("fall");
    auto blank = m->getSoundMusic("");
    EXPECT_EQ(none->sound(), nullptr);
    none->play();
    blank->play();
    EXPECT_FALSE(none->isPlaying());
    // Two starts before clearBuffer and one after it; the two soundless objects add none.
    EXPECT_EQ(backend->plays.size(), 3u);
    // The objects without a sound are registered too: a, b, none and blank.
    EXPECT_EQ(m->soundObjects().size(), 4u);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_SoundManager::addSound;That sound key already exists;Warning",
                                  "Zyfo_SoundManager::addSound;the sound is null;Framework Error",
                                  "Zyfo_SoundManager::getSound;Key doesn't exists;Warning",
                              }));
}

TEST_F(SoundManagerTest, AForeignTokenIsRefused) {
    auto* m = manager();
    // Built directly, with a token the manager did not give out. play hands that token to the
    // manager, which refuses it and logs.
    auto stranger = rt::make<Zyfo_SoundEffect>("12345", sounds["fall"]);
    LogCapture log;
    stranger->play();
    EXPECT_FALSE(stranger->isPlaying());
    EXPECT_TRUE(backend->plays.empty());
    EXPECT_EQ(log.messages(), std::vector<std::string>{kHashLog});

    auto own = m->getSoundEffect("fall");
    own->play();
    // The calls below name a real object, or add the stranger, with a wrong token. Each must leave
    // the lists as they are, or one object could remove another from play.
    m->removeFromPlayList(own, "12345");
    m->deleteSoundObject(own, "");
    EXPECT_FALSE(m->addToPlayList(stranger, "12345"));
    EXPECT_EQ(m->playList(), std::vector<std::shared_ptr<Zyfo_SoundObject>>{own});
    EXPECT_EQ(m->soundObjects().size(), 1u);
    EXPECT_FALSE(own->getRemovedCallBack("12345"));
    // One message from the stranger's play and one from each of the three manager calls that got a
    // wrong token.
    EXPECT_EQ(log.messages().size(), 4u);
}

// destroy stops the voice and takes the object out of both the play list and the manager's list of
// objects. The test's own pointer keeps it alive, which shows that later calls, even a second
// destroy, do nothing.
TEST_F(SoundManagerTest, DestroyEndsTheObject) {
    auto* m = manager();
    auto effect = m->getSoundEffect("fall");
    effect->play();
    const int voice = lastVoice();
    effect->destroy();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(backend->stops, std::vector<int>{voice});
    EXPECT_TRUE(m->playList().empty());
    EXPECT_TRUE(m->soundObjects().empty());
    effect->play();
    EXPECT_EQ(backend->plays.size(), 1u) << "never plays again";
    effect->destroy();
}

// ---- channels: pause, natural end, stop, no channel -----------------------------------

TEST_F(SoundManagerTest, PauseKeepsTheSlotAndResumeGoesOnFromThere) {
    auto* m = manager();
    m->setMaxMusicsToPlay(1);
    auto music = m->getSoundMusic("theme");
    music->play(100, 5);
    music->pan(-0.5);
    // Moves the recorded voice to 640 ms, so that a resume from the original start of 100 would be
    // noticed.
    backend->setPosition(lastVoice(), 640);
    music->pause();
    EXPECT_TRUE(music->isPlaying());
    // The backend has no active voice during a pause, yet the object counts as playing. That state
    // is what keeps its slot.
    EXPECT_TRUE(backend->active().empty());
    auto other = m->getSoundMusic("theme");
    other->play();
    EXPECT_FALSE(other->isPlaying()) << "a paused music keeps its slot";

    music->resume();
    // Resuming starts a new voice, so everything the old one had must be handed over again:
    // position, the 5 loops, pan and the music flag.
    const auto& p = backend->plays.back();
    EXPECT_EQ(p.startMs, 640);
    EXPECT_EQ(p.loops, 5);
    EXPECT_EQ(p.transform, (SoundTransform{1, -0.5}));
    EXPECT_TRUE(p.music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(m->playListMusic().size(), 1u);
}

TEST_F(SoundManagerTest, ANaturalEndFreesTheSlotAndKeepsTheChannel) {
    auto* m = manager();
    m->setMaxEffectsToPlay(1);
    auto effect = m->getSoundEffect("fall");
    effect->play();
    effect->volume(0.5);
    const int voice = lastVoice();
    backend->setPosition(voice, 300);
    // The end is only queued here. The object stays listed until drain delivers it, so no list
    // changes in the middle of a frame.
    backend->finish(voice);
    EXPECT_TRUE(effect->isPlaying()) << "the end comes between frames";
    drain();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(m->playList().empty());
    // Unlike after stop, the channel remains, and volume calls go on working on it. Code must not
    // take a channel for a sign that the object is playing.
    ASSERT_NE(effect->channel(), nullptr);
    EXPECT_EQ(effect->transform().volume, 0.5);
    effect->volume(0.25);
    EXPECT_EQ(effect->ownVolume(), 0.25) << "the kept channel still takes a volume";

    auto next = m->getSoundEffect("boom");
    next->play();
    EXPECT_TRUE(next->isPlaying());
    // Having played before gives no right to the slot: the other effect has equal priority and
    // stays.
    effect->play();
    EXPECT_FALSE(effect->isPlaying()) << "the slot is taken again";
}

// Covers a stop that comes after the voice has ended but before the object was told. If the old
// end still reached the object, it would finish the new play and free a slot that is in use.
TEST_F(SoundManagerTest, AStopSuppressesTheEnd) {
    auto* m = manager();
    auto effect = m->getSoundEffect("fall");
    effect->play(0, 0, nullptr);
    effect->volume(0.5);
    const int first = lastVoice();
    // Kept by the test because stop clears the object's own pointer, and the late event below
    // needs the old channel.
    const auto oldChannel = effect->channel();
    backend->finish(first);
    effect->stop();
    EXPECT_EQ(effect->channel(), nullptr);
    EXPECT_EQ(effect->transform(), SoundTransform{});
    effect->play();  // a new channel before the old end would have arrived
    drain();
    drain();
    rt::Event late(rt::Event::SOUND_COMPLETE);
    oldChannel->dispatchEvent(late);  // the object no longer listens to its old channel
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(m->playList().size(), 1u);
    EXPECT_EQ(backend->stops, std::vector<int>{first});
    effect->stop();
    effect->stop();  // not playing: nothing
    // One stop for each of the two voices; the repeated call adds none.
    EXPECT_EQ(backend->stops.size(), 2u);
}

// Admission and channel are separate steps: the music list has room, but the effect holds the only
// channel. The object must then leave the list again, or it would block the music slot without
// sounding.
TEST_F(SoundManagerTest, NoFreeChannelGivesTheSlotBack) {
    auto* m = manager();
    m->setMaxMusicsToPlay(1);
    backend->setMaxChannels(1);
    auto effect = m->getSoundEffect("fall");
    effect->play();
    ASSERT_TRUE(effect->isPlaying());

    auto music = m->getSoundMusic("theme");
    LogCapture log;
    music->play(0, 999);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->channel(), nullptr);
    EXPECT_TRUE(m->playListMusic().empty()) << "it does not hold the music slot";
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{"Zyfo_SoundObject::play;There is no free sound channel;Warning"});
    // Stopping after the failed start must be harmless and leave nothing queued that could upset
    // the next play.
    music->stop();
    drain();

    // Once the channel is free, the same music object can be played; the failure leaves no mark on
    // it.
    effect->stop();
    music->play(0, 999);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(m->playListMusic().size(), 1u);
}

}  // namespace
