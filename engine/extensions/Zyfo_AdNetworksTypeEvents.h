// The result codes that reach the callback of Zyfo_AdNetworksManager::showNextInterstitial.
#pragma once
#include <string>

class Zyfo_AdNetworksTypeEvents {
public:
    Zyfo_AdNetworksTypeEvents() = delete;

    // Sent by a network: its interstitial is on screen.
    static inline const std::string INTERSTITIAL_SUCCESS = "interstitialSuccess";
    // Sent by the manager: the interstitial list or the registry is empty.
    static inline const std::string INTERSTITIAL_FAILED = "interstitialFailed";
    // Sent by the manager: the slot at the rotation index shows nothing this time.
    static inline const std::string INTERSTITIAL_NOTHING = "interstitialNothing";
    // Sent by a network: the player closed its interstitial.
    static inline const std::string INTERSTITIAL_CLOSED = "interstitialClosed";
};
