/*
 * Checks how sounds are loaded, played, stopped and ended, at first with a backend that only
 * records what it is asked, then with SDL2_mixer on a real audio path. Each fixture installs its
 * backend for the whole process in SetUp and removes it in TearDown. A sound asks the backend to
 * play and hands out a channel; the end of playing comes back later through the runtime to the
 * channel's listeners. A test therefore has to drain the tasks or pump the runtime before it
 * counts ends.
 */
#include "platform/sound.h"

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
#include "platform/wav_file.h"

using rt::RecordingSoundBackend;
using rt::Sound;
using rt::SoundChannel;
using rt::SoundTransform;

namespace {

using testutil::makeWav;
using testutil::pumpFor;
using testutil::pumpUntil;

// An output stream does not create folders, so they are made first. The temporary stream closes at
// the end of its statement, so the bytes are in the file when the function returns.
void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Counts the end events of the channels it is attached to and notes the thread of the last one.
// The listener points back at this object, so it must stay in place for as long as a channel may
// still report.
struct Ends {
    int count = 0;
    std::thread::id thread;
    void attach(SoundChannel& ch) {
        ch.addEventListener(rt::Event::SOUND_COMPLETE, this, [this](rt::Event&) {
            ++count;
            thread = std::this_thread::get_id();
        });
    }
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test keeps its own reference, through which it plays the device's part: moving the
        // position, ending a voice and reading the recorded calls.
        backend = std::make_shared<RecordingSoundBackend>();
        rt::setSoundBackend(backend);
        // Plain text will do, because the recording backend does not decode it; the contents show
        // up again as the name of the sound in plays.
        writeFile(dir.file("a.snd"), "sound A");
        writeFile(dir.file("b.snd"), "sound B");
        rt::setTraceSink([this](const std::string& l) { traces.push_back(l); });
    }
    void TearDown() override {
        // The sink writes into this fixture's traces and must not outlive it.
        rt::setTraceSink(nullptr);
        rt::setSoundBackend(nullptr);
    }
    testutil::TempDir dir;
    std::shared_ptr<RecordingSoundBackend> backend;
    std::vector<std::string> traces;
};

// ---- channels -----------------------------------------------------------------

