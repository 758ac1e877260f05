// The mode choice: five mode buttons on the menu grid, a back icon in the bottom-left
// corner and a title. A mode's release sets the run's mode and level 0 and opens the level
// choice; the back icon (and Esc) returns to the main menu.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/states/StateBaseGMUI.h"

class Zyfo_GenericButtonWithText;

class StateChooseGameMode : public StateBaseGMUI {
public:
    static inline const std::string BUTTON_CLASSIC = "buttonClassic";
    static inline const std::string BUTTON_ADVENTURE = "buttonAdventure";
    static inline const std::string BUTTON_PUZZLE = "buttonPuzzle";
    static inline const std::string BUTTON_ARCADE = "buttonArcade";
    static inline const std::string BUTTON_ACTION = "buttonAction";

    explicit StateChooseGameMode(std::shared_ptr<Zyfo_AbstractStateParameters> params);

    // The base's destroy, then the five mode buttons and the back icon.
    void destroy() override;

    // The mode buttons in mode order, and the back icon.
    const std::array<std::shared_ptr<Zyfo_GenericButtonWithText>, 5>& modeButtons() const { return _modeButtons; }
    const std::shared_ptr<Zyfo_GenericButton>& backIcon() const { return _backIcon; }

protected:
    void create() override;
    void createButtonsTwoColumns();
    void buttonsCallback(const std::string& eventType, const std::shared_ptr<Zyfo_GenericButton>& button);
    void escapeReleased() override;

private:
    std::array<std::shared_ptr<Zyfo_GenericButtonWithText>, 5> _modeButtons;
    std::shared_ptr<Zyfo_GenericButton> _backIcon;
};
