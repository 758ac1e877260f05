/*
 * Keeps the build's settings in one shared object and matches the screen size against a short
 * table of known devices. The size comes from the screen record, so the stage needs its root
 * before a match can be found.
 */
#include "engine/release/Zyfo_CurrentDevice.h"

#include "engine/release/Zyfo_ScreenDevice.h"
#include "engine/release/Zyfo_TypeDevices.h"

Zyfo_CurrentDevice* Zyfo_CurrentDevice::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_CurrentDevice> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new Zyfo_CurrentDevice(Zyfo_SingletonToken<Zyfo_CurrentDevice>{}));
}

int Zyfo_CurrentDevice::calculateCurrentDevice() const {
    struct Size {
        int width, height, device;
    };
    // Both sides must match exactly and in this order: 768 by 1024 is found, 1024 by 768 gives -1.
    static constexpr Size kSizes[] = {
        {768, 1024, Zyfo_TypeDevices::IPAD},     {1536, 2048, Zyfo_TypeDevices::IPAD_3},
        {320, 480, Zyfo_TypeDevices::IPHONE_3},  {640, 960, Zyfo_TypeDevices::IPHONE_4},
        {640, 1136, Zyfo_TypeDevices::IPHONE_5},
    };
    auto* screen = Zyfo_ScreenDevice::getInstance();
    const int w = screen->width();
    const int h = screen->height();
    for (const auto& s : kSizes) {
        if (s.width == w && s.height == h) return s.device;
    }
    return -1;
}
