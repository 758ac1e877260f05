#include "game/gamePlay/SettingsGamePlay.h"

SettingsGamePlay* SettingsGamePlay::getInstance() {
    static SettingsGamePlay* instance = new SettingsGamePlay(Zyfo_SingletonToken<SettingsGamePlay>{});
    return instance;
}
