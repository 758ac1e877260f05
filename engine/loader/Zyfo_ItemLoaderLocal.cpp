#include "engine/loader/Zyfo_ItemLoaderLocal.h"

#include "engine/utils/Zyfo_StringTools.h"

Zyfo_ItemLoaderLocal::Zyfo_ItemLoaderLocal(std::string path, int expectedBytesTotal)
    : Zyfo_ItemLoader(std::move(path), expectedBytesTotal) {}

bool Zyfo_ItemLoaderLocal::load(FinishCallback finishCallback) {
    if (!Zyfo_StringTools::validateString(_path)) {
        logError("Zyfo_ItemLoaderLocal::load", "invalid getPath:" + _path);
        return false;
    }
    // A read under way, or a completed read whose content was not deleted.
    if (_loader) return false;
    _loader = std::make_shared<rt::Loader>();
    listenToLoader([this] { onLocalComplete(); }, [this] { onLoadError(); });
    _loader->load(_path);
    begin(std::move(finishCallback), true);
    return true;
}

void Zyfo_ItemLoaderLocal::onLocalComplete() {
    stopListeningToLoader();
    finish(Zyfo_ItemStatusTypes::COMPLETE);
}

void Zyfo_ItemLoaderLocal::onLoadError() {
    logError("Zyfo_ItemLoader::onLoadError", "File:" + _path);
    if (_tries < MAX_TRIES) {
        ++_tries;
        _loader->load(_path);
        return;
    }
    stopListeningToLoader();
    _loader.reset();
    finish(Zyfo_ItemStatusTypes::ERROR);
}
