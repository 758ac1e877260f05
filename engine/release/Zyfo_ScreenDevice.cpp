/*
 * Answers the screen size from the stage and keeps each side after its first successful read, with
 * -1 marking a side not read yet. The platform has to be set before that read, since it picks the
 * source and a later change has no effect on a kept side.
 */
#include "engine/release/Zyfo_ScreenDevice.h"

#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_TypePlatform.h"
#include "engine/stage/Zyfo_Stage.h"

Zyfo_ScreenDevice* Zyfo_ScreenDevice::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_ScreenDevice> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new Zyfo_ScreenDevice(Zyfo_SingletonToken<Zyfo_ScreenDevice>{}));
}

namespace {
bool isWeb() { return Zyfo_CurrentDevice::getInstance()->currentPlatform() == Zyfo_TypePlatform::WEB; }
}  // namespace

int Zyfo_ScreenDevice::width() {
    if (_width == -1) {
        // Without the stage's root there is no size to read; nothing is fixed yet.
        if (!Zyfo_Stage::stage()) return 0;
        _width = isWeb() ? Zyfo_Stage::stageWidth() : Zyfo_Stage::deviceWidth();
    }
    return _width;
}

int Zyfo_ScreenDevice::height() {
    if (_height == -1) {
        if (!Zyfo_Stage::stage()) return 0;
        _height = isWeb() ? Zyfo_Stage::stageHeight() : Zyfo_Stage::deviceHeight();
    }
    return _height;
}

// Equal sides count as not portrait, and so does 0 by 0 before the root exists.
bool Zyfo_ScreenDevice::isPortrait() { return width() < height(); }
