// Ids of the ad networks a rotation list can name. Only AD_MOB and TELVARI have a network
// in this game; the others may stand in a list and are then skipped.
#pragma once

class Zyfo_AdNetworkTypes {
public:
    Zyfo_AdNetworkTypes() = delete;

    static constexpr int AD_MOB = 0;
    static constexpr int REV_MOB = 1;
    static constexpr int AD_COLONY = 2;
    static constexpr int IAD = 3;
    static constexpr int TELVARI = 4;
    static constexpr int HEYZAP = 5;
    static constexpr int CHARTBOOST = 6;
    static constexpr int PELLATRO = 7;
    static constexpr int AD_BUDDIZ = 8;
    static constexpr int VUX = 9;
    static constexpr int VUNGLE = 10;
    static constexpr int OGURY = 11;
    static constexpr int APP_NEXT = 12;
    static constexpr int APP_LOVIN = 13;
    static constexpr int UNIVERSAL = 14;
    static constexpr int AERSERV = 15;
    static constexpr int SUPERSONIC = 16;
    // A rotation slot that shows nothing.
    static constexpr int NOTHING = 999;
};
