/*
 * Lets callers show or hide an object without knowing its type.
 */
#pragma once

class IWindow {
public:
    virtual ~IWindow() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};
