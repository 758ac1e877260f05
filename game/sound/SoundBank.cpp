/*
 * Plays effects and one background music by string id, building each playable object on demand. A
 * play call looks in the map for its kind; on a miss it makes a sound through the class registry,
 * hands it to the sound manager and keeps the object the manager gives back. Effects and music
 * have separate maps, so stopping or looking up one never touches the other. The current-music
 * mark decides whether a music request starts anything, and clearing the bank returns it to its
 * unplayed state.
 */
#include "game/sound/SoundBank.h"

#include "engine/media/Zyfo_SoundEffect.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "engine/media/Zyfo_SoundMusic.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_ClassResolver.h"
#include "engine/utils/Zyfo_StringTools.h"
#include "game/sound/SoundList.h"
#include "platform/sound.h"

SoundBank::SoundBank(Zyfo_SingletonToken<SoundBank>) {}

SoundBank* SoundBank::getInstance() {
    static Zyfo_SingletonSlot<SoundBank> slot;
    if (auto* instance = slot.get()) return instance;
    // Built whole before it is published.
    auto* bank = new SoundBank(Zyfo_SingletonToken<SoundBank>{});
    // The sound classes must be registered before anyone can play, because a lookup of an
    // unregistered id throws.
    bank->registerSoundsClass();
    return slot.publish(bank);
}

void SoundBank::registerSoundsClass() {
    for (const std::string* id : {&SoundList::EFFECT_FALL, &SoundList::EFFECT_EXPLODE, &SoundList::EFFECT_END_LEVEL,
                                  &SoundList::MUSIC_BG, &SoundList::EFFECT_BUTTON_CLICK}) {
        // The factory captures its own copy of the id, so it doesn't depend on the loop variable
        // when it runs later.
        const std::string name = *id;
        // An id registered earlier keeps its class.
        Zyfo_ClassResolver::registerClass(
            Zyfo_ClassReference::named(name, [name]() -> std::shared_ptr<rt::Object> {
                return rt::Sound::fromLibrary(name);
            }),
            name, false);
    }
}

std::shared_ptr<rt::Sound> SoundBank::getSoundByClassName(const std::string& id) {
    return Zyfo_ClassResolver::getClass(id, true).newInstanceAs<rt::Sound>();
}

namespace {
// The object kept under id, made at its first use from the id's class; null, logged
// under origin, when the class yields no sound (nothing is kept, so the next call tries
// again).
template <class T, class Sound, class Make>
std::shared_ptr<T> objectFor(std::map<std::string, std::shared_ptr<T>>& objects, const std::string& id,
                             const char* origin, Sound sound, Make make) {
    auto found = objects.find(id);
    if (found != objects.end()) return found->second;
    auto made = sound(id);
    if (!made) {
        Zyfo_Console::getInstance()->addLog(origin, "The id doesn't exists", "Error");
        return nullptr;
    }
    auto* manager = Zyfo_SoundManager::getInstance();
    // The sound must be stored under this id first, since make then asks the manager for an object
    // by the same id.
    manager->addSound(id, made);
    return objects.emplace(id, make(manager, id)).first->second;
}
}  // namespace

void SoundBank::playEffect(const std::string& id, int loops, double volume) {
    if (!_soundEffects) _soundEffects.emplace();
    auto effect = objectFor(*_soundEffects, id, "SoundBank::playEffect", getSoundByClassName,
                            [](Zyfo_SoundManager* m, const std::string& key) { return m->getSoundEffect(key); });
    if (!effect) return;
    effect->volume(volume);
    // A negative count would wrap in the unsigned cast, -1 becoming 4294967295 repeats, so it is
    // played as 0.
    effect->play(0, loops < 0 ? 0 : static_cast<uint32_t>(loops));
}

void SoundBank::playMusic(const std::string& id) {
    if (!_soundMusic) _soundMusic.emplace();
    auto music = objectFor(*_soundMusic, id, "SoundBank::playMusic", getSoundByClassName,
                           [](Zyfo_SoundManager* m, const std::string& key) { return m->getSoundMusic(key); });
    if (!music) return;
    // The check comes after the lookup, so an id that yields no sound has already returned and the
    // running music goes on undisturbed.
    if (_currentMusic == id) return;
    if (_currentMusic && Zyfo_StringTools::validateString(*_currentMusic)) {
        auto current = _soundMusic->find(*_currentMusic);
        if (current != _soundMusic->end()) current->second->stop();
    }
    _currentMusic = id;
    music->play(0, MUSIC_LOOPS);
}

void SoundBank::stopEffect(const std::string& id) {
    if (!_soundEffects) return;
    auto found = _soundEffects->find(id);
    if (found != _soundEffects->end()) found->second->stop();
}

void SoundBank::stopMusic(const std::string& id) {
    if (!_soundMusic) return;
    auto found = _soundMusic->find(id);
    if (found == _soundMusic->end()) return;
    // With the mark gone, a later playMusic of the same id starts it again instead of returning
    // early.
    _currentMusic.reset();
    found->second->stop();
}

void SoundBank::clearSoundList() {
    // Objects are destroyed before their map is dropped. The maps go back to nullopt and the next
    // play call makes them afresh; the mark must go too, or asking for the last music again would
    // play nothing.
    if (_soundEffects)
        for (auto& [id, effect] : *_soundEffects) effect->destroy();
    _soundEffects.reset();
    if (_soundMusic)
        for (auto& [id, music] : *_soundMusic) music->destroy();
    _soundMusic.reset();
    _currentMusic.reset();
    Zyfo_SoundManager::getInstance()->clearBuffer();
}
