/*
 * Loads sound files, plays them through an exchangeable backend and reports when they end. A Sound
 * gets its buffer from the current backend; play() asks that backend for a voice and registers a
 * SoundChannel under the pair of backend and voice. An end travels back through
 * SoundBackend::voiceEnded to the channel, which leaves the registry and sends SOUND_COMPLETE.
 * State belongs to the main thread, except for what the mixer's hook reads on the audio thread;
 * the hook posts its news to the Runtime queue, so ends are handled when that queue is drained.
 */
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/library.h"
#include "platform/loader.h"
#include "platform/runtime.h"

namespace rt {

namespace {

// Checked against the size on disk, before the contents are read into memory.
constexpr size_t kMaxSoundBytes = 64 * 1024 * 1024;

// Channels that play, by (backend, voice). A playing channel stays alive here even when
// nobody else holds it, until it ends or is stopped. Main thread only.
std::map<std::pair<const SoundBackend*, int>, std::shared_ptr<SoundChannel>>& channels() {
    static std::map<std::pair<const SoundBackend*, int>, std::shared_ptr<SoundChannel>> m;
    return m;
}

// Empty until soundBackend() is first called or a backend is set.
std::shared_ptr<SoundBackend>& currentBackend() {
    static std::shared_ptr<SoundBackend> b;
    return b;
}

bool readFile(const std::string& path, std::string& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read " + path;
        return false;
    }
    // If the size cannot be read, file_size returns the largest possible value, so that failure
    // ends here too.
    if (std::filesystem::file_size(path, ec) > kMaxSoundBytes) {
        error = path + " is larger than " + std::to_string(kMaxSoundBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// ---- null backend ------------------------------------------------------------

class NullBuffer : public SoundBuffer {
public:
    double lengthMs() const override { return 0; }
};

// Plays nothing but hands out voices, so callers get a channel as usual. Nothing here calls
// voiceEnded: a voice lasts until stop(), and its position stays at the start value.
class NullBackend : public SoundBackend {
public:
    const char* name() const override { return "null"; }
    std::shared_ptr<SoundBuffer> decode(const std::string& bytes, std::string* error) override {
        if (bytes.empty()) {
            if (error) *error = "no data";
            return nullptr;
        }
        return std::make_shared<NullBuffer>();
    }
    int start(const std::shared_ptr<SoundBuffer>&, double startMs, int, const SoundTransform&, bool) override {
        starts_[next_] = startMs;
        return next_++;
    }
    void stop(int voice) override { starts_.erase(voice); }
    void setTransform(int, const SoundTransform&) override {}
    double position(int voice) const override {
        auto it = starts_.find(voice);
        return it == starts_.end() ? 0 : it->second;
    }

private:
    std::map<int, double> starts_;
    int next_ = 0;
};

// ---- SDL2_mixer backend --------------------------------------------------------

class MixerBuffer : public SoundBuffer {
public:
    // Takes over the chunk and frees it at destruction.
    MixerBuffer(Mix_Chunk* c, double ms) : chunk(c), ms_(ms) {}
    ~MixerBuffer() override { Mix_FreeChunk(chunk); }
    double lengthMs() const override { return ms_; }
    Mix_Chunk* chunk;

private:
    double ms_;
};

class MixerBackend;

// The mixer calls its channel-finished hook on the audio thread, and also from inside
// Mix_HaltChannel. The hook only reads which voice the channel holds and posts that to
// the main thread; voices that were stopped read as -1 and are dropped there.
std::mutex g_mixerMutex;
// Weak, so that the hook's access does not keep the backend alive. Read on the audio thread, hence
// the mutex.
std::weak_ptr<MixerBackend> g_mixer;
constexpr int kMaxMixChannels = 256;
// Written on the main thread and read by the hook, hence atomic; -1 means no voice. It is global
// and of fixed size, so the hook can index it without touching a backend object.
std::atomic<int> g_voiceOnChannel[kMaxMixChannels];

void onChannelFinished(int channel);

class MixerBackend : public SoundBackend, public std::enable_shared_from_this<MixerBackend> {
public:
    static std::shared_ptr<MixerBackend> open(int channels) {
        {
            // SDL2_mixer is one device per process: a second backend would share it.
            std::lock_guard<std::mutex> lock(g_mixerMutex);
            // The existing backend keeps the channel count it was opened with; the argument is
            // ignored.
            if (auto existing = g_mixer.lock()) return existing;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            trace(std::string("Sound: no audio (") + SDL_GetError() + "); sounds will be silent");
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            trace(std::string("Sound: the audio device does not open (") + Mix_GetError() + "); sounds will be silent");
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        // At least 2, because channel 0 is set aside for music and effects need another; at most
        // the size of g_voiceOnChannel.
        channels = std::clamp(channels, 2, kMaxMixChannels);
        auto b = std::shared_ptr<MixerBackend>(new MixerBackend(channels));
        {
            // Stored before the hook is installed, so the hook finds the backend from its first
            // call.
            std::lock_guard<std::mutex> lock(g_mixerMutex);
            g_mixer = b;
        }
        Mix_ChannelFinished(onChannelFinished);
        return b;
    }

    // The order matters: the hook goes first and the voices are cleared, so that halting posts
    // nothing. The offset chunks are freed only once the mixer has stopped reading them, and the
    // device closes last.
    ~MixerBackend() override {
        Mix_ChannelFinished(nullptr);
        for (int ch = 0; ch < count_; ++ch) g_voiceOnChannel[ch] = -1;
        Mix_HaltChannel(-1);
        for (auto& c : chans_) releaseOffsetChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "SDL2_mixer"; }

    std::shared_ptr<SoundBuffer> decode(const std::string& bytes, std::string* error) override {
        // The stream only views bytes, and the 1 passed to the loader makes it close the stream,
        // on failure as well.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            if (error) *error = std::string("not a sound: ") + Mix_GetError();
            return nullptr;
        }
        // The loader converts samples to the device format, so size gives time: at 176.4 bytes per
        // ms, 352800 bytes last 2000 ms.
        return std::make_shared<MixerBuffer>(chunk, double(chunk->alen) / bytesPerMs_);
    }

    int start(const std::shared_ptr<SoundBuffer>& buffer, double startMs, int loops, const SoundTransform& t,
              bool music) override {
        // A buffer decoded by another kind of backend fails the cast and is refused with -1.
        auto mb = std::dynamic_pointer_cast<MixerBuffer>(buffer);
        if (!mb || !mb->chunk || mb->chunk->alen == 0) return -1;
        int ch = freeChannel(music);
        if (ch < 0) return -1;
        Chan& c = chans_[ch];
        releaseOffsetChunk(c);
        // Starting inside the sound: a view of the samples from startMs on, so that the
        // loops go back to startMs as well.
        Mix_Chunk* play = mb->chunk;
        const Uint32 frames = mb->chunk->alen / frameBytes_;
        // Whole frames only, and at most the last one, so a start beyond the end still plays
        // something. At 44100 Hz, 250 ms is 11025 frames, or 44100 bytes at 4 bytes a frame.
        Uint32 offsetFrames = startMs > 0 ? Uint32(std::min<double>(startMs * freq_ / 1000.0, frames - 1)) : 0;
        if (offsetFrames > 0) {
            // The new chunk points into the same samples without copying them, so the buffer has
            // to outlive it; c.buffer sees to that.
            play = Mix_QuickLoad_RAW(mb->chunk->abuf + offsetFrames * frameBytes_,
                                     mb->chunk->alen - offsetFrames * frameBytes_);
            if (!play) return -1;
            c.offsetChunk = play;
        }
        // Numbers go up and are not reused with the channel, so a late message about an old voice
        // cannot end the sound that now plays there.
        const int voice = next_++;
        c.buffer = mb;
        c.voice = voice;
        // Computed back from whole frames, so position() counts from where playback really starts.
        c.startMs = offsetFrames * 1000.0 / freq_;
        // At least 1, because position() takes a remainder by it.
        c.segmentMs = std::max(1.0, double(play->alen) / bytesPerMs_);
        c.startedAt = SDL_GetTicks64();
        Mix_Volume(ch, int(std::lround(std::clamp(t.volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
        // Set before playing: a very short sound could end on the audio thread before
        // Mix_PlayChannel returns, and the hook would then find no voice to report.
        g_voiceOnChannel[ch] = voice;
        // The mixer counts repeats after the first pass, so 0 plays once. Negative values become
        // 0, since -1 would mean forever to the mixer.
        if (Mix_PlayChannel(ch, play, std::max(0, loops)) < 0) {
            g_voiceOnChannel[ch] = -1;
            releaseOffsetChunk(c);
            c = Chan{};
            trace(std::string("Sound: cannot play: ") + Mix_GetError());
            return -1;
        }
        // The mixer drops panning when a channel finishes, so each start has to set it anew.
        applyPan(ch, t.pan);
        return voice;
    }

    void stop(int voice) override {
        int ch = channelOf(voice);
        if (ch < 0) return;
        g_voiceOnChannel[ch] = -1;  // the hook that Mix_HaltChannel calls sees a stopped channel
        Mix_HaltChannel(ch);
        // Only after the halt, as the mixer reads from this chunk until then. Clearing the entry
        // next releases the sample buffer.
        releaseOffsetChunk(chans_[ch]);
        chans_[ch] = Chan{};
    }

    void setTransform(int voice, const SoundTransform& t) override {
        int ch = channelOf(voice);
        if (ch < 0) return;
        Mix_Volume(ch, int(std::lround(std::clamp(t.volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
        applyPan(ch, t.pan);
    }

    // Estimated from the time since the start, wrapped at the length of the looped part. Started
    // at 500 with a 1500 ms segment, 2000 ms later it gives 500 + 500 = 1000. An unknown voice
    // gives 0.
    double position(int voice) const override {
        int ch = channelOf(voice);
        if (ch < 0) return 0;
        const Chan& c = chans_[ch];
        const double elapsed = double(SDL_GetTicks64() - c.startedAt);
        return c.startMs + std::fmod(elapsed, c.segmentMs);
    }

    // Main thread: a channel's end, as posted by the hook.
    void ended(int voice) {
        int ch = channelOf(voice);
        if (ch < 0) return;  // stopped meanwhile
        // Read before the entry is cleared, after which the voice would be unknown.
        const double pos = position(voice);
        g_voiceOnChannel[ch] = -1;
        releaseOffsetChunk(chans_[ch]);
        chans_[ch] = Chan{};
        // Comes last, when the channel is free again, so a SOUND_COMPLETE listener can start a new
        // sound on it.
        voiceEnded(this, voice, pos);
    }

private:
    struct Chan {
        int voice = -1;
        std::shared_ptr<MixerBuffer> buffer;  // kept while the mixer reads it
        // Set only for a start inside the sound, and owned by this entry; null when the buffer's
        // own chunk plays.
        Mix_Chunk* offsetChunk = nullptr;
        double startMs = 0;
        double segmentMs = 1;
        Uint64 startedAt = 0;
    };

    explicit MixerBackend(int channels) : count_(channels), chans_(size_t(channels)) {
        Mix_AllocateChannels(channels);
        Mix_ReserveChannels(1);  // channel 0 is kept for music
        for (int ch = 0; ch < kMaxMixChannels; ++ch) g_voiceOnChannel[ch] = -1;
        int freq = 44100, chans = 2;
        Uint16 format = MIX_DEFAULT_FORMAT;
        // The device may have opened with other values than those asked for; the byte and time
        // sums need the real ones.
        Mix_QuerySpec(&freq, &format, &chans);
        freq_ = freq;
        frameBytes_ = Uint32(SDL_AUDIO_BITSIZE(format) / 8 * chans);
        bytesPerMs_ = double(freq) * frameBytes_ / 1000.0;
    }

    // A channel whose sound has ended stays taken until ended() has run on the main thread, so its
    // end is not lost to a new sound. Music takes channel 0 if free and otherwise competes for the
    // rest; effects never get channel 0. -1 means all are busy.
    int freeChannel(bool music) const {
        auto isFree = [&](int ch) { return chans_[ch].voice < 0 && g_voiceOnChannel[ch] < 0 && !Mix_Playing(ch); };
        if (music && isFree(0)) return 0;
        for (int ch = 1; ch < count_; ++ch)
            if (isFree(ch)) return ch;
        return -1;
    }

    int channelOf(int voice) const {
        // Idle entries hold -1, so a negative voice would match one of them.
        if (voice < 0) return -1;
        for (int ch = 0; ch < count_; ++ch)
            if (chans_[ch].voice == voice) return ch;
        return -1;
    }

    static void releaseOffsetChunk(Chan& c) {
        if (c.offsetChunk) Mix_FreeChunk(c.offsetChunk);
        c.offsetChunk = nullptr;
    }

    // Lowers only the side turned away from: pan 0.5 gives left 128 and right 255, pan -1 gives
    // left 255 and right 0.
    static void applyPan(int ch, double pan) {
        pan = std::clamp(pan, -1.0, 1.0);
        const auto left = Uint8(std::lround(255 * (pan > 0 ? 1 - pan : 1.0)));
        const auto right = Uint8(std::lround(255 * (pan < 0 ? 1 + pan : 1.0)));
        Mix_SetPanning(ch, left, right);
    }

    int count_;
    std::vector<Chan> chans_;
    int next_ = 0;
    int freq_ = 44100;
    Uint32 frameBytes_ = 4;
    double bytesPerMs_ = 176.4;
};

// Takes g_mixerMutex while the mixer is calling, so code that holds this mutex must not call into
// the mixer, or the two threads could wait for each other. The task carries a weak reference and
// does nothing if the backend is gone by then.
void onChannelFinished(int channel) {
    if (channel < 0 || channel >= kMaxMixChannels) return;
    const int voice = g_voiceOnChannel[channel].load();
    if (voice < 0) return;
    std::weak_ptr<MixerBackend> mixer;
    {
        std::lock_guard<std::mutex> lock(g_mixerMutex);
        mixer = g_mixer;
    }
    Runtime::instance().post([mixer, voice] {
        if (auto m = mixer.lock()) m->ended(voice);
    });
}

}  // namespace

// ---- backend choice ------------------------------------------------------------

std::shared_ptr<SoundBackend> makeMixerBackend(int channels) { return MixerBackend::open(channels); }
std::shared_ptr<SoundBackend> makeNullBackend() { return std::make_shared<NullBackend>(); }

SoundBackend& soundBackend() {
    auto& b = currentBackend();
    if (!b) {
        (void)Runtime::instance();  // built first, so it outlives the backend
        b = makeMixerBackend();
        // With no audio device the silent backend steps in, so callers get a usable reference
        // either way.
        if (!b) b = makeNullBackend();
    }
    return *b;
}

// Old channels are stopped while their backend still exists, because they hold a plain pointer to
// it. They are gathered first, since stop() erases from the map being walked. Listeners get no
// SOUND_COMPLETE. A null backend makes the next soundBackend() call build the default one again.
void setSoundBackend(std::shared_ptr<SoundBackend> backend) {
    auto& b = currentBackend();
    if (b) {
        std::vector<std::shared_ptr<SoundChannel>> playing;
        for (auto& [key, ch] : channels())
            if (key.first == b.get()) playing.push_back(ch);
        for (auto& ch : playing) ch->stop();
    }
    (void)Runtime::instance();
    b = std::move(backend);
}

void SoundBackend::voiceEnded(SoundBackend* backend, int voice, double positionMs) {
    auto& m = channels();
    auto it = m.find({backend, voice});
    if (it == m.end()) return;
    // The map may hold the last reference, and ended() erases that entry.
    std::shared_ptr<SoundChannel> ch = it->second;
    ch->ended(positionMs);
}

// ---- Sound -----------------------------------------------------------------------

Sound::Sound() = default;
// Tells a posted load task that this object is gone.
Sound::~Sound() { *alive_ = false; }

double Sound::length() const { return buffer_ ? buffer_->lengthMs() : 0; }

// Returns before the file is read: the work and the events wait for the task queue, so listeners
// added right after the call hear them. Even a path error found here is reported only then. Each
// call raises the generation, which makes tasks of earlier calls return unheard.
void Sound::load(const std::string& path) {
    const uint64_t gen = ++generation_;
    buffer_.reset();
    bytes_ = 0;
    url_ = path;
    std::string resolved, error;
    const bool ok = resolveAssetPath(path, resolved, &error);
    std::weak_ptr<bool> alive = alive_;
    Runtime::instance().post([this, alive, gen, ok, resolved, error] {
        auto a = alive.lock();
        if (!a || !*a || gen != generation_) return;
        // Holds the sound while its listeners run, as one of them may drop the last outside
        // reference.
        auto keep = weak_from_this().lock();
        if (!ok) {
            trace("Sound: " + error);
            ErrorEvent e(ErrorEvent::SECURITY_ERROR, error);
            dispatchEvent(e);
            return;
        }
        std::string bytes, why;
        std::shared_ptr<SoundBuffer> buffer;
        if (readFile(resolved, bytes, why)) {
            buffer = soundBackend().decode(bytes, &why);
            if (!buffer) why = url_ + ": " + why;
        }
        if (!buffer) {
            trace("Sound: " + why);
            ErrorEvent e(ErrorEvent::IO_ERROR, why);
            dispatchEvent(e);
            return;
        }
        bytes_ = double(bytes.size());
        ProgressEvent p(ProgressEvent::PROGRESS, bytes_, bytes_);
        dispatchEvent(p);
        // A PROGRESS listener may have called load() again. The buffer is set only after this
        // test, so play() still returns null during PROGRESS.
        if (gen != generation_) return;
        buffer_ = buffer;
        Event e(Event::COMPLETE);
        dispatchEvent(e);
    });
}

// Reads and decodes at once and sends no events; failure is a debug line and null.
std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    std::string bytes, error;
    std::shared_ptr<SoundBuffer> buffer;
    if (readFile(path, bytes, error)) buffer = soundBackend().decode(bytes, &error);
    if (!buffer) {
        trace("Sound: " + path + ": " + error);
        return nullptr;
    }
    auto s = rt::make<Sound>();
    s->buffer_ = buffer;
    s->url_ = path;
    s->bytes_ = double(bytes.size());
    return s;
}

std::shared_ptr<Sound> Sound::fromLibrary(const std::string& className, const std::shared_ptr<const ArtLibrary>& lib) {
    // Without a library argument the main one is searched; if there is none either, the path stays
    // empty and the call fails below.
    std::shared_ptr<const ArtLibrary> l = lib ? lib : ArtLibrary::main();
    const std::string path = l ? l->soundPath(className) : "";
    if (path.empty()) {
        trace("Sound: the library has no sound \"" + className + "\"");
        return nullptr;
    }
    return fromFile(path);
}

// Returns null when nothing is loaded or the backend has no voice to give. Registering the channel
// lets a caller drop the result and still hear the sound to its end.
std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, const SoundTransform* transform, bool music) {
    if (!buffer_) return nullptr;
    SoundTransform t = transform ? *transform : SoundTransform{};
    SoundBackend& b = soundBackend();
    const int voice = b.start(buffer_, std::max(0.0, startMs), std::max(0, loops), t, music);
    if (voice < 0) return nullptr;
    auto ch = rt::make<SoundChannel>(&b, voice, t);
    channels()[{&b, voice}] = ch;
    return ch;
}

// ---- SoundChannel --------------------------------------------------------------

SoundChannel::SoundChannel(SoundBackend* backend, int voice, SoundTransform t)
    : backend_(backend), voice_(voice), transform_(t) {}

SoundChannel::~SoundChannel() {
    if (voice_ >= 0) backend_->stop(voice_);  // only for a channel that was never registered
}

double SoundChannel::position() const { return voice_ >= 0 ? backend_->position(voice_) : lastPosition_; }

void SoundChannel::setSoundTransform(const SoundTransform& t) {
    transform_ = t;
    if (voice_ >= 0) backend_->setTransform(voice_, t);
}

// Sends no event. The position is saved while the backend still knows the voice, and voice_ is
// cleared before the backend is called, so a repeated stop() or the destructor does nothing. keep
// is needed because erasing the entry may drop the last reference.
void SoundChannel::stop() {
    if (voice_ < 0) return;
    auto keep = sharedAs<SoundChannel>();
    lastPosition_ = backend_->position(voice_);
    channels().erase({backend_, voice_});
    const int v = voice_;
    voice_ = -1;
    backend_->stop(v);
}

// The backend has already released the voice, so it is not told to stop. voice_ is cleared before
// the event: a listener reads the saved position, and a stop() from it has no effect.
void SoundChannel::ended(double positionMs) {
    auto keep = sharedAs<SoundChannel>();
    lastPosition_ = positionMs;
    channels().erase({backend_, voice_});
    voice_ = -1;
    Event e(Event::SOUND_COMPLETE);
    dispatchEvent(e);
}

// ---- RecordingSoundBackend -----------------------------------------------------

namespace {
class RecordedBuffer : public SoundBuffer {
public:
    RecordedBuffer(std::string n, double ms) : name(std::move(n)), ms_(ms) {}
    double lengthMs() const override { return ms_; }
    std::string name;

private:
    double ms_;
};
}  // namespace

std::shared_ptr<SoundBuffer> RecordingSoundBackend::decode(const std::string& bytes, std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "no data";
        return nullptr;
    }
    // The first 32 bytes of the data serve as the name by which plays tells sounds apart; the
    // length is whatever lengthMs holds at this moment.
    return std::make_shared<RecordedBuffer>(bytes.substr(0, 32), lengthMs);
}

int RecordingSoundBackend::start(const std::shared_ptr<SoundBuffer>& buffer, double startMs, int loops,
                                 const SoundTransform& t, bool music) {
    auto rb = std::dynamic_pointer_cast<RecordedBuffer>(buffer);
    if (!rb) return -1;
    // A negative limit means none; otherwise voices that have not been stopped or finished count
    // against it.
    if (maxChannels_ >= 0 && int(voices_.size()) >= maxChannels_) return -1;
    const int id = next_++;
    voices_.push_back({id, startMs, music});
    // voices_ holds what sounds now, while plays keeps a record of every successful start.
    plays.push_back({id, rb->name, startMs, loops, t, music});
    return id;
}

void RecordingSoundBackend::stop(int voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    // Only a voice still sounding is recorded, so a second stop of it leaves no trace in stops.
    if (it == voices_.end()) return;
    voices_.erase(it);
    stops.push_back(voice);
}

void RecordingSoundBackend::setTransform(int voice, const SoundTransform& t) { transforms.push_back({voice, t}); }

double RecordingSoundBackend::position(int voice) const {
    for (const auto& v : voices_)
        if (v.id == voice) return v.position;
    return 0;
}

void RecordingSoundBackend::setPosition(int voice, double ms) {
    for (auto& v : voices_)
        if (v.id == voice) v.position = ms;
}

// Posts the end instead of reporting it directly, as the mixer's hook does, so it arrives when the
// queue is next drained. The weak reference expires with the backend and guards the captured
// pointer.
void RecordingSoundBackend::finish(int voice) {
    std::weak_ptr<int> alive = alive_;
    Runtime::instance().post([this, alive, voice] {
        if (alive.expired()) return;
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
        if (it == voices_.end()) return;  // stopped before the end came
        const double pos = it->position;
        // Removed before the report, so a listener that plays again is not refused by the channel
        // limit.
        voices_.erase(it);
        voiceEnded(this, voice, pos);
    });
}

std::vector<int> RecordingSoundBackend::active() const {
    std::vector<int> out;
    for (const auto& v : voices_) out.push_back(v.id);
    return out;
}

}  // namespace rt
