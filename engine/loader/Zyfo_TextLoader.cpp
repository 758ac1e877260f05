/*
 * Fetches a text through a URL loader that is made on the first load and used again by later ones.
 * The text stays inside that loader; getText hands out a copy, and getAsset wraps it for callers
 * that ask by name.
 */
#include "engine/loader/Zyfo_TextLoader.h"

#include "engine/utils/Zyfo_StringTools.h"

Zyfo_TextLoader::Zyfo_TextLoader(std::string path, int expectedBytesTotal)
    : Zyfo_ItemLoader(std::move(path), expectedBytesTotal) {}

std::any Zyfo_TextLoader::getAsset(const std::string&) {
    auto text = getText();
    return text ? std::any(*text) : std::any();
}

std::optional<std::string> Zyfo_TextLoader::getText() const {
    // The loader exists before any data has come, so its presence alone does not mean there is
    // text; the status decides.
    if (!_urlLoader || _status != Zyfo_ItemStatusTypes::COMPLETE) return std::nullopt;
    return _urlLoader->data();
}

bool Zyfo_TextLoader::load(FinishCallback finishCallback) {
    if (!Zyfo_StringTools::validateString(_path)) {
        logError("Zyfo_TextLoader::load", "The path " + _path + " is invalid.");
        return false;
    }
    if (isRunning()) return false;
    if (!_urlLoader) _urlLoader = std::make_shared<rt::URLLoader>();
    _urlLoader->dataFormat = rt::URLLoader::DataFormat::TEXT;
    // The listeners go before finish is called, because its callback may start the next load,
    // whose listeners must not be removed.
    listenToUrlLoader([this] {
        stopListeningToUrlLoader();
        finish(Zyfo_ItemStatusTypes::COMPLETE);
    });
    _urlLoader->load(rt::URLRequest(_path));
    begin(std::move(finishCallback));
    return true;
}
