/*
 * Places game objects in the display tree, keeps their collider rectangle and runs the components
 * attached to them. Components join through addComponent, are updated by the object's own update()
 * and are destroyed on removal or with the object. The collider rectangle is measured at
 * construction and in setColliderSource; update() measures afresh for the debug drawing alone and
 * leaves the stored rectangle as it was.
 */
#include "engine/display/sprite/Zyfo_GameObject.h"

#include <stdexcept>

#include "engine/display/sprite/Zyfo_AbstractComponent.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"

Zyfo_GameObject::Zyfo_GameObject() : _spriteCollider(std::make_shared<rt::Sprite>()) {
    _colliderRect = rectInRoot(*this);
}

Zyfo_GameObject::~Zyfo_GameObject() = default;

// x and y are in the parent's coordinates, so the parent converts them, not the object itself.
rt::Point Zyfo_GameObject::getGlobalPosition() const {
    if (!parent()) return {x(), y()};
    return parent()->localToGlobal({x(), y()});
}

void Zyfo_GameObject::setGlobalPosition(rt::Point p) {
    rt::Point local = parent() ? parent()->globalToLocal(p) : p;
    setX(local.x);
    setY(local.y);
}

rt::Point Zyfo_GameObject::worldPosition() const {
    auto layer = stageLayer();
    return getPositionRelativeTo(layer.get());
}

rt::Point Zyfo_GameObject::getPositionRelativeTo(const rt::DisplayObjectContainer* ancestor) const {
    rt::Point p{x(), y()};
    const rt::DisplayObjectContainer* cur = parent();
    // The ancestor's own position is not added: an object at (5, 5) in a container at (10, 20) on
    // the layer gives (15, 25).
    while (cur && cur != ancestor) {
        p.x += cur->x();
        p.y += cur->y();
        cur = cur->parent();
    }
    if (cur != ancestor) throw std::invalid_argument("The display object passed is not an ancestor of this game object");
    return p;
}

rt::Rectangle Zyfo_GameObject::rectInRoot(const rt::DisplayObject& source) const {
    return source.getBounds(source.root());
}

std::shared_ptr<rt::DisplayObjectContainer> Zyfo_GameObject::colliderSource() {
    // A stored shared pointer to itself would keep the object alive for good, so one is made on
    // request.
    if (_colliderIsSelf) return sharedAs<rt::DisplayObjectContainer>();
    return _colliderSource;
}

void Zyfo_GameObject::setColliderSource(const std::shared_ptr<rt::DisplayObjectContainer>& source) {
    if (!source || source.get() == this) {
        _colliderSource.reset();
        _colliderIsSelf = true;
        _colliderRect = rectInRoot(*this);
    } else {
        _colliderSource = source;
        _colliderIsSelf = false;
        _colliderRect = rectInRoot(*source);
    }
}

void Zyfo_GameObject::setDebugCollider(bool v) {
    _debugCollider = v;
    if (!_spriteCollider) return;
    if (v)
        Zyfo_Stage::addElement(_spriteCollider, Zyfo_StageLayerTypes::SYSTEM);
    else
        Zyfo_Stage::removeElement(_spriteCollider, Zyfo_StageLayerTypes::SYSTEM);
}

void Zyfo_GameObject::update() {
    // A copy is walked, so a component may add or remove components while updating; one removed
    // during the pass is still alive and may still get its update.
    auto components = _components;
    for (auto& c : components) c->update();
    if (!_debugCollider || !_spriteCollider) return;
    const rt::DisplayObject* source = _colliderIsSelf ? this : _colliderSource.get();
    auto& g = _spriteCollider->graphics();
    // Cleared before the source is tested, so an old rectangle does not stay on screen once the
    // source is gone.
    g.clear();
    if (!source) return;
    rt::Rectangle r = rectInRoot(*source);
    g.beginFill(0x00FF00, 0.4);
    g.drawRect(r.x, r.y, r.width, r.height);
    g.endFill();
}

void Zyfo_GameObject::destroy() {
    // The list is taken out first: a component that calls back into the object from its destroy()
    // finds no components left to remove.
    auto components = std::move(_components);
    _components.clear();
    for (auto& c : components) c->destroy();

    if (!_colliderIsSelf && _colliderSource && _colliderSource->parent() == this) removeChild(_colliderSource.get());
    _colliderSource.reset();
    _colliderIsSelf = false;

    if (_spriteCollider) {
        Zyfo_Stage::removeElement(_spriteCollider, Zyfo_StageLayerTypes::SYSTEM);
        _spriteCollider->graphics().clear();
        _spriteCollider.reset();
    }
}

int Zyfo_GameObject::addComponent(const std::shared_ptr<Zyfo_AbstractComponent>& component) {
    if (!component) return -1;
    // Ids come from a running count, not the list size, so the id of a removed component is not
    // given out again.
    int id = _componentCount++;
    component->setId(id);
    _components.push_back(component);
    component->setGameObject(sharedAs<Zyfo_GameObject>());
    // Activation comes last, when the component already has its id, its owner and its place in the
    // list.
    component->activate();
    return id;
}

void Zyfo_GameObject::activateComponentById(int id) {
    if (auto c = getComponentById(id)) c->activate();
}

void Zyfo_GameObject::deactivateComponentById(int id) {
    if (auto c = getComponentById(id)) c->deactivate();
}

void Zyfo_GameObject::activateComponentByType(int type) {
    for (auto& c : _components)
        if (c->type() == type) c->activate();
}

void Zyfo_GameObject::deactivateComponentByType(int type) {
    for (auto& c : _components)
        if (c->type() == type) c->deactivate();
}

void Zyfo_GameObject::removeComponentById(int id) {
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if ((*it)->id() != id) continue;
        // This reference keeps the component alive after the erase, until its destroy() has run.
        auto c = *it;
        _components.erase(it);
        c->destroy();
        return;
    }
}

void Zyfo_GameObject::removeComponentByType(int type) {
    // Walking backwards keeps the indexes still to be visited valid: erasing entry 2 of four
    // leaves 0 and 1 in place. The size is tested again on each pass because destroy() may have
    // shortened the list.
    for (size_t i = _components.size(); i-- > 0;) {
        if (i >= _components.size() || _components[i]->type() != type) continue;
        auto c = _components[i];
        c->deactivate();
        _components.erase(_components.begin() + static_cast<long>(i));
        c->destroy();
    }
}

std::shared_ptr<Zyfo_AbstractComponent> Zyfo_GameObject::getComponentById(int id) const {
    for (auto& c : _components)
        if (c->id() == id) return c;
    return nullptr;
}

std::vector<std::shared_ptr<Zyfo_AbstractComponent>> Zyfo_GameObject::getComponentByType(int type) const {
    std::vector<std::shared_ptr<Zyfo_AbstractComponent>> out;
    for (auto& c : _components)
        if (c->type() == type) out.push_back(c);
    return out;
}
