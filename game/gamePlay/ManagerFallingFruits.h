// The game's fruit collector: a fruit is collected on its 25th update in the bottom row
// of the board, and spins meanwhile. Building one sets the wait of every fruit collector
// of the run to 25 updates.
//
// Not on the frame loop: the playing manager calls update() once per played frame and
// controlAddNewFruit() after each drop.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/gameplay/match3/Zyfo_ManagerFallingFruits.h"

class ManagerFallingFruits : public Zyfo_ManagerFallingFruits {
public:
    // Updates a fruit spends in the bottom row before it is collected.
    static constexpr int FRAMES_WAIT = 25;
    // Updates a fruit stands still in the bottom row before it starts to turn.
    static constexpr int FRAMES_STILL = 3;
    // Degrees turned per update after that.
    static constexpr int DEGREES_PER_FRAME = 10;

    // With rowLoose at 0 or more, no fruit enters a column whose cell in the row under
    // rowLoose is taken.
    ManagerFallingFruits(std::shared_ptr<Zyfo_MatrixManager> matrixManager, int totalFruits, int stepsNextFruit,
                         int cantSimultaneos, std::optional<std::string> soundNew = std::nullopt,
                         std::optional<std::string> soundWin = std::nullopt, int rowLoose = -1);

protected:
    // Turns the fruit by its count in the bottom row, upright again on its last update.
    void fruitInLastLine(const std::shared_ptr<Zyfo_Ball>& fruit) override;
};
