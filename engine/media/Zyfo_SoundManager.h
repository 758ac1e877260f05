// The engine's sound registry and mixer.
//
// Sounds are buffered under text keys; getSoundEffect and getSoundMusic hand out a new
// playable object on a buffered sound at every call. Playing objects sit in one list per
// kind, each with a limit (999 effects, 1 music): a newcomer to a full list plays only by
// evicting the earliest of the lowest-priority entries, and only when its own priority
// is strictly higher. The manager owns the effects and music volumes and applies them to
// everything listed. The music mute and the effects switch persist in the store "Sound".
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Zyfo_Singleton.h"
#include "platform/sound.h"

class Zyfo_SoundObject;
class Zyfo_SoundEffect;
class Zyfo_SoundMusic;

class Zyfo_SoundManager {
public:
    static constexpr const char* SHARED_DATA_NAME = "Sound";
    static constexpr const char* SHARED_DATA_KEY = "Volume";
    static constexpr const char* SHARED_DATA_KEY_EFFECTS = "Effects";
    // Limits of the two play lists, for every later admission.
    static inline uint32_t MAX_SOUNDS = 999;
    static inline uint32_t MAX_MUSIC = 1;

    explicit Zyfo_SoundManager(Zyfo_SingletonToken<Zyfo_SoundManager>);

    // The one manager. The first call reads the switches from the store "Sound" and
    // writes both back (a fresh install ends with both on), so it must come after the
    // screen record can be read.
    static Zyfo_SoundManager* getInstance();

    double getEffectVolumeFactor() const { return _effectVolumeFactor; }
    double getMusicVolumeFactor() const { return _musicVolumeFactor; }

    // Buffers sound under key; the first sound of a key stays.
    void addSound(const std::string& key, const std::shared_ptr<rt::Sound>& sound);
    // A new object on the sound buffered under key (silent when there is none).
    std::shared_ptr<Zyfo_SoundEffect> getSoundEffect(const std::string& key);
    std::shared_ptr<Zyfo_SoundMusic> getSoundMusic(const std::string& key);
    // Forgets a handed-out object.
    void deleteSoundObject(const std::shared_ptr<Zyfo_SoundObject>& object, const std::string& token);

    // Admission to the music and effects lists; false when refused.
    bool addToPlayMusicList(const std::shared_ptr<Zyfo_SoundMusic>& music, const std::string& token);
    bool addToPlayList(const std::shared_ptr<Zyfo_SoundObject>& object, const std::string& token);
    // Takes an object off its kind's list and applies the volumes again.
    void removeFromPlayList(const std::shared_ptr<Zyfo_SoundObject>& object, const std::string& token);

    void setMaxEffectsToPlay(uint32_t limit) { MAX_SOUNDS = limit; }
    void setMaxMusicsToPlay(uint32_t limit) { MAX_MUSIC = limit; }
    // Clamp to [0, 1], keep and apply to everything listed.
    void setMusicVolume(double volume);
    void setEffectVolume(double volume);

    // Music off (volume 0) or on (volume 1); each saves "Volume".
    void mute();
    void unMute();
    void setMute(bool muted);
    bool isMute() const { return _isMute; }
    // The effects switch: effects play at volume 1 or 0; the setter saves "Effects".
    bool effectsEnable() const { return _effectsEnable; }
    void effectsEnable(bool value);

    // Empties the buffer; objects already handed out keep their sounds.
    void clearBuffer() { _soundBuffer.clear(); }

    // What is listed now, in order of admission (for tests and the debug console).
    const std::vector<std::shared_ptr<Zyfo_SoundObject>>& playList() const { return _playList; }
    const std::vector<std::shared_ptr<Zyfo_SoundObject>>& playListMusic() const { return _playListMusic; }
    const std::vector<std::shared_ptr<Zyfo_SoundObject>>& soundObjects() const { return _soundObjects; }

private:
    std::shared_ptr<rt::Sound> getSound(const std::string& key) const;
    void createHash();
    void adjustVolumeFactor();
    bool addTo(std::vector<std::shared_ptr<Zyfo_SoundObject>>& list, const std::shared_ptr<Zyfo_SoundObject>& object,
               const std::string& token, uint32_t limit);
    bool checkHash(const std::string& token) const;

    std::map<std::string, std::shared_ptr<rt::Sound>> _soundBuffer;
    std::vector<std::shared_ptr<Zyfo_SoundObject>> _playList;
    std::string _hash;
    std::vector<std::shared_ptr<Zyfo_SoundObject>> _soundObjects;
    std::vector<std::shared_ptr<Zyfo_SoundObject>> _playListMusic;
    double _effectVolumeFactor = 1;
    double _musicVolumeFactor = 1;
    double _effectVolume = 1;
    double _musicVolume = 1;
    bool _isMute = false;
    bool _effectsEnable = true;
};
