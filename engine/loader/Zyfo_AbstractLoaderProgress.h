// A loading view of the state preload: shown when a preload with a view starts, given the
// items' mean percentage every logic step, and destroyed when the preload ends. The hooks
// are empty here. Built with zyfo::make, which runs create(). destroy() may run any
// number of times.
#pragma once
#include <cstdint>

#include "engine/core/ICommonBehaviour.h"
#include "engine/core/IWindow.h"
#include "platform/object.h"

class Zyfo_AbstractLoaderProgress : public rt::Object, public IWindow, public ICommonBehaviour {
public:
    Zyfo_AbstractLoaderProgress() = default;

    void construct() override;

    void show() override {}
    void hide() override {}
    void destroy() override {}
    void update() override {}

    uint32_t percent() const { return _percent; }
    void setPercent(uint32_t percent) { _percent = percent; }

protected:
    virtual void create() {}

    uint32_t _percent = 0;
};
