// A playable sound handed out by the sound manager: one sound of the manager's buffer,
// played on a channel of the platform with its own volume-and-pan record.
//
// Every play-list operation passes the manager's token, so only objects the manager made
// are admitted. An object without a sound does nothing when played. States: not playing
// -> playing (an admitted play) -> paused (still counted as playing and still listed) ->
// playing again (resume); stop, eviction and the natural end take it back to not playing
// and off its list; destroy ends it for good.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/object.h"
#include "platform/sound.h"

class Zyfo_SoundObject : public rt::Object {
public:
    ~Zyfo_SoundObject() override;

    // The channel's current volume; 0 without a channel.
    double getVolume() const;
    // The buffer key the manager made the object for; "" for an object made elsewhere.
    const std::string& key() const { return _key; }
    bool isPlaying() const { return _isPlaying; }
    void isPlaying(bool value) { _isPlaying = value; }
    int priority() const { return _priority; }
    void priority(int value) { _priority = value; }

    // Stops first if playing, then asks its list for admission and, if admitted, plays
    // the sound from startMs, looping back to startMs loops times, with transform (which
    // replaces the object's record when given).
    // An effect uses the effects list and factor, a music the music ones.
    void play(uint32_t startMs = 0, uint32_t loops = 0, const rt::SoundTransform* transform = nullptr);
    // Stops the channel and keeps the position and the slot.
    void pause();
    // Plays again from the position kept by pause, with the same loops and record.
    void resume();
    // Ends playing: drops the channel, resets the record and the position, leaves the list.
    void stop();
    // Sets the own volume (clamped to [0, 1]) while a channel exists; ignored otherwise.
    void volume(double value);
    // Applies the kind's factor (clamped to [0, 1]) to the record and the channel.
    void adjustVolume(double factor);
    // Sets the pan (clamped to [-1, 1]) while a channel exists; ignored otherwise.
    void pan(double value = 0);
    // Stops, drops the sound and leaves the manager; the object never plays again.
    void destroy();
    // The eviction operation (stop), or an empty function for a foreign token.
    std::function<void()> getRemovedCallBack(const std::string& token);

    // What the object plays and the record it applies (for the manager and tests).
    const std::shared_ptr<rt::Sound>& sound() const { return _sound; }
    const std::shared_ptr<rt::SoundChannel>& channel() const { return _channel; }
    const rt::SoundTransform& transform() const { return _transform; }
    double ownVolume() const { return _volumen; }
    uint32_t loops() const { return _loop; }
    virtual bool isMusic() const = 0;

protected:
    // Only the two kinds are made, so each object belongs to exactly one list.
    Zyfo_SoundObject(std::string token, std::shared_ptr<rt::Sound> sound);

    // The natural end of the channel.
    void sndComplete();

private:
    friend class Zyfo_SoundManager;
    bool admit();
    double kindFactor() const;
    void removedCallBack();
    void stopListening();

    int _priority = 0;
    std::shared_ptr<rt::Sound> _sound;
    double _soundPosition = 0;
    std::shared_ptr<rt::SoundChannel> _channel;
    rt::SoundTransform _transform;
    std::string _hash;
    bool _isPlaying = false;
    std::string _key;
    uint32_t _loop = 0;
    double _volumen = 1;
};
