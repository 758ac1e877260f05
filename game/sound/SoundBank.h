// The game's one way to make sound: effects and one looping background music, played by
// id through the engine's sound manager. Each id's sound object is made at its first play
// and reused; the music and effects switches stay with the sound manager.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Zyfo_Singleton.h"

namespace rt {
class Sound;
}
class Zyfo_SoundEffect;
class Zyfo_SoundMusic;

class SoundBank {
public:
    // Repeats of the background music.
    static constexpr int MUSIC_LOOPS = 999;

    explicit SoundBank(Zyfo_SingletonToken<SoundBank>);

    // The bank; the first call registers the sound classes of SoundList.
    static SoundBank* getInstance();

    // Plays the effect from its start (a playing one restarts).
    void playEffect(const std::string& id, int loops = 0, double volume = 1);
    // Makes id the one background music; the music already current is left as it is.
    void playMusic(const std::string& id);
    void stopEffect(const std::string& id);
    // Stops that music, if it was made, and clears the current-music mark.
    void stopMusic(const std::string& id);
    // Drops every sound object and empties the sound manager's buffer.
    void clearSoundList();

    // The music last started through playMusic; nullopt when none.
    const std::optional<std::string>& currentMusic() const { return _currentMusic; }

private:
    void registerSoundsClass();
    // A new sound of the class registered under id; null when it yields no sound. An id
    // that was never registered throws the class registry's error.
    static std::shared_ptr<rt::Sound> getSoundByClassName(const std::string& id);

    std::optional<std::map<std::string, std::shared_ptr<Zyfo_SoundEffect>>> _soundEffects;
    std::optional<std::map<std::string, std::shared_ptr<Zyfo_SoundMusic>>> _soundMusic;
    std::optional<std::string> _currentMusic;
};
