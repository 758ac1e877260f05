/*
 * Hands out the play-screen geometry, creating it when the static slot holds none, and derives the
 * counter height.
 */
#include "game/resources/DataResourcesPlaying.h"

#include "engine/utils/Zyfo_NumberTools.h"

DataResourcesPlaying* DataResourcesPlaying::getInstance() {
    static Zyfo_SingletonSlot<DataResourcesPlaying> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new DataResourcesPlaying(Zyfo_SingletonToken<DataResourcesPlaying>{}));
}

// A 50 pixel cell gives 35.
int DataResourcesPlaying::heightTexts() const { return Zyfo_NumberTools::toInt(0.7 * _sizeGrid); }
