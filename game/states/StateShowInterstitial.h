// The interstitial gate before a level.
// So far only what the screens before it need: the pass counter and the state itself.
#pragma once
#include "game/states/StateBaseGMUI.h"

class StateShowInterstitial : public StateBaseGMUI {
public:
    // The gate's pass counter; the main menu's Play sets it back to 0.
    static inline int contShow = 0;

    explicit StateShowInterstitial(std::shared_ptr<Zyfo_AbstractStateParameters> params)
        : StateBaseGMUI(std::move(params)) {}
};
