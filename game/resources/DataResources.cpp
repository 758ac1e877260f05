/*
 * Hands out the menu grid store, creating it when the static slot holds none.
 */
#include "game/resources/DataResources.h"

DataResources* DataResources::getInstance() {
    static Zyfo_SingletonSlot<DataResources> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new DataResources(Zyfo_SingletonToken<DataResources>{}));
}
