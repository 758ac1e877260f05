// Platform ids.
#pragma once

// Plain integer ids; the screen size source depends on WEB alone.
class Zyfo_TypePlatform {
public:
    static constexpr int BLACKBERRY = 0;
    static constexpr int ANDROID = 1;
    static constexpr int IOS = 2;
    static constexpr int WEB = 3;
};
