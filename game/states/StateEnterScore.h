// The name entry after a game over whose score enters the mode's high-score table. The
// frozen picture of the level lies behind a window with the name field; Enter in the
// field or Ok stores the name with the score and opens the high-score screen on the run's
// mode. Esc does nothing here. The field keeps the keyboard whatever is clicked beside it.
//
// The name is stored as typed, without control characters and cut to 15 characters
// (code points, so no character is split).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Zyfo_AbstractState.h"
#include "platform/display.h"

class Zyfo_GenericButton;
class Zyfo_GenericInputTextField;
class Zyfo_GenericWindowBitmapButtonsWithText;

class StateEnterScore : public Zyfo_AbstractState {
public:
    static inline const std::string TF_ENTER_TEXT = "tfEnterText";
    static inline const std::string ID_USER_NAME = "username";
    static constexpr int MAX_NAME_CHARS = 15;

    explicit StateEnterScore(std::shared_ptr<Zyfo_AbstractStateParameters> params);
    ~StateEnterScore() override;

    void destroy() override;
    void windowCallback(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);
    void fieldCallback(const std::string& type, const std::shared_ptr<Zyfo_GenericInputTextField>& field);
    // Stores the name with the score and asks for the high-score screen; once.
    void endEnterScore();

    // The typed text as it is stored: C0 control characters and DEL dropped, at most
    // MAX_NAME_CHARS code points.
    static std::string cleanName(const std::string& typed);

    const std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText>& window() const { return _window; }
    const std::shared_ptr<rt::TextField>& nameField() const { return _tfEnterText; }

protected:
    void create() override;

private:
    std::shared_ptr<rt::Sprite> _backdrop;
    std::shared_ptr<Zyfo_GenericWindowBitmapButtonsWithText> _window;
    std::shared_ptr<rt::TextField> _tfEnterText;
    std::shared_ptr<Zyfo_GenericInputTextField> _inputText;
    bool _ended = false;
};
