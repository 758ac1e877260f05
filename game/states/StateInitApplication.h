// The first state of the game.
#pragma once

class StateInitApplication {
public:
    // Registers the English text table under "US" and makes it the default language. A
    // second call is refused by the language store, which keeps the first table.
    static void createLanguajes();
};
