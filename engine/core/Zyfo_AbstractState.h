// The base of every screen. Built only by the frame loop, through a Zyfo_StateClass
// (zyfo::make, so create() dispatches to the screen). A screen overrides create, update,
// destroy (calling the base destroy at its end) and loadResourcesComplete.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/core/Zyfo_AbstractStateParameters.h"
#include "engine/core/Zyfo_StateTypes.h"
#include "platform/object.h"

class Zyfo_AbstractGameLoop;
class Zyfo_AbstractLoaderProgress;

class Zyfo_AbstractState : public rt::Object, public ICommonBehaviour {
public:
    explicit Zyfo_AbstractState(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    ~Zyfo_AbstractState() override;

    // Takes the loop from the parameters (a Framework Error when they carry none), then
    // runs create(). An override calls this first.
    void construct() override;

    // Engine-internal, called by the loop only, right after update: passes the items' mean
    // percentage to the preload view while loading, and ends a preload that has nothing
    // left to wait for.
    virtual void updateProgress();

    void update() override;
    // Stops listening to the loader and ends the view of a preload still running. Screens
    // override it, undo what they built, and call it.
    void destroy() override;

    int state() const { return _state; }

    // Starts the state's preload of the loader items ids, with a loading view when
    // withPreload is set (the default view when progress is null). The state is LOADING
    // until every item is COMPLETE; then the view is destroyed and loadResourcesComplete
    // runs. An item that fails keeps the preload LOADING, except when every id had already
    // finished when the preload started: such a preload ends once each of its items has
    // finished again, failed or not (the hook reads their status from the loader).
    void loadResources(const std::vector<int>& ids, bool withPreload,
                       std::shared_ptr<Zyfo_AbstractLoaderProgress> progress = nullptr);

    const std::shared_ptr<Zyfo_AbstractStateParameters>& params() const { return _params; }

protected:
    virtual void create();
    virtual void loadResourcesComplete();

    // The loop through which the state requests the next one; null when its parameters
    // carried none.
    std::shared_ptr<Zyfo_AbstractGameLoop> gameLoop() const { return _gameLoop.lock(); }

    int _state = Zyfo_StateTypes::READY;
    std::shared_ptr<Zyfo_AbstractStateParameters> _params;
    std::shared_ptr<std::vector<int>> _itemsLoaderIds;
    std::shared_ptr<Zyfo_AbstractLoaderProgress> _loaderProgress;
    std::weak_ptr<Zyfo_AbstractGameLoop> _gameLoop;

private:
    void loadResourcesItemComplete();
    // READY, the view destroyed, then the hook.
    void endPreload();
    // Every id valid and COMPLETE or ERROR, and none loading or waiting at the loader.
    bool preloadSettled() const;

    bool _implementPreload = false;
    // Every id of the preload had finished (COMPLETE or ERROR) when it started.
    bool _preloadStartedFinished = false;
};
