/*
 * Moves one object with the pointer, using a single drag state shared by all calls. startDrag
 * records the object and its grip offset and listens on the stage; follow() then sets the position
 * on each move until unlisten() removes the listeners and resets the state.
 */
#include "engine/display/ui/Zyfo_DragHelper.h"

#include <algorithm>

#include "platform/runtime.h"

namespace {

// target is weak, so a drag does not keep its object alive. raw serves only for comparing
// addresses and is not dereferenced.
struct DragState {
    std::weak_ptr<rt::DisplayObject> target;
    const rt::DisplayObject* raw = nullptr;
    std::optional<rt::Rectangle> bounds;
    rt::Point offset;
    std::weak_ptr<rt::Stage> stage;
};

DragState& state() {
    static DragState s;
    return s;
}

// Its address, not its value, identifies the drag listeners on the stage.
const char kListenerKey = 0;

rt::Point toParent(const rt::DisplayObject& obj, rt::Point stagePoint) {
    if (auto* parent = obj.parent()) return parent->globalToLocal(stagePoint);
    return stagePoint;
}

void follow(rt::Event& e) {
    auto* me = dynamic_cast<rt::MouseEvent*>(&e);
    auto obj = state().target.lock();
    if (!me || !obj) return;
    rt::Point p = toParent(*obj, {me->stageX, me->stageY});
    double x = p.x - state().offset.x;
    double y = p.y - state().offset.y;
    if (const auto& b = state().bounds) {
        // std::clamp needs its low limit first, hence min and max: left 100 and right 60 hold x
        // within 60 to 100.
        x = std::clamp(x, std::min(b->left(), b->right()), std::max(b->left(), b->right()));
        y = std::clamp(y, std::min(b->top(), b->bottom()), std::max(b->top(), b->bottom()));
    }
    obj->setX(x);
    obj->setY(y);
}

void unlisten() {
    if (auto stage = state().stage.lock()) stage->removeListenersOf(&kListenerKey);
    state() = DragState{};
}

}  // namespace

void Zyfo_DragHelper::startDrag(const rt::DisplayObjectPtr& obj, std::optional<rt::Rectangle> bounds) {
    // Runs before the null test, so startDrag with null still ends the current drag.
    unlisten();
    if (!obj) return;
    const auto& stage = rt::Runtime::instance().stage();
    if (!stage) return;
    DragState& s = state();
    s.target = obj;
    s.raw = obj.get();
    s.bounds = bounds;
    rt::Point p = toParent(*obj, {stage->pointerX(), stage->pointerY()});
    // Taken with the pointer at 130 and the object at 100, the offset is 30; a move to 150 then
    // puts it at 120.
    s.offset = {p.x - obj->x(), p.y - obj->y()};
    s.stage = stage;
    // Capture phase: before the move reaches its target. At-target: moves on the bare
    // stage. Setting the position twice from one move is harmless.
    stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, &kListenerKey, follow, true);
    stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, &kListenerKey, follow, false);
}

void Zyfo_DragHelper::stopDrag(const rt::DisplayObject* obj) {
    if (obj && state().raw == obj) unlisten();
}

bool Zyfo_DragHelper::isDragging(const rt::DisplayObject* obj) {
    return obj && state().raw == obj && !state().target.expired();
}
