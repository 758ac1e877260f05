// The console window's panel: the type filter, the log page and the watch page with
// their tab buttons, the log view's pause and resume buttons and the command line, which
// sends "#key" or "#key:param_1,...,param_n" over the message bus.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/display/ui/Zyfo_GenericInputTextField.h"
#include "engine/system/debug/console/Zyfo_ConsoleElement_Log.h"
#include "engine/system/debug/console/Zyfo_ConsoleElement_Type.h"
#include "engine/system/debug/console/Zyfo_ConsoleElement_Watch.h"
#include "platform/display.h"

class Zyfo_ConsoleElementsController : public rt::Object, public ICommonBehaviour {
public:
    static inline const std::string WINDOW_ELEMENTS_TYPES = "mcTypes";
    static inline const std::string WINDOW_ELEMENTS_LOG_TAB = "mcLogTab";
    static inline const std::string WINDOW_ELEMENTS_WATCH_TAB = "mcWatchTab";
    static inline const std::string WINDOW_ELEMENTS_TAB_BUTTON = "mcTabButton";
    static inline const std::string WINDOW_ELEMENTS_INPUT_BOX = "mcCommandInputbox";
    static inline const std::string BUTTON_LOG_PAUSE = "mcButtonLogPause";
    static inline const std::string BUTTON_LOG_PLAY = "mcButtonLogPlay";
    // The command line's text with the focus, and its hint without it.
    static inline const std::string COMMAND_PROMPT = "#";
    static inline const std::string COMMAND_HINT = "-_type help to see all the commands_-";

    explicit Zyfo_ConsoleElementsController(std::shared_ptr<rt::MovieClip> source);
    void construct() override;

    // Refreshes the watch windows.
    void update() override;
    void destroy() override;

    // Refreshes the log view with the pause state.
    void updateMsg();
    // Rebuilds the type filter's rows from the first type.
    void updateTypes();
    void addWatch(const std::shared_ptr<rt::Object>& object, const std::string& id, const std::vector<std::string>& vars);
    void removeWatch(const std::shared_ptr<rt::Object>& object);

    // Runs a command text: the key after "#" up to the first ":", the parameters the text
    // up to the next ":" cut at every ",". Nothing is trimmed.
    void executeCommand(const std::string& text);

    bool pausedLog() const { return _pausedLog; }
    const std::shared_ptr<Zyfo_ConsoleElement_Type>& typesWindow() const { return _typesWindow; }
    const std::shared_ptr<Zyfo_ConsoleElement_Log>& logWindow() const { return _logWindow; }
    const std::shared_ptr<Zyfo_ConsoleElement_Watch>& watchWindow() const { return _watchWindow; }
    const std::shared_ptr<Zyfo_GenericInputTextField>& inputTextField() const { return _inputTextField; }

private:
    std::shared_ptr<rt::MovieClip> child(const std::shared_ptr<rt::MovieClip>& parent, const std::string& name) const;
    void onButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);
    void onInput(const std::string& type, const std::shared_ptr<Zyfo_GenericInputTextField>& field);
    void showLogControls();
    void hideLogControls();

    std::shared_ptr<rt::MovieClip> _source;
    std::shared_ptr<rt::MovieClip> _mcWindowElementsTypes;
    std::shared_ptr<rt::MovieClip> _mcWindowElementsLogTab;
    std::shared_ptr<rt::MovieClip> _mcWindowElementsWatchTab;
    std::shared_ptr<rt::MovieClip> _mcWindowElementsInputBox;
    std::shared_ptr<Zyfo_GenericInputTextField> _inputTextField;
    std::shared_ptr<Zyfo_ConsoleElement_Log> _logWindow;
    std::shared_ptr<Zyfo_ConsoleElement_Watch> _watchWindow;
    std::shared_ptr<Zyfo_GenericButton> _tab1;
    std::shared_ptr<Zyfo_GenericButton> _tab2;
    std::shared_ptr<Zyfo_ConsoleElement_Type> _typesWindow;
    std::shared_ptr<Zyfo_GenericButton> _buttonLogPlay;
    std::shared_ptr<Zyfo_GenericButton> _buttonLogPause;
    bool _pausedLog = false;
};
