/*
 * Carries a load item through an rt::Sound. load checks the path, calls begin and then startSound,
 * which makes a new sound and listens to it. The load ends in finish, either from the COMPLETE
 * listener or from onLoadError once the retries are used up, and both remove the listeners first.
 */
#include "engine/loader/Zyfo_SoundLoader.h"

#include "engine/utils/Zyfo_StringTools.h"

Zyfo_SoundLoader::Zyfo_SoundLoader(std::string path, int expectedBytesTotal)
    : Zyfo_ItemLoaderLocal(std::move(path), expectedBytesTotal) {}

// The sound is handed out as a shared pointer and may outlive the item, so listeners keyed by this
// must not stay on it.
Zyfo_SoundLoader::~Zyfo_SoundLoader() { stopListeningToSound(); }

std::any Zyfo_SoundLoader::getAsset(const std::string&) {
    return _soundLoader ? std::any(_soundLoader) : std::any();
}

bool Zyfo_SoundLoader::load(FinishCallback finishCallback) {
    if (!Zyfo_StringTools::validateString(_path)) return false;
    if (isRunning()) return false;
    // Comes before startSound, so that the finish callback is already handed over if the sound
    // fails at once.
    begin(std::move(finishCallback));
    startSound();
    return true;
}

void Zyfo_SoundLoader::startSound() {
    stopListeningToSound();
    _soundLoader = std::make_shared<rt::Sound>();
    // A strong pointer here would close a cycle: the item owns the sound, the sound its listener,
    // and the listener the item.
    std::weak_ptr<Zyfo_SoundLoader> weak = sharedAs<Zyfo_SoundLoader>();
    _soundLoader->addEventListener(rt::Event::COMPLETE, this, [weak](rt::Event&) {
        auto self = weak.lock();
        if (!self) return;
        self->stopListeningToSound();
        self->finish(Zyfo_ItemStatusTypes::COMPLETE);
    });
    // A path outside the assets folder fails as a security error; it ends the load like
    // an unreadable file, so the item always makes its finish call.
    listenToProgressAndErrors(*_soundLoader);
    _soundLoader->load(_path);
}

void Zyfo_SoundLoader::stopListeningToSound() {
    if (_soundLoader) _soundLoader->removeListenersOf(this);
}

void Zyfo_SoundLoader::onLoadError() {
    logError("Zyfo_ItemLoader::onLoadError", "File:" + _path);
    // Compared before it is raised, so a count that begins at 0 allows MAX_TRIES further attempts
    // after the first. Each retry goes through startSound and gets a new sound object.
    if (_tries < MAX_TRIES) {
        ++_tries;
        startSound();
        return;
    }
    stopListeningToSound();
    finish(Zyfo_ItemStatusTypes::ERROR);
}

void Zyfo_SoundLoader::deleteContent() {
    if (isRunning()) return;
    stopListeningToSound();
    _soundLoader.reset();
    _bytesLoaded = 0;
    _status = Zyfo_ItemStatusTypes::NONE;
}
