#include "game/resources/DataResourcesPlaying.h"

#include "engine/utils/Zyfo_NumberTools.h"

DataResourcesPlaying* DataResourcesPlaying::getInstance() {
    // Lives for the run.
    static DataResourcesPlaying* instance = new DataResourcesPlaying(Zyfo_SingletonToken<DataResourcesPlaying>{});
    return instance;
}

int DataResourcesPlaying::heightTexts() const { return Zyfo_NumberTools::toInt(0.7 * _sizeGrid); }