TEST_F(SoundTest, PlayGivesAChannelWithPositionTransformAndStop) {
    auto s = Sound::fromFile(dir.file("a.snd"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->length(), 1000);
    SoundTransform t{0.5, -0.25};
    auto ch = s->play(250, 3, &t);
    ASSERT_NE(ch, nullptr);
    ASSERT_EQ(backend->plays.size(), 1u);
    // Refers into the backend's list, so it is used only up to the next play, which may move the
    // entries.
    const auto& p = backend->plays[0];
    EXPECT_EQ(p.sound, "sound A");
    EXPECT_EQ(p.startMs, 250);
    EXPECT_EQ(p.loops, 3);
    EXPECT_EQ(p.transform, t);
    EXPECT_FALSE(p.music);
    EXPECT_EQ(ch->position(), 250);
    EXPECT_EQ(ch->soundTransform(), t);

    // Moves the voice on from 250, so that the 600 read after the stop can only come from the
    // backend's last position and not from the start value.
    backend->setPosition(p.voice, 600);
    ch->setSoundTransform({1, 1});
    ASSERT_EQ(backend->transforms.size(), 1u);
    EXPECT_EQ(backend->transforms[0].second, (SoundTransform{1, 1}));

    ch->stop();
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(backend->stops, std::vector<int>{p.voice});
    EXPECT_EQ(ch->position(), 600);  // where it stopped
    ch->stop();                       // a second stop does nothing
    EXPECT_EQ(backend->stops.size(), 1u);

    // Without a transform the backend must still be given the default one.
    auto music = s->play(0, 999, nullptr, true);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(backend->plays.back().music);
    EXPECT_EQ(backend->plays.back().transform, SoundTransform{});
}

TEST_F(SoundTest, NoChannelWhenNoneIsFree) {
    backend->setMaxChannels(2);
    auto s = Sound::fromFile(dir.file("a.snd"));
    auto c1 = s->play();
    auto c2 = s->play();
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    // Running out of channels is answered with null and not with an error, so callers have to
    // check the result.
    EXPECT_EQ(s->play(), nullptr);
    c1->stop();
    EXPECT_NE(s->play(), nullptr);
    EXPECT_EQ(rt::make<Sound>()->play(), nullptr);  // nothing loaded
}

TEST_F(SoundTest, NaturalEndArrivesLaterAndOnlyForChannelsNotStopped) {
    auto s = Sound::fromFile(dir.file("a.snd"));
    struct Case {
        const char* what;
        bool stopFirst;
        int ends;
    };
    for (const Case& c : {Case{"ends by itself", false, 1}, Case{"stopped, then the end comes", true, 0}}) {
        SCOPED_TRACE(c.what);
        auto ch = s->play();
        Ends ends;
        ends.attach(*ch);
        backend->finish(backend->plays.back().voice);
        // The end has already been reported and waits in the queue; stopping now must still keep
        // it from the listener.
        if (c.stopFirst) ch->stop();
        EXPECT_EQ(ends.count, 0) << "never inside the call";
        // Drained twice, so that an end which arrives one round late, or a second time, is counted
        // too.
        rt::Runtime::instance().drainTasks();
        rt::Runtime::instance().drainTasks();
        EXPECT_EQ(ends.count, c.ends);
        EXPECT_FALSE(ch->playing());
    }
    // a channel nobody keeps plays on to its end
    std::weak_ptr<SoundChannel> dropped = s->play();
    const int voice = backend->plays.back().voice;
    ASSERT_FALSE(dropped.expired());
    EXPECT_EQ(backend->active(), std::vector<int>{voice});
    backend->finish(voice);
    rt::Runtime::instance().drainTasks();
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(backend->active().empty());
}

// ---- making sounds -------------------------------------------------------------

TEST_F(SoundTest, LoadFromAPathUnderTheAssetsFolder) {
    const char* old = std::getenv("GLIMMORA_ASSETS");
    // Copied at once, because the pointer from getenv may not hold after setenv.
    const std::string oldAssets = old ? old : "";
    ::setenv("GLIMMORA_ASSETS", dir.path().c_str(), 1);
    writeFile(dir.file("empty.snd"), "");
    struct Case {
        std::string path;
        std::vector<std::string> events;
    };
    // An empty file counts as unreadable. The last path does lie in the assets folder, but
    // absolute paths are refused whatever they point to.
    const std::vector<Case> cases = {
        {"a.snd", {"progress", "complete"}},
        {"missing.snd", {"ioError"}},
        {"empty.snd", {"ioError"}},
        {"../a.snd", {"securityError"}},
        {dir.file("a.snd"), {"securityError"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto s = rt::make<Sound>();
        std::vector<std::string> events;
        for (const char* t : {rt::Event::COMPLETE, rt::ProgressEvent::PROGRESS, rt::ErrorEvent::IO_ERROR,
                              rt::ErrorEvent::SECURITY_ERROR})
            s->addEventListener(t, &events, [&](rt::Event& e) { events.push_back(e.type()); });
        s->load(c.path);
        // Loading must not report inside the call, so that listeners added just after load still
        // hear everything.
        EXPECT_TRUE(events.empty());
        // Progress is not a last event, so the wait goes on until complete or an error follows it.
        ASSERT_TRUE(pumpUntil([&] { return !events.empty() && events.back() != "progress"; }));
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(s->loaded(), c.events.back() == "complete");
    }
    if (oldAssets.empty()) ::unsetenv("GLIMMORA_ASSETS");
    else ::setenv("GLIMMORA_ASSETS", oldAssets.c_str(), 1);
}

TEST_F(SoundTest, FromALibraryClassName) {
    auto lib = rt::ArtLibrary::parse(R"(<library><sound class="Asset_Sound_Fall" file="b.snd"/></library>)",
                                     dir.path(), true);
    ASSERT_NE(lib, nullptr);
    auto s = Sound::fromLibrary("Asset_Sound_Fall", lib);
    ASSERT_NE(s, nullptr);
    s->play();
    EXPECT_EQ(backend->plays.back().sound, "sound B");
    // Clears older lines, so that what is found below was traced for the missing class.
    traces.clear();
    EXPECT_EQ(Sound::fromLibrary("Asset_Sound_Missing", lib), nullptr);
    EXPECT_FALSE(traces.empty());
}

TEST_F(SoundTest, NullBackendPlaysSilentlyAndNeverEnds) {
    rt::setSoundBackend(rt::makeNullBackend());
    auto s = Sound::fromFile(dir.file("a.snd"));
    ASSERT_NE(s, nullptr);
    auto ch = s->play(120, 999);
    ASSERT_NE(ch, nullptr);
    Ends ends;
    ends.attach(*ch);
    EXPECT_EQ(ch->position(), 120);
    // A condition that never holds turns pumpUntil into a plain wait for its whole time limit.
    pumpUntil([] { return false; }, 20);
    EXPECT_EQ(ends.count, 0);
    ch->stop();
    EXPECT_FALSE(ch->playing());
}

TEST_F(SoundTest, ChangingTheBackendStopsWhatPlays) {
    auto s = Sound::fromFile(dir.file("a.snd"));
    auto ch = s->play();
    // The test still holds the old backend, so the stop it receives on being replaced can be
    // counted.
    rt::setSoundBackend(std::make_shared<RecordingSoundBackend>());
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(backend->stops.size(), 1u);
}

// ---- SDL2_mixer with the dummy audio driver ------------------------------------------

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        mixer = rt::makeMixerBackend(3);  // channel 0 for music, two for effects
        // TearDown runs after a skip as well, at a point where no mixer was installed.
        if (!mixer) GTEST_SKIP() << "no audio, not even the dummy driver";
        rt::setSoundBackend(mixer);
        writeFile(dir.file("short.wav"), makeWav(60));
        // Must be long enough to be still playing at the end of a test, so that a missing end
        // event means something.
        writeFile(dir.file("long.wav"), makeWav(3000));
    }
    void TearDown() override { rt::setSoundBackend(nullptr); }
    testutil::TempDir dir;
    std::shared_ptr<rt::SoundBackend> mixer;
};

TEST_F(MixerTest, EndOfAShortSoundArrivesOnTheMainThread) {
    auto s = Sound::fromFile(dir.file("short.wav"));
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->length(), 60, 2);
    auto ch = s->play();
    ASSERT_NE(ch, nullptr);
    Ends ends;
    ends.attach(*ch);
    ASSERT_TRUE(pumpUntil([&] { return ends.count > 0; }));
    EXPECT_EQ(ends.count, 1);
    // SDL_mixer may call its finished hook on the audio thread; the event has to be carried over
    // to the thread that pumps.
    EXPECT_EQ(ends.thread, std::this_thread::get_id());
    EXPECT_FALSE(ch->playing());
    // Pumps on for a while to catch an end that is sent twice.
    pumpUntil([] { return false; }, 100);
    EXPECT_EQ(ends.count, 1);
}

TEST_F(MixerTest, StoppedChannelsSendNoEndAndFreeTheirChannel) {
    auto s = Sound::fromFile(dir.file("long.wav"));
    ASSERT_NE(s, nullptr);
    auto a = s->play();
    auto b = s->play();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(s->play(), nullptr) << "the third channel is kept for music";
    // Works although both effect channels are taken, since music has its own.
    auto music = s->play(0, 2, nullptr, true);
    ASSERT_NE(music, nullptr);
    Ends ends;
    ends.attach(*a);
    ends.attach(*music);
    a->stop();  // the mixer calls its finished hook inside the halt
    music->stop();
    pumpUntil([] { return false; }, 150);
    // The hook also runs for a halt, so a stopped channel has to be told apart from one that ended
    // by itself.
    EXPECT_EQ(ends.count, 0);
    auto c = s->play(1500, 0);
    ASSERT_NE(c, nullptr);
    // One millisecond of slack for the conversion between time and samples.
    EXPECT_GE(c->position(), 1499);
    c->setSoundTransform({0.3, 0.5});
    EXPECT_EQ(c->soundTransform(), (SoundTransform{0.3, 0.5}));
}

}  // namespace
