/*
 * Buffers sounds, hands out playable objects and decides which of them may be heard at once. An
 * object carries a copy of the manager's token and presents it when it asks for a slot, leaves a
 * list or is deleted. Admission goes through addTo, which may evict a weaker entry, and then
 * adjustVolumeFactor pushes the current volumes to the listed objects. The two switches are read
 * once at creation and saved again by each setter.
 */
#include "engine/media/Zyfo_SoundManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/media/Zyfo_SoundEffect.h"
#include "engine/media/Zyfo_SoundMusic.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "engine/utils/Zyfo_StringTools.h"

namespace {

Zyfo_SingletonSlot<Zyfo_SoundManager> s_slot;

using ObjectList = std::vector<std::shared_ptr<Zyfo_SoundObject>>;

// Compares by object identity, and an absent object is no error; stop, destroy and eviction can
// therefore ask for the same removal more than once.
void eraseFirst(ObjectList& list, const std::shared_ptr<Zyfo_SoundObject>& object) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end()) list.erase(it);
}

// A stored switch: the Boolean saved under key, or true when there is none (a value of
// another kind counts as none).
bool storedSwitch(const char* key) {
    const nlohmann::json value = Zyfo_SharedData::readKeyData(Zyfo_SoundManager::SHARED_DATA_NAME, key);
    return value.is_boolean() ? value.get<bool>() : true;
}

}  // namespace

Zyfo_SoundManager::Zyfo_SoundManager(Zyfo_SingletonToken<Zyfo_SoundManager>) {}

Zyfo_SoundManager* Zyfo_SoundManager::getInstance() {
    if (auto* instance = s_slot.get()) return instance;
    static const bool kept = (rt::keepForTests(MAX_SOUNDS), rt::keepForTests(MAX_MUSIC), true);
    (void)kept;
    // Built whole before it is published.
    auto* manager = new Zyfo_SoundManager(Zyfo_SingletonToken<Zyfo_SoundManager>{});
    // The setters are used instead of plain assignments so that flag, volume and stored value
    // agree from the start.
    if (storedSwitch(SHARED_DATA_KEY)) manager->unMute();
    else manager->mute();
    manager->effectsEnable(storedSwitch(SHARED_DATA_KEY_EFFECTS));
    // The token must exist before any object is handed out, since each object copies it when it is
    // built.
    manager->createHash();
    return s_slot.publish(manager);
}

