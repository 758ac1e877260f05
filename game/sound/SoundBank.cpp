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
    // Built whole before it is published; lives for the run.
    static SoundBank* instance = [] {
        auto* bank = new SoundBank(Zyfo_SingletonToken<SoundBank>{});
        bank->registerSoundsClass();
        return bank;
    }();
    return instance;
}

void SoundBank::registerSoundsClass() {
    for (const std::string* id : {&SoundList::EFFECT_FALL, &SoundList::EFFECT_EXPLODE, &SoundList::EFFECT_END_LEVEL,
                                  &SoundList::MUSIC_BG, &SoundList::EFFECT_BUTTON_CLICK}) {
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

void SoundBank::playEffect(const std::string& id, int loops, double volume) {
    if (!_soundEffects) _soundEffects.emplace();
    auto found = _soundEffects->find(id);
    if (found == _soundEffects->end()) {
        auto sound = getSoundByClassName(id);
        if (!sound) {
            Zyfo_Console::getInstance()->addLog("SoundBank::playEffect", "The id doesn't exists", "Error");
            return;
        }
        auto* manager = Zyfo_SoundManager::getInstance();
        manager->addSound(id, sound);
        found = _soundEffects->emplace(id, manager->getSoundEffect(id)).first;
    }
    const auto& effect = found->second;
    effect->volume(volume);
    effect->play(0, loops < 0 ? 0 : static_cast<uint32_t>(loops));
}

void SoundBank::playMusic(const std::string& id) {
    if (!_soundMusic) _soundMusic.emplace();
    auto found = _soundMusic->find(id);
    if (found == _soundMusic->end()) {
        auto sound = getSoundByClassName(id);
        if (!sound) {
            Zyfo_Console::getInstance()->addLog("SoundBank::playMusic", "The id doesn't exists", "Error");
            return;
        }
        auto* manager = Zyfo_SoundManager::getInstance();
        manager->addSound(id, sound);
        found = _soundMusic->emplace(id, manager->getSoundMusic(id)).first;
    }
    if (_currentMusic == id) return;
    if (_currentMusic && Zyfo_StringTools::validateString(*_currentMusic)) {
        auto current = _soundMusic->find(*_currentMusic);
        if (current != _soundMusic->end()) current->second->stop();
    }
    _currentMusic = id;
    found->second->play(0, MUSIC_LOOPS);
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
    _currentMusic.reset();
    found->second->stop();
}

void SoundBank::clearSoundList() {
    if (_soundEffects)
        for (auto& [id, effect] : *_soundEffects) effect->destroy();
    _soundEffects.reset();
    if (_soundMusic)
        for (auto& [id, music] : *_soundMusic) music->destroy();
    _soundMusic.reset();
    _currentMusic.reset();
    Zyfo_SoundManager::getInstance()->clearBuffer();
}
