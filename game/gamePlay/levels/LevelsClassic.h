// The levels of the Classic mode: 40 levels won by filling the sourmeter, 5 + 2 × level
// steps (3 in the first level). The boards hold colour balls only, every one standing on
// another or on the bottom row.
#pragma once
#include <optional>
#include <vector>

#include "game/gamePlay/levels/AbstractLevel.h"

class LevelsClassic : public AbstractLevel {
public:
    int getCantLevels() const override { return LEVELS; }
    RecordPtr getDataLevel(int level) override;
    RecordPtr getDataLevelGeneral(int level, const std::vector<int>& speeds);

private:
    std::optional<Zyfo_MatrixCodes> getMatrix(int level) const;
};
