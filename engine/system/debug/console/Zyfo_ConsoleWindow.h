// The console's window side: the system window "ConsoleWindow" over a new ConsoleMC clip,
// its title bar, collapse button, panel, loop buttons, clear button and the repeating
// 41 ms timer that ticks the console, also while the frame loop is paused. The console
// builds it at its first getInstance and reaches it through its view.
#pragma once
#include <memory>
#include <string>

#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/display/ui/Zyfo_SystemWindow.h"
#include "engine/system/debug/console/Zyfo_ConsoleBar.h"
#include "engine/system/debug/console/Zyfo_ConsoleElementsController.h"
#include "engine/system/debug/console/Zyfo_ConsoleView.h"
#include "platform/display.h"
#include "platform/runtime.h"

class Zyfo_Console;

class Zyfo_ConsoleWindow : public rt::Object, public Zyfo_ConsoleView {
public:
    static inline const std::string CLIP_CLASS = "ConsoleMC";
    static inline const std::string WINDOW_ID = "ConsoleWindow";
    static inline const std::string WINDOW_BAR = "mcWindowBar";
    static inline const std::string WINDOW_BAR_COLAPSE = "mcColapse";
    static inline const std::string GAMELOOP_PLAY = "mcGameLoopPlay";
    static inline const std::string GAMELOOP_PAUSE = "mcGameLoopPause";
    static inline const std::string GAMELOOP_NEXT_STEP = "mcGameLoopNextStep";
    static inline const std::string MESSAGES_CLEAR_BUTTON = "mcButtonClear";
    static inline const std::string WINDOW_ELEMENTS = "mcWindowElements";
    static constexpr double GAMELOOP_SHOW_Y = 27.6;
    static constexpr double GAMELOOP_CLOSE_Y = 6;

    // The window, its bar, collapse button and panel over a new ConsoleMC clip; null (with
    // a debug line) when the library has no such clip.
    static std::shared_ptr<Zyfo_ConsoleWindow> build(Zyfo_Console* console);

    Zyfo_ConsoleWindow(Zyfo_Console* console, std::shared_ptr<rt::MovieClip> source);
    ~Zyfo_ConsoleWindow() override;
    void construct() override;

    // The loop buttons (hidden; next step and play disabled) and the clear button.
    void makeButtons();
    // Starts the repeating tick of the console.
    void startTimer();

    // Zyfo_ConsoleView. The window is placed only once the stage layers exist; a show
    // asked for before is dropped. While the window is closed the log view is not
    // refreshed; the show that opens it brings the view up to date.
    void showWindow() override;
    void hideWindow() override;
    void refreshLog() override;
    void rebuildTypeFilter() override;
    void showLoopButtons() override;
    void addWatch(const std::shared_ptr<rt::Object>& object, const std::string& id,
                  const std::vector<std::string>& vars) override;
    void removeWatch(const std::shared_ptr<rt::Object>& object) override;
    void tick() override;
    void destroyParts() override;

    // The window is on the stage.
    bool isOpen() const;
    const std::shared_ptr<Zyfo_SystemWindow>& window() const { return _windowConsole; }
    const std::shared_ptr<rt::MovieClip>& source() const { return _source; }
    const std::shared_ptr<Zyfo_ConsoleElementsController>& panel() const { return _windowElementController; }
    const std::shared_ptr<Zyfo_ConsoleBar>& bar() const { return _windowBarController; }
    const std::shared_ptr<Zyfo_GenericButton>& collapseButton() const { return _buttonColapse; }
    const std::shared_ptr<Zyfo_GenericButton>& playButton() const { return _gameloopPlay; }
    const std::shared_ptr<Zyfo_GenericButton>& pauseButton() const { return _gameloopPause; }
    const std::shared_ptr<Zyfo_GenericButton>& nextStepButton() const { return _gameloopNextStep; }
    const std::shared_ptr<Zyfo_GenericButton>& clearButton() const { return _msgsClearButton; }
    const std::shared_ptr<rt::Timer>& timer() const { return _timer; }

private:
    std::shared_ptr<rt::MovieClip> child(const std::string& name) const;
    void onColapse(const std::string& type);
    void onControl(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button);

    Zyfo_Console* _console;
    std::shared_ptr<Zyfo_ConsoleBar> _windowBarController;
    std::shared_ptr<rt::MovieClip> _mcWindowBar;
    std::shared_ptr<Zyfo_GenericButton> _buttonColapse;
    std::shared_ptr<Zyfo_ConsoleElementsController> _windowElementController;
    std::shared_ptr<rt::MovieClip> _mcWindowElements;
    std::shared_ptr<rt::MovieClip> _gameLoopPlayMC, _gameLoopPauseMC, _gameLoopNextStepMC;
    std::shared_ptr<Zyfo_GenericButton> _gameloopPlay, _gameloopPause, _gameloopNextStep;
    std::shared_ptr<Zyfo_GenericButton> _msgsClearButton;
    std::shared_ptr<rt::MovieClip> _msgsClearButtonMC;
    std::shared_ptr<rt::MovieClip> _source;
    std::shared_ptr<Zyfo_SystemWindow> _windowConsole;
    std::shared_ptr<rt::Timer> _timer;
    bool _logStale = false;      // a refresh was skipped while the window was closed
    bool _refreshingLog = false;
};
