// The base of the menu-like screens: one container on the INTERFACE layer for the screen's
// clips, a centred title, and one button (a text button or an icon) that leads to a fixed
// state. The container goes on the layer before create() runs, so everything create()
// adds straight to the layer lies above it.
//
// Esc released while the screen has its text button acts as that button's release.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Zyfo_AbstractState.h"
#include "engine/core/Zyfo_StateClass.h"
#include "engine/system/input/IKeyPressed.h"
#include "platform/display.h"

class Zyfo_GenericButton;
class Zyfo_GenericButtonWithBitmapText;

class StateBaseGMUI : public Zyfo_AbstractState, public IKeyPressed {
public:
    static inline const std::string BUTTON_BACK = "buttonBack";

    explicit StateBaseGMUI(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    ~StateBaseGMUI() override;

    // Puts the container on the INTERFACE layer, then runs the state base (and create()).
    void construct() override;
    // The state base's destroy, then the icon button, the text button and the container.
    void destroy() override;

    void onKeyDown(int) override {}
    void onKeyUp(int keyCode) override;

    // The screens' button rule: a press plays the click; answers true only for a release.
    static bool clickedOnRelease(const std::string& eventType);

    // What the screen shows, for the game's tests and tools.
    const std::shared_ptr<rt::MovieClip>& containerSource() const { return _containerSource; }
    const std::shared_ptr<rt::TextField>& textTitle() const { return _textTitle; }
    const std::shared_ptr<Zyfo_GenericButtonWithBitmapText>& backButton() const { return _backButton; }
    const std::shared_ptr<Zyfo_GenericButton>& iconButton() const { return _buttonBack; }

protected:
    // The centred text clip with text at int(0.8 x heightButton), at (int(W / 2), y), in the
    // container; deaf to the pointer.
    void createTitle(const std::string& text, int y);
    // The menu-button art int(0.25 x W) wide with the text, straight on the INTERFACE layer
    // at (W / 2, y); its release leads to targetState.
    void createButton(const std::string& text, int y, const Zyfo_StateClass& targetState);
    // The clip as a size x size button on the INTERFACE layer at (W / 2, y); its release
    // leads to targetState.
    void createButtonIcon(const std::shared_ptr<rt::MovieClip>& clip, int size, const Zyfo_StateClass& targetState,
                          int y);
    // Not selectable, deaf to the pointer, the text as HTML.
    static void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text);
    void hideTitle();
    // Click on press; on a release over the base's button, the recorded state.
    void buttonBackCallback(const std::string& eventType, const std::shared_ptr<Zyfo_GenericButton>& button);
    // What Esc does: the text button's release. A screen with a back control of its own
    // overrides it.
    virtual void escapeReleased();
    // Asks the loop for the state (nothing without a loop).
    void goTo(const Zyfo_StateClass& stateClass);
    // Esc released reaches escapeReleased() from now until destroy.
    void listenKeys();
    // A control callback that reaches this screen's buttonBackCallback while it exists.
    template <class Screen>
    auto weakCallback(void (Screen::*method)(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&)) {
        std::weak_ptr<Screen> weak = sharedAs<Screen>();
        return [weak, method](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
            if (auto self = weak.lock()) ((*self).*method)(type, button);
        };
    }

    std::shared_ptr<rt::MovieClip> _mcButtonBack;
    std::shared_ptr<Zyfo_GenericButton> _buttonBack;
    std::shared_ptr<Zyfo_GenericButtonWithBitmapText> _backButton;
    std::shared_ptr<rt::MovieClip> _mcBackButton;
    Zyfo_StateClass _classNameBackButton;
    std::shared_ptr<rt::TextField> _textTitle;
    std::shared_ptr<rt::MovieClip> _containerSource = std::make_shared<rt::MovieClip>();

private:
    bool _listeningKeys = false;
};
