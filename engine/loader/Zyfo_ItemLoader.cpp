#include "engine/loader/Zyfo_ItemLoader.h"

#include "engine/loader/Zyfo_ScrambledFile.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_NumberTools.h"
#include "engine/utils/Zyfo_StringTools.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/sound.h"

Zyfo_ItemLoader::Zyfo_ItemLoader(std::string path, int expectedBytesTotal)
    : _path(std::move(path)), _bytesTotal(expectedBytesTotal) {}

Zyfo_ItemLoader::~Zyfo_ItemLoader() {
    if (_urlLoader) _urlLoader->removeListenersOf(this);
    if (_loader) _loader->removeListenersOf(this);
}

void Zyfo_ItemLoader::logError(const std::string& origin, const std::string& message) {
    Zyfo_Console::getInstance()->addLog(origin, message, Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
}

std::optional<rt::LoaderInfo> Zyfo_ItemLoader::getLoaderInfo() const {
    if (!_loader) return std::nullopt;
    return _loader->info();
}

void Zyfo_ItemLoader::begin(FinishCallback finishCallback, bool keepStatus) {
    if (!keepStatus) _status = Zyfo_ItemStatusTypes::LOADING;
    _callBackFinish = std::move(finishCallback);
    _tries = 1;
    _running = true;
}

void Zyfo_ItemLoader::finish(int status) {
    _status = status;
    _running = false;
    auto self = sharedAs<Zyfo_ItemLoader>();
    if (_callBackFinish) {
        auto callback = _callBackFinish;
        callback(self);
    }
}

// ---- scramble ----

int32_t Zyfo_ItemLoader::nextRandom(int32_t state) { return Zyfo_ScrambledFile::step(state); }

std::string Zyfo_ItemLoader::decrypt(const std::string& data, size_t pos) {
    return Zyfo_ScrambledFile::unscramble(data, pos, SCRAMBLE_SEED);
}

bool Zyfo_ItemLoader::decryptNecessary(const std::string& data, size_t& pos) {
    if (data.size() <= Zyfo_ScrambledFile::MARKER_SIZE) return false;
    pos = Zyfo_ScrambledFile::MARKER_SIZE;
    return Zyfo_ScrambledFile::isScrambled(data);
}

// ---- listeners ----

void Zyfo_ItemLoader::listenToProgressAndErrors(rt::EventDispatcher& source) {
    auto weak = weakSelf();
    source.addEventListener(rt::ProgressEvent::PROGRESS, this, [weak](rt::Event& e) {
        auto self = weak.lock();
        if (!self) return;
        auto& p = static_cast<rt::ProgressEvent&>(e);
        self->onLoadProgress(p.bytesLoaded, p.bytesTotal);
    });
    auto onError = [weak](rt::Event&) {
        if (auto self = weak.lock()) self->onLoadError();
    };
    source.addEventListener(rt::ErrorEvent::IO_ERROR, this, onError);
    source.addEventListener(rt::ErrorEvent::SECURITY_ERROR, this, onError);
}

void Zyfo_ItemLoader::listenToUrlLoader(std::function<void()> onComplete) {
    auto weak = weakSelf();
    _urlLoader->addEventListener(rt::Event::COMPLETE, this, [onComplete = std::move(onComplete), weak](rt::Event&) {
        if (auto self = weak.lock()) onComplete();
    });
    listenToProgressAndErrors(*_urlLoader);
}

void Zyfo_ItemLoader::stopListeningToUrlLoader() {
    if (_urlLoader) _urlLoader->removeListenersOf(this);
}

void Zyfo_ItemLoader::listenToLoader(std::function<void()> onComplete, std::function<void()> onError) {
    auto weak = weakSelf();
    _loader->addEventListener(rt::Event::COMPLETE, this, [onComplete = std::move(onComplete), weak](rt::Event&) {
        if (auto self = weak.lock()) onComplete();
    });
    auto error = [onError = std::move(onError), weak](rt::Event&) {
        if (auto self = weak.lock()) onError();
    };
    _loader->addEventListener(rt::ErrorEvent::IO_ERROR, this, error);
    _loader->addEventListener(rt::ErrorEvent::SECURITY_ERROR, this, error);
}

void Zyfo_ItemLoader::stopListeningToLoader() {
    if (_loader) _loader->removeListenersOf(this);
}

// ---- remote load ----

bool Zyfo_ItemLoader::load(FinishCallback finishCallback) {
    if (!Zyfo_StringTools::validateString(_path)) {
        logError("Zyfo_ItemLoader::load", "invalid getPath:" + _path);
        return false;
    }
    // The running load will make the one finish call; a second start adds nothing.
    if (_running) return false;
    if (!_urlLoader) {
        _urlLoader = std::make_shared<rt::URLLoader>();
        if (_loader) _loader->removeListenersOf(this);
        _loader = std::make_shared<rt::Loader>();
    }
    rt::trace(_path);
    _urlLoader->dataFormat = rt::URLLoader::DataFormat::BINARY;
    listenToUrlLoader([this] { onLoadComplete(); });
    _urlLoader->load(rt::URLRequest(_path));
    begin(std::move(finishCallback));
    return true;
}

void Zyfo_ItemLoader::onLoadComplete() {
    auto keep = sharedAs<Zyfo_ItemLoader>();
    const std::string data = _urlLoader->data();
    stopListeningToUrlLoader();
    _urlLoader.reset();

    size_t pos = 0;
    const bool scrambled = decryptNecessary(data, pos);
    const std::string content = scrambled ? decrypt(data, pos) : data;

    if (!_loader) _loader = std::make_shared<rt::Loader>();
    listenToLoader([this] { onEncryptedComplete(); }, [this] { onEncryptedError(); });
    // Only pictures and asset files are taken from the network; the display loader checks
    // the format by its first bytes, caps the size and lets the file reach nothing outside.
    std::string refusal;
    if (!_loader->loadBytes(content, &refusal)) {
        stopListeningToLoader();
        logError("Zyfo_ItemLoader::onLoadComplete",
                 scrambled ? "The file " + _path + " has an error, encryption is used"
                           : "The file " + _path + " has an error, no encryption is used, " + refusal);
        finish(Zyfo_ItemStatusTypes::ERROR);
    }
}

void Zyfo_ItemLoader::onLoadError() {
    logError("Zyfo_ItemLoader::onLoadError", "File:" + _path);
    if (_tries < MAX_TRIES) {
        ++_tries;
        _urlLoader->load(rt::URLRequest(_path));
        return;
    }
    stopListeningToUrlLoader();
    _urlLoader.reset();
    finish(Zyfo_ItemStatusTypes::ERROR);
}

void Zyfo_ItemLoader::onEncryptedComplete() {
    stopListeningToLoader();
    finish(Zyfo_ItemStatusTypes::COMPLETE);
}

void Zyfo_ItemLoader::onEncryptedError() {
    logError("Zyfo_ItemLoader::onEncryptedError", "File:" + _path);
    stopListeningToLoader();
    finish(Zyfo_ItemStatusTypes::ERROR);
}

void Zyfo_ItemLoader::onLoadProgress(double bytesLoaded, double bytesTotal) {
    _bytesLoaded = Zyfo_NumberTools::toInt(bytesLoaded);
    if (_bytesTotal == 0) _bytesTotal = Zyfo_NumberTools::toInt(bytesTotal);
}

// ---- content ----

Zyfo_ItemLoader::Definition Zyfo_ItemLoader::getDefinition(const std::string& name) const {
    if (!_loader) {
        logError("Zyfo_ItemLoader::getDefinition", "_loader is null");
        return Definition::NONE;
    }
    const auto& lib = _loader->library();
    if (!lib || !lib->hasClass(name)) {
        logError("Zyfo_ItemLoader::getDefinition", name + " is not defined in " + _path);
        return Definition::NONE;
    }
    if (lib->clipDefinition(name)) return Definition::CLIP;
    if (!lib->soundPath(name).empty()) return Definition::SOUND;
    return Definition::BITMAP;
}

std::any Zyfo_ItemLoader::getAsset(const std::string& name) {
    if (!Zyfo_StringTools::validateString(name)) {
        logError("Zyfo_ItemLoader::getAsset", "The file " + _path + " has no invalid named " + name);
        return {};
    }
    const Definition def = getDefinition(name);
    std::any asset;
    if (def != Definition::NONE) {
        const auto& lib = _loader->library();
        switch (def) {
            case Definition::CLIP:
                if (auto clip = lib->createClip(name)) asset = clip;
                break;
            case Definition::BITMAP:
                if (auto data = lib->createBitmapData(name)) asset = data;
                break;
            case Definition::SOUND:
                if (auto sound = rt::Sound::fromLibrary(name, lib)) asset = sound;
                break;
            case Definition::NONE:
                break;
        }
    }
    if (!asset.has_value())
        logError("Zyfo_ItemLoader::getAsset", "The file " + _path + " has no class named " + name);
    return asset;
}

rt::DisplayObjectPtr Zyfo_ItemLoader::getContent() const { return _loader ? _loader->content() : nullptr; }

void Zyfo_ItemLoader::deleteContent() {
    if (_running) return;
    if (_loader) {
        _loader->removeListenersOf(this);
        _loader->unload();
        _loader.reset();
    }
    _bytesLoaded = 0;
    _status = Zyfo_ItemStatusTypes::NONE;
}
