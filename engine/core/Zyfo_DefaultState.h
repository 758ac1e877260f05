// The loop's current state from its construction until the first change.
#pragma once
#include "engine/core/Zyfo_AbstractState.h"

class Zyfo_DefaultState : public Zyfo_AbstractState {
public:
    using Zyfo_AbstractState::Zyfo_AbstractState;
};
