// The level choice: the current mode's 40 levels in a grid of eight columns by five rows,
// each enabled up to the highest level unlocked so far, with a title above and a Menu
// button below. A level's release sets the run's level, records the start and opens the
// interstitial gate.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/states/StateBaseGMUI.h"

class Zyfo_GenericButtonWithText;

class StateChooseLevel : public StateBaseGMUI {
public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 5;
    static constexpr int LEVELS = COLUMNS * ROWS;

    explicit StateChooseLevel(std::shared_ptr<Zyfo_AbstractStateParameters> params);

    // The base's destroy, then the level buttons.
    void destroy() override;

    // The highest enabled index for a stored bound: within 0..LEVELS - 1.
    static int unlockedBound(int stored);

    const std::vector<std::shared_ptr<Zyfo_GenericButtonWithText>>& levelButtons() const { return _buttons; }
    int titleY() const { return _titleY; }
    int menuY() const { return _menuY; }

protected:
    void create() override;
    void createButtons();
    void buttonsCallback(const std::string& eventType, const std::shared_ptr<Zyfo_GenericButton>& button);

private:
    std::vector<std::shared_ptr<Zyfo_GenericButtonWithText>> _buttons;
    int _titleY = 0;
    int _menuY = 0;
};
