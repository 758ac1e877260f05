#include "game/resources/DataResources.h"

DataResources* DataResources::getInstance() {
    // Lives for the run.
    static DataResources* instance = new DataResources(Zyfo_SingletonToken<DataResources>{});
    return instance;
}
