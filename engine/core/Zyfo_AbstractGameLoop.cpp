/*
 * Drives the game: each ENTER_FRAME event reaches internalUpdate, which runs a logic step through
 * nextFrame unless paused, then updates the fixed-update list. A logic step performs a pending
 * state change, then updates the current state, the mouse, the per-step list and the loop's own
 * update hook, in that order. changeState only records a request, so a state that asks for its
 * successor still finishes its own update. The subscription lists are shared by every loop, while
 * the pause flag and the states belong to one loop.
 */
#include "engine/core/Zyfo_AbstractGameLoop.h"

#include <algorithm>

#include "engine/core/Zyfo_AbstractState.h"
#include "engine/core/Zyfo_DefaultState.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/system/input/Zyfo_InputMouse.h"
#include "platform/events.h"
#include "platform/test_reset.h"

namespace {
using ElementList = std::vector<std::shared_ptr<ICommonBehaviour>>;
using ClipList = std::vector<std::shared_ptr<IPause>>;

// The class-wide lists. Kept for the whole run (never freed), so no element's destructor
// runs during the program's exit; emptied between test cases.
template <class List>
List* classWideList() {
    auto* list = new List();
    // Swapping with a temporary empties the list before the elements are released, so a destructor
    // that unsubscribes finds an empty list and not one halfway through being cleared.
    rt::onResetForTests([list] { List().swap(*list); });
    return list;
}
ElementList& elements() {
    static auto* list = classWideList<ElementList>();
    return *list;
}
ElementList& fixedElements() {
    static auto* list = classWideList<ElementList>();
    return *list;
}
ClipList& clips() {
    static auto* list = classWideList<ClipList>();
    return *list;
}

void frameworkError(const std::string& origin, const std::string& message) {
    Zyfo_Console::getInstance()->addLog(origin, message, Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
}

template <class T>
bool subscribe(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> item, const char* origin) {
    if (!item) {
        frameworkError(origin, "Null Element");
        return false;
    }
    // shared_ptr equality compares addresses, so two distinct objects with equal contents can both
    // be listed.
    if (std::find(list.begin(), list.end(), item) != list.end()) {
        frameworkError(origin, "The Element already exists");
        return false;
    }
    list.push_back(std::move(item));
    return true;
}

template <class T>
bool unsubscribe(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item, const char* origin) {
    if (!item) {
        frameworkError(origin, "Null Element");
        return false;
    }
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    // erase shifts the later elements down, which keeps the update order of those that remain.
    list.erase(it);
    return true;
}

// Updates every element of a copy of list: one unsubscribed during the pass is still
// updated (and kept alive) in it, one subscribed during the pass waits for the next.
void updatePass(const ElementList& list) {
    if (list.empty()) return;
    const ElementList pass = list;
    for (const auto& element : pass) element->update();
}
}  // namespace

Zyfo_AbstractGameLoop::Zyfo_AbstractGameLoop(uint32_t frameRate) : _frameRate(frameRate) {}

Zyfo_AbstractGameLoop::~Zyfo_AbstractGameLoop() { removeListenersOf(this); }

void Zyfo_AbstractGameLoop::construct() {
    rt::Sprite::construct();
    // The callbacks hold the loop weakly, since a strong capture would let a stored callback keep
    // the loop alive. Once the loop is gone they do nothing.
    std::weak_ptr<Zyfo_AbstractGameLoop> weak = sharedAs<Zyfo_AbstractGameLoop>();
    addEventListener(rt::Event::ENTER_FRAME, this, [weak](rt::Event&) {
        if (auto loop = weak.lock()) loop->internalUpdate();
    });
    auto self = weak.lock();
    _currentState = zyfo::make<Zyfo_DefaultState>(std::make_shared<Zyfo_AbstractStateParameters>(self));
    _currentClass = stateClassOf<Zyfo_DefaultState>();
    _defaultParams = std::make_shared<Zyfo_AbstractStateParameters>(self);
    _pause = false;
    // The console's step callback goes straight to nextFrame, past the pause check in
    // internalUpdate, so a paused game can be advanced one step at a time.
    Zyfo_Console::getInstance()->setGameloopControl(
        [weak] { if (auto loop = weak.lock()) loop->play(); },
        [weak] { if (auto loop = weak.lock()) loop->pause(); },
        [weak] { if (auto loop = weak.lock()) loop->nextFrame(); });
    // Must stay last: a changeState call in the hook with null params copies _defaultParams, which
    // has to be set by then. The requested state is built in the first logic step, not here.
    create();
}

bool Zyfo_AbstractGameLoop::suscribeElement(std::shared_ptr<ICommonBehaviour> element) {
    return subscribe(elements(), std::move(element), "Zyfo_AbstractGameLoop::suscribeElement");
}

bool Zyfo_AbstractGameLoop::unsuscribeElement(std::shared_ptr<ICommonBehaviour> element) {
    return unsubscribe(elements(), element, "Zyfo_AbstractGameLoop::unsuscribeElement");
}

bool Zyfo_AbstractGameLoop::suscribeElementFixedUpdate(std::shared_ptr<ICommonBehaviour> element) {
    return subscribe(fixedElements(), std::move(element), "Zyfo_AbstractGameLoop::suscribeElementFixedUpdate");
}

bool Zyfo_AbstractGameLoop::unsuscribeElementFixedUpdate(std::shared_ptr<ICommonBehaviour> element) {
    return unsubscribe(fixedElements(), element, "Zyfo_AbstractGameLoop::unsuscribeElementFixedUpdate");
}

bool Zyfo_AbstractGameLoop::suscribeClipToPause(std::shared_ptr<IPause> clip) {
    return subscribe(clips(), std::move(clip), "Zyfo_AbstractGameLoop::suscribeClip");
}

bool Zyfo_AbstractGameLoop::unsuscribeClipToPause(std::shared_ptr<IPause> clip) {
    return unsubscribe(clips(), clip, "Zyfo_AbstractGameLoop::unsuscribeClip");
}

int Zyfo_AbstractGameLoop::elementCount() { return static_cast<int>(elements().size()); }
int Zyfo_AbstractGameLoop::fixedUpdateCount() { return static_cast<int>(fixedElements().size()); }
int Zyfo_AbstractGameLoop::pauseClipCount() { return static_cast<int>(clips().size()); }

void Zyfo_AbstractGameLoop::create() {}

void Zyfo_AbstractGameLoop::update() {}

void Zyfo_AbstractGameLoop::destroy() {
    elements().clear();
    fixedElements().clear();
    removeListenersOf(this);
}

void Zyfo_AbstractGameLoop::changeState(const Zyfo_StateClass& stateClass,
                                        std::shared_ptr<Zyfo_AbstractStateParameters> params) {
    // Class and params are replaced together, so nothing of an earlier request survives. After
    // changeState(A, p) and then changeState(B), B is built with _defaultParams and not with p.
    _newParams = params ? std::move(params) : _defaultParams;
    _newState = stateClass;
}

Zyfo_StateClass Zyfo_AbstractGameLoop::currentState() const { return _currentState ? _currentClass : Zyfo_StateClass(); }

Zyfo_StateClass Zyfo_AbstractGameLoop::getStateClassReference() const {
    if (!_currentState) {
        frameworkError("Zyfo_AbstractGameLoop::getStateClassReference", "Null Element");
        return {};
    }
    return _currentClass;
}

void Zyfo_AbstractGameLoop::play() {
    _pause = false;
    // The copy lets a clip subscribe or unsubscribe from inside unpause without invalidating the
    // iteration. The flag is already changed, so a clip that asks isPaused sees the new value.
    const ClipList pass = clips();
    for (const auto& clip : pass) clip->unpause();
}

void Zyfo_AbstractGameLoop::pause() {
    _pause = true;
    const ClipList pass = clips();
    for (const auto& clip : pass) clip->pause();
}

void Zyfo_AbstractGameLoop::internalUpdate() {
    // Holds the loop until this method returns, even if an update drops the last other reference
    // to it.
    auto keepAlive = sharedAs<Zyfo_AbstractGameLoop>();
    // The flag is read once per frame: a pause() made during the step lets that step finish and
    // takes effect on the next frame.
    if (!_pause) nextFrame();
    updatePass(fixedElements());
}

void Zyfo_AbstractGameLoop::nextFrame() {
    auto keepAlive = sharedAs<Zyfo_AbstractGameLoop>();
    // Changing state first gives the new state its first update in the same step that builds it.
    if (_newState) internalChangeState();
    // The local copy keeps this state alive through both calls, even if _currentState is
    // reassigned in between.
    if (auto state = _currentState) {
        state->update();
        state->updateProgress();
    }
    Zyfo_InputMouse::getInstance()->update();
    updatePass(elements());
    update();
}

// Destroys the old state before building the new one, so the two are never active together.
// _currentState and _currentClass change only after the build, so currentState() still names the
// old class while the new state's create() runs.
void Zyfo_AbstractGameLoop::internalChangeState() {
    if (auto old = _currentState) old->destroy();
    // Read after the destroy: a request made inside it is the one performed.
    const Zyfo_StateClass requested = _newState;
    // A copy, because the build itself may call changeState and overwrite _newParams.
    auto params = _newParams;
    auto state = requested.instantiate(params);
    if (!state) {
        frameworkError("Zyfo_AbstractGameLoop::ChangeState", "The className is not Zyfo_AbstractState");
        // The old state is destroyed and must not run or be destroyed again; the request
        // is not retried. A default state keeps the loop's current state non-empty.
        if (_newState == requested) {
            // Cleared only if no other class was requested during the failed build; otherwise that
            // newer request would be lost.
            _newState = {};
            _newParams = nullptr;
        }
        _currentState = zyfo::make<Zyfo_DefaultState>(_defaultParams);
        _currentClass = stateClassOf<Zyfo_DefaultState>();
        return;
    }
    _currentState = std::move(state);
    _currentClass = requested;
    // A request made during the build for another class stays pending; one for the same
    // class is dropped.
    if (_newState == requested) {
        // Example: A is being built and its create() requests B. _newState is then B while
        // requested is A, so B stays pending with its params and replaces A in the next logic
        // step.
        _newState = {};
        _newParams = nullptr;
    }
}
