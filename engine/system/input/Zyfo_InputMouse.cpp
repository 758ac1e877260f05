/*
 * Routes pointer events from the stage to subscribers and to the one capture object under the
 * pointer. Presses, releases, double clicks and wheel turns go through onPointer to propagate at
 * once, while a move is only stored until update picks it up. propagate settles the hover focus
 * first and then hands the event to whatever object holds it, so _focusOver is shared by the event
 * path and the update path. Both paths do nothing while the dispatcher is paused.
 */
#include "engine/system/input/Zyfo_InputMouse.h"

#include <algorithm>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/display/sprite/Zyfo_AbstractSprite.h"
#include "engine/stage/Zyfo_Stage.h"

namespace {
template <class T>
bool listed(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

template <class T>
bool addTo(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& s) {
    if (!s || listed(list, s)) return false;
    list.push_back(s);
    return true;
}

template <class T>
bool removeFrom(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& s) {
    // A null s maps to end(), so it takes the same false exit as one that is not listed.
    auto it = s ? std::find(list.begin(), list.end(), s) : list.end();
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Calls fn for each member of a snapshot of list that is still listed when its turn comes.
template <class T, class F>
void deliver(const std::vector<std::shared_ptr<T>>& list, F fn) {
    // The snapshot drives the loop while list, held by reference, shows the changes handlers make.
    // With A, B, C listed, if A removes B, then B is skipped and C is still called.
    const std::vector<std::shared_ptr<T>> snapshot = list;
    for (const auto& s : snapshot)
        if (listed(list, s)) fn(*s);
}

bool differs(const rt::Point& a, const rt::Point& b) { return a.x != b.x || a.y != b.y; }
}  // namespace

Zyfo_InputMouse::Zyfo_InputMouse(Zyfo_SingletonToken<Zyfo_InputMouse>) {}

Zyfo_InputMouse::~Zyfo_InputMouse() {
    if (auto s = _stage.lock()) s->removeListenersOf(this);
}

Zyfo_InputMouse* Zyfo_InputMouse::getInstance() {
    // Published before it joins the pause list, so that anything that joining reaches
    // finds it built.
    static Zyfo_SingletonSlot<Zyfo_InputMouse> slot;
    if (auto* instance = slot.get()) return instance;
    auto* holder = new std::shared_ptr<Zyfo_InputMouse>(
        std::make_shared<Zyfo_InputMouse>(Zyfo_SingletonToken<Zyfo_InputMouse>()));
    slot.publish(holder->get(), holder);
    Zyfo_AbstractGameLoop::suscribeClipToPause(*holder);
    return holder->get();
}

void Zyfo_InputMouse::init(const std::shared_ptr<rt::Stage>& stage) {
    _stage = stage;
    create();
}

void Zyfo_InputMouse::init(rt::Stage* stage) {
    init(stage ? stage->sharedAs<rt::Stage>() : std::shared_ptr<rt::Stage>());
}

void Zyfo_InputMouse::create() {
    auto stage = _stage.lock();
    if (!stage) return;
    stage->doubleClickEnabled = true;
    stage->setDoubleClickEnabled(true);
    // Weak, so that the listeners stored in the stage do not own the dispatcher.
    std::weak_ptr<Zyfo_InputMouse> self = sharedAs<Zyfo_InputMouse>();
    auto listen = [&](const char* type, Kind kind) {
        stage->addEventListener(type, this, [self, kind](rt::Event& e) {
            if (auto me = self.lock()) me->onPointer(kind, e);
        });
    };
    listen(rt::MouseEvent::MOUSE_DOWN, Kind::DOWN);
    listen(rt::MouseEvent::MOUSE_UP, Kind::UP);
    listen(rt::MouseEvent::DOUBLE_CLICK, Kind::DOUBLE_CLICK);
    listen(rt::MouseEvent::MOUSE_MOVE, Kind::MOVE);
    listen(rt::MouseEvent::MOUSE_WHEEL, Kind::WHEEL);
}

void Zyfo_InputMouse::pause() { _pause = true; }
void Zyfo_InputMouse::unpause() { _pause = false; }

void Zyfo_InputMouse::onPointer(Kind kind, rt::Event& e) {
    // Events during a pause are dropped, not queued. The hover focus and a move stored earlier are
    // kept, and update takes them up again after unpause.
    if (_pause) return;
    auto* me = dynamic_cast<rt::MouseEvent*>(&e);
    if (!me) return;
    rt::Point p{me->stageX, me->stageY};
    if (kind == Kind::MOVE) {
        // Each move overwrites the one before: three moves between two steps end in one delivery,
        // at the third position.
        _moveEvent = p;
        return;
    }
    _lastMousePosition = p;
    propagate(kind, p);
}

void Zyfo_InputMouse::update() {
    if (_pause || !_moveEvent) return;
    const rt::Point p = *_moveEvent;
    // The stored move is never cleared, so this comparison is what stops the same position from
    // being delivered on every step.
    if (!_lastMousePosition || differs(*_lastMousePosition, p)) {
        _lastMousePosition = p;
        propagate(Kind::MOVE, p);
        return;
    }
    // The pointer has not moved, but objects can move, appear or vanish under it, so the hover is
    // tested again without telling the move subscribers.
    if (_focusOver && !hits(*_focusOver, p)) {
        auto old = _focusOver;
        old->mouseOut();
        // Fetched after mouseOut, so the search sees changes which that handler made to the
        // capture list.
        const std::vector<std::shared_ptr<IMouseCapture>> list = Zyfo_Stage::getMouseObjects();
        _focusOver = hitTest(list, p);
        if (_focusOver) _focusOver->mouseOver();
    } else if (!_focusOver) {
        const std::vector<std::shared_ptr<IMouseCapture>> list = Zyfo_Stage::getMouseObjects();
        _focusOver = hitTest(list, p);
        if (_focusOver) _focusOver->mouseOver();
    }
}

void Zyfo_InputMouse::propagate(Kind kind, rt::Point p) {
    // Copied before any handler runs: a move subscriber that changes the capture list does not
    // affect the hit test of this event.
    const std::vector<std::shared_ptr<IMouseCapture>> list = Zyfo_Stage::getMouseObjects();
    if (kind == Kind::MOVE) deliver(_moveSuscribers, [&](IMouseMove& s) { s.mouseMove(p); });

    auto hit = hitTest(list, p);
    // A hit on the current focus enters neither branch, so mouseOver is not repeated while the
    // pointer stays on one object. On a change, the old object hears mouseOut before the new one
    // hears mouseOver.
    if (hit && hit != _focusOver) {
        if (auto old = _focusOver) old->mouseOut();
        _focusOver = hit;
        hit->mouseOver();
    } else if (!hit && _focusOver) {
        auto old = _focusOver;
        _focusOver = nullptr;
        old->mouseOut();
    }

    // Read after the hover update, so a press goes to the object now under p, even if no move came
    // first. The local pointer keeps that object alive through its own handler.
    if (auto focus = _focusOver) {
        switch (kind) {
            case Kind::DOWN: focus->mouseDown(); break;
            case Kind::UP: focus->mouseUp(); break;
            case Kind::DOUBLE_CLICK: focus->doubleClick(); break;
            case Kind::WHEEL: focus->mouseWheel(); break;
            case Kind::MOVE: break;
        }
    }

    // Stage subscribers come after the capture object and are called even when nothing was hit.
    if (kind == Kind::DOWN) deliver(_stageSuscribers, [&](IMouseStage& s) { s.mouseDownStage(p); });
    if (kind == Kind::UP) deliver(_stageSuscribers, [&](IMouseStage& s) { s.mouseUpStage(p); });
}

std::shared_ptr<IMouseCapture> Zyfo_InputMouse::hitTest(const std::vector<std::shared_ptr<IMouseCapture>>& list,
                                                        rt::Point p) {
    // The first match wins, so the order of the list decides between overlapping objects.
    for (const auto& obj : list)
        if (obj && hits(*obj, p)) return obj;
    return nullptr;
}

// Tests from cheap to costly: the collider's bounds first, and the pixel only inside them. An
// object without a collider can never be hit.
bool Zyfo_InputMouse::hits(IMouseCapture& obj, rt::Point p) {
    auto collider = obj.objectColliderMouse();
    if (!collider) return false;
    const rt::Rectangle box = Zyfo_AbstractSprite::getBoundsFromObject(collider.get());
    if (!box.contains(p.x, p.y)) return false;
    if (obj.useMouseWithBoundingBox()) return true;
    // The shift leaves the alpha byte: 0x80FF0000 gives 128, which passes a threshold of 100 and
    // fails one of 200. A threshold of 0 accepts even a fully transparent pixel.
    return (obj.getPixel32(p) >> 24) >= obj.getAlphaOpacity();
}

bool Zyfo_InputMouse::suscribeMove(const std::shared_ptr<IMouseMove>& s) { return addTo(_moveSuscribers, s); }
bool Zyfo_InputMouse::unsuscribeMove(const std::shared_ptr<IMouseMove>& s) { return removeFrom(_moveSuscribers, s); }
bool Zyfo_InputMouse::suscribeStage(const std::shared_ptr<IMouseStage>& s) { return addTo(_stageSuscribers, s); }
bool Zyfo_InputMouse::unsuscribeStage(const std::shared_ptr<IMouseStage>& s) {
    return removeFrom(_stageSuscribers, s);
}
