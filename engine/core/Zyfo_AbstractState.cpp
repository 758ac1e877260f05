#include "engine/core/Zyfo_AbstractState.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"

Zyfo_AbstractState::Zyfo_AbstractState(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : _params(std::move(params)) {}

Zyfo_AbstractState::~Zyfo_AbstractState() = default;

void Zyfo_AbstractState::construct() {
    rt::Object::construct();
    if (_params) _gameLoop = _params->gameLoop();
    if (_gameLoop.expired()) {
        Zyfo_Console::getInstance()->addLog("Zyfo_AbstractState::Constructor", "gameloop parameter is null",
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
    }
    create();
}

void Zyfo_AbstractState::create() {}

// The preload view's refresh belongs to the preload; without one there is nothing to do.
void Zyfo_AbstractState::updateProgress() {}

void Zyfo_AbstractState::update() {}

// Listening to the loader's item announcements is added with the preload.
void Zyfo_AbstractState::destroy() {}

// Records what the preload is to load; the preload itself (loader items, the loading
// view and loadResourcesComplete) is run by the loader side.
void Zyfo_AbstractState::loadResources(const std::vector<int>& ids, bool withPreload,
                                       std::shared_ptr<Zyfo_AbstractLoaderProgress> progress) {
    _itemsLoaderIds = std::make_shared<std::vector<int>>(ids);
    _implementPreload = withPreload;
    _loaderProgress = std::move(progress);
}

void Zyfo_AbstractState::loadResourcesComplete() {}
