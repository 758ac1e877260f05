// Root of every shared runtime object.
//
// Objects that lists or listeners can reach live in std::shared_ptr. Base classes that
// must run overridable set-up steps do so in construct(), which rt::make calls right
// after the C++ constructor, when shared_from_this() and virtual dispatch both work.
#pragma once
#include <memory>
#include <utility>

namespace rt {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Second construction phase. An override calls its base's construct() first, then
    // runs the rest of its own constructor body.
    virtual void construct() {}

    // shared_ptr of this object as T; null when it is not a T or is not shared.
    template <class T>
    std::shared_ptr<T> sharedAs() {
        auto self = weak_from_this().lock();
        return std::dynamic_pointer_cast<T>(self);
    }
    template <class T>
    std::shared_ptr<const T> sharedAs() const {
        auto self = weak_from_this().lock();
        return std::dynamic_pointer_cast<const T>(self);
    }
};

// Builds a T and runs its second construction phase.
template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
    std::shared_ptr<T> p(new T(std::forward<A>(args)...));
    p->construct();
    return p;
}

}  // namespace rt
