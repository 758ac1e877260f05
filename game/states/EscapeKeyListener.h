// Hears the release of Esc for a screen whose own Menu control it stands for. The
// screen keeps it, switches it on once that control is showing and off in its destroy;
// the action runs only while it is on.
#pragma once
#include <functional>
#include <memory>

#include "engine/system/input/IKeyPressed.h"
#include "platform/object.h"

class EscapeKeyListener : public rt::Object, public IKeyPressed {
public:
    explicit EscapeKeyListener(std::function<void()> action) : _action(std::move(action)) {}

    static std::shared_ptr<EscapeKeyListener> listen(std::function<void()> action);
    void stop();

    void onKeyDown(int) override {}
    void onKeyUp(int keyCode) override;

private:
    std::function<void()> _action;
    bool _on = false;
};
