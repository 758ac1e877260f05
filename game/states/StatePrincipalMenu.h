// The main menu. (A stand-in that shows nothing, until the menu itself lands.)
#pragma once
#include <memory>
#include <utility>

#include "engine/core/Zyfo_AbstractState.h"

class StatePrincipalMenu : public Zyfo_AbstractState {
public:
    // The share of the screen width given to menu-button art.
    static constexpr double PERC_STAGEX_BUTTON = 0.25;

    explicit StatePrincipalMenu(std::shared_ptr<Zyfo_AbstractStateParameters> params)
        : Zyfo_AbstractState(std::move(params)) {}
};