void Zyfo_SoundManager::addSound(const std::string& key, const std::shared_ptr<rt::Sound>& sound) {
    if (!Zyfo_StringTools::validateString(key)) return;
    if (!sound) {
        Zyfo_Console::getInstance()->addLog("Zyfo_SoundManager::addSound", "the sound is null",
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    // To replace a sound the buffer has to be emptied with clearBuffer first.
    if (_soundBuffer.count(key)) {
        Zyfo_Console::getInstance()->addLog("Zyfo_SoundManager::addSound", "That sound key already exists",
                                            Zyfo_ConsoleMessageTypes::WARNING);
        return;
    }
    _soundBuffer[key] = sound;
}

// A missing sound still yields an object, whose play then does nothing. The manager keeps a
// reference in _soundObjects, so dropping the returned pointer does not free the object; its
// destroy method does.
std::shared_ptr<Zyfo_SoundEffect> Zyfo_SoundManager::getSoundEffect(const std::string& key) {
    auto effect = rt::make<Zyfo_SoundEffect>(_hash, getSound(key));
    effect->_key = key;
    _soundObjects.push_back(effect);
    return effect;
}

std::shared_ptr<Zyfo_SoundMusic> Zyfo_SoundManager::getSoundMusic(const std::string& key) {
    auto music = rt::make<Zyfo_SoundMusic>(_hash, getSound(key));
    music->_key = key;
    _soundObjects.push_back(music);
    return music;
}

// Drops only the registry entry; an object still playing stays in its play list, which is why
// destroy stops it first.
void Zyfo_SoundManager::deleteSoundObject(const std::shared_ptr<Zyfo_SoundObject>& object, const std::string& token) {
    if (!checkHash(token)) return;
    eraseFirst(_soundObjects, object);
}

std::shared_ptr<rt::Sound> Zyfo_SoundManager::getSound(const std::string& key) const {
    if (!Zyfo_StringTools::validateString(key)) return nullptr;
    auto it = _soundBuffer.find(key);
    if (it == _soundBuffer.end()) {
        Zyfo_Console::getInstance()->addLog("Zyfo_SoundManager::getSound", "Key doesn't exists",
                                            Zyfo_ConsoleMessageTypes::WARNING);
        return nullptr;
    }
    return it->second;
}

bool Zyfo_SoundManager::addToPlayMusicList(const std::shared_ptr<Zyfo_SoundMusic>& music, const std::string& token) {
    return addTo(_playListMusic, music, token, MAX_MUSIC);
}

bool Zyfo_SoundManager::addToPlayList(const std::shared_ptr<Zyfo_SoundObject>& object, const std::string& token) {
    return addTo(_playList, object, token, MAX_SOUNDS);
}

bool Zyfo_SoundManager::addTo(ObjectList& list, const std::shared_ptr<Zyfo_SoundObject>& object,
                              const std::string& token, uint32_t limit) {
    if (!checkHash(token)) return false;
    if (!object) return false;
    // Asking again while listed succeeds without a second entry, even when the list is full.
    if (std::find(list.begin(), list.end(), object) != list.end()) return true;
    // The limit is tested only on admission. Lowering it below the present size stops nothing:
    // with five listed and a limit of three, a stronger newcomer replaces one and five remain.
    if (list.size() < limit) {
        list.push_back(object);
        adjustVolumeFactor();
        return true;
    }
    if (list.empty()) return false;  // a limit of 0 admits nothing
    // The lowest priority; among equals the earliest admitted.
    std::shared_ptr<Zyfo_SoundObject> lowest = list.front();
    // The strict comparison keeps the earliest among equals: priorities 2, 1, 1 pick the second
    // entry. A newcomer of priority 2 replaces it, one of priority 1 is refused.
    for (const auto& entry : list)
        if (entry->priority() < lowest->priority()) lowest = entry;
    if (object->priority() <= lowest->priority()) return false;
    // Evicting calls back into removeFromPlayList and changes this list, so the search loop must
    // be over by now; lowest is an owning copy and keeps the object alive meanwhile.
    if (auto evict = lowest->getRemovedCallBack(token)) evict();  // stop: it leaves the list
    eraseFirst(list, lowest);  // in case the evicted entry could not take itself off
    list.push_back(object);
    adjustVolumeFactor();
    return true;
}

void Zyfo_SoundManager::removeFromPlayList(const std::shared_ptr<Zyfo_SoundObject>& object, const std::string& token) {
    if (!checkHash(token)) return;
    if (!object) return;
    // The object's own kind selects the list, so callers need not know which one holds it.
    eraseFirst(object->isMusic() ? _playListMusic : _playList, object);
    adjustVolumeFactor();
}

// Leaves the mute flag and the stored switch as they are; the new volume is not saved.
void Zyfo_SoundManager::setMusicVolume(double volume) {
    _musicVolume = std::clamp(volume, 0.0, 1.0);
    adjustVolumeFactor();
}

void Zyfo_SoundManager::setEffectVolume(double volume) {
    _effectVolume = std::clamp(volume, 0.0, 1.0);
    adjustVolumeFactor();
}

// Overwrites the music volume rather than remembering it: after a volume of 0.4, mute and unMute
// end at 1. The saved value means "music on", so muting stores false.
void Zyfo_SoundManager::mute() {
    _isMute = true;
    _musicVolume = 0;
    adjustVolumeFactor();
    Zyfo_SharedData::saveData(SHARED_DATA_NAME, SHARED_DATA_KEY, false);
}

void Zyfo_SoundManager::unMute() {
    _isMute = false;
    _musicVolume = 1;
    adjustVolumeFactor();
    Zyfo_SharedData::saveData(SHARED_DATA_NAME, SHARED_DATA_KEY, true);
}

void Zyfo_SoundManager::setMute(bool muted) {
    if (muted) mute();
    else unMute();
}

void Zyfo_SoundManager::effectsEnable(bool value) {
    _effectsEnable = value;
    _effectVolume = value ? 1 : 0;
    adjustVolumeFactor();
    Zyfo_SharedData::saveData(SHARED_DATA_NAME, SHARED_DATA_KEY_EFFECTS, value);
}

// Draws a decimal text between 0 and 2147483647. Calling it again would make the manager refuse
// objects already handed out, because they keep the old token.
void Zyfo_SoundManager::createHash() {
    std::random_device seed;
    std::mt19937_64 generator(seed());
    std::uniform_real_distribution<double> r(0.0, 1.0);
    _hash = std::to_string(std::llround(r(generator) * 2147483647.0));
}

void Zyfo_SoundManager::adjustVolumeFactor() {
    _effectVolumeFactor = _effectVolume;
    // Walks a copy of each list, so a change to the list during the calls cannot invalidate the
    // loop.
    for (const auto& effect : ObjectList(_playList)) effect->adjustVolume(_effectVolumeFactor);
    _musicVolumeFactor = _musicVolume;
    for (const auto& music : ObjectList(_playListMusic)) music->adjustVolume(_musicVolumeFactor);
}

bool Zyfo_SoundManager::checkHash(const std::string& token) const {
    if (token == _hash) return true;
    Zyfo_Console::getInstance()->addLog(
        "Zyfo_SoundManager::checkHash",
        "The hash not match, use getSoundEffect or getSoundMusic to work with the SoundManager.",
        Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
    return false;
}
