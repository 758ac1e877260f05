#pragma once

// Hears every key press and release, before the held-key list changes.
class IKeyPressed {
public:
    virtual ~IKeyPressed() = default;
    virtual void onKeyDown(int keyCode) = 0;
    virtual void onKeyUp(int keyCode) = 0;
};
