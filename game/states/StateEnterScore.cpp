/*
 * Puts a window with a name field over a snapshot of the board and turns Enter or the window's
 * button into one stored score. create builds the window around a clip, then wraps the text field
 * found in that clip in an input object; both report back through weak callbacks. windowCallback
 * and fieldCallback meet in endEnterScore, which takes mode and score from SettingsGamePlay,
 * passes the cleaned name to the high-score manager and changes to StateHighScore.
 */
#include "game/states/StateEnterScore.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/core/Zyfo_StateClass.h"
#include "engine/display/ui/Zyfo_GenericInputTextField.h"
#include "engine/display/ui/Zyfo_GenericWindowBitmapButtonsWithText.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/lang/LangKeys.h"
#include "game/resources/GetAssets.h"
#include "game/resources/ScreenParametersDevice.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundList.h"
#include "game/states/StateHighScore.h"
#include "game/states/StateWindowTools.h"
#include "game/windowsTypes/WindowsType.h"

StateEnterScore::StateEnterScore(std::shared_ptr<Zyfo_AbstractStateParameters> params)
    : Zyfo_AbstractState(std::move(params)) {}

StateEnterScore::~StateEnterScore() = default;

void StateEnterScore::create() {
    auto* lang = Zyfo_Language::getInstance();
    Zyfo_Ganalytics::getInstance()->logScreenEnterScore();
    _backdrop = StateWindowTools::showSnapshot();

    auto clip = GetAssets::getInstance()->getWindowPlaying("enterScore");
    Zyfo_GenericWindowParams params(
        WindowsType::ENTER_SCORE, lang->getTextByKey(LangKeys::GENERIC_LABEL_GAME_OVER), clip,
        std::vector<std::string>{lang->getTextByKey(LangKeys::GENERIC_LABEL_ENTER_NAME)},
        std::vector<std::string>{lang->getTextByKey(LangKeys::GENERIC_BUTTON_OK)}, nullptr,
        StateWindowTools::weakCallback(sharedAs<StateEnterScore>(), &StateEnterScore::windowCallback));
    _window = zyfo::make<Zyfo_GenericWindowBitmapButtonsWithText>(params, ScreenParametersDevice::BUTTONS_OFFSET_X,
                                                                  ScreenParametersDevice::BUTTONS_OFFSET_Y);
    StateWindowTools::showOnBoard(_window);

    // The field is a child of the same clip the window was built from. If it is missing or is not
    // a text field, create stops below with the window already showing: _inputText stays null, and
    // Ok still works but passes on an empty name.
    _tfEnterText = std::dynamic_pointer_cast<rt::TextField>(clip->getChildByName(TF_ENTER_TEXT));
    if (!_tfEnterText) {
        Zyfo_Console::getInstance()->addLog("StateEnterScore::create", "the window has no name field", "Error");
        return;
    }
    // The art's sample text is not a name.
    _tfEnterText->setText("");
    // The desktop keyboard stands in for the soft keyboard. The focus goes to the root
    // first, so the field takes it afresh.
    if (auto* stage = _tfEnterText->stage()) stage->setFocus(nullptr);
    // This state owns the input object that holds the callback, so a strong pointer here would
    // form a cycle and keep the state alive.
    std::weak_ptr<StateEnterScore> weak = sharedAs<StateEnterScore>();
    _inputText = zyfo::make<Zyfo_GenericInputTextField>(
        ID_USER_NAME, _tfEnterText,
        [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericInputTextField>& field) {
            if (auto self = weak.lock()) self->fieldCallback(type, field);
        });
    _inputText->setMaxChars(MAX_NAME_CHARS);
    _inputText->setFocus();
}

void StateEnterScore::windowCallback(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
    // Button ids are the window's prefix plus a two-digit index, and 00 is the single label given
    // in create. The press plays the sound; the release ends the entry.
    if (!button || button->id() != Zyfo_GenericWindow::BTN_TEXT_NAME + "00") return;
    if (type == Zyfo_GenericButton::MOUSE_DOWN)
        SoundBank::getInstance()->playEffect(SoundList::EFFECT_BUTTON_CLICK);
    else if (type == Zyfo_GenericButton::MOUSE_UP)
        endEnterScore();
}

void StateEnterScore::fieldCallback(const std::string& type,
                                    const std::shared_ptr<Zyfo_GenericInputTextField>& field) {
    if (type == Zyfo_GenericInputTextField::EVENT_ENTER_KEY) {
        endEnterScore();
    } else if (type == Zyfo_GenericInputTextField::EVENT_FOCUS_OUT && field) {
        // The name field is the screen's only text input: a click beside it (a player
        // still tapping the board) leaves the keyboard with it. Only another text input,
        // such as the debug console's command line, takes the keyboard away.
        const rt::Stage* stage = _tfEnterText ? _tfEnterText->stage() : nullptr;
        // With no stage, or with the focus on nothing or on something other than a text field,
        // this is null and the name field asks for the keyboard again.
        const auto* to = stage ? dynamic_cast<rt::TextField*>(stage->focus()) : nullptr;
        if (!to || to->type() != rt::TextField::Type::INPUT) field->setFocus();
    }
}

void StateEnterScore::endEnterScore() {
    // Enter and a release of Ok may both arrive while this state is alive. The flag is set before
    // the store and not reset, so the second call cannot store the score again.
    if (_ended) return;
    _ended = true;
    auto* run = SettingsGamePlay::getInstance();
    const std::string name = cleanName(_inputText ? _inputText->text() : std::string());
    Zyfo_ManagerHighScores::getInstance()->saveScore(run->currentModeGame, name, run->currentScore);
    // StateHighScore fills its table from modeSelected while it is being created, so the mode has
    // to be set before the change is requested.
    StateHighScore::modeSelected = run->currentModeGame;
    if (auto loop = gameLoop()) loop->changeState(stateClassOf<StateHighScore>());
}

std::string StateEnterScore::cleanName(const std::string& typed) {
    std::string out;
    int chars = 0;
    for (size_t i = 0; i < typed.size() && chars < MAX_NAME_CHARS;) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the length of the UTF-8 sequence: 0x41 is 1 byte, 0xC3 is 2, 0xE2 is
        // 3, 0xF0 is 4. A stray continuation byte (0x80 to 0xBF) is taken as one character of its
        // own.
        size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A sequence cut off by the end of the text is shortened to the bytes that are there, so a
        // lead byte of 3 with two bytes left gives 2.
        if (i + len > typed.size()) len = typed.size() - i;
        // Dropped characters do not count towards the limit: "A", a tab and "B" give "AB" with
        // chars at 2.
        if (!(len == 1 && (lead < 0x20 || lead == 0x7F))) {
            out.append(typed, i, len);
            ++chars;
        }
        i += len;
    }
    return out;
}

void StateEnterScore::destroy() {
    Zyfo_AbstractState::destroy();
    StateWindowTools::removeSnapshot(_backdrop);
    _backdrop.reset();
    if (_window) {
        _window->destroy();
        _window.reset();
    }
    // Null when create found no name field.
    if (_inputText) {
        _inputText->destroy();
        _inputText.reset();
    }
}
