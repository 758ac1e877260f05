// Base of the components a game object can carry. A component is updated by its owner
// every time the owner is updated, active or not.
#pragma once
#include <memory>

#include "engine/core/ICommonBehaviour.h"
#include "platform/object.h"

class Zyfo_GameObject;

class Zyfo_AbstractComponent : public rt::Object, public ICommonBehaviour {
public:
    explicit Zyfo_AbstractComponent(int type);

    int id() const { return _id; }
    bool active() const { return _active; }
    void activate() { _active = true; }
    void deactivate() { _active = false; }

    void destroy() override {}
    void update() override {}

    int type() const { return _type; }

    // The owner. A null owner is refused with a log and the old one stays.
    void setGameObject(const std::shared_ptr<Zyfo_GameObject>& gameObject);
    std::shared_ptr<Zyfo_GameObject> gameObject() const { return _gameObject.lock(); }

    virtual void initAnimation() {}
    virtual void endAnimation() {}

protected:
    virtual bool isAttachable() { return true; }

    int _type;
    // Held weakly: the owner holds its components.
    std::weak_ptr<Zyfo_GameObject> _gameObject;

private:
    friend class Zyfo_GameObject;
    void setId(int id) { _id = id; }

    bool _active = false;
    int _id = 0;
};
