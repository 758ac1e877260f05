// Trigger hooks of a game object's collider.
#pragma once
#include <memory>

// Lets a collider be told when another game object enters, stays in or leaves it, through hooks
// its subclasses must implement.
class Zyfo_GameObject;

class ICollider {
public:
    virtual ~ICollider() = default;
    virtual void onTriggerEnter(const std::shared_ptr<Zyfo_GameObject>& other) = 0;
    virtual void onTriggerStay(const std::shared_ptr<Zyfo_GameObject>& other) = 0;
    virtual void onTriggerExit(const std::shared_ptr<Zyfo_GameObject>& other) = 0;
};
