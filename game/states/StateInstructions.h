// The instructions: two panels over the menu background, one shown at a time, a left and a
// right arrow to step between them (no wrap), a title and a Menu button back to the main
// menu. Title and Menu button are placed by the first panel's height.
#pragma once
#include <memory>
#include <string>

#include "game/states/StateBaseGMUI.h"

class StateInstructions : public StateBaseGMUI {
public:
    static inline const std::string BUTTON_ARROW_LEFT = "buttonArrowLeft";
    static inline const std::string BUTTON_ARROW_RIGHT = "buttonArrowRight";

    explicit StateInstructions(std::shared_ptr<Zyfo_AbstractStateParameters> params);

    // The base's destroy, then the two arrows.
    void destroy() override;

    int currentPanel() const { return _currentPanel; }
    const std::shared_ptr<rt::MovieClip>& panel(int index) const { return index == 0 ? _panel0 : _panel1; }
    const std::shared_ptr<Zyfo_GenericButton>& arrowLeft() const { return _arrowLeft; }
    const std::shared_ptr<Zyfo_GenericButton>& arrowRight() const { return _arrowRight; }

protected:
    void create() override;
    void createButtonsArrows();
    // Shows the panel of the current index and hides the other.
    void refreshTextfieldsTable();
    void buttonrrowsCallback(const std::string& eventType, const std::shared_ptr<Zyfo_GenericButton>& button);

private:
    std::shared_ptr<rt::MovieClip> _panel0;
    std::shared_ptr<rt::MovieClip> _panel1;
    int _currentPanel = 0;
    int _totalPanels = 2;
    std::shared_ptr<Zyfo_GenericButton> _arrowLeft;
    std::shared_ptr<Zyfo_GenericButton> _arrowRight;
};
