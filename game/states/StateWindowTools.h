// What the screens after a level share: the frozen picture of the level on the BACKGROUND
// layer, a window shown over the middle of the board frame, and a window-button callback
// that reaches its screen only while the screen exists.
#pragma once
#include <memory>
#include <string>

#include "engine/display/ui/Zyfo_GenericButton.h"
#include "platform/display.h"

class Zyfo_AbstractWindow;

class StateWindowTools {
public:
    StateWindowTools() = delete;

    // A new container holding the run record's picture (empty without one), on BACKGROUND.
    static std::shared_ptr<rt::Sprite> showSnapshot();
    // Takes the container off BACKGROUND; nothing for null.
    static void removeSnapshot(const std::shared_ptr<rt::Sprite>& backdrop);
    // Shows the window on its layer and puts it at the middle of the board frame.
    static void showOnBoard(const std::shared_ptr<Zyfo_AbstractWindow>& window);

    template <class Screen>
    static Zyfo_GenericButton::Callback weakCallback(
        const std::shared_ptr<Screen>& screen,
        void (Screen::*method)(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&)) {
        std::weak_ptr<Screen> weak = screen;
        return [weak, method](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
            if (auto self = weak.lock()) ((*self).*method)(type, button);
        };
    }
};
