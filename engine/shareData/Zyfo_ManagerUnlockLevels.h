// The highest unlocked level (0-based) of each game mode, in the store "LevelUnlock"
// under "Mode" + the mode number. A stored value that is not a 32-bit integer counts as
// nothing stored.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Zyfo_Singleton.h"

class Zyfo_ManagerUnlockLevels {
public:
    static inline const std::string LEVEL_UNLOCK = "LevelUnlock";
    static inline const std::string MODE = "Mode";

    explicit Zyfo_ManagerUnlockLevels(Zyfo_SingletonToken<Zyfo_ManagerUnlockLevels>) {}
    static Zyfo_ManagerUnlockLevels* getInstance();

    // Saves level when nothing is stored or level is strictly greater than what is;
    // answers whether it saved.
    bool checkSaveLevel(int32_t level, int mode);
    // The stored level, or 0.
    int32_t getlevelUnlock(int mode) const;
};
