// A class reference: something that builds new objects of one class, known by name and
// compared by identity. A default-made reference is not a class.
//
//   Zyfo_ClassReference::of<MySound>("MySound")          a class of the code (default-constructible)
//   Zyfo_ClassReference::named("Snd_Click", factory)     a class known by name only, such as
//                                                        a library class
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/object.h"

class Zyfo_ClassReference {
public:
    using Factory = std::function<std::shared_ptr<rt::Object>()>;

    Zyfo_ClassReference() = default;

    template <class T>
    static Zyfo_ClassReference of(std::string name) {
        static_assert(std::is_base_of_v<rt::Object, T>, "a class reference builds runtime objects");
        return Zyfo_ClassReference(std::move(name), &typeid(T), [] { return std::shared_ptr<rt::Object>(rt::make<T>()); });
    }
    // A null factory gives a reference that is not a class.
    static Zyfo_ClassReference named(std::string name, Factory factory) {
        if (!factory) return {};
        return Zyfo_ClassReference(std::move(name), nullptr, std::move(factory));
    }

    bool isClass() const { return static_cast<bool>(factory_); }
    explicit operator bool() const { return isClass(); }
    // The class's name; "null" for a reference that is not a class.
    std::string text() const { return isClass() ? name_ : "null"; }
    const std::string& name() const { return name_; }

    // A new object of the class; null for a reference that is not a class.
    std::shared_ptr<rt::Object> newInstance() const { return factory_ ? factory_() : nullptr; }
    // The same as T; null when the object is not a T.
    template <class T>
    std::shared_ptr<T> newInstanceAs() const {
        return std::dynamic_pointer_cast<T>(newInstance());
    }

    // Two references name the same class when they have the same name and C++ type.
    bool operator==(const Zyfo_ClassReference& o) const {
        if (isClass() != o.isClass()) return false;
        if (!isClass()) return true;
        const bool sameType = (type_ == o.type_) || (type_ && o.type_ && *type_ == *o.type_);
        return sameType && name_ == o.name_;
    }
    bool operator!=(const Zyfo_ClassReference& o) const { return !(*this == o); }

private:
    Zyfo_ClassReference(std::string name, const std::type_info* type, Factory factory)
        : name_(std::move(name)), type_(type), factory_(std::move(factory)) {}

    std::string name_;
    const std::type_info* type_ = nullptr;
    Factory factory_;
};
