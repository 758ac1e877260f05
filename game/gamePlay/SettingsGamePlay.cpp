/*
 * Builds the single run record on first request and returns it from then on.
 */
#include "game/gamePlay/SettingsGamePlay.h"

SettingsGamePlay* SettingsGamePlay::getInstance() {
    static Zyfo_SingletonSlot<SettingsGamePlay> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new SettingsGamePlay(Zyfo_SingletonToken<SettingsGamePlay>{}));
}
