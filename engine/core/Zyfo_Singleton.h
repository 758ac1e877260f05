// The engine's singleton convention: a class with a constructor that takes this private
// token, reached through a static getInstance(). Only the class itself can name the
// token, since its constructor is public only for the factory.
#pragma once
#include <vector>

#include "platform/test_reset.h"

template <class T>
class Zyfo_SingletonToken {
    friend T;
    Zyfo_SingletonToken() = default;
};

// Where a singleton keeps its instance: published once fully built, never freed. Between
// the cases of a test program the slot forgets it, so the next getInstance builds a fresh
// one; the forgotten instance (or its owner, when a shared_ptr owns it) is kept alive for
// whatever still reaches it. A slot is a static of getInstance or of the class's source.
template <class T>
class Zyfo_SingletonSlot {
public:
    T* get() const { return _instance; }
    // owner is what keeps the instance (a heap shared_ptr holding it); none: the instance.
    T* publish(T* instance, const void* owner = nullptr) {
        _instance = instance;
        _owner = owner ? owner : instance;
        if (!_resettable) {
            _resettable = true;
            rt::onResetForTests([this] { forget(); }, rt::ResetStage::FORGET);
        }
        return instance;
    }

private:
    void forget() {
        if (!_instance) return;
        static auto* kept = new std::vector<const void*>();
        kept->push_back(_owner);
        _instance = nullptr;
        _owner = nullptr;
    }
    T* _instance = nullptr;
    const void* _owner = nullptr;
    bool _resettable = false;
};
