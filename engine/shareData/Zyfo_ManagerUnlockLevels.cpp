/*
 * Remembers the highest level reached in each mode and never lowers it through checkSaveLevel.
 * Both methods build the same key, so they must change together.
 */
#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"

#include "engine/shareData/Zyfo_StoredInt.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"

Zyfo_ManagerUnlockLevels* Zyfo_ManagerUnlockLevels::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_ManagerUnlockLevels> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new Zyfo_ManagerUnlockLevels(Zyfo_SingletonToken<Zyfo_ManagerUnlockLevels>{}));
}

bool Zyfo_ManagerUnlockLevels::checkSaveLevel(int32_t level, int mode) {
    const std::string key = MODE + std::to_string(mode);
    auto stored = zyfo::storedInt32(Zyfo_SharedData::readKeyData(LEVEL_UNLOCK, key));
    // On a fresh store level 0 is saved and answers true, although getlevelUnlock gives 0 before
    // and after; a second call with 0 answers false.
    if (stored && level <= *stored) return false;
    Zyfo_SharedData::saveData(LEVEL_UNLOCK, key, level);
    return true;
}

int32_t Zyfo_ManagerUnlockLevels::getlevelUnlock(int mode) const {
    return zyfo::storedInt32(Zyfo_SharedData::readKeyData(LEVEL_UNLOCK, MODE + std::to_string(mode))).value_or(0);
}
