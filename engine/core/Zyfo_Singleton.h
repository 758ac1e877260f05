// The engine's singleton convention: a class with a constructor that takes this private
// token, reached through a static getInstance(). Only the class itself can name the
// token, since its constructor is public only for the factory.
#pragma once

template <class T>
class Zyfo_SingletonToken {
    friend T;
    Zyfo_SingletonToken() = default;
};
