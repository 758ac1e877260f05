/*
 * Plays one sound on at most one channel at a time and reports to the manager. play first wins a
 * slot in the manager's list, then opens a channel and listens for its end; stop, eviction and
 * natural completion each give the slot back. The volume heard is the object's own volume times
 * the factor of its kind, kept in the transform record that is handed to the channel. Objects must
 * be owned by a shared pointer, since the manager's lists hold them that way.
 */
#include "engine/media/Zyfo_SoundObject.h"

#include <algorithm>
#include <climits>

#include "engine/media/Zyfo_SoundManager.h"
#include "engine/media/Zyfo_SoundMusic.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_NumberTools.h"

Zyfo_SoundObject::Zyfo_SoundObject(std::string token, std::shared_ptr<rt::Sound> sound)
    : _sound(std::move(sound)), _hash(std::move(token)) {}

// The listener is registered under this address, so it must go before the object does in case the
// channel lives on.
Zyfo_SoundObject::~Zyfo_SoundObject() {
    if (_channel) _channel->removeListenersOf(this);
}

// The volume on the channel, factor included: own volume 0.5 under a factor of 0.5 reads 0.25.
double Zyfo_SoundObject::getVolume() const { return _channel ? _channel->soundTransform().volume : 0; }

double Zyfo_SoundObject::kindFactor() const {
    auto* manager = Zyfo_SoundManager::getInstance();
    return isMusic() ? manager->getMusicVolumeFactor() : manager->getEffectVolumeFactor();
}

bool Zyfo_SoundObject::admit() {
    auto* manager = Zyfo_SoundManager::getInstance();
    auto self = sharedAs<Zyfo_SoundObject>();
    if (isMusic()) return manager->addToPlayMusicList(std::dynamic_pointer_cast<Zyfo_SoundMusic>(self), _hash);
    return manager->addToPlayList(self, _hash);
}

void Zyfo_SoundObject::play(uint32_t startMs, uint32_t loops, const rt::SoundTransform* transform) {
    // Restarting gives up the old slot first, so the object has to be admitted again. It also
    // clears the record, hence the caller's transform is copied afterwards.
    if (_isPlaying) stop();
    if (!_sound) return;
    if (transform) _transform = *transform;
    _loop = loops;
    if (!admit()) return;  // refused by a full list or a foreign token: nothing plays

    // Admission applied the volumes to the record, so the sound starts at own volume
    // times its kind's factor.
    _channel = _sound->play(startMs, static_cast<int>(std::min<uint32_t>(loops, INT_MAX)), &_transform, isMusic());
    // Without this the object would hold a slot while silent, and with a music limit of 1 it could
    // block other music.
    if (!_channel) {
        // Every channel of the platform is busy: the object gives its slot back.
        Zyfo_SoundManager::getInstance()->removeFromPlayList(sharedAs<Zyfo_SoundObject>(), _hash);
        Zyfo_Console::getInstance()->addLog("Zyfo_SoundObject::play", "There is no free sound channel",
                                            Zyfo_ConsoleMessageTypes::WARNING);
        return;
    }
    _isPlaying = true;
    // The object holds the channel and the channel holds this listener; a strong pointer here
    // would close a cycle and keep the object alive.
    std::weak_ptr<Zyfo_SoundObject> weak = sharedAs<Zyfo_SoundObject>();
    _channel->addEventListener(rt::Event::SOUND_COMPLETE, this, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->sndComplete();
    });
}

// Only the channel stops: the object keeps its playing flag and its slot in the list. The kept
// channel is also what lets resume work.
void Zyfo_SoundObject::pause() {
    if (!_channel) return;
    _soundPosition = _channel->position();
    _channel->stop();
}

void Zyfo_SoundObject::resume() {
    // After stop or an eviction there is no channel, so resume does nothing, even if the object
    // was paused before.
    if (!_channel) return;
    // play stops the object first, which resets the record and the position.
    const rt::SoundTransform record = _transform;
    const double position = _soundPosition;
    play(static_cast<uint32_t>(std::max(0, Zyfo_NumberTools::toInt(position))), _loop, &record);
}

void Zyfo_SoundObject::stop() {
    if (!_isPlaying) return;
    if (_channel) {
        // Listening ends before the channel stops, so stopping cannot be taken for a natural end.
        stopListening();
        auto channel = std::move(_channel);
        _channel = nullptr;
        channel->stop();
    }
    // Pan and volume in the record are reset, but _volumen stays and applies to the next play.
    _transform = rt::SoundTransform{};
    _isPlaying = false;
    _soundPosition = 0;
    Zyfo_SoundManager::getInstance()->removeFromPlayList(sharedAs<Zyfo_SoundObject>(), _hash);
}

void Zyfo_SoundObject::volume(double value) {
    // Ignored before play and after stop, when there is no channel to change.
    if (!_channel) return;
    _volumen = std::clamp(value, 0.0, 1.0);
    _transform.volume = _volumen * kindFactor();
    _channel->setSoundTransform(_transform);
}

// Unlike volume, this works without a channel, because admission calls it before play opens one;
// that is how the first sample already has the right volume.
void Zyfo_SoundObject::adjustVolume(double factor) {
    _transform.volume = _volumen * std::clamp(factor, 0.0, 1.0);
    if (_channel) _channel->setSoundTransform(_transform);
}

void Zyfo_SoundObject::pan(double value) {
    if (!_channel) return;
    _transform.pan = std::clamp(value, -1.0, 1.0);
    _channel->setSoundTransform(_transform);
}

void Zyfo_SoundObject::destroy() {
    auto keep = sharedAs<Zyfo_SoundObject>();  // the manager's lists may hold the last owner
    stop();
    // From here on play returns at once.
    _sound = nullptr;
    auto* manager = Zyfo_SoundManager::getInstance();
    // stop returns early for an object that is not playing, so the removal is repeated here.
    manager->removeFromPlayList(keep, _hash);
    manager->deleteSoundObject(keep, _hash);
}

std::function<void()> Zyfo_SoundObject::getRemovedCallBack(const std::string& token) {
    // A foreign token gets an empty function, which the manager tests for before calling.
    if (token != _hash) return {};
    std::weak_ptr<Zyfo_SoundObject> weak = sharedAs<Zyfo_SoundObject>();
    return [weak] {
        if (auto self = weak.lock()) self->removedCallBack();
    };
}

void Zyfo_SoundObject::removedCallBack() { stop(); }

// Differs from stop in keeping the channel, so resume can start the sound again from the stored
// position.
void Zyfo_SoundObject::sndComplete() {
    auto keep = sharedAs<Zyfo_SoundObject>();
    stopListening();
    _isPlaying = false;
    // The channel, the record and the position stay.
    Zyfo_SoundManager::getInstance()->removeFromPlayList(keep, _hash);
}

void Zyfo_SoundObject::stopListening() {
    if (_channel) _channel->removeEventListener(rt::Event::SOUND_COMPLETE, this);
}
