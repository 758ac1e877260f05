// The about screen: the about panel with its text over the menu background, a title and a
// Menu button back to the main menu.
#pragma once
#include <memory>

#include "game/states/StateBaseGMUI.h"

class StateAbout : public StateBaseGMUI {
public:
    explicit StateAbout(std::shared_ptr<Zyfo_AbstractStateParameters> params);

    const std::shared_ptr<rt::MovieClip>& panel() const { return _panel; }

protected:
    void create() override;

private:
    std::shared_ptr<rt::MovieClip> _panel;
};
