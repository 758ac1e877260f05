// Load status of a state.
#pragma once

class Zyfo_StateTypes {
public:
    static constexpr int READY = 0;
    static constexpr int LOADING = 1;
};
