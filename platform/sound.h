// Sound playback. A Sound is decoded audio; play() starts it on a channel of the current
// backend and answers that channel, or null when no channel is free. A channel plays on
// until it ends or is stopped, whether or not anyone keeps it. One that reaches its end
// by itself sends SOUND_COMPLETE on the main thread, between frames; a channel that is
// stopped sends nothing.
//
// Backends: SDL2_mixer (one channel kept for music), a null backend when there is no
// audio device (everything runs, nothing is heard), and a recording backend for tests.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events.h"

namespace rt {

class ArtLibrary;
class SoundChannel;

struct SoundTransform {
    double volume = 1;  // 0..1
    double pan = 0;     // -1 (left) .. 1 (right)
    bool operator==(const SoundTransform&) const = default;
};

// Decoded audio as a backend keeps it.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    virtual double lengthMs() const = 0;
};

// What plays sounds. Every call comes from the main thread. A backend reports a voice
// that ended by itself by calling voiceEnded(voice) on the main thread.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual const char* name() const = 0;
    // Decodes a sound file's bytes; null with the reason when it cannot.
    virtual std::shared_ptr<SoundBuffer> decode(const std::string& bytes, std::string* error) = 0;
    // Starts buffer at startMs, repeating from startMs loops more times; music uses the
    // channel kept for it. Answers a voice id (>= 0), or -1 when no channel is free.
    virtual int start(const std::shared_ptr<SoundBuffer>& buffer, double startMs, int loops,
                      const SoundTransform& t, bool music) = 0;
    virtual void stop(int voice) = 0;
    virtual void setTransform(int voice, const SoundTransform& t) = 0;
    // Milliseconds into the sound.
    virtual double position(int voice) const = 0;

    // Hands a natural end to the channel that owns voice (main thread only), once the
    // backend has let the voice go; positionMs is where it ended.
    static void voiceEnded(SoundBackend* backend, int voice, double positionMs);
};

// The backend in use: the SDL2_mixer one when an audio device opens (SDL_AUDIODRIVER
// decides which), else the null backend. Set replaces it (tests); null goes back to the
// automatic choice. Channels of the old backend are stopped.
SoundBackend& soundBackend();
void setSoundBackend(std::shared_ptr<SoundBackend> backend);
// Builds the SDL2_mixer backend; null, with a debug line, when no device opens. While one
// exists, it is answered again (the device is one per process).
std::shared_ptr<SoundBackend> makeMixerBackend(int channels = 32);
std::shared_ptr<SoundBackend> makeNullBackend();

class Sound : public EventDispatcher {
public:
    Sound();
    ~Sound() override;

    // Reads and decodes path (relative to the assets folder). Later, on the main thread:
    // PROGRESS, then COMPLETE, or IO_ERROR when the file is missing or not a sound, or
    // SECURITY_ERROR for a path outside the assets folder.
    void load(const std::string& path);
    // A sound of the art library by class name, decoded now; null with a debug line when
    // the class has no sound or the file does not decode. lib null means the main library.
    static std::shared_ptr<Sound> fromLibrary(const std::string& className,
                                              const std::shared_ptr<const ArtLibrary>& lib = nullptr);
    // A sound from a file path the program made itself (no assets-folder check), decoded
    // now; null with a debug line on failure.
    static std::shared_ptr<Sound> fromFile(const std::string& path);

    bool loaded() const { return buffer_ != nullptr; }
    double length() const;  // ms; 0 before it is loaded
    double bytesLoaded() const { return bytes_; }
    double bytesTotal() const { return bytes_; }
    const std::string& url() const { return url_; }

    // A new channel playing the sound from startMs, repeated loops more times from
    // startMs, with transform (volume 1, pan 0 when null). music picks the channel kept
    // for music. Null when the sound is not loaded or no channel is free.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, const SoundTransform* transform = nullptr,
                                       bool music = false);

private:
    std::shared_ptr<SoundBuffer> buffer_;
    std::string url_;
    double bytes_ = 0;
    uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SoundChannel : public EventDispatcher {
public:
    SoundChannel(SoundBackend* backend, int voice, SoundTransform t);
    ~SoundChannel() override;

    // Milliseconds into the sound; where it was when it stopped or ended.
    double position() const;
    const SoundTransform& soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& t);
    // Ends the sound; no SOUND_COMPLETE follows.
    void stop();
    bool playing() const { return voice_ >= 0; }

private:
    friend class SoundBackend;
    void ended(double positionMs);
    SoundBackend* backend_;
    int voice_;
    SoundTransform transform_;
    double lastPosition_ = 0;
};

// A backend that plays nothing and writes down what it was asked, for tests.
class RecordingSoundBackend : public SoundBackend {
public:
    struct Play {
        int voice;
        std::string sound;  // the name given to the buffer: its bytes' first 32 characters
        double startMs;
        int loops;
        SoundTransform transform;
        bool music;
    };
    const char* name() const override { return "recording"; }
    std::shared_ptr<SoundBuffer> decode(const std::string& bytes, std::string* error) override;
    int start(const std::shared_ptr<SoundBuffer>& buffer, double startMs, int loops, const SoundTransform& t,
              bool music) override;
    void stop(int voice) override;
    void setTransform(int voice, const SoundTransform& t) override;
    double position(int voice) const override;

    // At most n voices at once (n < 0: no limit).
    void setMaxChannels(int n) { maxChannels_ = n; }
    // Lets voice end by itself: its channel hears SOUND_COMPLETE at the next frame.
    void finish(int voice);
    // Moves a voice's reported position.
    void setPosition(int voice, double ms);
    // Length of every buffer it decodes.
    double lengthMs = 1000;

    std::vector<Play> plays;
    std::vector<int> stops;
    std::vector<std::pair<int, SoundTransform>> transforms;
    std::vector<int> active() const;  // voices playing now

private:
    struct Voice {
        int id;
        double position;
        bool music;
    };
    std::vector<Voice> voices_;
    int next_ = 0;
    int maxChannels_ = -1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // for ends posted to the main thread
};

}  // namespace rt
