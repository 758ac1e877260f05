// The main menu's button grid, written each time the main menu builds its background and
// read by the later menu-style screens. All 0 until then.
#pragma once
#include "engine/core/Zyfo_Singleton.h"

class DataResources {
public:
    explicit DataResources(Zyfo_SingletonToken<DataResources>) {}

    static DataResources* getInstance();

    // Size of a main-menu button after the grid fit.
    int widthButton = 0;
    int heightButton = 0;
    // The grid's first column and row, and its column and row steps.
    int xThreeColumn = 0;
    int yThreeColumn = 0;
    int deltaXThreeColumn = 0;
    int deltaYThreeColumn = 0;
};
