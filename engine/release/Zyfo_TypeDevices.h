// Device and store ids of a build.
#pragma once

// Plain integer ids, running without gaps from 0 to 20, that name what a build runs on or is sold
// through. The size table of Zyfo_CurrentDevice answers with five of them, and its -1 for no match
// lies outside the range.
class Zyfo_TypeDevices {
public:
    static constexpr int PLAYBOOK = 0;
    static constexpr int BB_10 = 1;
    static constexpr int BB_Q_10 = 2;
    static constexpr int ANDROID = 3;
    static constexpr int IPHONE_3 = 4;
    static constexpr int IPHONE_4 = 5;
    static constexpr int IPHONE_5 = 6;
    static constexpr int IPAD = 7;
    static constexpr int IPAD_3 = 8;
    static constexpr int PELLATRO = 9;
    static constexpr int TELVARI = 10;
    static constexpr int VUX = 11;
    static constexpr int NOKIA_X = 12;
    static constexpr int AMAZON = 13;
    static constexpr int CODENGO = 14;
    static constexpr int MOBANGO = 15;
    static constexpr int DESKTOP = 16;
    static constexpr int TARVELINOS = 17;
    static constexpr int BREVANTO = 18;
    static constexpr int APTOIDE = 19;
    static constexpr int MERIVANT = 20;
};
