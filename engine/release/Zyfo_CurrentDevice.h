// What the build runs on: platform, device or store, and the two ad switches.
#pragma once
#include "engine/core/Zyfo_Singleton.h"

class Zyfo_CurrentDevice {
public:
    explicit Zyfo_CurrentDevice(Zyfo_SingletonToken<Zyfo_CurrentDevice>) {}

    static Zyfo_CurrentDevice* getInstance();

    bool allowBanners() const { return _allowBanners; }
    void setAllowBanners(bool v) { _allowBanners = v; }
    bool allowInterstitials() const { return _allowInterstitials; }
    void setAllowInterstitials(bool v) { _allowInterstitials = v; }
    // A Zyfo_TypeDevices id.
    int currentDevice() const { return _currentDevice; }
    void setCurrentDevice(int v) { _currentDevice = v; }
    // A Zyfo_TypePlatform id.
    int currentPlatform() const { return _currentPlatform; }
    void setCurrentPlatform(int v) { _currentPlatform = v; }

    // A device id guessed from the screen record's size (portrait iPhone and iPad sizes),
    // or -1.
    int calculateCurrentDevice() const;

private:
    int _currentDevice = 0;
    int _currentPlatform = 0;
    bool _allowInterstitials = false;
    bool _allowBanners = false;
};
