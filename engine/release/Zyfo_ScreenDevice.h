// The screen size the layout uses, read from the stage on first use and then fixed.
#pragma once
#include "engine/core/Zyfo_Singleton.h"

class Zyfo_ScreenDevice {
public:
    explicit Zyfo_ScreenDevice(Zyfo_SingletonToken<Zyfo_ScreenDevice>) {}

    static Zyfo_ScreenDevice* getInstance();

    // The design size on platform WEB, the device's full-screen size (oriented like the
    // design) elsewhere. Fixed by the first read once the stage has its root; a read
    // before that answers 0 and fixes nothing.
    int width();
    int height();
    // width < height.
    bool isPortrait();

private:
    int _width = -1;
    int _height = -1;
};
