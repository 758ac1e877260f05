// The engine's display base: a container with a tag, a pooling flag, position helpers,
// a collider rectangle with an optional debug drawing, the stage layer it stands on and
// a list of components.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/display/sprite/ICollider.h"
#include "platform/display.h"

class Zyfo_AbstractComponent;

class Zyfo_GameObject : public rt::Sprite, public ICommonBehaviour, public ICollider {
public:
    // Needs no second construction phase of its own; subclasses built with zyfo::make
    // call construct() up the chain as usual.
    Zyfo_GameObject();
    ~Zyfo_GameObject() override;

    bool inUse() const { return _inUse; }
    void setInUse(bool v) { _inUse = v; }

    // (x, y) in stage coordinates; (x, y) itself without a parent.
    rt::Point getGlobalPosition() const;
    // Sets x and y from a stage point; without a parent the point is taken as is.
    void setGlobalPosition(rt::Point p);
    // Position relative to the stage layer the object was put on.
    rt::Point worldPosition() const;
    // Sum of x and y of the object and its parents below ancestor (scale and rotation
    // not applied). Throws std::invalid_argument when ancestor is not above the object;
    // a null ancestor sums up to the topmost container.
    rt::Point getPositionRelativeTo(const rt::DisplayObjectContainer* ancestor) const;

    const std::string& tag() const { return _tag; }
    void setTag(std::string t) { _tag = std::move(t); }

    // The container whose rectangle is the collider; null sets the object itself.
    std::shared_ptr<rt::DisplayObjectContainer> colliderSource();
    void setColliderSource(const std::shared_ptr<rt::DisplayObjectContainer>& source);
    // The source's rectangle in display-root coordinates at the last setColliderSource.
    const rt::Rectangle& colliderRect() const { return _colliderRect; }
    bool colliderActive() const { return _colliderActive; }
    void setColliderActive(bool v) { _colliderActive = v; }
    bool debugCollider() const { return _debugCollider; }
    // true shows the debug drawing on layer SYSTEM, false takes it off.
    void setDebugCollider(bool v);
    // The debug drawing (null after destroy).
    const std::shared_ptr<rt::Sprite>& spriteCollider() const { return _spriteCollider; }

    // Set by Zyfo_Stage::addElement.
    std::shared_ptr<rt::DisplayObjectContainer> stageLayer() const { return _stageLayer.lock(); }
    void setStageLayer(const std::shared_ptr<rt::DisplayObjectContainer>& layer) { _stageLayer = layer; }

    void update() override;
    void destroy() override;

    void onTriggerEnter(const std::shared_ptr<Zyfo_GameObject>&) override {}
    void onTriggerStay(const std::shared_ptr<Zyfo_GameObject>&) override {}
    void onTriggerExit(const std::shared_ptr<Zyfo_GameObject>&) override {}

    // Attaches and activates the component; answers its id, -1 for null.
    int addComponent(const std::shared_ptr<Zyfo_AbstractComponent>& component);
    void activateComponentById(int id);
    void deactivateComponentById(int id);
    void activateComponentByType(int type);
    void deactivateComponentByType(int type);
    void removeComponentById(int id);
    void removeComponentByType(int type);
    std::shared_ptr<Zyfo_AbstractComponent> getComponentById(int id) const;
    std::vector<std::shared_ptr<Zyfo_AbstractComponent>> getComponentByType(int type) const;

protected:
    std::vector<std::shared_ptr<Zyfo_AbstractComponent>> _components;
    bool _colliderActive = true;
    bool _debugCollider = false;

private:
    rt::Rectangle rectInRoot(const rt::DisplayObject& source) const;

    int _componentCount = 0;
    std::string _tag;
    // The object itself is kept as a flag, not a pointer to itself.
    std::shared_ptr<rt::DisplayObjectContainer> _colliderSource;
    bool _colliderIsSelf = true;
    rt::Rectangle _colliderRect;
    std::shared_ptr<rt::Sprite> _spriteCollider;
    std::weak_ptr<rt::DisplayObjectContainer> _stageLayer;
    bool _inUse = false;
};
