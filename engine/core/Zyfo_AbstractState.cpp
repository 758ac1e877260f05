/*
 * Gives a screen its life cycle and its optional preload. loadResources records the item ids,
 * enters LOADING and hands them to the loader. The preload can then end by two routes, the
 * loader's item-complete event or the per-step updateProgress, and both finish in endPreload.
 * Leaving LOADING there is what stops the other route from ending the same preload twice.
 */
#include "engine/core/Zyfo_AbstractState.h"

#include <algorithm>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/loader/Zyfo_AbstractLoaderProgress.h"
#include "engine/loader/Zyfo_DefaultLoaderProgress.h"
#include "engine/loader/Zyfo_ItemStatusTypes.h"
#include "engine/loader/Zyfo_Loader.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_NumberTools.h"

Zyfo_AbstractState::Zyfo_AbstractState(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : _params(std::move(params)) {}

// Listeners are registered under this pointer, so it must not stay with the loader after the state
// is gone, even if destroy was not called.
Zyfo_AbstractState::~Zyfo_AbstractState() { Zyfo_Loader::getInstance()->removeItemCompleteListener(this); }

void Zyfo_AbstractState::construct() {
    rt::Object::construct();
    if (_params) _gameLoop = _params->gameLoop();
    // True for null params as well as for params whose loop is null or gone. The error is only
    // logged, and create() still runs.
    if (_gameLoop.expired()) {
        Zyfo_Console::getInstance()->addLog("Zyfo_AbstractState::Constructor", "gameloop parameter is null",
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
    }
    create();
}

void Zyfo_AbstractState::create() {}

void Zyfo_AbstractState::updateProgress() {
    if (_state != Zyfo_StateTypes::LOADING || !_itemsLoaderIds) return;
    auto* loader = Zyfo_Loader::getInstance();
    // No announcement will come for a preload none of whose items is loading or queued
    // (local items that keep their content start nothing; an empty list): when it can
    // end, it ends here, in the next logic step.
    if (preloadSettled() && (_preloadStartedFinished || loader->checkCompleteStateByVector(*_itemsLoaderIds))) {
        endPreload();
        return;
    }
    if (_implementPreload && _loaderProgress) {
        const int percent = Zyfo_NumberTools::toInt(loader->getPercentByVector(*_itemsLoaderIds));
        // Negative values are clamped before the cast, as -1 would turn into 4294967295.
        _loaderProgress->setPercent(static_cast<uint32_t>(percent < 0 ? 0 : percent));
    }
}

void Zyfo_AbstractState::update() {}

void Zyfo_AbstractState::destroy() {
    Zyfo_Loader::getInstance()->removeItemCompleteListener(this);
    // A view left on the LOADER layer and the loop would outlive the screen.
    if (_state == Zyfo_StateTypes::LOADING && _loaderProgress) _loaderProgress->destroy();
}

void Zyfo_AbstractState::loadResources(const std::vector<int>& ids, bool withPreload,
                                       std::shared_ptr<Zyfo_AbstractLoaderProgress> progress) {
    auto* loader = Zyfo_Loader::getInstance();
    _itemsLoaderIds = std::make_shared<std::vector<int>>(ids);
    _state = Zyfo_StateTypes::LOADING;
    _implementPreload = withPreload;
    if (withPreload) {
        auto view = progress ? std::move(progress) : zyfo::make<Zyfo_DefaultLoaderProgress>();
        // The view of an earlier preload is replaced: it must not stay shown.
        if (_loaderProgress && _loaderProgress != view) _loaderProgress->destroy();
        _loaderProgress = std::move(view);
        _loaderProgress->show();
    }
    // Taken before the loader starts, since loading may change the statuses. With one id COMPLETE
    // and another ERROR the result is true; an empty list or an id out of range gives false.
    _preloadStartedFinished = !ids.empty() && std::all_of(ids.begin(), ids.end(), [loader](int id) {
        if (id < 0 || id >= loader->itemCount()) return false;
        const int status = loader->getStatusById(id);
        return status == Zyfo_ItemStatusTypes::COMPLETE || status == Zyfo_ItemStatusTypes::ERROR;
    });
    std::weak_ptr<Zyfo_AbstractState> weak = sharedAs<Zyfo_AbstractState>();
    // Registered before the load begins, so an item that completes during the loadResources call
    // is still heard.
    loader->addItemCompleteListener(this, [weak](Zyfo_ItemCompleteEvent&) {
        if (auto self = weak.lock()) self->loadResourcesItemComplete();
    });
    loader->loadResources(ids);
}

void Zyfo_AbstractState::loadResourcesItemComplete() {
    if (_state != Zyfo_StateTypes::LOADING || !_itemsLoaderIds) return;
    if (Zyfo_Loader::getInstance()->checkCompleteStateByVector(*_itemsLoaderIds) ||
        (_preloadStartedFinished && preloadSettled()))
        endPreload();
}

bool Zyfo_AbstractState::preloadSettled() const {
    auto* loader = Zyfo_Loader::getInstance();
    for (int id : *_itemsLoaderIds) {
        // The range test comes first so that the loader is not asked about an invalid id. An empty
        // list skips the loop and counts as settled.
        if (id < 0 || id >= loader->itemCount() || loader->isItemInProgress(id)) return false;
        const int status = loader->getStatusById(id);
        if (status != Zyfo_ItemStatusTypes::COMPLETE && status != Zyfo_ItemStatusTypes::ERROR) return false;
    }
    return true;
}

void Zyfo_AbstractState::endPreload() {
    // The listener and the LOADING state go before the hook runs, so loadResourcesComplete can
    // start another preload without this one undoing its set-up.
    Zyfo_Loader::getInstance()->removeItemCompleteListener(this);
    _state = Zyfo_StateTypes::READY;
    if (_loaderProgress) _loaderProgress->destroy();
    loadResourcesComplete();
}

void Zyfo_AbstractState::loadResourcesComplete() {}
