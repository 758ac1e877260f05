// A state class: a typed factory for one state class, compared by identity.
//
// Screens name the next screen by its class: gameLoop->changeState(stateClassOf<StateShowLogo>()).
// Only classes derived from Zyfo_AbstractState and constructible from
// std::shared_ptr<Zyfo_AbstractStateParameters> can be named, so a request can never name
// something that builds no state. A default-made Zyfo_StateClass names no class.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Zyfo_Make.h"

class Zyfo_AbstractState;
class Zyfo_AbstractStateParameters;

class Zyfo_StateClass {
public:
    using Factory = std::shared_ptr<Zyfo_AbstractState> (*)(const std::shared_ptr<Zyfo_AbstractStateParameters>&);

    Zyfo_StateClass() = default;
    Zyfo_StateClass(std::nullptr_t) {}

    // Builds a new state of this class with params (both construction phases, so its
    // create hook has run). Null for a class-less reference.
    std::shared_ptr<Zyfo_AbstractState> instantiate(const std::shared_ptr<Zyfo_AbstractStateParameters>& params) const {
        return factory_ ? factory_(params) : nullptr;
    }

    explicit operator bool() const { return type_ != nullptr; }
    bool operator==(const Zyfo_StateClass& o) const {
        if (!type_ || !o.type_) return type_ == o.type_;
        return *type_ == *o.type_;
    }
    bool operator!=(const Zyfo_StateClass& o) const { return !(*this == o); }
    // The class's type, null for a class-less reference.
    const std::type_info* type() const { return type_; }
    // The class's name for log lines, "null" for a class-less reference.
    std::string name() const;

    template <class T>
    friend Zyfo_StateClass stateClassOf();

private:
    Zyfo_StateClass(Factory f, const std::type_info* t) : factory_(f), type_(t) {}
    Factory factory_ = nullptr;
    const std::type_info* type_ = nullptr;
};

// The state class of T.
template <class T>
Zyfo_StateClass stateClassOf() {
    static_assert(std::is_base_of_v<Zyfo_AbstractState, T>, "a state class must derive from Zyfo_AbstractState");
    static_assert(std::is_constructible_v<T, std::shared_ptr<Zyfo_AbstractStateParameters>>,
                  "a state class is built from its parameters alone");
    return Zyfo_StateClass(
        [](const std::shared_ptr<Zyfo_AbstractStateParameters>& params) -> std::shared_ptr<Zyfo_AbstractState> {
            return zyfo::make<T>(params);
        },
        &typeid(T));
}
