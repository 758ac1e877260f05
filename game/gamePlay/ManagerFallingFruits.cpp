/*
 * Sets the collecting wait and turns a fruit according to its count in the bottom row.
 */
#include "game/gamePlay/ManagerFallingFruits.h"

ManagerFallingFruits::ManagerFallingFruits(std::shared_ptr<Zyfo_MatrixManager> matrixManager, int totalFruits,
                                           int stepsNextFruit, int cantSimultaneos,
                                           std::optional<std::string> soundNew, std::optional<std::string> soundWin,
                                           int rowLoose)
    : Zyfo_ManagerFallingFruits(std::move(matrixManager), totalFruits, stepsNextFruit, cantSimultaneos,
                                std::move(soundNew), std::move(soundWin), rowLoose) {
    FRAMES_WAIT_FRUIT_DISAPEAR = FRAMES_WAIT;
}

void ManagerFallingFruits::fruitInLastLine(const std::shared_ptr<Zyfo_Ball>& fruit) {
    if (!fruit) return;
    const int n = fruit->tempCont();
    // Count 4 gives 10 degrees and count 24 gives 210. At 25 this line sets 220, which the next
    // one must then overwrite with 0, so their order matters.
    if (n > FRAMES_STILL) fruit->setRotation((n - FRAMES_STILL) * DEGREES_PER_FRAME);
    if (n == FRAMES_WAIT_FRUIT_DISAPEAR) fruit->setRotation(0);
}
