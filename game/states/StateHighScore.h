// The high-score screen.
// So far only the state itself, which the main menu's High Score leads to.
#pragma once
#include "game/states/StateBaseGMUI.h"

class StateHighScore : public StateBaseGMUI {
public:
    explicit StateHighScore(std::shared_ptr<Zyfo_AbstractStateParameters> params)
        : StateBaseGMUI(std::move(params)) {}
};
